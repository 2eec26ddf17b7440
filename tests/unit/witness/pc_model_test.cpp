// The memory machine witnesses the PC for the toolkit's tests; it may do so
// only where it models the PC as the real machines do. One table of mouse
// driver requests and host mouse reports, and the start of video memory, run
// against the memory machine and against the terminal machine on a
// pseudo-terminal, where the mouse reports come as bytes the terminal sends
// and the pointer is read from the picture the terminal shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kombi/base/pc.h"
#include "kombi/memory/memory_machine.h"
#include "platform/terminal/terminal_machine.h"
#include "tests/unit/vt/presenter/virtual_terminal.h"

namespace kombi {
namespace {

namespace function = pc::mouse_function;

using Cell = pc::CellPosition;

// One machine as the table drives it.
class Witnessed {
public:
    virtual ~Witnessed() = default;
    virtual Machine& machine() = 0;
    // The host's mouse after a report (buttons held, the cell under the
    // pointer, the wheel's steps), then the program's turn.
    virtual void report(const MouseReport& report) = 0;
    // The cell where the pointer is shown, if it is.
    virtual std::optional<Cell> pointer() = 0;
};

class OnMemory final : public Witnessed {
public:
    OnMemory() { machine_.install_mouse_driver(true); }
    Machine& machine() override { return machine_; }
    void report(const MouseReport& report) override {
        machine_.script_wheel(report.wheel, report.row, report.col, report.buttons);
        machine_.release_time_slice();
    }
    std::optional<Cell> pointer() override { return machine_.mouse_cursor_cell(); }

private:
    memory::MemoryMachine machine_;
};

// The terminal machine on a pseudo-terminal in raw mode; the test is the
// terminal, reading the pictures into a model of one.
class OnTerminal final : public Witnessed {
public:
    OnTerminal() {
        const winsize size{pc::text_rows, pc::text_columns, 0, 0};
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "no pseudo-terminal";
        termios raw{};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
        terminal::TerminalProfile profile;
        profile.family = terminal::TerminalFamily::xterm;
        machine_ = std::make_unique<terminal::TerminalMachine>(slave_, slave_, profile, "kombi");
        // The text cursor shows, so that every look ends with it in a known place.
        machine_->cursor_show(1, 6);
    }
    ~OnTerminal() override {
        machine_.reset();
        close(master_);
        close(slave_);
    }
    Machine& machine() override { return *machine_; }

