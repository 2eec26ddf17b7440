// A bracketed paste types its characters, the terminal's answers to
// device-attributes requests are events of their own, and a pending Esc is
// decided by the time its bytes arrived.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_harness.h"
#include "kombi/base/bios_keys.h"

namespace kombi::terminal {
namespace {

InputEvent answer() { return {InputEvent::Kind::attributes, {}, {}}; }

// Inside a paste nothing is decoded from sequences: an Esc is the Esc key,
// "[B" two characters, a newline Enter, each marked as pasted; after the end
// mark keys are keys again.
TEST(KeyDecoderPaste, EveryCharacterIsTypedAloneUpToTheEndMark) {
    struct Case {
        std::string_view bytes;
        Events events;
    };
    const auto text = [](std::string_view typed) {
        Events events;
        for (const char c : typed) events.push_back(character(static_cast<uint8_t>(c)));
        return pasted(events);
    };
    const auto joined = [](Events events, const Events& more) {
        events.insert(events.end(), more.begin(), more.end());
        return events;
    };
    // clang-format off
    const Case cases[] = {
        {"\x1b[200~a\x1b[Bb\x1b[201~\x1b[B",
         joined(pasted({character('a'), key(bios_keys::esc), character('['), character('B'), character('b')}),
                {key(bios_keys::down)})},
        {"\x1b[200~\x1b\x1b  \necho x\n\x1b[201~",
         pasted({key(bios_keys::esc), key(bios_keys::esc), character(' '), character(' '), key(bios_keys::enter),
                 character('e'), character('c'), character('h'), character('o'), character(' '), character('x'),
                 key(bios_keys::enter)})},
        {"\x1b[200~\x1b[<0;5;5M\xc3\xa4\x1b[20\x1b[201~",  // a mouse report, an umlaut, a false end mark
         pasted({key(bios_keys::esc), character('['), character('<'), character('0'), character(';'), character('5'),
                 character(';'), character('5'), character('M'), character(132), key(bios_keys::esc), character('['),
                 character('2'), character('0')})},
        // The suspend, interrupt and quit characters are text like any other.
        {"\x1b[200~Ada\x1a\x03\x1c\x1b[201~x",
         joined(text("Ada\x1a\x03\x1c"), {character('x')})},
        // What looks like the terminal's answer to a request is text: only
        // the terminal can answer, a paste can only pretend to.
        {"\x1b[200~ab\x1b[?64;1;2;6;9;15;16;17;18;21;22;28ccd\x1b[201~",
         joined(text("ab"), joined(pasted({key(bios_keys::esc)}), text("[?64;1;2;6;9;15;16;17;18;21;22;28ccd")))},
        {"\x1b[200~\x1b[2;3R\x1bP1$r2 q\x1b\\\x1b[201~",
         joined(pasted({key(bios_keys::esc)}), joined(text("[2;3R"), joined(pasted({key(bios_keys::esc)}),
                joined(text("P1$r2 q"), joined(pasted({key(bios_keys::esc)}), text("\\"))))))},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes), c.events);
        EXPECT_EQ(decode_bytewise(c.bytes), c.events);
        for (std::size_t at = 1; at < c.bytes.size(); ++at)
            EXPECT_EQ(decode_split(c.bytes, at), c.events) << at;
    }
}

// A paste whose bytes stop on what may be its end mark waits for the rest as
// long as the paste's own wait, not the Esc delay; when nothing comes, the
// piece of the end mark types nothing and the paste is over.
TEST(KeyDecoderPaste, AnEndMarkCutShortWaitsThePastesWaitThenEndsThePaste) {
    for (const std::string_view cut : {"\x1b", "\x1b[", "\x1b[2", "\x1b[20", "\x1b[201"}) {
        SCOPED_TRACE(shown(cut));
        KeyDecoder decoder(TerminalFamily::xterm, 25);
        Events events;
        const std::string bytes = "\x1b[200~x" + std::string(cut);
        decoder.feed(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 1000, events);
        EXPECT_EQ(events, pasted({character('x')}));
        EXPECT_TRUE(decoder.pending());
        EXPECT_EQ(decoder.decision_due_ms(), 1000 + KeyDecoder::paste_idle_ms);
        EXPECT_EQ(decoder.decision_due_ms(true), 1000 + KeyDecoder::paste_idle_ms);
        EXPECT_EQ(expire(decoder), Events{});
        EXPECT_FALSE(decoder.in_paste());
        EXPECT_EQ(feed(decoder, "\x1b[A"), Events{key(bios_keys::up)});
    }
}

