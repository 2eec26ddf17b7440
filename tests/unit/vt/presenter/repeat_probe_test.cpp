// The repeat probe against the model terminal: each kind of terminal answers
// it as it would (xterm repeats every character, tmux only one of one ASCII
// byte, another terminal none), and the presenter then draws the start's
// frames with what the answer said: every cell right, the probe's own cells
// painted over, and REP used wherever the terminal has it. An answer that
// did not come, or came only in part, gives no REP; a late one is no key.
#include "platform/vt/repeat_probe.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/vt/key_decoder.h"
#include "platform/vt/presenter.h"
#include "tests/support/launcher_frames.h"
#include "tests/unit/vt/presenter/virtual_terminal.h"

namespace presenter_test {
namespace {

using namespace kombi::testing::frames;

using kombi::terminal::LocaleCharset;
using kombi::terminal::Presenter;
using kombi::terminal::repeat_found_in;
using kombi::terminal::repeat_probe;
using kombi::terminal::RepeatFound;
using kombi::terminal::TerminalCapabilities;
using Repeats = VirtualTerminal::Repeats;
using EightBit = VirtualTerminal::EightBit;

struct Locale {
    const char* name;
    LocaleCharset charset;
    EightBit eight_bit;
    bool line_drawing;
};

constexpr Locale locales[] = {
    {"UTF-8", LocaleCharset::utf8, EightBit::none, false},
    {"ISO 8859-1", LocaleCharset::latin1, EightBit::latin1, true},
    {"ASCII", LocaleCharset::ascii, EightBit::latin1, true},
};

struct Kind {
    const char* name;
    Repeats repeats;
    RepeatFound utf8, eight_bit, ascii;  // what the probe finds under each locale
};

constexpr Kind kinds[] = {
    {"xterm", Repeats::any, {true, true}, {true, true}, {true, false}},
    {"tmux", Repeats::ascii, {true, false}, {true, false}, {true, false}},
    {"no repeat", Repeats::none, {}, {}, {}},
};

RepeatFound expected(const Kind& kind, const Locale& locale) {
    if (locale.charset == LocaleCharset::utf8) return kind.utf8;
    return locale.charset == LocaleCharset::ascii ? kind.ascii : kind.eight_bit;
}

// The capabilities the machine gives the presenter after the probe.
TerminalCapabilities after_probe(const Locale& locale, const RepeatFound& found) {
    TerminalCapabilities capabilities;
    capabilities.erase_characters = true;
    capabilities.charset = locale.charset;
    capabilities.line_drawing = locale.line_drawing;
    capabilities.repeat_ascii = found.ascii;
    capabilities.repeat_character = found.ascii && found.beyond_ascii;
    return capabilities;
}

// Two cells look alike: a blank shows only its background (and underline
// and reverse), anything else also its text's colour and attributes.
bool look_alike(const Cell& a, const Cell& b) {
    if (a.glyph != b.glyph) return false;
    if (a.glyph != U' ') return a.pen == b.pen;
    return a.pen.bg == b.pen.bg && a.pen.underline == b.pen.underline && a.pen.reverse == b.pen.reverse;
}

// The probe, then the start's frames, on a terminal that already shows
// something, with the answer read as found. After each frame the terminal
// must show what a terminal shows that was sent the same frames without the
// probe and without REP.
void start_on(VirtualTerminal& terminal, const Locale& locale, const RepeatFound& found, std::string& sent) {
    std::mt19937 random(3);
    terminal.scramble(random);
    terminal.feed(repeat_probe(locale.charset));
    (void)terminal.take_answers();
    Presenter presenter(after_probe(locale, found));
    presenter.cursor_hidden();  // as the machine tells it after the probe
    VirtualTerminal reference(80, 25, locale.eight_bit);
    Presenter plain(after_probe(locale, {}));
    int number = 0;
    for (const Frame& frame : {title_screen(), menu(4, 0), menu(8, 1), menu(8, 2)}) {
        SCOPED_TRACE("frame " + std::to_string(number++));
        std::string out;
        presenter.present(frame, out);
        terminal.feed(out);
        sent += out;
        std::string plain_out;
        plain.present(frame, plain_out);
        reference.feed(plain_out);
        ASSERT_EQ(terminal.faults(), std::vector<std::string>{});
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 80; ++col)
                ASSERT_TRUE(look_alike(terminal.at(row, col), reference.at(row, col)))
                    << "row " << row << " col " << col;
        if (locale.charset == LocaleCharset::utf8) {
            ASSERT_EQ(differences(terminal, frame, after_probe(locale, found)), "");
        }
        ASSERT_EQ(terminal.cursor_visible(), reference.cursor_visible());
    }
}

TEST(RepeatProbe, EachTerminalIsFoundAsItRepeatsAndThenShownRight) {
    for (const Locale& locale : locales) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " under " + locale.name);
            VirtualTerminal terminal(80, 25, locale.eight_bit);
            terminal.repeats(kind.repeats);
            terminal.feed(repeat_probe(locale.charset));
            ASSERT_EQ(terminal.faults(), std::vector<std::string>{});
            EXPECT_FALSE(terminal.cursor_visible()) << "the probe shows the cursor";
            const RepeatFound found = repeat_found_in(terminal.take_answers(), locale.charset);
            EXPECT_EQ(found, expected(kind, locale));

