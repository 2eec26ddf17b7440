// The questions the games of the pack ask in their own words, on the
// toolkit's dialogs (kombi/services/dialogs.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kombi::games {

// Asks for an amount until the player types one the game can take, telling
// why each other one cannot be taken; nothing when the player types none,
// as the box says. The box's top frame line is row and its left frame col:
// beside what the amount concerns, which it leaves in sight.
std::optional<int32_t> ask_amount(int16_t row, int16_t col, std::string_view title, std::string_view question,
                                  std::string_view label);

// A yes-or-no question with the buttons "Ja" and "Nein"; Esc counts as no.
bool yes_to(std::string_view title, std::string_view question);

// The same for a question whose "Ja" loses something, a game or a year:
// it opens on "Nein", so that a hasty Enter keeps the game.
bool yes_to_losing(std::string_view title, std::string_view question);

}  // namespace kombi::games
