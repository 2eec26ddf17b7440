// The emulated PC's memory and console, on a pseudo-terminal that is never
// taken: nothing here needs the terminal's modes.
#include "platform/terminal/terminal_machine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "kombi/base/bios_keys.h"
#include "kombi/base/text.h"
#include "tests/unit/terminal/pty_output.h"
#include "tests/unit/vt/presenter/cursor_model.h"

namespace kombi::terminal {
namespace {

using namespace kombi::literals;

class MachineOnPty : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
    void TearDown() override {
        close(master);
        close(slave);
    }
    std::unique_ptr<TerminalMachine> make(bool monochrome) {
        TerminalProfile profile;
        profile.family = TerminalFamily::xterm;
        profile.monochrome = monochrome;
        profile.capabilities.monochrome = monochrome;
        return std::make_unique<TerminalMachine>(slave, slave, profile, "kombi");
    }
    // What the machine sent to the terminal so far.
    std::string sent() { return read_until_quiet(master, 50); }
    int master = -1, slave = -1;
};

// Every offset of both text segments is memory: nothing the core computes
// can write beside it. The monochrome segment's upper half is the colour
// segment's lower half, as in the PC's address space.
TEST_F(MachineOnPty, EveryOffsetOfBothSegmentsIsVideoMemory) {
    auto machine = make(false);
    for (uint16_t segment : {uint16_t{0xB000}, uint16_t{0xB800}}) {
        for (uint32_t offset = 0; offset <= 0xFFFF; ++offset) {
            machine->write_byte(segment, static_cast<uint16_t>(offset),
                                static_cast<uint8_t>(offset * 7 + segment));
            ASSERT_EQ(machine->read_byte(segment, static_cast<uint16_t>(offset)),
                      static_cast<uint8_t>(offset * 7 + segment))
                << std::hex << segment << ":" << offset;
        }
    }
    machine->write_word(0xB800, 0x0000, 0x1F41);
    EXPECT_EQ(machine->read_word(0xB000, 0x8000), 0x1F41);
}

TEST_F(MachineOnPty, AWordAtTheLastOffsetWrapsInsideItsSegment) {
    auto machine = make(false);
    machine->write_word(0xB800, 0xFFFF, 0xABCD);
    EXPECT_EQ(machine->read_byte(0xB800, 0xFFFF), 0xCD);
    EXPECT_EQ(machine->read_byte(0xB800, 0x0000), 0xAB);
    EXPECT_EQ(machine->read_word(0xB800, 0xFFFF), 0xABCD);
}

TEST_F(MachineOnPty, OutsideVideoMemoryWritesVanishAndReadsAreHigh) {
    auto machine = make(false);
    machine->write_byte(0xA000, 0x1234, 0x55);
    EXPECT_EQ(machine->read_byte(0xA000, 0x1234), 0xFF);
    EXPECT_EQ(machine->read_word(0xC800, 0x0000), 0xFFFF);
}

// The screen starts as blanks in light grey on black.
TEST_F(MachineOnPty, TheScreenStartsBlank) {
    auto machine = make(false);
    for (uint16_t offset = 0; offset < 4000; offset += 2)
        ASSERT_EQ(machine->read_word(0xB800, offset), 0x0720);
}

TEST_F(MachineOnPty, DisplayTypeDecidesModeSegmentAndEquipmentWord) {
    struct Case {
        bool monochrome;
        uint8_t mode;
        uint16_t segment;
        uint16_t equipment_bits;
    };
    for (const Case& c : {Case{false, 3, 0xB800, 0x20}, Case{true, 7, 0xB000, 0x30}}) {
        auto machine = make(c.monochrome);
        EXPECT_EQ(machine->video_mode().mode, c.mode);
        EXPECT_EQ(machine->video_mode().columns, 80);
        EXPECT_EQ(machine->equipment_word() & 0x30, c.equipment_bits);
        // The console writes into the first page of the display's segment.
        machine->cursor_place(3, 5);
        machine->console_write_line("Error 76"_cp437);
        EXPECT_EQ(machine->read_word(c.segment, ((3 - 1) * 80 + 4) * 2), 0x0700 | 'E');
        EXPECT_EQ(machine->read_word(c.segment, ((3 - 1) * 80 + 11) * 2), 0x0700 | '6');
    }
}

// Only the display status register answers with the retrace bit.
TEST_F(MachineOnPty, StatusPortsAlternateTheRetraceBit) {
    auto machine = make(false);
    for (uint16_t port : {uint16_t{0x3DA}, uint16_t{0x3BA}}) {
        const uint8_t first = machine->read_port(port) & 1;
        EXPECT_NE(machine->read_port(port) & 1, first);
    }
    EXPECT_EQ(machine->read_port(0x60), 0xFF);
}

// The bell rings with the next frame, once however many keys were refused
// since the last one: a paste into a number field must not write a bell for
// each of its characters.
TEST_F(MachineOnPty, TheBeepIsTheTerminalBellAtMostOnceAFrame) {
    auto machine = make(false);
    machine->pause(0);
    sent();  // the first picture
    machine->beep();
    machine->pause(0);
    EXPECT_EQ(sent(), "\a");
    for (int i = 0; i < 1000; ++i) machine->beep();
    machine->pause(0);
    EXPECT_EQ(sent(), "\a");
    machine->pause(0);
    EXPECT_EQ(sent(), "") << "a bell without a beep";
}
// The DOS services in a folder of their own: the directory "dükat" with a
// program that cannot run and one that is not there.
class DosServices : public MachineOnPty {
protected:
    void SetUp() override {
        MachineOnPty::SetUp();
        char templ[] = "/tmp/kombi-dos-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        folder = templ;
        ASSERT_EQ(mkdir((folder + "/dükat").c_str(), 0755), 0);
        std::ofstream(folder + "/dükat/notes") << "not a program\n";
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        before = here;
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override {
        [[maybe_unused]] const int back = chdir(before.c_str());
        [[maybe_unused]] const int removed = std::system(("rm -rf '" + folder + "'").c_str());
        MachineOnPty::TearDown();
    }
    std::string current() {
        char here[4096];
        return getcwd(here, sizeof here) ? here : "";
    }
    std::string folder, before;
};

TEST_F(DosServices, ChangeDirectoryByItsCodePage437Name) {
    auto machine = make(false);
    EXPECT_EQ(machine->change_directory("venda"_cp437), DosResult::path_not_found);
    EXPECT_EQ(current(), folder);
    EXPECT_EQ(machine->change_directory("notes"_cp437), DosResult::path_not_found);
    EXPECT_EQ(machine->change_directory("dükat"_cp437), DosResult::ok);
    EXPECT_EQ(current(), folder + "/dükat");
}

// A program that is not there is reported before the terminal is touched; one
// that is there but cannot run is reported after the terminal was handed
// over and taken back.
TEST_F(DosServices, StartingAProgramThatIsNotThereOrCannotRun) {
    auto machine = make(false);
    ASSERT_EQ(machine->change_directory("dükat"_cp437), DosResult::ok);
    EXPECT_EQ(machine->start_program("duekat"_cp437), DosResult::file_not_found);
    EXPECT_EQ(sent(), "") << "the terminal was touched for a missing program";
    EXPECT_EQ(machine->start_program("notes"_cp437), DosResult::cannot_start);
    // A program is found in the current directory only, never along PATH.
    EXPECT_EQ(machine->start_program("sh"_cp437), DosResult::file_not_found);
}

// The input loop, on a terminal put into raw mode by the test itself.
class InputLoop : public MachineOnPty {
protected:
    void SetUp() override {
        MachineOnPty::SetUp();
        termios raw{};
        tcgetattr(slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        machine = make(false);
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    std::unique_ptr<TerminalMachine> machine;
};

TEST_F(InputLoop, KeysTypedWhileWaitingArriveInOrder) {
    EXPECT_FALSE(machine->key_waiting());
    type("\x1b[Ba\r");
    machine->release_time_slice();
    for (BiosKey key : {kombi::bios_keys::down, BiosKey::character('a'), kombi::bios_keys::enter}) {
        ASSERT_TRUE(machine->key_waiting());
        EXPECT_EQ(machine->read_key(), key);
    }
    EXPECT_EQ(machine->read_key(), BiosKey::nothing());
}

// A lone Esc is the Esc key once the decoder's delay has passed; the wait
// for it ends by itself.
TEST_F(InputLoop, ALoneEscBecomesTheEscKey) {
    type("\x1b");
    for (int i = 0; i < 100 && !machine->key_waiting(); ++i) machine->release_time_slice();
    EXPECT_EQ(machine->read_key(), kombi::bios_keys::esc);
}

// The terminal's answers to device-attributes requests never arrive as
// keys, however they come. (Its strings are answers only while a question
// asked for one: see AnswersOnPty.)
TEST_F(InputLoop, AnswersOfTheTerminalAreNoKeys) {
    type("a\x1b[?64;1;2;6;9;15;18;21;22cb\x1b[?1;2c\r");
    for (int i = 0; i < 3; ++i) machine->release_time_slice();
    for (BiosKey key : {BiosKey::character('a'), BiosKey::character('b'), kombi::bios_keys::enter})
        EXPECT_EQ(machine->read_key(), key);
    EXPECT_EQ(machine->read_key(), BiosKey::nothing());
}

// Waiting presents the screen first: what the program wrote is on the
// terminal before the machine blocks.
TEST_F(InputLoop, WaitingPresentsTheScreenFirst) {
    machine->write_word(0xB800, 0, 0x1F00 | 'K');
    type("x");
    machine->release_time_slice();
    EXPECT_NE(sent().find('K'), std::string::npos);
}

// The rest of a sequence that arrived while the program was busy (here with
// 20 keys typed before the Esc, for longer than the Esc delay) is waiting
// when the program looks again: the Esc belongs to it.
TEST_F(InputLoop, TheRestOfASequenceWaitingInTheTerminalIsNoLoneEsc) {
    type(std::string(20, '\x01') + "\x1b");
    ASSERT_TRUE(machine->key_waiting());
    type("[B");
    pollfd waiting{slave, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 10000), 1);
    usleep(2 * KeyDecoder::default_escape_delay_ms * 1000);  // busy for longer than the Esc delay
    for (int i = 0; i < 20; ++i) ASSERT_EQ(machine->read_key(), BiosKey::character(1)) << i;
    for (int i = 0; i < 100 && !machine->key_waiting(); ++i) machine->release_time_slice();
    EXPECT_EQ(machine->read_key(), kombi::bios_keys::down) << "the Esc and [B taken apart";
}

// Keys typed ahead are taken as fast as the program can take them: the
// display shows the newest picture at its pace, not one frame for each key,
// each of which here draws for a whole frame of the display.
TEST_F(InputLoop, KeysTypedAheadAreNotPacedByTheDisplay) {
    const int keys = 200;
    type(std::string(keys, 'k'));
    pollfd waiting{slave, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 10000), 1);
    int taken = 0;
    while (taken < keys) {
        if (!machine->key_waiting()) {
            machine->release_time_slice();
            continue;
        }
        ASSERT_EQ(machine->read_key(), BiosKey::character('k'));
        // The key's drawing: a shade in the first cell, and a frame of
        // retrace waits.
        machine->write_word(0xB800, 0, static_cast<uint16_t>(0x0700 | (taken % 2 ? 0xB0 : 0xB1)));
        for (int line = 0; line < 2 * DisplayClock::lines_per_frame; ++line) machine->read_port(0x3DA);
        ++taken;
    }
    machine->pause(0);
    const std::string shown = sent();
    // Each frame sent shows the first cell's shade once, as a 3-byte glyph.
    const auto frames = std::count(shown.begin(), shown.end(), '\xe2');
    EXPECT_LT(frames, keys / 4) << "one frame a key";
}

// When the terminal goes away the program ends at once, as if hung up.
TEST_F(InputLoop, AHangUpEndsTheProgram) {
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        for (int i = 0; i < 1000; ++i) machine->release_time_slice();
        _exit(0);  // still running: the hang-up went unnoticed
    }
    close(master);
    master = open("/dev/null", O_RDONLY);  // for TearDown
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

// A whole run in a child on the pseudo-terminal, the test answering as the
// terminal: start, what the program does to the cursor, the end.
class RunOnPty : public MachineOnPty {
protected:
    // Runs body in a child that starts the machine and ends it afterwards;
    // answer turns what the child wrote into the terminal's answers. Returns
    // the child's status.
    template <typename Body, typename Answer>
    int run(TerminalFamily family, Body body, Answer answer) {
        const pid_t child = fork();
        if (child == 0) {
            close(master);
            TerminalProfile profile;
            profile.family = family;
            TerminalMachine machine(slave, slave, profile, "kombi");
            if (!machine.start()) _exit(90);
            body(machine);
            machine.end_program(0);
        }
        int status = -1;
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char buffer[4096];
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0) {
                    const std::string reply = answer(std::string_view(buffer, static_cast<std::size_t>(n)));
                    if (!reply.empty()) {
                        EXPECT_EQ(write(master, reply.data(), reply.size()), ssize_t(reply.size()));
                    }
                }
            }
            if (waitpid(child, &status, WNOHANG) == child) break;
        }
        answer(read_until_quiet(master, 20));
        return status;
    }
};

