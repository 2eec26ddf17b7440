// The way back from a game to the launcher that started it.
//
// A game goes back by starting the launcher again: change_directory("..")
// and start_program("kombi"). Where start_program puts the program in place
// of the one that asks (the terminal, the memory machine), the launcher then
// starts afresh in the game's place, and nothing is left of the game.
//
// Where a started program runs as a child and its parent waits for it (DOS,
// Windows), that start would put one more launcher on top of the game on
// every trip, until memory runs out. There the machine answers a start of
// the very program that waits for this one (the same file, in the same
// directory) by ending this one with status_back_to_launcher instead; and a
// machine whose start_program sees its program end with that status starts
// its own program again from the beginning, in the directory it started in:
// the launcher shows its title screen and its menu again, as at its own
// start.
// Every other status of a started program ends the waiting one with it, as
// its own.
#pragma once

namespace kombi {

inline constexpr int status_back_to_launcher = 64;

}  // namespace kombi
