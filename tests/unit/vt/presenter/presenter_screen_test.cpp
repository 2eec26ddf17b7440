// The presenter against a model terminal: after every frame of a sequence
// the terminal shows exactly that frame, whatever the capabilities, on a
// terminal of the picture's size, on larger ones (the picture centred) and on
// one of 24 rows (a row given way, the view moving); presenting the same
// frame again sends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/vt/presenter.h"
#include "tests/support/launcher_frames.h"
#include "tests/unit/vt/presenter/virtual_terminal.h"

namespace presenter_test {
namespace {

using namespace kombi::testing::frames;

using kombi::first_row_to_show;
using kombi::PictureView;
using kombi::view_in;
using kombi::terminal::Presenter;
using kombi::terminal::TerminalCapabilities;

struct Step {
    Frame frame;
    bool invalidate = false;  // the terminal was scrambled, and the presenter told so
};

using Steps = std::vector<Step>;

Frame with_cursor(Frame f, bool visible, int row, int col, bool block) {
    f.cursor = {visible, static_cast<int16_t>(row), static_cast<int16_t>(col), block};
    return f;
}

Frame with_mouse(Frame f, int row, int col) {
    f.mouse_cursor = kombi::pc::CellPosition{static_cast<int16_t>(row), static_cast<int16_t>(col)};
    return f;
}

Frame monochrome(Frame f) {
    f.monochrome_attributes = true;
    return f;
}

Steps first_frame() { return {{title_screen()}}; }

Steps one_cell_changed() {
    Frame changed = title_screen();
    put(changed, 12, 40, 'X', 0x4E);
    Frame corner = changed;
    put(corner, 25, 80, 0x01, 0x1F);
    return {{title_screen()}, {changed}, {with_cursor(corner, true, 12, 41, true)}};
}

Steps bar_moved() { return {{menu(8, 1)}, {menu(8, 2)}, {menu(8, 3)}, {menu(8, 1)}}; }

Steps window_grows() {
    Steps steps{{title_screen()}};
    for (int pass = 1; pass <= 8; ++pass) steps.push_back({menu(pass, pass == 8 ? 1 : 0)});
    return steps;
}

Steps full_screen_changes() {
    std::mt19937 random(7);
    return {{title_screen()}, {every_code(7)}, {random_frame(random)}, {every_code(13)}};
}

Steps invalidated_after_garbage() {
    return {{menu(8, 1)}, {menu(8, 1), true}, {with_cursor(menu(8, 2), true, 3, 3, false), true}};
}

Steps mouse_moves() {
    const Frame base = menu(8, 1);
    return {{with_mouse(base, 9, 20)},
            {with_mouse(base, 9, 21)},
            {with_mouse(base, 13, 30)},
            {with_mouse(base, 1, 1)},
            {with_mouse(base, 25, 80)},
            {with_mouse(base, 26, 81)},
            {base}};
}

Steps monochrome_display() {
    return {{monochrome(title_screen(0x0A))},
            {monochrome(menu(8, 1, 0x0A))},
            {with_mouse(monochrome(menu(8, 2, 0x0A)), 9, 12)},
            {monochrome(every_code(7))},
            {title_screen()}};
}

// The same cells read as colours, then as monochrome attributes, and back:
// black blanks look alike to the cells' words but not on the terminal.
Steps display_type_switch() { return {{menu(8, 1)}, {monochrome(menu(8, 1))}, {menu(8, 1)}}; }

// Only the last column and the last row change: runs end at the edge.
Steps edges() {
    Frame a = title_screen();
    Frame b = a;
    fill(b, 1, 80, 25, 1, 0x20, 0x40);
    fill(b, 25, 1, 1, 80, 0x20, 0x17);
    Frame c = b;
    fill(c, 25, 40, 1, 41, 0xDB, 0x1E);
    fill(c, 3, 71, 1, 10, 0x00, 0x60);
    return {{a}, {b}, {c}, {a}};
}

// Runs of blanks (codes 00h, 20h, FFh) in changing backgrounds, next to text.
Steps blank_runs() {
    Frame a, b;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            const uint8_t code = (col % 9 == 0) ? 'x' : (col % 3 == 0 ? 0x00 : col % 3 == 1 ? 0x20 : 0xFF);
            put(a, row, col, code, static_cast<uint8_t>(((col / 7 + row) % 8) << 4 | (row % 16)));
            put(b, row, col, code, static_cast<uint8_t>(((col / 5 + row * 3) % 8) << 4 | (col % 16)));
        }
    return {{a}, {b}, {a}};
}

// Sparse and dense random edits, with the text and mouse cursors wandering.
Steps random_edits() {
    std::mt19937 random(2024);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Frame f = menu(8, 1);
    Steps steps{{f}};
    for (int k = 0; k < 40; ++k) {
        const int edits = 1 + pick(k % 5 == 0 ? 400 : 12);
        for (int e = 0; e < edits; ++e) {
            const int at = pick(2000);
            const int length = 1 + pick(12);
            const uint16_t cell = static_cast<uint16_t>(random());
            for (int i = at; i < std::min(2000, at + length); ++i) f.cells[i] = cell;
        }
        f.cursor = {pick(3) != 0, static_cast<int16_t>(pick(27)), static_cast<int16_t>(pick(82)),
                    pick(2) == 1};
        if (pick(3) == 0)
            f.mouse_cursor.reset();
        else
            f.mouse_cursor = kombi::pc::CellPosition{static_cast<int16_t>(1 + pick(25)),
                                                     static_cast<int16_t>(1 + pick(80))};
        f.monochrome_attributes = k >= 30 && k < 35;
        steps.push_back({f, k % 13 == 12});
    }
    return steps;
}

struct Scenario {
    const char* name;
    Steps (*steps)();
};

const Scenario scenarios[] = {
    {"first_frame", first_frame},
    {"one_cell_changed", one_cell_changed},
    {"bar_moved", bar_moved},
    {"window_grows", window_grows},
    {"full_screen_changes", full_screen_changes},
    {"invalidated_after_garbage", invalidated_after_garbage},
    {"mouse_moves", mouse_moves},
    {"monochrome_display", monochrome_display},
    {"display_type_switch", display_type_switch},
    {"edges", edges},
    {"blank_runs", blank_runs},
    {"random_edits", random_edits},
};

struct Setup {
    const char* name;
    TerminalCapabilities capabilities;
    VirtualTerminal::EightBit eight_bit = VirtualTerminal::EightBit::none;
    VirtualTerminal::Repeats repeats = VirtualTerminal::Repeats::any;
};

using kombi::terminal::LocaleCharset;
constexpr auto latin1 = VirtualTerminal::EightBit::latin1;
constexpr auto latin9 = VirtualTerminal::EightBit::latin9;

constexpr TerminalCapabilities ascii_repeat(TerminalCapabilities capabilities) {
    capabilities.repeat_ascii = true;
    return capabilities;
}

// clang-format off
const Setup setups[] = {
    {"colors16", {false, false, false, false}},
    {"colors16_ech", {false, false, true, false}},
    {"colors16_rep", {false, false, false, true}},
    {"colors16_ech_rep", {false, false, true, true}},
    {"truecolor", {true, false, false, false}},
    {"truecolor_ech_rep", {true, false, true, true}},
    {"monochrome", {false, true, false, false}},
    {"monochrome_ech", {false, true, true, false}},
    {"monochrome_ech_rep", {false, true, true, true}},
    // Locales that are not UTF-8: the line-drawing set chosen and left again
    // between runs, with moves, erases and repeats.
    {"latin1_drawing_ech_rep", {false, false, true, true, LocaleCharset::latin1, true}, latin1},
    {"latin9_drawing_monochrome_ech", {false, true, true, false, LocaleCharset::latin9, true}, latin9},
    {"ascii_ech", {false, false, true, false, LocaleCharset::ascii, false}, latin1},
    // tmux: REP only after a character of one ASCII byte.
    {"colors16_ech_rep_ascii", ascii_repeat({false, false, true, false}), VirtualTerminal::EightBit::none,
     VirtualTerminal::Repeats::ascii},
    {"latin1_drawing_ech_rep_ascii", ascii_repeat({false, false, true, false, LocaleCharset::latin1, true}), latin1,
     VirtualTerminal::Repeats::ascii},
};
// clang-format on

// What each code shows under a setup's character sets, as the model shows it
// after one frame with every code once; UTF-8 needs none (every glyph is its
// own).
std::optional<std::array<char32_t, 256>> glyphs_shown(const Setup& setup) {
    if (setup.eight_bit == VirtualTerminal::EightBit::none) return std::nullopt;
    Frame frame;
    for (int i = 0; i < 2000; ++i) frame.cells[i] = static_cast<uint16_t>((i & 0xFF) | 0x0700);
    Presenter presenter(setup.capabilities);
    std::string out;
    presenter.present(frame, out);
    VirtualTerminal terminal(80, 25, setup.eight_bit);
    terminal.feed(out);
    std::array<char32_t, 256> glyphs{};
    for (int code = 0; code < 256; ++code) glyphs[code] = terminal.at(code / 80 + 1, code % 80 + 1).glyph;
    return glyphs;
}

struct TerminalSize {
    int width, height;
};

using Param = std::tuple<Scenario, Setup, TerminalSize>;

class PresenterScreen : public testing::TestWithParam<Param> {};

TEST_P(PresenterScreen, TerminalShowsEveryFrame) {
    const auto& [scenario, setup, size] = GetParam();
    VirtualTerminal terminal(size.width, size.height, setup.eight_bit);
    terminal.repeats(setup.repeats);
    Presenter presenter(setup.capabilities);
    const auto glyphs = glyphs_shown(setup);
    std::mt19937 random(99);
    int number = 0;
    for (const Step& step : scenario.steps()) {
        SCOPED_TRACE("frame " + std::to_string(number++));
        // Centred on a larger terminal; on one of 24 rows the rows the frame
        // wants in view, the view moving between frames where that changes.
        const PictureView view =
            view_in(size.width, size.height,
                    first_row_to_show(step.frame.cells, step.frame.cursor.visible, step.frame.cursor.row));
        const bool repaint = step.invalidate || number == 1 || !(view == terminal.view());
        presenter.show_in(view);
        terminal.picture_in(view);
        if (step.invalidate) {
            terminal.scramble(random);
            presenter.invalidate();
        }
        std::string out;
        presenter.present(step.frame, out);
        terminal.feed(out);
        ASSERT_EQ(terminal.faults(), std::vector<std::string>{});
        ASSERT_EQ(differences(terminal, step.frame, setup.capabilities, glyphs ? &*glyphs : nullptr), "");
        EXPECT_FALSE(terminal.line_drawing_chosen()) << "the line-drawing set left chosen after the frame";
        if (repaint) {
            EXPECT_EQ(stale_cells_around(terminal), "");
        }

        std::string again;
        presenter.present(step.frame, again);
        EXPECT_EQ(again, "") << "the same frame again";
    }
}

// A frame sent in pieces of a budget (over a slow link): each piece is whole
// rows within the budget, or one row where a row alone is larger; the
// cursor waits for the last piece; after it the terminal shows the frame.
TEST(PresenterInPieces, EveryFrameArrivesWholeThroughPiecesOfABudget) {
    const auto& setup = setups[1];  // 16 colours with ECH, as xterm-256color
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        for (const std::size_t budget : {std::size_t{1}, std::size_t{256}, std::size_t{1500}}) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            VirtualTerminal terminal(80, 25, setup.eight_bit);
            Presenter presenter(setup.capabilities);
            std::mt19937 random(99);
            int number = 0;
            for (const Step& step : scenario.steps()) {
                SCOPED_TRACE("frame " + std::to_string(number++));
                if (step.invalidate) {
                    terminal.scramble(random);
                    presenter.invalidate();
                }
                int pieces = 0;
                do {
                    std::string out;
                    presenter.present(step.frame, out, budget);
                    terminal.feed(out);
                    ASSERT_EQ(terminal.faults(), std::vector<std::string>{});
                    if (!presenter.complete()) {
                        EXPECT_FALSE(terminal.cursor_visible()) << "the cursor shown on a picture half sent";
                    }
                    ASSERT_LE(++pieces, 26) << "no end to the pieces";
                } while (!presenter.complete());
                ASSERT_EQ(differences(terminal, step.frame, setup.capabilities, nullptr), "");
            }
        }
    }
}

