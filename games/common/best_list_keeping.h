// A game's best list kept in the machine's files between runs: read when it
// is shown, entered and written at the game's end. A damaged file is told,
// set aside under another name and a fresh list begun; a file that cannot
// be written is told, and the game goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kombi::games {

struct BestListPlace {
    std::string_view file;   // "duekat.lst"
    std::string_view aside;  // where a damaged list is set aside, "duekat.bad"
    std::string_view title;  // the title of its window, code page 437
};

// The list in its window until a key, as the game's menu shows it.
void show_best_list(const BestListPlace& place);

// The player's result entered with today's date; the list written and shown
// with the new entry highlighted.
void keep_result(const BestListPlace& place, const std::string& player, int32_t result);

}  // namespace kombi::games
