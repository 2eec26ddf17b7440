// Money and counts as the games show and read them: whole numbers with a
// full stop between thousands ("7.000"), as German readers expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kombi::games {

std::string amount_text(int32_t value);

// A whole number from 0 up, thousands stops allowed; nothing for an empty or
// malformed text or one too large to hold.
std::optional<int32_t> parse_amount(std::string_view text);

// text padded with blanks on the left to width (numbers in columns).
std::string right_aligned(std::string_view text, std::size_t width);

}  // namespace kombi::games
