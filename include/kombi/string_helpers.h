// Small text operations for fixed-width fields: insert, delete, trim, pad.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kombi {

void STRINSERT(std::string& text, std::string_view ins, int16_t pos, int16_t keeplen);
void STRDELETE(std::string& text, int16_t pos, int16_t count, int16_t keeplen);
std::string TRIMRIGHT(std::string_view text);
std::string PADTO(std::string_view text, int16_t n);

}  // namespace kombi
