// What every game of the pack does around its own play: the backdrop, a
// welcome that waits for the player's first key, the player's name, one game
// after another until the player wants no more, and then, if the player
// likes, back to the pack's launcher.
#pragma once

#include <string>
#include <string_view>

#include "games/common/best_list_keeping.h"
#include "games/common/dice.h"
#include "kombi/base/text.h"

namespace kombi::games {

// How a game ended: what the player has, and the game's word on it.
struct Outcome {
    int32_t result;
    std::string_view verdict;  // code page 437
};

struct Game {
    std::string_view backdrop;  // the title bar over the backdrop
    std::string_view title;     // the title of the game's boxes, "[ VENDA ]"
    std::string_view welcome;   // the greeting over the name box
    std::string_view nobody;    // the name of a player who gives none
    int32_t start;              // what every game starts with, in Taler
    BestListPlace best;
    void (*rules)();  // shows the game's rules (rules.h), on F1 in every screen
    // One game. The dice go on from game to game, so that no game repeats the
    // one before it. It leaves its board open for the reckoning over it.
    Outcome (*play_one)(const std::string& player, Dice& dice);
};

// Runs the game from the start-up to its end; never returns.
[[noreturn]] void run_game(const Game& game);

// The pack's launcher, one directory up from the game's own, as the launcher
// starts the games.
inline constexpr std::string_view launcher_directory = "..";
inline constexpr std::string_view launcher_program = "kombi";

// How the mouse works in every menu and choice box, as the welcome tells it:
// the left button moves the bar, the right one chooses.
inline constexpr std::string_view mouse_hint = "Maus: links zeigen, rechts wählen."_cp437;

// How the rules are found, as the welcome tells it.
inline constexpr std::string_view help_hint = "F1 zeigt jederzeit die Spielregeln.";

// How many clock ticks (18.2 a second) the player took for the first key: the
// game's chance starts from it, so that two runs differ. The wait sleeps until
// the key comes, as every input wait does; a key waiting already counts 0.
uint32_t ticks_until_first_key();

}  // namespace kombi::games
