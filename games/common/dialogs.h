// The few questions every game of the pack asks, each a toolkit dialog placed
// and coloured the same way in all of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kombi::games {

// A selection menu of items under title at (row, col); the item chosen, 0
// when the player cancels with Esc.
int16_t choose(int16_t row, int16_t col, std::string_view title, const std::vector<std::string>& items);

// A message box of lines, centred on the screen; waits for a key.
void tell(std::string_view title, const std::vector<std::string>& lines);

// Asks for a whole number; nothing when the player typed none.
std::optional<int32_t> ask_amount(std::string_view title, std::string_view question, std::string_view label);

// Asks for a line of text of at most width characters from charset ("" for any).
std::string ask_text(std::string_view title, std::string_view question, std::string_view label, int16_t width,
                     std::string_view charset = "");

// A yes-or-no question; Esc counts as no.
bool confirm(std::string_view title, std::string_view question);

// The games' backdrop: a title bar on row 1, the shaded screen below it.
void paint_backdrop(std::string_view title);

}  // namespace kombi::games
