// Every mode the machine turns on is turned off on every way out. The modes
// are read from the bytes the machine really sends, not from its table, and
// replayed in order as a terminal would keep them: after the way out none
// may be left on (a shell in bracketed-paste mode, or with mouse reports,
// would be unusable).
#include "platform/vt/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/terminal/terminal_guard.h"
#include "platform/terminal/terminal_machine.h"
#include "tests/unit/terminal/pty_output.h"

namespace kombi::terminal {
namespace {

// The modes that bytes leave differing from a fresh terminal, in words: each
// DEC private mode set (CSI ? n h) and not reset (CSI ? n l, or CSI ? n r for
// a saved one), the cursor hidden (CSI ? 25 l) and not shown again, the
// line-drawing set chosen and not left, a colour set and not reset.
std::vector<std::string> modes_left_on(std::string_view bytes) {
    std::map<std::string, bool> on;
    for (std::size_t at = bytes.find('\x1b'); at != std::string_view::npos; at = bytes.find('\x1b', at + 1)) {
        const std::string_view rest = bytes.substr(at + 1);
        if (rest.starts_with("(0")) on["line drawing"] = true;
        if (rest.starts_with("(B")) on["line drawing"] = false;
        if (!rest.starts_with("[")) continue;
        std::size_t end = 1;
        while (end < rest.size() &&
               ((rest[end] >= '0' && rest[end] <= '9') || rest[end] == ';' || rest[end] == '?'))
            ++end;
        if (end == rest.size()) break;
        const std::string parameters(rest.substr(1, end - 1));
        const char final = rest[end];
        if (final == 'm') {
            on["colors"] = !(parameters.empty() || parameters == "0");
            continue;
        }
        if (!parameters.starts_with("?")) continue;
        const std::string mode = parameters.substr(1);
        if (mode == "25") {
            if (final == 'l') on["cursor hidden"] = true;
            if (final == 'h') on["cursor hidden"] = false;
        } else if (final == 'h') {
            on["mode " + mode] = true;
        } else if (final == 'l' || final == 'r') {
            on["mode " + mode] = false;
        }
    }
    std::vector<std::string> left;
    for (const auto& [name, set] : on)
        if (set) left.push_back(name);
    return left;
}

std::string words(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

TEST(ModesLeftOn, ReplaysTheModesInOrder) {
    EXPECT_EQ(modes_left_on("\x1b[?2004h\x1b[?1000h\x1b[?1000l"), std::vector<std::string>{"mode 2004"});
    EXPECT_EQ(modes_left_on("\x1b[?1036s\x1b[?1036h\x1b[?1036r\x1b[?25l\x1b[?25h"),
              std::vector<std::string>{});
    EXPECT_EQ(modes_left_on("\x1b[1;31m\x1b(0x"), (std::vector<std::string>{"colors", "line drawing"}));
    EXPECT_EQ(modes_left_on("\x1b[0m\x1b[?25l"), std::vector<std::string>{"cursor hidden"});
}

// The mouse turned off between programs (as the page does) turns off every
// mouse mode it turned on, and nothing else.
TEST(TerminalModes, TheMouseOffUndoesTheMouseOn) {
    EXPECT_NE(words(modes_left_on(modes_mouse_on())), "");
    EXPECT_EQ(words(modes_left_on(modes_mouse_on() + modes_mouse_off())), "");
    EXPECT_EQ(
        words(modes_left_on(TerminalGuard::entry_sequence(false) + modes_mouse_on() + modes_mouse_off())),
        words(modes_left_on(TerminalGuard::entry_sequence(false))));
}

// The guard's own sequences, for every family and choice: what the take and
// the mouse turn on, and the cursor hidden by the pictures, the give-back
// turns off.
TEST(TerminalModes, TheGiveBackUndoesTheTakeForEveryChoice) {
    for (const TerminalFamily family :
         {TerminalFamily::xterm, TerminalFamily::vte, TerminalFamily::linux_console,
          TerminalFamily::screen_tmux, TerminalFamily::other}) {
        for (const bool alt_prefix_mode : {false, true}) {
            for (const bool shape_changed : {false, true}) {
                for (const bool alternate_screen : {false, true}) {
                    const std::string run = TerminalGuard::entry_sequence(alt_prefix_mode, alternate_screen) +
                                            modes_mouse_on() + "\x1b[?25l\x1b(0\x1b[1;33;44m" +
                                            TerminalGuard::restore_sequence(family, alt_prefix_mode,
                                                                            shape_changed, alternate_screen);
                    EXPECT_EQ(words(modes_left_on(run)), "")
                        << static_cast<int>(family) << " alt " << alt_prefix_mode << " shape "
                        << shape_changed << " alternate screen " << alternate_screen;
                }
            }
        }
    }
    // The take sets something, and the Alt mode and the alternate screen
    // only where they are asked for.
    EXPECT_NE(TerminalGuard::entry_sequence(false).find("\x1b[?2004h"), std::string::npos);
    EXPECT_EQ(TerminalGuard::entry_sequence(false).find("1036"), std::string::npos);
    EXPECT_EQ(TerminalGuard::restore_sequence(TerminalFamily::xterm, false).find("1036"), std::string::npos);
    EXPECT_EQ(TerminalGuard::entry_sequence(false).find("1049"), std::string::npos);
    EXPECT_EQ(TerminalGuard::restore_sequence(TerminalFamily::xterm).find("1049"), std::string::npos);
    // The shell's screen comes back last, after every mode of the program's screen.
    const std::string leaving = TerminalGuard::restore_sequence(TerminalFamily::xterm, true, true, true);
    EXPECT_TRUE(TerminalGuard::entry_sequence(true, true).starts_with("\x1b[?1049h"));
    EXPECT_GT(leaving.find("\x1b[?1049l"), leaving.find("\x1b[0m"));
}

// A whole run of the machine in a child on a pseudo-terminal, with every
// mode it has (the Alt mode, the mouse, the cursor, line drawing, colours),
// ended each way it can end; the bytes it sent up to its end leave nothing on.
class ModesOnEveryWayOut : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        char folder_template[] = "/tmp/kombi-modes-XXXXXX";
        ASSERT_NE(mkdtemp(folder_template), nullptr);
        folder = folder_template;
        // A program to hand the terminal over to.
        ASSERT_EQ(symlink("/bin/true", (folder + "/next").c_str()), 0);
    }
    void TearDown() override {
        close(master);
        close(slave);
        unlink((folder + "/next").c_str());
        rmdir(folder.c_str());
    }

