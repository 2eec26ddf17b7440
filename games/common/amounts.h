// Money and counts as the games show and read them: whole numbers with a
// full stop between thousands ("7.000"), as German readers expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kombi::games {

std::string amount_text(int32_t value);

// An amount of money: "1.183 Taler".
std::string taler(int32_t amount);

// A count with its noun in the right number: "1 Einheit", "0 Einheiten".
std::string count_of(int32_t count, std::string_view one, std::string_view many);

// What a typed amount says: its value, or why the game cannot take it (code
// page 437, a sentence to show the player). An empty text is neither: the
// player typed nothing and wants nothing.
struct AmountReading {
    std::optional<int32_t> value;
    std::string_view problem;
    bool empty() const { return !value && problem.empty(); }
};

// A whole number from 0 up; full stops only between groups of three digits
// ("12.500"), blanks around it ignored.
AmountReading read_amount(std::string_view text);

// The change from one amount to another in whole percent, rounded, a half
// away from 0: 45 to 50 is +11, 80 to 80 is 0. from is above 0 and below
// ten million.
int32_t percent_change(int32_t from, int32_t to);

// A change in percent as German sets it, with its sign: "+34 %", "-5 %",
// "±0 %".
std::string signed_percent_text(int32_t percent);

// The result of a game against its start: "7.000 Taler → 9.412 Taler: +34 %".
std::string result_against_start(int32_t start, int32_t result);

// text padded with blanks on the left to width (numbers in columns).
std::string right_aligned(std::string_view text, std::size_t width);

}  // namespace kombi::games
