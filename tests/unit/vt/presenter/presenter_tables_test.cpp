// The presenter's tables as a terminal sees them: DOS colours in ANSI order
// and as the VGA palette, every code's glyph, the monochrome attributes, the
// mouse cursor's colours, and the text cursor's sequences only when needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "kombi/base/cp437.h"
#include "platform/vt/colors.h"
#include "platform/vt/presenter.h"
#include "tests/support/launcher_frames.h"
#include "tests/unit/vt/presenter/virtual_terminal.h"

namespace presenter_test {
namespace {

using namespace kombi::testing::frames;

using kombi::terminal::Presenter;
using kombi::terminal::TerminalCapabilities;

// The model after one frame filled with one cell word.
VirtualTerminal shown(uint16_t cell, TerminalCapabilities capabilities, bool monochrome_frame = false) {
    Frame frame;
    // Every cell holds the same word, code in the low byte and attribute in the high one, so
    // callers need to look only at row 1, column 1. 0x9E41 is an 'A' with attribute 9Eh.
    frame.cells.fill(cell);
    frame.monochrome_attributes = monochrome_frame;
    Presenter presenter(capabilities);
    std::string out;
    presenter.present(frame, out);
    VirtualTerminal terminal;
    terminal.feed(out);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns one. The caller therefore still gets the terminal after a fault.
    EXPECT_EQ(terminal.faults(), std::vector<std::string>{});
    return terminal;
}

// Counts the places where part begins in text. The search goes on one character after each match,
// not after its end, so overlapping matches count separately: "aa" is found twice in "aaa".
int count(std::string_view text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One row of the expected palette: fg_sgr is 30 to 37 for DOS colours 0 to 7 and 90 to 97 for 8 to
// 15. The background tests derive their index from the same number, and rgb is written in upper
// case because hex() writes it so.
struct DosColor {
    int dos;
    int fg_sgr;  // the SGR number of the foreground colour in 16 colours
    const char* rgb;
};

// DOS keeps blue in bit 0 and red in bit 2, ANSI the other way round, so the two outer bits change
// places: DOS 1 (blue) is 34, DOS 4 (red) is 31, DOS 3 (cyan) is 36, while 0, 2, 5 and 7 keep
// their number. A bright colour is its dark one plus 60: DOS 9 is 94.
const DosColor dos_colors[] = {
    {0, 30, "000000"},  {1, 34, "0000AA"},  {2, 32, "00AA00"},  {3, 36, "00AAAA"},
    {4, 31, "AA0000"},  {5, 35, "AA00AA"},  {6, 33, "AA5500"},  {7, 37, "AAAAAA"},
    {8, 90, "555555"},  {9, 94, "5555FF"},  {10, 92, "55FF55"}, {11, 96, "55FFFF"},
    {12, 91, "FF5555"}, {13, 95, "FF55FF"}, {14, 93, "FFFF55"}, {15, 97, "FFFFFF"},
};

// Six digits and the terminator fit the buffer with one byte to spare. Each channel is padded to
// two digits, so that a 0 gives "00" and the text can be compared with the table's strings.
std::string hex(const Color& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

TEST(PresenterColors, DosColorsInAnsiOrder) {
    for (const DosColor& c : dos_colors) {
        SCOPED_TRACE("DOS color " + std::to_string(c.dos));
        // The letter must differ in colour from what is behind it, so black is tested on light
        // grey and the other colours on black: colour 4 gives the word 0x0441, colour 0 gives
        // 0x7041.
        const int background = c.dos == 0 ? 7 : 0;
        const Pen fg = shown(static_cast<uint16_t>('A' | (background << 4 | c.dos) << 8), {}).at(1, 1).pen;
        // The model counts indexed colours from 0 to 15, so 30 to 37 become 0 to 7 and 90 to 97
        // become 8 to 15: 94 gives 94 - 90 + 8 = 12.
        EXPECT_EQ(fg.fg, (Color{Color::Kind::indexed, c.fg_sgr < 90 ? c.fg_sgr - 30 : c.fg_sgr - 90 + 8}));
        EXPECT_FALSE(fg.bold) << "bright colors are colors of their own, not bold";
        // An attribute has three bits for the background, since its top bit is the blink, so only
        // colours 0 to 7 can stand there. The letter is bright white, which differs from all
        // eight.
        if (c.dos < 8) {
            const Pen bg = shown(static_cast<uint16_t>('A' | (c.dos << 4 | 15) << 8), {}).at(1, 1).pen;
            EXPECT_EQ(bg.bg, (Color{Color::Kind::indexed, c.fg_sgr - 30}));
        }
    }
}

TEST(PresenterColors, TrueColorIsTheVgaPalette) {
    // The four leading members are, in order, true colour, a terminal without colour, erasing
    // characters (ECH) and repeating them (REP).
    const TerminalCapabilities true_color{true, false, false, false};
    for (const DosColor& c : dos_colors) {
        SCOPED_TRACE("DOS color " + std::to_string(c.dos));
        const int background = c.dos == 0 ? 7 : 0;
        // The same cell words as in the 16-colour test, but the pen must now hold the palette's
        // exact red, green and blue and no index.
        EXPECT_EQ(hex(shown(static_cast<uint16_t>('A' | (background << 4 | c.dos) << 8), true_color)
                          .at(1, 1)
                          .pen.fg),
                  c.rgb);
        if (c.dos < 8) {
            EXPECT_EQ(
                hex(shown(static_cast<uint16_t>('A' | (c.dos << 4 | 15) << 8), true_color).at(1, 1).pen.bg),
                c.rgb);
        }
    }
}

TEST(PresenterColors, BlinkBitBlinksInBothColorModes) {
    for (bool true_color : {false, true}) {
        // Attribute 9Eh is the blink bit, background 1 and foreground 14. The foreground is a
        // bright one on purpose: its brightness must arrive as a colour and not as bold, in either
        // mode.
        const Pen pen = shown(0x9E41, {true_color, false, false, false}).at(1, 1).pen;
        EXPECT_TRUE(pen.blink);
        EXPECT_FALSE(pen.bold);
    }
}

TEST(PresenterGlyphs, EveryCodeShowsItsGlyph) {
    Frame frame;
    // The codes run from 0 to 255 and start again, so the first 256 cells hold each code once.
    // Code n is then at row n / 80 + 1, column n % 80 + 1: DBh, which is 219, is at row 3, column
    // 60.
    for (int i = 0; i < 2000; ++i) frame.cells[i] = static_cast<uint16_t>((i & 0xFF) | 0x0700);
    Presenter presenter({});
    std::string out;
    presenter.present(frame, out);
    VirtualTerminal terminal;
    terminal.feed(out);
    // Codes below 20h are pictures in a cell but commands to a terminal: 1Bh sent as it is would
    // begin an escape sequence and swallow the text after it. A fault ends the test here, as the
    // positions checked below would mean nothing.
    ASSERT_EQ(terminal.faults(), std::vector<std::string>{}) << "no code goes out as a control character";
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(terminal.at(code / 80 + 1, code % 80 + 1).glyph,
                  kombi::cp437::glyph(static_cast<uint8_t>(code)))
            << "code " << code;

    // The loop above takes its expected glyphs from cp437::glyph itself, so an error in that table
    // could pass it. These are written out and do not depend on the table.
    const struct {
        int code;
        char32_t glyph;
    } known[] = {{0x00, U' '},      {0x01, U'\u263A'}, {0x0D, U'\u266A'}, {0x10, U'\u25BA'},
                 {0x11, U'\u25C4'}, {0x1B, U'\u2190'}, {0x7F, U'\u2302'}, {0x81, U'\u00FC'},
                 {0x9A, U'\u00DC'}, {0xB0, U'\u2591'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'},
                 {0xE1, U'\u00DF'}, {0xFF, U' '}};
    for (const auto& k : known)
        EXPECT_EQ(terminal.at(k.code / 80 + 1, k.code % 80 + 1).glyph, k.glyph) << k.code;
}

// Under a locale that is not UTF-8 no UTF-8 goes out: the letters the
// locale's set has are shown as they are, frames and shades in the terminal's
// line-drawing set, the rest as plain ASCII; and the terminal is left in its
// text set after every frame.
TEST(PresenterGlyphs, UnderAnEightBitLocaleEveryCodeShowsItsGlyphOrAStandIn) {
    using kombi::terminal::LocaleCharset;
    // The charset is what the presenter is told, terminal is how the model reads the bytes it
    // gets. They differ for ASCII, where the model still reads Latin-1 and would show any
    // eight-bit letter sent by mistake.
    struct Setup {
        const char* name;
        LocaleCharset charset;
        bool line_drawing;
        VirtualTerminal::EightBit terminal;
    };
    const Setup setups[] = {
        {"latin-1 with line drawing", LocaleCharset::latin1, true, VirtualTerminal::EightBit::latin1},
        {"latin-9 with line drawing", LocaleCharset::latin9, true, VirtualTerminal::EightBit::latin9},
        {"latin-1 without line drawing", LocaleCharset::latin1, false, VirtualTerminal::EightBit::latin1},
        {"ASCII with line drawing", LocaleCharset::ascii, true, VirtualTerminal::EightBit::latin1},
        {"ASCII without line drawing", LocaleCharset::ascii, false, VirtualTerminal::EightBit::latin1},
    };
    // What a cell must show, per setup: its own glyph (=), the line-drawing
    // form, or the ASCII stand-in.
    struct Known {
        uint8_t code;
        // The latin1 columns serve Latin-9 as well, because the accented letters and signs in this
        // table have the same place in both sets. C9h, a double corner, is expected as a single
        // corner when drawn and as '+' when plain.
        char32_t latin1_drawn, latin1_plain, ascii_drawn, ascii_plain;
    };
    // clang-format off
    const Known known[] = {
        {0x81, U'ü', U'ü', U'u', U'u'},   {0x8E, U'Ä', U'Ä', U'A', U'A'},   {0xE1, U'ß', U'ß', U's', U's'},
        {0x9C, U'£', U'£', U'£', U'L'},   {0xF8, U'°', U'°', U'°', U'o'},   {0xC9, U'┌', U'+', U'┌', U'+'},
        {0xCD, U'─', U'-', U'─', U'-'},   {0xBA, U'│', U'|', U'│', U'|'},   {0xC4, U'─', U'-', U'─', U'-'},
        {0xC5, U'┼', U'+', U'┼', U'+'},   {0xB0, U'▒', U'.', U'▒', U'.'},   {0xDB, U'#', U'#', U'#', U'#'},
        {0x10, U'>', U'>', U'>', U'>'},   {0x11, U'<', U'<', U'<', U'<'},   {'A', U'A', U'A', U'A', U'A'},
        {0x00, U' ', U' ', U' ', U' '},   {0xFF, U' ', U' ', U' ', U' '},   {0xE3, U'π', U'?', U'π', U'?'},
    };
    // clang-format on
    for (const Setup& setup : setups) {
        Frame frame;
        for (int i = 0; i < 2000; ++i) frame.cells[i] = static_cast<uint16_t>((i & 0xFF) | 0x0700);
        TerminalCapabilities capabilities{};
        capabilities.charset = setup.charset;
        capabilities.line_drawing = setup.line_drawing;
        Presenter presenter(capabilities);
        std::string out;
        presenter.present(frame, out);
        VirtualTerminal terminal(80, 25, setup.terminal);
        terminal.feed(out);
        ASSERT_EQ(terminal.faults(), std::vector<std::string>{}) << setup.name;
        EXPECT_FALSE(terminal.line_drawing_chosen()) << setup.name << ": the line-drawing set left chosen";
        if (!setup.line_drawing) {
            // ESC ( 0 selects the line-drawing set. Without that capability it must not occur even
            // once, not merely be undone by the end of the frame.
            EXPECT_EQ(out.find("\x1b(0"), std::string::npos) << setup.name;
        }
        for (const Known& k : known) {
            const bool latin = setup.charset != LocaleCharset::ascii;
            const char32_t want = latin ? (setup.line_drawing ? k.latin1_drawn : k.latin1_plain)
                                        : (setup.line_drawing ? k.ascii_drawn : k.ascii_plain);
            EXPECT_EQ(terminal.at(k.code / 80 + 1, k.code % 80 + 1).glyph, want)
                << setup.name << ", code " << int(k.code);
        }
        // Every other code: its own glyph where the set has it, else ASCII or
        // a line-drawing glyph.
        for (int code = 0; code < 256; ++code) {
            const char32_t got = terminal.at(code / 80 + 1, code % 80 + 1).glyph;
            const char32_t own = kombi::cp437::glyph(static_cast<uint8_t>(code));
            // Latin-1 bytes from A0h to FFh equal the Unicode numbers of their letters, so the
            // range test says whether the set has the glyph. Latin-9 is left to the looser check
            // below, since it replaces a few of these, such as the one-half sign.
            const bool in_latin1 = setup.charset == LocaleCharset::latin1 && own >= 0xA0 && own <= 0xFF;
            if (in_latin1) {
                EXPECT_EQ(got, own) << setup.name << ", code " << code;
            } else {
                EXPECT_TRUE(got < 0x80 || got == own || (setup.line_drawing && got >= 0x80))
                    << setup.name << ", code " << code;
            }
        }
    }
}

// What a cell with the letter 'A' in this attribute must look like. For an invisible cell bold and
// blink are not compared, but underline and reverse still are.
struct MonoCase {
    uint8_t attribute;
    bool visible, bold, underline, blink, reverse;
};

void expect_monochrome(const MonoCase& m, const VirtualTerminal& terminal) {
    SCOPED_TRACE("attribute " + std::to_string(m.attribute));
    const Cell& cell = terminal.at(1, 1);
    // Invisible text must arrive as a real blank: without colours there is no way to write a
    // letter in the colour of its background.
    EXPECT_EQ(cell.glyph, m.visible ? U'A' : U' ');
    EXPECT_EQ(cell.pen.reverse, m.reverse);
    EXPECT_EQ(cell.pen.underline, m.underline);
    // Bold and blink change nothing on a blank, so the presenter may leave them as they were.
    // Reverse and underline would show there, and are checked above for every case.
    if (m.visible) {
        EXPECT_EQ(cell.pen.bold, m.bold);
        EXPECT_EQ(cell.pen.blink, m.blink);
    }
    // A default Color means that none was chosen, so the terminal keeps its own foreground and
    // background.
    EXPECT_EQ(cell.pen.fg, Color{});
    EXPECT_EQ(cell.pen.bg, Color{});
}

// Only certain attributes are special here. Foreground 1 on background 0 is underlined (01h, 09h,
// 89h), 70h and 78h are reversed, with or without blink, and 00h, 08h, 80h and 88h are blank. The
// others listed are plain text, even 71h, 30h and 11h, which a colour display would show quite
// differently.
TEST(PresenterMonochrome, MonochromeDisplayAttributes) {
    // clang-format off
    const MonoCase cases[] = {
        {0x00, false, false, false, false, false}, {0x08, false, false, false, false, false},
        {0x80, false, false, false, false, false}, {0x88, false, false, false, false, false},
        {0x07, true, false, false, false, false}, {0x0F, true, true, false, false, false},
        {0x0A, true, true, false, false, false},  {0x87, true, false, false, true, false},
        {0x01, true, false, true, false, false},  {0x09, true, true, true, false, false},
        {0x89, true, true, true, true, false},    {0x11, true, false, false, false, false},
        {0x70, true, false, false, false, true},  {0x78, true, false, false, false, true},
        {0xF0, true, false, false, true, true},   {0xF8, true, false, false, true, true},
        {0x71, true, false, false, false, false}, {0x30, true, false, false, false, false},
    };
    // clang-format on
    // A monochrome frame means the same on a colour terminal and on one without colour.
    for (bool colorless_terminal : {false, true})
        for (const MonoCase& m : cases)
            expect_monochrome(m, shown(static_cast<uint16_t>('A' | m.attribute << 8),
                                       {false, colorless_terminal, false, false}, true));
}

// Here the attribute is read as colours and reduced to bold, blink and reverse. The same byte can
// differ from the monochrome reading: 30h is reversed here and plain there, and 77h is blank here
// because text and background are one colour. 79h shows that bold and reverse can go together.
TEST(PresenterMonochrome, ColorFrameOnTerminalWithoutColor) {
    // clang-format off
    const MonoCase cases[] = {
        {0x70, true, false, false, false, true},  // light-grey window
        {0x30, true, false, false, false, true},  // black on cyan
        {0x0F, true, true, false, false, false},  // bright white on black
        {0x1F, true, true, false, false, false},  // bright white on blue
        {0x1E, true, true, false, false, false},  // yellow on blue
        {0x07, true, false, false, false, false}, {0x17, true, false, false, false, false},
        {0x08, true, false, false, false, false},  // dark grey is not bright
        {0x79, true, true, false, false, true},   // light blue on grey
        {0x9F, true, true, false, true, false},
        {0x00, false, false, false, false, false},  // text in its background's colour
        {0x77, false, false, false, false, false}, {0x11, false, false, false, false, false},
        {0x01, true, false, false, false, false},  // blue: no underline on a colour display
    };
    // clang-format on
    for (const MonoCase& m : cases)
        expect_monochrome(m,
                          shown(static_cast<uint16_t>('A' | m.attribute << 8), {false, true, false, false}));
}

TEST(PresenterMonochrome, NoColorCodesAtAll) {
    for (bool monochrome_frame : {false, true}) {
        Frame frame = every_code(1);
        frame.monochrome_attributes = monochrome_frame;
        // The cell under the mouse is drawn in changed attributes, so it is included to show that
        // this sends no colour either.
        frame.mouse_cursor = kombi::pc::CellPosition{3, 4};
        Presenter presenter({false, true, true, true});
        std::string out;
        presenter.present(frame, out);
        // A second, different frame makes the presenter send an update to a picture already shown,
        // besides the first full drawing.
        presenter.present(every_code(3), out);
        VirtualTerminal terminal;
        terminal.feed(out);
        EXPECT_EQ(terminal.color_parameters(), 0);
    }
}

// The three colour bits of text and background change places, the text's brightness is dropped and
// blink stays: 1Eh has background 1 and text 14, so the background becomes 14 & 7 = 6 and the text
// 1, giving 61h. Where both have the same three bits, swapping would hide the cell, so those bits
// are flipped instead: 08h ^ 77h = 7Fh.
TEST(PresenterMouse, MouseCursorColors) {
    const struct {
        uint8_t attribute, shown_as;
    } cases[] = {
        {0x70, 0x07}, {0x0F, 0x70}, {0x1E, 0x61}, {0x9E, 0xE1}, {0x4F, 0x74},
        {0x00, 0x77}, {0x77, 0x00}, {0x08, 0x7F}, {0x88, 0xFF},  // one colour: inverted instead
    };
    // The cast to int makes a failure print the attribute as a number; a uint8_t would be written
    // as a character.
    for (const auto& c : cases)
        EXPECT_EQ(kombi::terminal::mouse_inverted(c.attribute), c.shown_as) << int(c.attribute);
}

// The text cursor's sequences: DECSCUSR only when the shape changes, hide
// and show only when the visibility does or cells are drawn under it.
TEST(PresenterCursor, SequencesOnlyWhenNeeded) {
    // The last three members are the numbers of sequences expected in this step's output alone.
    // One presenter goes through all steps, so each count depends on what the steps before it left
    // on the terminal, and a step cannot be moved or removed by itself.
    struct StepCase {
        const char* what;
        bool visible;
        int row, col;
        bool block;
        bool change_cell;
        bool invalidate;
        int shapes, hides, shows;
    };
    // A shape asked for while the cursor is hidden is not sent. The block at 9,9 therefore costs
    // nothing, and the underline shown next needs no shape either, as underline was the last one
    // the terminal received. After invalidate nothing is known of the terminal, so shape, hide and
    // show all go out again.
    const StepCase steps[] = {
        {"first frame, block cursor", true, 5, 5, true, false, false, 1, 1, 1},
        {"cursor moves", true, 6, 7, true, false, false, 0, 0, 0},
        {"underline", true, 6, 7, false, false, false, 1, 0, 0},
        {"hidden", false, 6, 7, false, false, false, 0, 1, 0},
        {"hidden, moved, block", false, 9, 9, true, false, false, 0, 0, 0},
        {"shown again as underline", true, 9, 9, false, false, false, 0, 0, 1},
        {"cell drawn under a shown cursor", true, 9, 9, false, true, false, 0, 1, 1},
        {"hidden again", false, 9, 9, false, false, false, 0, 1, 0},
        {"cell drawn, cursor hidden", false, 9, 9, false, true, false, 0, 0, 0},
        {"after invalidate, shown", true, 2, 2, false, false, true, 1, 1, 1},
    };
    Presenter presenter({});
    VirtualTerminal terminal;
    Frame frame = title_screen();
    for (const StepCase& s : steps) {
        SCOPED_TRACE(s.what);
        frame.cursor = {s.visible, static_cast<int16_t>(s.row), static_cast<int16_t>(s.col), s.block};
        // Flipping one attribute bit makes the cell, at row 2, column 21, differ from the frame
        // before each time it is done; setting a fixed value would change nothing the second time.
        if (s.change_cell) frame.cells[100] ^= 0x0100;
        if (s.invalidate) presenter.invalidate();
        std::string out;
        presenter.present(frame, out);
        terminal.feed(out);
        // A DECSCUSR ends in a space and a 'q' whatever its shape number, so this finds them all.
        // Picture text with a space before a 'q' would be counted too.
        EXPECT_EQ(count(out, " q"), s.shapes);
        EXPECT_EQ(count(out, "\x1b[?25l"), s.hides);
        EXPECT_EQ(count(out, "\x1b[?25h"), s.shows);
        // Few sequences are not enough: the terminal must also end up with the frame and its
        // cursor, or leaving out a needed sequence could pass.
        EXPECT_EQ(differences(terminal, frame, {}), "");
    }
}

// The Linux console reads a DECSCUSR's final letter as text: it gets its own
// cursor type, a block (6) or an underline (2), and never a DECSCUSR.
TEST(PresenterCursor, TheLinuxConsoleGetsItsOwnCursorType) {
    TerminalCapabilities console{};
    console.erase_characters = true;
    console.console_cursor = true;
    Presenter presenter(console);
    VirtualTerminal terminal;
    Frame frame = title_screen();
    std::string all;
    // Block, underline and block again, so the type has to change in both directions and the
    // return to an earlier one cannot be missed.
    for (bool block : {true, false, true}) {
        frame.cursor = {true, 7, 9, block};
        std::string out;
        presenter.present(frame, out);
        terminal.feed(out);
        // The output of all three frames is kept, so that the search for a DECSCUSR after the loop
        // covers the changes of shape and not only the last frame.
        all += out;
        EXPECT_EQ(terminal.faults(), std::vector<std::string>{});
        EXPECT_EQ(terminal.console_cursor_type(), block ? 6 : 2);
        EXPECT_EQ(differences(terminal, frame, console), "");
    }
    EXPECT_EQ(count(all, " q"), 0);
    // The console's own sequence counts as a shape sent, although no DECSCUSR went out.
    EXPECT_TRUE(presenter.cursor_shape_sent());
}

}  // namespace
}  // namespace presenter_test