    // Runs the machine in a child, draws with every mode, then ends it by
    // way_out, or by signal_number once the picture is shown (SIGTSTP: the
    // bytes up to the stop). Returns everything the child sent.
    std::string run(const std::function<void(TerminalMachine&)>& way_out, int signal_number = 0) {
        const pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            close(master);
            if (chdir(folder.c_str()) != 0) _exit(92);
            TerminalMachine machine(slave, slave, profile, "kombi");
            if (!machine.start()) _exit(90);
            machine.mouse_request(MouseRegisters{});  // the driver's reset: mouse reports on
            machine.mouse_request(MouseRegisters{1, 0, 0, 0});
            for (uint16_t offset = 0; offset < 4000; offset += 2)
                machine.write_word(0xB800, offset, 0x1EC4);  // a yellow-on-blue line-drawing bar
            machine.cursor_place(3, 3);
            machine.cursor_show(1, 7);
            machine.pause(0);
            way_out(machine);
            for (;;) machine.release_time_slice();  // until the test's signal
        }
        std::string sent;
        const std::string answer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
        for (int i = 0; i < 1000; ++i) {
            std::string more = read_until_quiet(master, 10);
            // Every request is answered at once.
            for (std::size_t at = more.find("\x1b[c"); at != std::string::npos;
                 at = more.find("\x1b[c", at + 1))
                EXPECT_EQ(write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
            sent += more;
            if (signal_number != 0 && sent.find("\x1b[?25h") != std::string::npos) {
                kill(child, signal_number);
                signal_number = 0;
            }
            int status = 0;
            if (waitpid(child, &status, WNOHANG | WUNTRACED) == child) {
                if (WIFSTOPPED(status)) {
                    kill(child, SIGKILL);
                    waitpid(child, &status, 0);
                }
                break;
            }
        }
        return sent + read_until_quiet(master, 20);
    }

    int master = -1, slave = -1;
    std::string folder;
    TerminalProfile profile = every_mode();

    // xterm with every mode the machine has.
    static TerminalProfile every_mode() {
        TerminalProfile profile;
        profile.family = TerminalFamily::xterm;
        profile.alt_prefix_mode = true;
        profile.alternate_screen = true;
        profile.charset = LocaleCharset::latin1;
        profile.capabilities.charset = LocaleCharset::latin1;
        profile.capabilities.line_drawing = true;
        return profile;
    }
};

TEST_F(ModesOnEveryWayOut, NoModeIsLeftOn) {
    struct Case {
        const char* name;
        std::function<void(TerminalMachine&)> way_out;
        int signal_number;  // sent by the test once the picture is shown
    };
    const auto nothing = [](TerminalMachine&) {};
    const std::vector<Case> cases = {
        {"the end", [](TerminalMachine& machine) { machine.end_program(0); }, 0},
        {"a fatal error", [](TerminalMachine& machine) { machine.end_after_fatal_error(76); }, 0},
        {"a program started", [](TerminalMachine& machine) { machine.start_program("next"); }, 0},
        {"SIGTERM", nothing, SIGTERM},
        {"SIGHUP", nothing, SIGHUP},
        {"a suspension", nothing, SIGTSTP},
        {"a crash", [](TerminalMachine&) { raise(SIGSEGV); }, 0},
    };
    for (const Case& c : cases) {
        const std::string sent = run(c.way_out, c.signal_number);
        ASSERT_NE(sent.find("\x1b[?1000h"), std::string::npos) << c.name << ": the mouse was never on";
        ASSERT_NE(sent.find("\x1b(0"), std::string::npos) << c.name << ": no line drawing";
        // The started program gets the alternate screen, and gives it back in its turn.
        const bool started = std::string_view(c.name) == "a program started";
        EXPECT_EQ(words(modes_left_on(sent)), started ? "mode 1049" : "") << c.name;
    }
}

// Without an alternate screen (the Linux console) the shell goes on in a
// fresh line below the picture, wherever the picture stands: below row 32
// of a terminal of 40 rows, where it stands centred on rows 8 to 32.
TEST_F(ModesOnEveryWayOut, WithoutAnAlternateScreenTheShellGoesOnBelowThePicture) {
    profile.family = TerminalFamily::linux_console;
    profile.alternate_screen = false;
    profile.alt_prefix_mode = false;
    const winsize size{40, 120, 0, 0};
    ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &size), 0);
    const std::string sent = run([](TerminalMachine& machine) { machine.end_program(0); });
    EXPECT_EQ(sent.find("1049"), std::string::npos) << "an alternate screen where there is none";
    EXPECT_TRUE(sent.ends_with("\x1b[32;1H\r\n"))
        << "ends: " << testing::PrintToString(sent.substr(sent.size() - 20));
}

}  // namespace
}  // namespace kombi::terminal