// The end mark's bytes spread over reads far apart, each gap longer than
// the Esc delay but within the paste's wait, still end the paste, and type
// nothing.
TEST(KeyDecoderPaste, TheEndMarkIsFoundWhateverThePausesBetweenItsBytes) {
    struct Case {
        std::string_view name;
        int64_t gap_ms;
        Events events;
    };
    constexpr int64_t idle = KeyDecoder::paste_idle_ms;
    const Case cases[] = {
        {"60 ms apart", 60, pasted({character('A'), character('d'), character('a')})},
        {"200 ms apart", 200, pasted({character('A'), character('d'), character('a')})},
        {"just within the paste's wait", idle - 1, pasted({character('A'), character('d'), character('a')})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder(TerminalFamily::xterm, 25);
        Events events;
        const std::string opening = "\x1b[200~Ada";
        decoder.feed(std::span(reinterpret_cast<const uint8_t*>(opening.data()), opening.size()), 0, events);
        const std::string_view mark = "\x1b[201~";
        for (std::size_t i = 0; i < mark.size(); ++i) {
            const int64_t at = static_cast<int64_t>(i + 1) * c.gap_ms;
            if (decoder.pending() && decoder.decision_due_ms() <= at) decoder.expire(events);
            decoder.feed(std::span(reinterpret_cast<const uint8_t*>(mark.data() + i), 1), at, events);
        }
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(decoder.in_paste());
        EXPECT_EQ(feed(decoder, "\x1b[A"), Events{key(bios_keys::up)});
    }
}

// While an answer is owed, the terminal may send it between two pieces of a
// paste, even inside the end mark: it is dropped, neither typed nor taken
// for the answer. With none owed, the same bytes are the paste's text.
TEST(KeyDecoderPaste, AnAnswerBetweenTwoPiecesOfAPasteIsDroppedWhileOneIsOwed) {
    struct Case {
        std::string_view bytes;
        Events owed, none_owed;
    };
    const auto text = [](std::string_view typed) {
        Events events;
        for (const char c : typed) events.push_back(character(static_cast<uint8_t>(c), c != 'x'));
        return events;
    };
    // clang-format off
    const Case cases[] = {
        {"\x1b[200~ab\x1b[?64;1;2;6;9;15;16;17;18;21;22;28ccd\x1b[201~x", text("abcdx"),
         [&] { Events e = text("ab"); e.push_back(key(bios_keys::esc, true));
               const Events rest = text("[?64;1;2;6;9;15;16;17;18;21;22;28ccdx");
               e.insert(e.end(), rest.begin(), rest.end()); return e; }()},
        {"\x1b[200~Ada\x1b[20\x1b[?1;2c1~x", text("Adax"),
         [&] { Events e = text("Ada"); e.push_back(key(bios_keys::esc, true));
               Events rest = text("[20"); e.insert(e.end(), rest.begin(), rest.end());
               e.push_back(key(bios_keys::esc, true));
               rest = text("[?1;2c1~x"); for (InputEvent& r : rest) r.pasted = true;
               e.insert(e.end(), rest.begin(), rest.end()); return e; }()},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        for (const bool owed : {true, false}) {
            SCOPED_TRACE(owed ? "an answer owed" : "none owed");
            for (std::size_t at = 1; at <= c.bytes.size(); ++at) {
                KeyDecoder decoder(TerminalFamily::xterm);
                decoder.expect_answers(owed);
                Events events = feed(decoder, c.bytes.substr(0, at));
                const Events rest = feed(decoder, c.bytes.substr(at));
                events.insert(events.end(), rest.begin(), rest.end());
                EXPECT_EQ(events, owed ? c.owed : c.none_owed) << at;
            }
        }
    }
}

// A paste whose end mark never comes (1 MiB of it, say) is over once it has
// been quiet for a while: the keys typed after the pause are keys again,
// while bytes that follow sooner still belong to the paste.
TEST(KeyDecoderPaste, APasteCutOffEndsAfterAPause) {
    struct Piece {
        std::string_view bytes;
        int64_t arrival_ms;
    };
    struct Case {
        std::string_view name;
        std::vector<Piece> pieces;
        Events events;
    };
    constexpr int64_t idle = KeyDecoder::paste_idle_ms;
    const std::string long_paste = "\x1b[200~" + std::string(1 << 20, 'x');
    // clang-format off
    const Case cases[] = {
        {"Down soon after, then after a pause",
         {{"\x1b[200~a", 1000}, {"\x1b[B", 1000 + idle - 1}, {"\x1b[B", 1000 + 2 * idle}},
         {character('a', true), key(bios_keys::esc, true), character('[', true), character('B', true),
          key(bios_keys::down)}},
        {"what may have been its end mark types nothing, then Down",
         {{"\x1b[200~b\x1b[20", 0}, {"\x1b[B", idle}},
         {character('b', true), key(bios_keys::down)}},
        {"a long paste cut off, then Down",
         {{long_paste, 5}, {"\x1b[B", 5 + idle}},
         {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder(TerminalFamily::xterm);
        Events events;
        for (const Piece& piece : c.pieces)
            decoder.feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(piece.bytes.data()),
                                                  piece.bytes.size()),
                         piece.arrival_ms, events);
        if (c.events.empty()) {
            // Only the end matters: the Down after the pause is Down.
            ASSERT_EQ(events.size(), (1u << 20) + 1);
            EXPECT_EQ(events.back(), key(bios_keys::down));
        } else {
            EXPECT_EQ(events, c.events);
        }
        // And the keyboard stays the keyboard.
        EXPECT_EQ(feed(decoder, "\x1b[A"), Events{key(bios_keys::up)});
    }
}

// The answer to a device-attributes request, in the forms terminals give it,
// is never a key: not whole, not split, and not behind an Esc the user typed
// just before it came.
TEST(KeyDecoderAnswers, DeviceAttributesAreAnswersNotKeys) {
    struct Case {
        std::string_view bytes;
        Events events;
    };
    // clang-format off
    const Case cases[] = {
        {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", {answer()}},  // xterm as a VT420
        {"\x1b[?62;c", {answer()}},                              // VT220 style, empty last parameter
        {"\x1b[?6c", {answer()}},                                // the Linux console: a VT102
        {"\x1b[?1;2cx", {answer(), character('x')}},
        {"\x1b[?6c\x1b[B", {answer(), key(bios_keys::down)}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes), c.events);
        EXPECT_EQ(decode_bytewise(c.bytes), c.events);
    }
}

// An answer that lands behind an Esc the user typed is taken out, and the
// Esc waits on for the rest of its key: a cursor key split on a slow link
// with the answer to the last frame in between is still the cursor key, and
// an Esc alone is still the Esc key once its time is up.
TEST(KeyDecoderAnswers, AnAnswerBehindATypedEscLeavesTheEscWaiting) {
    struct Case {
        std::string_view rest;  // what comes after the Esc and the answer
        Events then;            // the events for it, an expiry after it included
    };
    const Case cases[] = {
        {"[B", {key(bios_keys::down)}},
        {"", {key(bios_keys::esc)}},
        {"\x1b[?6c[A", {answer(), key(bios_keys::up)}},  // a second answer in between
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.rest));
        for (const std::string_view answer_bytes : {"\x1b[?6c", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"}) {
            KeyDecoder decoder(TerminalFamily::xterm);
            EXPECT_EQ(feed(decoder, "\x1b"), Events{});
            EXPECT_EQ(feed(decoder, answer_bytes), Events{answer()});
            EXPECT_TRUE(decoder.pending());
            Events events = feed(decoder, c.rest);
            const Events expired = expire(decoder);
            events.insert(events.end(), expired.begin(), expired.end());
            EXPECT_EQ(events, c.then);
        }
    }
    // In one read: the answer first, the Esc still waiting.
    KeyDecoder decoder(TerminalFamily::xterm);
    EXPECT_EQ(feed(decoder, "\x1b\x1b[?1;2c"), Events{answer()});
    EXPECT_EQ(feed(decoder, "[B"), Events{key(bios_keys::down)});
}