// Where the clear leaves the terminal's own background, the first frames
// taken while the program still draws (a screen filling from the top) leave
// the cells that still hold the PC's blank to the clear: they are not sent
// as blanks only to be drawn over a frame later. Once the program waits, or
// a few frames on, they go out and the terminal shows the frame.
TEST(PresenterBlanks, CellsHoldingTheBlankWaitWhileTheProgramDraws) {
    for (const bool settles : {true, false}) {
        SCOPED_TRACE(settles ? "the program waits" : "the program goes on drawing");
        const TerminalCapabilities print_only{false, false, false, false};
        Frame drawing;
        drawing.cells.fill(0x0720);
        fill(drawing, 1, 1, 8, 80, 0xB1, 0x17);  // the first rows drawn so far
        drawing.in_passing = true;
        VirtualTerminal terminal;
        Presenter presenter(print_only);
        std::string out;
        presenter.present(drawing, out);
        terminal.feed(out);
        EXPECT_LT(std::count(out.begin(), out.end(), ' '), 80) << "the blanks sent";
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 80; ++col) {
                if (row <= 8) {
                    ASSERT_EQ(terminal.at(row, col).glyph, U'\u2592') << row << "," << col;
                } else {
                    ASSERT_EQ(terminal.at(row, col), terminal.cleared()) << row << "," << col;
                }
            }
        Frame later = drawing;
        later.in_passing = !settles;
        for (int frame = 0; frame < 12; ++frame) {
            out.clear();
            presenter.present(later, out);
            terminal.feed(out);
        }
        EXPECT_EQ(differences(terminal, later, print_only, nullptr), "");
    }
}

