/*
 * Conversions that keep no state: each result depends on the arguments and constant tables alone.
 * Names go to UTF-16 one code point at a time through append_utf16, and utf8_from joins surrogate
 * pairs again on the way to UTF-8. The two functions for error codes take 0 as success and sort
 * the rest into DOS outcomes.
 */
#include "platform/windows/console_text.h"

#include "kombi/base/cp437.h"
#include "kombi/base/utf8.h"

namespace kombi::windows {

namespace {
// Windows' error codes that say a file is not there.
constexpr uint32_t error_file_not_found = 2;
constexpr uint32_t error_path_not_found = 3;
constexpr uint32_t error_invalid_name = 123;
constexpr uint32_t error_bad_pathname = 161;
// And the one that says it is there but may not be used.
constexpr uint32_t error_access_denied = 5;

void append_utf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    // Leaves 20 bits, ten for each half: U+1F600 gives F600h, so D83Dh and DE00h.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}
}  // namespace

bool blinks(uint16_t cell_word) { return (cell_word & 0x8000) != 0; }

ConsoleCell console_cell(uint16_t cell_word, bool blink_on) {
    const auto code = static_cast<uint8_t>(cell_word);
    const auto attribute = static_cast<uint8_t>(cell_word >> 8);
    const auto background = static_cast<uint8_t>((attribute >> 4) & 0x07);
    auto text = static_cast<uint8_t>(attribute & 0x0F);
    // Text in the background's own colour cannot be seen: 9E41h gives attribute 1Eh while
    // blink_on, 11h otherwise.
    if (blinks(cell_word) && !blink_on) text = background;
    // Every code page 437 glyph lies in the Basic Multilingual Plane.
    return {static_cast<char16_t>(cp437::glyph(code)), static_cast<uint16_t>(background << 4 | text)};
}

std::u16string host_name(std::string_view cp437_name) {
    std::u16string out;
    // Unsigned, as a signed char would make 81h a negative index.
    for (unsigned char c : cp437_name) append_utf16(out, cp437::code_points[c]);
    return out;
}

std::string utf8_from(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // The bound on i + 1 keeps a high half at the very end from looking past the text; it then
        // counts as a lone half.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = utf8::replacement;  // a lone half
        }
        utf8::append(out, cp);
    }
    return out;
}

std::u16string program_file(std::string_view cp437_name) { return host_name(cp437_name) + u".exe"; }

DosResult change_directory_result(uint32_t error) {
    if (error == 0) return DosResult::ok;
    // An unlisted code ends as path_not_found here, but as cannot_start in program_start_result.
    return error == error_access_denied ? DosResult::cannot_start : DosResult::path_not_found;
}

DosResult program_start_result(uint32_t error) {
    if (error == 0) return DosResult::ok;
    const bool missing = error == error_file_not_found || error == error_path_not_found ||
                         error == error_invalid_name || error == error_bad_pathname;
    return missing ? DosResult::file_not_found : DosResult::cannot_start;
}

}  // namespace kombi::windows
