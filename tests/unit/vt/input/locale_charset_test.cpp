// Keys typed under a locale whose character set is not UTF-8: every high byte
// is one character of that set, as the PC's code page has it where it has it.
#include <gtest/gtest.h>

#include "kombi/base/bios_keys.h"
#include "tests/unit/vt/input/decoder_harness.h"

namespace kombi::terminal {
namespace {

TEST(LocaleCharsetInput, EightBitCharactersAreReadInTheLocalesSet) {
    struct Case {
        const char* name;
        LocaleCharset charset;
        std::string bytes;
        Events expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"latin-1 umlauts and sharp s", LocaleCharset::latin1, "\xE4\xF6\xFC\xC4\xD6\xDC\xDF",
         {character(0x84), character(0x94), character(0x81), character(0x8E), character(0x99), character(0x9A),
          character(0xE1)}},
        {"latin-1 accents, pound and degree", LocaleCharset::latin1, "\xE9\xE8\xF1\xA3\xB0",
         {character(0x82), character(0x8A), character(0xA4), character(0x9C), character(0xF8)}},
        {"latin-9: the same letters", LocaleCharset::latin9, "\xE4\xDF", {character(0x84), character(0xE1)}},
        // 0xA4 is the euro sign in 8859-15 (not in code page 437) and the
        // currency sign in 8859-1 (not there either); 0xBD is one half in
        // 8859-1, oe in 8859-15.
        {"latin-1: one half", LocaleCharset::latin1, "\xBD", {character(0xAB)}},
        {"latin-9: oe is no PC character", LocaleCharset::latin9, "\xBD", {}},
        {"latin-9: the euro is no PC character", LocaleCharset::latin9, "\xA4", {}},
        {"the C1 range gives nothing", LocaleCharset::latin1, "\x85\x9B", {}},
        {"ASCII: high bytes give nothing", LocaleCharset::ascii, "a\xE4z", {character('a'), character('z')}},
        {"keys around them as ever", LocaleCharset::latin1, "\xE4\x1b[B\r", {character(0x84), key(bios_keys::down), key(bios_keys::enter)}},
        {"Alt with a latin-1 letter: the letter", LocaleCharset::latin1, "\x1b\xE4", {character(0x84)}},
    };
    // clang-format on
    for (const Case& c : cases) {
        KeyDecoder whole(TerminalFamily::xterm, KeyDecoder::default_escape_delay_ms, c.charset);
        EXPECT_EQ(feed(whole, c.bytes), c.expected) << c.name << ": " << shown(c.bytes);
        KeyDecoder bytewise(TerminalFamily::xterm, KeyDecoder::default_escape_delay_ms, c.charset);
        Events events;
        for (char b : c.bytes) {
            const Events some = feed(bytewise, std::string(1, b));
            events.insert(events.end(), some.begin(), some.end());
        }
        EXPECT_EQ(events, c.expected) << c.name << " byte by byte: " << shown(c.bytes);
    }
}

// The UTF-8 forms of the same letters are no characters in an 8-bit set: each
// byte is a character of its own there.
TEST(LocaleCharsetInput, UnderUtf8TheSameLettersComeAsUtf8) {
    KeyDecoder utf8(TerminalFamily::xterm);
    EXPECT_EQ(feed(utf8, "\xC3\xA4"), (Events{character(0x84)}));
    KeyDecoder latin1(TerminalFamily::xterm, KeyDecoder::default_escape_delay_ms, LocaleCharset::latin1);
    EXPECT_EQ(feed(latin1, "\xC3\xA4"), Events{}) << "Ã is no PC character, ¤ neither";
}

}  // namespace
}  // namespace kombi::terminal