// The start of an answer whose rest was read elsewhere is dropped, and only
// that: an Esc before it, and anything that is no answer's start, stay.
TEST(KeyDecoderAnswers, AnUnfinishedAnswerIsDroppedAndNothingElse) {
    struct Case {
        std::string_view fed;
        Events then;  // after the drop, "x" and an expiry
    };
    // clang-format off
    const Case cases[] = {
        {"\x1b[?64;1", {character('x')}},
        {"\x1b[?", {character('x')}},
        {"\x1b\x1b[?6", {extended(45)}},  // the user's Esc stays: Esc x, Alt+X
        {"a\x1b", {character('a'), character('x')}},
        {"\x1b[2", {}},                                          // no answer: CSI 2 x goes as ever
        {"\x1b[?6c\x1b[", {answer(), character('x')}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.fed));
        KeyDecoder decoder(TerminalFamily::xterm);
        Events events = feed(decoder, c.fed);
        decoder.drop_unfinished_answer();
        const Events more = feed(decoder, "x");
        events.insert(events.end(), more.begin(), more.end());
        const Events expired = expire(decoder);
        events.insert(events.end(), expired.begin(), expired.end());
        EXPECT_EQ(events, c.then);
    }
}

// A pending Esc is due the Esc delay after its bytes arrived; while an answer
// is expected, later, so that an answer split on its way is not taken for an
// Esc and characters.
TEST(KeyDecoderAnswers, APendingEscIsDueByItsArrival) {
    KeyDecoder decoder(TerminalFamily::xterm, 40);
    Events events;
    const std::string esc = "\x1b";
    decoder.feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(esc.data()), 1), 1000, events);
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(decoder.decision_due_ms(), 1040);
    EXPECT_EQ(decoder.decision_due_ms(true), 1000 + KeyDecoder::answer_delay_ms);
    EXPECT_EQ(decoder.decision_due_ms(false), 1040);
}

}  // namespace
}  // namespace kombi::terminal
