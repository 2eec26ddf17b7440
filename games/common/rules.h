// A game's rules in a box that scrolls, as F1 shows them in every screen of
// the game.
#pragma once

#include <string_view>

namespace kombi::games {

// The text (code page 437, paragraphs apart by an empty line) cut to the
// box's width, in a box over the middle of the screen until Esc or Enter.
void show_rules(std::string_view title, std::string_view text);

}  // namespace kombi::games
