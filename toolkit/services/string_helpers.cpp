// Positions are counted from 1 and arrive as 16-bit values; the arithmetic on
// them is done in int so that pos + count cannot wrap.
#include "kombi/services/string_helpers.h"

#include <cstddef>
#include <utility>

namespace kombi {

namespace {

// The first n characters of text (all of it when n is larger, none when n is
// 0 or negative).
std::string_view left_part(std::string_view text, int n) {
    if (n <= 0) return {};
    return text.substr(0,
                       static_cast<std::size_t>(n) < text.size() ? static_cast<std::size_t>(n) : text.size());
}

// The characters from position pos on, counted from 1 (none when pos lies
// beyond the end).
std::string_view from_position(std::string_view text, int pos) {
    if (pos < 1) pos = 1;
    if (static_cast<std::size_t>(pos) > text.size()) return {};
    return text.substr(static_cast<std::size_t>(pos) - 1);
}

}  // namespace

void STRINSERT(std::string& text, std::string_view ins, int16_t pos, int16_t keeplen) {
    const std::size_t oldlen = text.size();
    if (pos > 1) {
        // A pos far beyond the end simply appends: no blanks fill the gap.
        std::string joined{left_part(text, pos - 1)};
        joined += ins;
        joined += from_position(text, pos);
        text = std::move(joined);
    } else {
        text.insert(0, ins);
    }
    if (keeplen != 0 && text.size() > oldlen) text.resize(oldlen);
}

void STRDELETE(std::string& text, int16_t pos, int16_t count, int16_t keeplen) {
    const int oldlen = static_cast<int>(text.size());
    // A negative count deletes nothing: reading it literally would copy
    // characters twice and make the text longer.
    if (count >= 0) {
        if (pos > 1) {
            std::string kept{left_part(text, pos - 1)};
            kept += from_position(text, pos + count);
            text = std::move(kept);
        } else if (oldlen > 1) {
            // The first count characters go; a count beyond the length takes
            // them all.
            text = from_position(text, count + 1);
        } else {
            // One character goes whatever the count (0 included); an empty
            // text stays empty.
            text.clear();
        }
    }
    if (keeplen != 0 && static_cast<int>(text.size()) < oldlen)
        text.append(static_cast<std::size_t>(oldlen) - text.size(), ' ');
}

std::string TRIMRIGHT(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string{text.substr(0, end)};
}

std::string PADTO(std::string_view text, int16_t n) {
    // A negative n gives the empty text, as 0 does.
    std::string padded{left_part(text, n)};
    if (n > 0 && padded.size() < static_cast<std::size_t>(n))
        padded.append(static_cast<std::size_t>(n) - padded.size(), ' ');
    return padded;
}

}  // namespace kombi
