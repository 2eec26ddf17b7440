// Whether the games have their extras: the result against the start, the
// best list, the rules on F1 and VENDA's prices of the other harbours. A DOS program holds its code, its
// data, the window save buffer, the heap and the stack in one 64 KiB segment, and there the extras do not fit
// beside a game: the DOS build defines KOMBI_GAMES_WITHOUT_EXTRAS, and the games end with the reckoning of
// what the player has and leave F1 unanswered.
#pragma once

namespace kombi::games {

#ifdef KOMBI_GAMES_WITHOUT_EXTRAS
inline constexpr bool games_have_extras = false;
#else
inline constexpr bool games_have_extras = true;
#endif

}  // namespace kombi::games
