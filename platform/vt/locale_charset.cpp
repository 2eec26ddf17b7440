/*
 * Turns a codeset name into a charset and converts between single bytes and code points. High
 * Latin bytes equal their code points, except for the eight in the ISO 8859-15 table, which both
 * directions consult first.
 */
#include "platform/vt/locale_charset.h"

#include <array>
#include <cctype>
#include <string>

namespace kombi::terminal {

namespace {

struct CodesetName {
    std::string_view name;  // upper case, without '-' and '_'
    LocaleCharset charset;
};

constexpr std::array<CodesetName, 5> codeset_names = {{
    {"UTF8", LocaleCharset::utf8},
    {"ISO88591", LocaleCharset::latin1},
    {"LATIN1", LocaleCharset::latin1},
    {"ISO885915", LocaleCharset::latin9},
    {"LATIN9", LocaleCharset::latin9},
}};

// Where ISO 8859-15 differs from ISO 8859-1.
struct Difference {
    uint8_t byte;
    char32_t cp;
};
// clang-format off
constexpr std::array<Difference, 8> latin9_differences = {{
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
}};
// clang-format on

std::string normalised(std::string_view codeset) {
    // "utf-8" and "UTF_8" both become "UTF8"; other punctuation stays, so "ISO_8859-1:1987"
    // matches no entry and falls back to ascii.
    std::string name;
    for (char c : codeset)
        if (c != '-' && c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

LocaleCharset charset_from_codeset(std::string_view codeset) {
    const std::string name = normalised(codeset);
    for (const CodesetName& known : codeset_names)
        if (name == known.name) return known.charset;
    return LocaleCharset::ascii;
}

char32_t code_point_of_byte(LocaleCharset charset, uint8_t byte) {
    if (byte < 0x80) return byte;
    // A high byte in UTF-8 is only a piece of a character, so it has no code point alone.
    if (charset == LocaleCharset::ascii || charset == LocaleCharset::utf8 || byte < 0xA0) return 0;
    if (charset == LocaleCharset::latin9)
        for (const Difference& d : latin9_differences)
            if (d.byte == byte) return d.cp;
    return byte;
}

uint8_t byte_of_code_point(LocaleCharset charset, char32_t cp) {
    // Code point 0 also gives 0, so a caller cannot tell NUL from "none" by the result.
    if (cp < 0x80) return static_cast<uint8_t>(cp);
    if (charset != LocaleCharset::latin1 && charset != LocaleCharset::latin9) return 0;
    if (charset == LocaleCharset::latin9) {
        for (const Difference& d : latin9_differences) {
            if (d.cp == cp) return d.byte;
            // Without this, U+00A4 in latin9 would fall through to byte 0xA4, which shows U+20AC
            // there.
            if (d.byte == cp) return 0;  // that byte shows something else here
        }
    }
    return cp >= 0xA0 && cp <= 0xFF ? static_cast<uint8_t>(cp) : 0;
}

}  // namespace kombi::terminal
