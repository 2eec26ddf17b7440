// The Esc wait, and everything that is not a key: answers, broken sequences,
// broken UTF-8, pasted text, runaway sequences.
#include <gtest/gtest.h>

#include "decoder_harness.h"
#include "kombi/base/bios_keys.h"

namespace kombi::terminal {
namespace {

// Bytes that more bytes could still complete: nothing comes until the
// caller's wait ends, then the key that was meant.
TEST(KeyDecoderWait, OpenBytesWaitForExpire) {
    struct Case {
        std::string_view bytes;
        Events after_wait;
    };
    // clang-format off
    const Case cases[] = {
        {"\x1b", {key(bios_keys::esc)}},                   // the Esc key
        {"\x1b\x1b", {key(bios_keys::esc), key(bios_keys::esc)}},
        {"\x1bO", {key(bios_keys::alt('o'))}},                   // Alt+O
        {"\x1b\x1bO", {key(bios_keys::esc), key(bios_keys::alt('o'))}},
        {"\x1b[", {character('[')}},                 // Alt+[ has no code of its own
        {"\xe1", {key(bios_keys::alt('a'))}},                    // eighth bit set: Alt+A
        {"\xb1", {key(bios_keys::alt('1'))}},                   // Alt+1
        {"\xc3", {key(bios_keys::alt('c'))}},                    // Alt+C
        {"\x1b\xe1", {key(bios_keys::alt('a'))}},
        {"\xff", {}},                                // Alt+Del has no key
        {"\xe2\x82", {}},                            // a character cut short
        {"\x1b[1;5", {}},                            // a sequence cut short
        {"\x1b[M!", {}},                             // a mouse report cut short
        {"\x1b[[", {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        KeyDecoder decoder(TerminalFamily::xterm);
        EXPECT_EQ(feed(decoder, c.bytes), Events{});
        EXPECT_TRUE(decoder.pending());
        EXPECT_EQ(expire(decoder), c.after_wait);
        EXPECT_FALSE(decoder.pending());
        EXPECT_EQ(feed(decoder, "x"), Events{character('x')}) << "the decoder starts afresh";
    }
    // A string unfinished while the terminal is answering: dropped.
    for (const std::string_view bytes : {"\x1b]0;title", "\x1b]0;title\x1b", "\x1bP1$r2 q"}) {
        SCOPED_TRACE(shown(bytes));
        KeyDecoder decoder(TerminalFamily::xterm);
        decoder.expect_string_answers(true);
        EXPECT_EQ(feed(decoder, bytes), Events{});
        EXPECT_EQ(expire(decoder), Events{});
        EXPECT_EQ(feed(decoder, "x"), Events{character('x')});
    }
}

TEST(KeyDecoderWait, EscThenAKeyBeforeTheWaitEndsIsAlt) {
    KeyDecoder decoder(TerminalFamily::vte);
    EXPECT_EQ(feed(decoder, "\x1b"), Events{});
    EXPECT_EQ(feed(decoder, "x"), Events{key(bios_keys::alt('x'))});
    EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoderWait, EscAfterTheWaitIsEscAndTheNextKeyIsPlain) {
    KeyDecoder decoder(TerminalFamily::vte);
    EXPECT_EQ(feed(decoder, "\x1b"), Events{});
    EXPECT_EQ(expire(decoder), Events{key(bios_keys::esc)});
    EXPECT_EQ(feed(decoder, "x"), Events{character('x')});
}

TEST(KeyDecoderWait, NothingOpenMeansNothingToWaitFor) {
    KeyDecoder decoder(TerminalFamily::xterm);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(feed(decoder, "ab\x1b[A"), (Events{character('a'), character('b'), key(bios_keys::up)}));
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(expire(decoder), Events{});
}

// Sequences that are no keys vanish whole; the key after them arrives.
TEST(KeyDecoderJunk, UnknownSequencesAndAnswersAreSwallowed) {
    // clang-format off
    const std::string_view cases[] = {
        "\x1b[12;40R",                      // cursor position report
        "\x1b[>41;380;0c",                  // secondary device attributes
        "\x1b[0n",                          // status report
        "\x1b[?1;2$y",                      // mode report
        "\x1b[?1u",                         // keyboard flags report
        "\x1b[I",                           // focus in
        "\x1b[O",                           // focus out
        "\x1b[99~",                         // a number no key has
        "\x1b[1;5x",                        // a letter no key has
        "\x1b[1;99A",                       // no such modifier
        "\x1b[2;2;2;2;2;2;2;2;2;2~",        // too many parameters
        "\x1b[1 q",                         // an intermediate byte
        "\x1b[3<4~",                        // a marker in the middle
        "\x1b[[Z",
        "\x1bOz",
    };
    // clang-format on
    for (std::string_view bytes : cases) {
        const std::string with_key = std::string(bytes) + "x";
        SCOPED_TRACE(shown(with_key));
        EXPECT_EQ(decode(with_key), Events{character('x')});
        EXPECT_EQ(decode_bytewise(with_key), Events{character('x')});
    }
}

// The strings a terminal answers some questions with vanish whole while it
// is answering one.
TEST(KeyDecoderJunk, StringAnswersAreSwallowedWhileTheTerminalAnswers) {
    // clang-format off
    const std::string_view cases[] = {
        "\x1b]11;rgb:0000/0000/0000\x07",   // colour answer ended by BEL
        "\x1b]10;rgb:ffff/ffff/ffff\x1b\\", // ... and by Esc backslash
        "\x1bP1$r0m\x1b\\",                 // setting answer
        "\x1b_Gi=1;OK\x1b\\",               // application string
        "\x1b^private\x1b\\",
        "\x1bXsos\x1b\\",
        "\x1b]0;a\x18",                     // a string cancelled
    };
    // clang-format on
    for (std::string_view bytes : cases) {
        const std::string with_key = std::string(bytes) + "x";
        SCOPED_TRACE(shown(with_key));
        EXPECT_EQ(decode(with_key, TerminalFamily::xterm, true), Events{character('x')});
        EXPECT_EQ(decode_bytewise(with_key, TerminalFamily::xterm, true), Events{character('x')});
    }
}

// A sequence broken off by a byte that cannot be in it is dropped; that byte
// and what follows are read afresh.
TEST(KeyDecoderJunk, BrokenSequencesAreDroppedUpToTheBreak) {
    struct Case {
        std::string_view bytes;
        Events events;
    };
    // clang-format off
    const Case cases[] = {
        {"\x1b[1;\x1b[A", {key(bios_keys::up)}},
        {"\x1b[1\x03", {key(bios_keys::ctrl_c)}},
        {"\x1b[[\x1bOP", {key(bios_keys::f1)}},
        {"\x1bO5\r", {key(bios_keys::enter)}},
        {"\x1bO\r", {key(bios_keys::alt('o')), key(bios_keys::enter)}},  // Alt+O, then Enter
        {"\x1b]0;title\x1b[B", {key(bios_keys::down)}},       // a string ended by the next sequence
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes, TerminalFamily::xterm, true), c.events);
        EXPECT_EQ(decode_bytewise(c.bytes, TerminalFamily::xterm, true), c.events);
    }
}

// Broken UTF-8 inside a stream is dropped, and only the broken part: the
// character after it arrives.
TEST(KeyDecoderJunk, BrokenUtf8IsDroppedWithoutTheInputAfterIt) {
    // clang-format off
    const std::string_view cases[] = {
        "\xc3(",                  // a lead without its continuation
        "\x80(",                  // a continuation without a lead
        "\xe2\x82(",              // three bytes, two there
        "\xf0\x9f\x98(",          // four bytes, three there
        "\xc0\xaf(",              // overlong
        "\xe0\x80\x80(",          // overlong
        "\xed\xa0\x80(",          // a surrogate
        "\xf4\x90\x80\x80(",      // above U+10FFFF
        "\xfe\xff(",
        "\xe1\xe2(",              // two high bytes in a row are no eighth-bit Alt keys
    };
    // clang-format on
    for (std::string_view bytes : cases) {
        SCOPED_TRACE(shown(bytes));
        EXPECT_EQ(decode(bytes), Events{character('(')});
        EXPECT_EQ(decode_bytewise(bytes), Events{character('(')});
    }
    EXPECT_EQ(decode("\xf0\x9f\x98\xc3\xa4"), Events{character(132)}) << "a cut character before ä";
}

TEST(KeyDecoderJunk, PastedTextPassesAsCharacters) {
    const Events typed = pasted({character('h'), character(132), key(bios_keys::enter), character('!')});
    EXPECT_EQ(decode("\x1b[200~hä\n!\x1b[201~"), typed);
    EXPECT_EQ(decode_bytewise("\x1b[200~hä\n!\x1b[201~"), typed);
}

// A runaway sequence is not kept whole: it is dropped at the length limit,
// and the rest of it is skipped up to its end.
TEST(KeyDecoderJunk, RunawaySequencesAreDroppedToTheirEnd) {
    const std::string digits(3 * KeyDecoder::max_sequence_length, '1');
    const std::string cases[] = {
        "\x1b[" + digits + "A",
        "\x1b[<0;" + digits + ";1M",
        "\x1bO" + digits + "P",
        "\x1b]" + std::string(5000, 'z') + "\x07",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(shown(bytes.substr(0, 8)));
        EXPECT_EQ(decode(bytes + "x", TerminalFamily::xterm, true), Events{character('x')});
        EXPECT_EQ(decode_bytewise(bytes + "x", TerminalFamily::xterm, true), Events{character('x')});
    }
}

TEST(KeyDecoderJunk, AnEndlessSequenceEndsWithTheWait) {
    KeyDecoder decoder(TerminalFamily::xterm);
    EXPECT_EQ(feed(decoder, "\x1b[" + std::string(1000, ';')), Events{});
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(expire(decoder), Events{});
    EXPECT_EQ(feed(decoder, "1"), Events{character('1')});
}

}  // namespace
}  // namespace kombi::terminal
