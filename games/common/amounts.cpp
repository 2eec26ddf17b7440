/*
 * Turns whole numbers into text with a stop between thousands, and reads such text back as a
 * player typed it. The functions that write a number all go through amount_text, which settles
 * sign and grouping. On the way in, read_amount trims blanks, checks the characters, then the
 * stops, and only then adds up the digits.
 */
#include "games/common/amounts.h"

#include "kombi/base/decimal.h"
#include "kombi/base/text.h"

namespace kombi::games {

using namespace kombi::literals;

namespace {

// Nine digits, so that read_amount can narrow an accepted value to int32_t without loss.
constexpr int64_t largest_amount = 999'999'999;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits with a stop before every group of three from the right, and only
// there: "1.000" and "12.500.000", not "5.8", "1.00" or "1000.000".
bool stops_between_thousands(std::string_view text) {
    const std::size_t first_stop = text.find('.');
    if (first_stop == std::string_view::npos) return true;
    if (first_stop == 0 || first_stop > 3) return false;
    // After the first group, every group is a stop and three digits.
    if ((text.size() - first_stop) % 4 != 0) return false;
    // The multiple of four keeps k inside the text: "12.500" has 4 characters from its stop on,
    // while "5.8" has 2 and is already refused.
    for (std::size_t i = first_stop; i < text.size(); i += 4) {
        if (text[i] != '.') return false;
        for (std::size_t k = i + 1; k <= i + 3; ++k)
            if (!is_digit(text[k])) return false;
    }
    return true;
}

}  // namespace

std::string amount_text(int32_t value) {
    const DecimalText number(value);
    std::string_view digits = number.view();
    std::string text;
    // The sign comes off before the grouping, or -500 would count as four characters and become
    // "-.500".
    if (!digits.empty() && digits.front() == '-') {
        text += '-';
        digits.remove_prefix(1);
    }
    // A stop before every group of three digits counted from the right.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
        text += digits[i];
    }
    return text;
}

std::string taler(int32_t amount) { return amount_text(amount) + " Taler"; }

std::string count_of(int32_t count, std::string_view one, std::string_view many) {
    return amount_text(count) + " " + std::string(count == 1 ? one : many);
}

AmountReading read_amount(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return {};
    if (text.front() == '-') return {std::nullopt, "Bitte keine negative Zahl eingeben."_cp437};
    if (text.front() == '+') return {std::nullopt, "Bitte die Zahl ohne Vorzeichen eingeben."_cp437};
    for (const char c : text)
        if (!is_digit(c) && c != '.') return {std::nullopt, "Bitte nur Ziffern eingeben."_cp437};
    if (!stops_between_thousands(text))
        return {std::nullopt, "Ein Punkt trennt nur Tausender, wie in 5.800."_cp437};
    int64_t value = 0;
    for (const char c : text) {
        if (c == '.') continue;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never grows past ten digits, however long the typed
        // text is.
        if (value > largest_amount) return {std::nullopt, "So viel ist nicht zu haben."_cp437};
    }
    return {static_cast<int32_t>(value), {}};
}

int32_t percent_change(int32_t from, int32_t to) {
    // Twice the percentage, in steps that stay inside 32 bits.
    const int32_t change = to - from;
    // From 45 to 50 this gives 5 * 200 / 45 = 22, and the next line makes it (22 + 1) / 2 = 11.
    // The remainder is smaller than from, so its product with 200 fits 32 bits only while from
    // stays below ten million.
    const int32_t doubled = change / from * 200 + change % from * 200 / from;
    return (doubled + (doubled < 0 ? -1 : 1)) / 2;
}

std::string signed_percent_text(int32_t percent) {
    // A negative number brings its minus from amount_text and gets no sign here.
    std::string text(percent == 0 ? "±"_cp437 : percent > 0 ? "+" : "");
    text += amount_text(percent);
    text += " %";
    return text;
}

std::string result_against_start(int32_t start, int32_t result) {
    std::string text = taler(start);
    text += " → "_cp437;
    text += taler(result);
    text += ": ";
    text += signed_percent_text(percent_change(start, result));
    return text;
}

std::string right_aligned(std::string_view text, std::size_t width) {
    return text.size() >= width ? std::string(text)
                                : std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace kombi::games