            std::string sent;
            VirtualTerminal shown(80, 25, locale.eight_bit);
            shown.repeats(kind.repeats);
            start_on(shown, locale, found, sent);
            // Where the terminal repeats, the background's runs are repeated.
            EXPECT_EQ(std::regex_search(sent, std::regex("\x1b\\[[0-9]*b")), kind.repeats != Repeats::none)
                << "REP where the terminal has it, and only there";
        }
    }
}

// Where the probe's answer is taken wrongly for REP, the picture breaks: the
// screen check below is what would catch a probe that says too much.
TEST(RepeatProbe, REPOnATerminalWithoutItLosesTheBackground) {
    VirtualTerminal terminal(80, 25);
    terminal.repeats(Repeats::ascii);
    Presenter presenter(after_probe(locales[0], {true, true}));
    std::string out;
    presenter.present(title_screen(), out);
    terminal.feed(out);
    EXPECT_NE(differences(terminal, title_screen(), after_probe(locales[0], {true, true}), nullptr), "");
}

// No answer, or only part of one within the start's bound: whatever part
// came, the probe never claims more than the whole answer says, and a
// report cut short counts for nothing.
TEST(RepeatProbe, AMissingOrPartAnswerGivesNoMoreThanItSays) {
    VirtualTerminal terminal(80, 25);
    terminal.feed(repeat_probe(LocaleCharset::utf8));
    const std::string whole = terminal.take_answers() + "\x1b[?64;1;2;6;22c";
    ASSERT_EQ(whole.substr(0, 12), "\x1b[2;3R\x1b[2;5R");
    EXPECT_EQ(repeat_found_in("", LocaleCharset::utf8), RepeatFound{});
    EXPECT_EQ(repeat_found_in("\x1b[?64;1;2;6;22c", LocaleCharset::utf8), RepeatFound{});
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        SCOPED_TRACE("the first " + std::to_string(size) + " bytes");
        const RepeatFound found = repeat_found_in(whole.substr(0, size), LocaleCharset::utf8);
        EXPECT_EQ(found.ascii, size >= 6);
        EXPECT_EQ(found.beyond_ascii, size >= 12);
    }
}

// Answers mixed with keys typed meanwhile and the cursor-style reply; a
// report of another row (the user's own request, say) is not the probe's.
TEST(RepeatProbe, ReportsAreFoundAmongOtherAnswersAndKeys) {
    struct Case {
        const char* answers;
        RepeatFound found;
    };
    const Case cases[] = {
        {"a\x1bP1$r2 q\x1b\\\x1b[2;3R\x1b[A\x1b[2;5R\x1b[?62c", {true, true}},
        {"\x1b[7;9R\x1b[2;3R\x1b[2;4R", {true, false}},
        {"\x1b[2;2R\x1b[2;4R", {false, true}},
        {"\x1b[2;3R\x1b[2;6R", {true, false}},   // the second probe took the cursor three columns on
        {"\x1b[2;7R\x1b[2;9R", {false, false}},  // the first probe did not start in the first column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.answers)));
        EXPECT_EQ(repeat_found_in(c.answers, LocaleCharset::utf8), c.found);
    }
}

// A report that comes after the start's bound reaches the key decoder with
// whatever is typed: it is no key, and the keys around it stay keys.
TEST(RepeatProbe, ALateAnswerIsNoKey) {
    using kombi::InputEvent;
    kombi::terminal::KeyDecoder decoder(kombi::terminal::TerminalFamily::xterm, 25, LocaleCharset::utf8);
    const std::string late = "x\x1b[2;3R\x1b[2;5Ry";
    std::vector<InputEvent> events;
    decoder.feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(late.data()), late.size()), 0,
                 events);
    decoder.feed({}, 1000, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, kombi::BiosKey::character('x'));
    EXPECT_EQ(events[1].key, kombi::BiosKey::character('y'));
}

}  // namespace
}  // namespace presenter_test