// A typed character changes one cell and moves the cursor on: it is drawn
// with the cursor showing, for fewer bytes than the hide and the show
// alone; a larger change hides the cursor while its cells are drawn.
TEST(PresenterCursor, ASmallChangeIsDrawnWithTheCursorShowing) {
    const TerminalCapabilities xterm{false, false, true, true};
    Frame frame = with_cursor(menu(8, 1), true, 12, 30, false);
    VirtualTerminal terminal;
    Presenter presenter(xterm);
    std::string out;
    presenter.present(frame, out);
    terminal.feed(out);
    put(frame, 12, 30, 'D', 0x1E);
    frame.cursor.col = 31;
    out.clear();
    presenter.present(frame, out);
    terminal.feed(out);
    EXPECT_EQ(out.find("\x1b[?25l"), std::string::npos) << ::testing::PrintToString(out);
    EXPECT_LT(out.size(), 12u) << ::testing::PrintToString(out);
    EXPECT_EQ(differences(terminal, frame, xterm, nullptr), "");
    EXPECT_TRUE(terminal.cursor_visible());

    const Frame larger = with_cursor(menu(8, 2), true, 12, 31, false);
    out.clear();
    presenter.present(larger, out);
    terminal.feed(out);
    EXPECT_TRUE(out.starts_with("\x1b[?25l")) << ::testing::PrintToString(out);
    EXPECT_EQ(differences(terminal, larger, xterm, nullptr), "");
    EXPECT_TRUE(terminal.cursor_visible());
}

std::string case_name(const testing::TestParamInfo<Param>& info) {
    const Scenario& scenario = std::get<0>(info.param);
    const Setup& setup = std::get<1>(info.param);
    const TerminalSize& size = std::get<2>(info.param);
    return std::string(scenario.name) + "_" + setup.name + "_" + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PresenterScreen,
                         testing::Combine(testing::ValuesIn(scenarios), testing::ValuesIn(setups),
                                          testing::Values(TerminalSize{80, 25}, TerminalSize{100, 30},
                                                          TerminalSize{121, 40}, TerminalSize{80, 24})),
                         case_name);

}  // namespace
}  // namespace presenter_test
