// The character set of the user's locale, as far as the terminal machine
// cares: UTF-8, one of the 8-bit Latin sets, or plain ASCII (the C locale and
// anything unknown). Keys typed in an 8-bit set arrive as one byte each;
// what the screen shows must be written in that set too.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi::terminal {

enum class LocaleCharset : uint8_t { utf8, latin1, latin9, ascii };

// The set a codeset name stands for (what nl_langinfo(CODESET) reports:
// "UTF-8", "ISO-8859-1", "ISO-8859-15", "ANSI_X3.4-1968", ...).
LocaleCharset charset_from_codeset(std::string_view codeset);

// The Unicode code point of a byte typed in an 8-bit set; 0 for a byte that
// the set does not define (the C1 controls, every high byte in ASCII).
char32_t code_point_of_byte(LocaleCharset charset, uint8_t byte);

// The byte that shows a code point in an 8-bit set, or 0 where the set has
// none.
uint8_t byte_of_code_point(LocaleCharset charset, char32_t cp);

}  // namespace kombi::terminal
