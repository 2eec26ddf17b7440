/*
 * Writes a best list as text, reads it back strictly, and puts new results in their place. Reading
 * works on a view that shrinks from the front: read_best_list cuts off a line at a time, and
 * read_entry takes the numbers off that line until only the name is left. The writer checks
 * nothing, so an entry the reader would refuse makes the whole file unreadable; names and order
 * must be right before best_list_file is called.
 */
#include "games/common/best_list.h"

#include "kombi/base/cp437.h"
#include "kombi/base/decimal.h"
#include "kombi/base/utf8.h"

namespace kombi::games {

namespace {

constexpr std::string_view heading = "kombi-bestenliste 1\n";
constexpr std::string_view closing = "ende\n";
constexpr int32_t largest_result = 999'999'999;

// The digits of value, at least width of them, and after them end.
void append_number(std::string& out, int32_t value, std::size_t width, char end) {
    const DecimalText digits(value);
    for (std::size_t n = digits.view().size(); n < width; ++n) out += '0';
    out += digits.view();
    if (end != 0) out += end;
}

// Takes from the front of text a number of exactly digits digits (1 to 9
// when digits is 0) and the character end after it; -1 when they are not
// there.
int32_t take_number(std::string_view& text, std::size_t digits, char end) {
    std::size_t n = 0;
    int32_t value = 0;
    // Stops after nine digits, which fit int32_t; a tenth digit then stands where end should be
    // and the number is refused.
    while (n < text.size() && n < (digits == 0 ? 9 : digits) && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    if (n == 0 || (digits != 0 && n != digits) || n == text.size() || text[n] != end) return -1;
    text.remove_prefix(n + 1);
    return value;
}

bool real_day(int32_t year, int32_t month, int32_t day) {
    constexpr uint8_t days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it serves as an index. February passes with 29 here and is cut
    // back to 28 below outside leap years.
    if (year < 1980 || month < 1 || month > 12 || day < 1 || day > days[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month != 2 || day <= 28 || leap;
}

// One line of the file, without its line break.
bool read_entry(std::string_view line, BestEntry& entry) {
    const bool negative = !line.empty() && line.front() == '-';
    if (negative) line.remove_prefix(1);
    const int32_t result = take_number(line, 0, ' ');
    const int32_t year = take_number(line, 4, '-');
    const int32_t month = take_number(line, 2, '-');
    const int32_t day = take_number(line, 2, ' ');
    // A number that could not be taken is -1, which fails either the result's test or the lower
    // bounds in real_day, so one check covers all four.
    if (result < 0 || result > largest_result || !real_day(year, month, day)) return false;
    entry.result = negative ? -result : result;
    entry.date = {static_cast<uint16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
    // The name: UTF-8 of characters that code page 437 holds, no control
    // character among them; bytes that are no UTF-8 read as a character
    // that it lacks.
    entry.name.clear();
    for (std::size_t i = 0; i < line.size();) {
        const char32_t c = utf8::next(line, i);
        const int code = c < 0x20 || c == 0x7F ? -1 : cp437::from_code_point(c);
        // The limit counts characters of code page 437, not bytes of UTF-8, so an umlaut counts
        // once.
        if (code < 0 || entry.name.size() == longest_player_name) return false;
        entry.name += static_cast<char>(code);
    }
    return !entry.name.empty();
}

}  // namespace

std::string best_list_file(const BestList& list) {
    std::string file(heading);
    for (std::size_t i = 0; i < list.count; ++i) {
        const BestEntry& entry = list.entries[i];
        append_number(file, entry.result, 1, ' ');
        append_number(file, entry.date.year, 4, '-');
        append_number(file, entry.date.month, 2, '-');
        append_number(file, entry.date.day, 2, ' ');
        file += cp437::to_utf8(entry.name);
        file += '\n';
    }
    file += closing;
    return file;
}

bool read_best_list(std::string_view file, BestList& list) {
    list.count = 0;
    if (file.substr(0, heading.size()) != heading) return false;
    file.remove_prefix(heading.size());
    // The closing line must be all that is left; anything after it makes "ende" read as an entry,
    // which fails.
    while (file != closing) {
        const std::size_t end = file.find('\n');
        if (end == std::string_view::npos || list.count == best_list_places) return false;
        BestEntry& entry = list.entries[list.count];
        if (!read_entry(file.substr(0, end), entry)) return false;
        if (list.count > 0 && entry.result > list.entries[list.count - 1].result) return false;
        // Counted only once it has passed, so a refused entry stays outside the list. After false,
        // count still covers the entries before the bad line, and the caller has to reset it.
        ++list.count;
        file.remove_prefix(end + 1);
    }
    return true;
}

std::size_t enter_result(BestList& list, BestEntry entry) {
    std::size_t place = 0;
    while (place < list.count && list.entries[place].result >= entry.result) ++place;
    // Reached only with ten entries that are all at least as good.
    if (place == best_list_places) return place;
    if (list.count < best_list_places) ++list.count;
    // From the back, so that each entry moves before its place is overwritten. In a full list the
    // tenth drops out; a 700 entered into 900, 700, 500 gets place 2 and moves only the 500.
    for (std::size_t i = list.count - 1; i > place; --i) list.entries[i] = std::move(list.entries[i - 1]);
    list.entries[place] = std::move(entry);
    return place;
}

std::string date_text(Date date) {
    std::string text;
    append_number(text, date.day, 2, '.');
    append_number(text, date.month, 2, '.');
    append_number(text, date.year, 4, 0);
    return text;
}

}  // namespace kombi::games
