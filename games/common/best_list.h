// A game's best list: the ten best results, each with the player's name and
// the day, and the file it is kept in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kombi/base/date.h"

namespace kombi::games {

inline constexpr std::size_t best_list_places = 10;
inline constexpr std::size_t longest_player_name = 16;  // as long as the name box takes

struct BestEntry {
    std::string name;  // code page 437
    int32_t result = 0;
    Date date;
    bool operator==(const BestEntry&) const = default;
};

struct BestList {
    std::array<BestEntry, best_list_places> entries;  // best first
    std::size_t count = 0;
};

// The list's file: a heading line, one line an entry, best first, and a
// closing line, so that a file cut short shows as such:
//
//     kombi-bestenliste 1
//     9412 2027-01-02 Anna
//     ende
//
// Names are UTF-8 in the file, so that the host shows them as they read.
std::string best_list_file(const BestList& list);

// The entries of such a file into list; false for anything else: another
// heading, a line cut short, more than ten entries or not best first, a
// number or a day that no game writes, a name empty, longer than a player
// can type, with a control character or a character that code page 437
// lacks.
bool read_best_list(std::string_view file, BestList& list);

// The entry put in its place, after those with as much or more, the list
// kept to its ten places: the entry's place from 0, or best_list_places when
// it is not among the ten.
std::size_t enter_result(BestList& list, BestEntry entry);

// "02.01.2027", as German readers write a day.
std::string date_text(Date date);

}  // namespace kombi::games