    void report(const MouseReport& report) override {
        const std::string bytes = sgr_report(report);
        EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        pollfd arrived{slave_, POLLIN, 0};
        EXPECT_EQ(poll(&arrived, 1, 10'000), 1) << "the report never reached the machine";
        machine_->release_time_slice();
        held_ = report.buttons;
        take_picture();
    }

    std::optional<Cell> pointer() override {
        // The text cursor goes to the other of two rows, and the picture is
        // read until the terminal shows it there: then the whole picture is in.
        cursor_row_ = static_cast<int16_t>(cursor_row_ == pc::text_rows ? pc::text_rows - 1 : pc::text_rows);
        machine_->cursor_place(cursor_row_, 1);
        machine_->pause(0);
        for (int i = 0; i < 1000 && terminal_.cursor_row() != cursor_row_; ++i) take_picture(10);
        EXPECT_EQ(terminal_.cursor_row(), cursor_row_) << "the picture never came";
        // Video memory holds blanks alone: the pointer is the one cell whose
        // background differs.
        const presenter_test::Color blank = terminal_.at(1, 1).pen.bg == terminal_.at(1, 2).pen.bg
                                                ? terminal_.at(1, 1).pen.bg
                                                : terminal_.at(2, 1).pen.bg;
        std::vector<Cell> inverted;
        for (int16_t row = 1; row <= pc::text_rows; ++row)
            for (int16_t col = 1; col <= pc::text_columns; ++col)
                if (terminal_.at(row, col).pen.bg != blank) inverted.push_back({row, col});
        EXPECT_LE(inverted.size(), 1u) << "more than one pointer";
        if (inverted.empty()) return std::nullopt;
        return inverted.front();
    }

private:
    // The SGR report of the one change from the buttons held before: a
    // press, a release, a turn of the wheel, or a move.
    std::string sgr_report(const MouseReport& report) const {
        // The driver's bits (0 left, 1 right, 2 middle) as SGR's button codes.
        constexpr int codes[] = {0, 2, 1};
        const int changed = report.buttons ^ held_;
        EXPECT_TRUE(changed == 0 || (changed & (changed - 1)) == 0) << "one button a report";
        int code = 3 + 32;  // a move with nothing held
        bool release = false;
        for (int bit = 0; bit < 3; ++bit) {
            if (changed & (1 << bit)) {
                code = codes[bit];
                release = (report.buttons & (1 << bit)) == 0;
            } else if (changed == 0 && (report.buttons & (1 << bit)) != 0) {
                code = codes[bit] + 32;  // a drag
            }
        }
        if (report.wheel != 0) {
            EXPECT_EQ(report.wheel * report.wheel, 1) << "one step a report";
            code = report.wheel > 0 ? 65 : 64;
        }
        return "\x1b[<" + std::to_string(code) + ";" + std::to_string(report.col) + ";" +
               std::to_string(report.row) + (release ? "m" : "M");
    }

    // What the machine has sent, waiting at most timeout_ms for its first byte.
    void take_picture(int timeout_ms = 0) {
        char buffer[4096];
        pollfd sent{master_, POLLIN, 0};
        while (poll(&sent, 1, timeout_ms) > 0) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            terminal_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            timeout_ms = 0;
        }
    }

    int master_ = -1, slave_ = -1;
    std::unique_ptr<terminal::TerminalMachine> machine_;
    presenter_test::VirtualTerminal terminal_;
    int16_t held_ = 0;
    int16_t cursor_row_ = pc::text_rows;
};

// One step of a case, with what the PC answers.
struct Step {
    enum class Kind : uint8_t { request, report, look } kind;
    MouseRegisters in{}, out{};     // request: the registers given and handed back
    MouseReport report{};           // report: the host's mouse
    std::optional<Cell> pointer{};  // look: where the pointer shows
};

Step request(MouseRegisters in, MouseRegisters out) { return {Step::Kind::request, in, out}; }
// Function 3 with the cell's position in driver points and the buttons (BL)
// and wheel steps (BH) it reports.
Step position(int16_t buttons, int16_t row, int16_t col, int16_t wheel = 0) {
    return request({function::buttons_and_position},
                   {function::buttons_and_position, static_cast<int16_t>(buttons | wheel << 8),
                    static_cast<int16_t>((col - 1) * 8), static_cast<int16_t>((row - 1) * 8)});
}
Step report(int16_t buttons, int16_t row, int16_t col, int16_t wheel = 0) {
    return {Step::Kind::report, {}, {}, {buttons, col, row, wheel}};
}
Step shown_at(int16_t row, int16_t col) { return {Step::Kind::look, {}, {}, {}, Cell{row, col}}; }
Step hidden() { return {Step::Kind::look}; }

const Step reset = request({function::reset}, {-1, MouseDriver::buttons_reported, 0, 0});
const Step show = request({function::show_cursor}, {function::show_cursor});
const Step hide = request({function::hide_cursor}, {function::hide_cursor});

constexpr int16_t left = 1, right = 2, middle = 4;

struct Case {
    const char* name;
    std::vector<Step> steps;
};

const std::vector<Case> cases = {
    {"the reset finds three buttons, the pointer hidden in the middle",
     {hidden(), reset, hidden(), position(0, 13, 41), show, shown_at(13, 41)}},
    {"the level starts at -1 before any reset, and show stops at 0",
     {show, shown_at(13, 41), reset, show, show, hide, hidden(), show, shown_at(13, 41)}},
    {"every hide needs its show",
     {reset, hide, hide, show, show, hidden(), show, shown_at(13, 41), show, hide, hidden()}},
    {"a reset hides the pointer again and puts it in the middle",
     {reset, show, report(0, 3, 7), shown_at(3, 7), reset, hidden(), position(0, 13, 41)}},
    {"positions follow the reports, in points of 8 a cell",
     {reset, show, report(0, 5, 10), position(0, 5, 10), shown_at(5, 10), report(0, 1, 1), position(0, 1, 1),
      shown_at(1, 1), report(0, 25, 80), position(0, 25, 80), shown_at(25, 80)}},
    {"reports beyond the screen are held at its last row and column",
     {reset, show, report(0, 31, 97), position(0, 25, 80), shown_at(25, 80), report(0, 26, 12),
      position(0, 25, 12)}},
    {"a press is reported once, by the wait that runs when it happens",
     {reset, report(left, 5, 10), position(left, 5, 10), position(0, 5, 10), report(left, 6, 11),
      position(0, 6, 11), report(0, 6, 11), position(0, 6, 11), report(left, 6, 11), position(left, 6, 11)}},
    {"a press released before the poll is still reported, once",
     {reset, report(right, 4, 4), report(0, 4, 4), position(right, 4, 4), report(0, 4, 5),
      position(0, 4, 5)}},
    {"the three buttons and their bits",
     {reset, report(left, 2, 2), report(left | right, 2, 2), position(left | right, 2, 2),
      report(right, 2, 2), report(0, 2, 2), report(middle, 2, 2), position(middle, 2, 2)}},
    {"the wheel counts once asked for, and never as a button",
     {reset, report(0, 9, 9, 1), position(0, 9, 9),
      request({function::wheel_support}, {function::wheel_known, 0, 1, 0}), report(0, 9, 9, 1),
      report(0, 9, 9, 1), report(0, 9, 9, -1), position(0, 9, 9, 1), position(0, 9, 9)}},
    {"function 4 puts the pointer at a position, on the screen",
     {reset, show, request({function::set_position, 0, 16, 24}, {function::set_position, 0, 16, 24}),
      position(0, 4, 3), shown_at(4, 3), request({function::set_position, 0, 9999, 9999}, {4, 0, 9999, 9999}),
      position(0, 25, 80), request({function::set_position, 0, -5, -5}, {4, 0, -5, -5}), position(0, 1, 1)}},
    {"functions 7 and 8 keep the pointer inside its bounds, until a reset",
     {reset, request({function::horizontal_bounds, 0, 160, 80}, {7, 0, 160, 80}), position(0, 13, 21),
      request({function::vertical_bounds, 0, 40, 80}, {8, 0, 40, 80}), position(0, 11, 21), report(0, 2, 2),
      position(0, 6, 11), report(0, 25, 80), position(0, 11, 21), show, shown_at(11, 21), reset,
      report(0, 25, 80), position(0, 25, 80)}},
    {"functions 5 and 6 count each button's presses and releases since asked, and where",
     {reset, report(left, 5, 10), report(0, 6, 11), report(left, 7, 12),
      request({function::press_count, 0}, {left, 2, 88, 48}),
      request({function::press_count, 0}, {left, 0, 88, 48}),
      request({function::release_count, 0}, {left, 1, 80, 40}),
      request({function::press_count, 1}, {left, 0, 0, 0}), report(left | middle, 8, 1),
      request({function::press_count, 2}, {left | middle, 1, 0, 56}),
      request({function::release_count, 3}, {function::release_count, 3, 0, 0}),
      position(left | middle, 8, 1)}},
    {"functions the driver does not know hand the registers back",
     {reset, request({0x55, 8, 16, 24}, {0x55, 8, 16, 24}), request({-1, 0, 0, 79}, {-1, 0, 0, 79}),
      position(0, 13, 41)}},
};

std::string shown(const std::optional<Cell>& cell) {
    return cell ? "row " + std::to_string(cell->row) + " col " + std::to_string(cell->col) : "hidden";
}

void run_case(Witnessed& witnessed, const Case& c) {
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(i + 1));
        switch (step.kind) {
            case Step::Kind::request: {
                const MouseRegisters out = witnessed.machine().mouse_request(step.in);
                EXPECT_EQ(out, step.out)
                    << "AX " << out.ax << " BX " << out.bx << " CX " << out.cx << " DX " << out.dx;
                break;
            }
            case Step::Kind::report: witnessed.report(step.report); break;
            case Step::Kind::look: EXPECT_EQ(shown(witnessed.pointer()), shown(step.pointer)); break;
        }
    }
}

template <class T>
class PcModel : public ::testing::Test {};
using Machines = ::testing::Types<OnMemory, OnTerminal>;
TYPED_TEST_SUITE(PcModel, Machines);

TYPED_TEST(PcModel, TheMouseDriverAnswersAsThePcsDoes) {
    for (const Case& c : cases) {
        TypeParam witnessed;
        run_case(witnessed, c);
    }
}

TYPED_TEST(PcModel, VideoMemoryStartsAsLightGreyBlanksInBothTextSegments) {
    TypeParam witnessed;
    Machine& machine = witnessed.machine();
    for (const uint16_t segment : {pc::mono_segment, pc::color_segment}) {
        int differing = 0;
        for (uint32_t offset = 0; offset < 0x10000; offset += 2)
            if (machine.read_word(segment, static_cast<uint16_t>(offset)) != pc::blank_cell) ++differing;
        EXPECT_EQ(differing, 0) << std::hex << "segment " << segment;
    }
    EXPECT_EQ(witnessed.pointer(), std::nullopt);
}

}  // namespace
}  // namespace kombi