// The user's cursor comes back as the user had it: asked for at start where
// the terminal answers, its family's default where it does not, and not
// touched at all by a program that never sets a shape of its own.
TEST_F(RunOnPty, TheUsersCursorShapeAndBlinkingComeBack) {
    using presenter_test::CursorLook;
    using presenter_test::CursorModel;
    using Shape = CursorLook::Shape;
    struct Case {
        const char* name;
        TerminalFamily family;
        CursorModel::Rules rules;
        CursorLook user;
        int16_t start_line;  // the program's cursor: 0 a block, 7 an underline; -1 never shown
    };
    const CursorModel::Rules xterm{true, false};
    const CursorModel::Rules vte{false, true};
    // clang-format off
    const std::vector<Case> cases = {
        {"xterm, a steady block, the program shows an underline", TerminalFamily::xterm, xterm, {Shape::block, false}, 7},
        {"xterm, a steady block, the program shows a block", TerminalFamily::xterm, xterm, {Shape::block, false}, 0},
        {"xterm, a blinking underline", TerminalFamily::xterm, xterm, {Shape::underline, true}, 0},
        {"xterm, a steady bar", TerminalFamily::xterm, xterm, {Shape::bar, false}, 7},
        {"xterm, a blinking block", TerminalFamily::xterm, xterm, {Shape::block, true}, 7},
        {"xterm, a steady underline, the cursor never shown", TerminalFamily::xterm, xterm, {Shape::underline, false}, -1},
        {"no answer to the request: 0, the user's default", TerminalFamily::vte, vte, {Shape::bar, false}, 0},
        {"no answer, the cursor never shown", TerminalFamily::vte, vte, {Shape::bar, true}, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        CursorModel terminal(c.user, c.rules);
        const int status = run(
            c.family,
            [&](TerminalMachine& machine) {
                if (c.start_line >= 0) {
                    machine.cursor_place(5, 5);
                    machine.cursor_show(1, c.start_line);
                    machine.pause(1);  // presents the frame with the cursor
                }
            },
            [&](std::string_view bytes) { return terminal.feed(bytes); });
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
        EXPECT_EQ(terminal.look(), c.user) << c.name;
        if (c.start_line < 0) {
            EXPECT_EQ(terminal.style_sequences(), 0) << c.name << ": a shape was sent";
        } else {
            EXPECT_EQ(terminal.style_sequences(), 2) << c.name << ": the program's shape and the user's";
        }
    }
}

}  // namespace
}  // namespace kombi::terminal
