// The terminal's answers and the keys around them, with the machine in a
// child on a pseudo-terminal and the test as a terminal that answers when it
// chooses: an answer on its way is taken on every way out (never left as
// input for the shell), the size message does not lose answers, and every
// byte that is no answer is a key, whenever it comes.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "kombi/base/pc.h"
#include "kombi/base/text.h"
#include "platform/terminal/keys_ahead.h"
#include "platform/terminal/terminal_machine.h"
#include "tests/unit/terminal/pty_output.h"

namespace kombi::terminal {
namespace {

using namespace kombi::literals;

// The answers of an xterm to the start's questions: the cursor style, then
// the device attributes.
constexpr std::string_view cursor_answer = "\x1bP1$r2 q\x1b\\";
constexpr std::string_view attributes_answer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
constexpr std::string_view request = "\x1b[c";

constexpr uint8_t esc = 0x1B;
constexpr int status_not_finished = 130;  // the end by Esc while the terminal is too small

class AnswersOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        // The user's modes are non-canonical, so that an answer left behind
        // counts as input though it ends no line.
        termios modes{};
        tcgetattr(slave, &modes);
        cfmakeraw(&modes);
        tcsetattr(slave, TCSANOW, &modes);
        resize(80, 25);
    }
    void TearDown() override {
        if (child > 0 && waitpid(child, nullptr, WNOHANG) == 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        close(master);
        close(slave);
    }

    void resize(int columns, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(master, TIOCSWINSZ, &size);
    }

    // Starts the machine in a child (in a process group of its own, so that
    // it can be stopped wherever the tests run) and runs body on it; the
    // child ends with status 0 unless body ends it otherwise.
    // handed: the keys a program before it handed over.
    void start(const std::function<void(TerminalMachine&)>& body, const std::deque<BiosKey>& handed = {},
               TerminalFamily family = TerminalFamily::xterm) {
        child = fork();
        if (child == 0) {
            setpgid(0, 0);
            close(master);
            if (!handed.empty()) KeysAhead::hand_over(handed, {});
            TerminalProfile profile;
            profile.family = family;
            TerminalMachine machine(slave, slave, profile, "kombi");
            if (!machine.start()) _exit(90);
            body(machine);
            _exit(0);
        }
    }

    // What the program sends from now on, until it holds the pattern (or ten
    // seconds passed).
    std::string read_until(std::string_view pattern) { return read_until_seen(master, all, pattern); }

    void type(std::string_view bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The child's wait status, once it ended (or was stopped, with WUNTRACED);
    // -1 when it is still running after ten seconds.
    int status_of_child(int flags = 0) {
        int status = 0;
        for (int i = 0; i < 1000; ++i) {
            all += read_until_quiet(master, 0);
            if (waitpid(child, &status, WNOHANG | flags) == child) return status;
            usleep(10000);
        }
        return -1;
    }

    // What the terminal's input holds that nobody read: after the end, what
    // the shell would get.
    std::string left_for_the_shell() {
        std::string left;
        pollfd p{slave, POLLIN, 0};
        char buffer[256];
        while (poll(&p, 1, 200) > 0) {
            const ssize_t n = read(slave, buffer, sizeof buffer);
            if (n <= 0) break;
            left.append(buffer, static_cast<std::size_t>(n));
        }
        return left;
    }

    static void show(TerminalMachine& machine, char letter) {
        machine.write_word(0xB800, 0, static_cast<uint16_t>(0x0700 | letter));
    }

    // The program counts the keys it reads until the key `last` and ends
    // with that count.
    template <uint8_t last>
    static void count_keys_until(TerminalMachine& machine) {
        int keys = 0;
        for (;;) {
            machine.release_time_slice();
            while (machine.key_waiting()) {
                if (machine.read_key() == BiosKey::character(last)) _exit(keys);
                ++keys;
            }
        }
    }
    static void count_keys_until_esc(TerminalMachine& machine) { count_keys_until<esc>(machine); }

    // The program shows a frame and ends, the frame's answer on its way.
    static void shows_a_frame_and_ends(TerminalMachine& machine) {
        show(machine, 'A');
        machine.pause(0);
        machine.end_program(0);
    }

    // The terminal answers the start's questions.
    void answer_the_start() {
        read_until(request);
        type(cursor_answer);
        type(attributes_answer);
    }

    // The program waits for keys and ends through the machine at an Esc.
    static void ends_at_esc(TerminalMachine& machine) {
        for (;;) {
            machine.release_time_slice();
            while (machine.key_waiting())
                if (machine.read_key() == BiosKey::character(esc)) machine.end_program(0);
        }
    }

    // The program waits for keys and ends by Esc with status 0.
    static void until_esc(TerminalMachine& machine) {
        for (;;) {
            machine.release_time_slice();
            while (machine.key_waiting())
                if (machine.read_key() == BiosKey::character(esc)) _exit(0);
        }
    }

    int master = -1, slave = -1;
    pid_t child = -1;
    std::string all;  // everything the program sent
};

bool ended_with(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// --- answers on their way at a signal --------------------------------------------

// A signal that ends the program or suspends it comes while an answer is on
// its way, from the start's questions or from a frame's request; the answer
// comes 50 ms later, as over SSH. The program takes it before it gives the
// terminal back: the shell would read it as typed.
TEST_F(AnswersOnPty, AnAnswerOnItsWayAtASignalIsTakenNotLeftForTheShell) {
    struct Case {
        const char* name;
        bool during_start;  // else at a frame's request, the start answered
        int signal_number;
    };
    for (const Case& c :
         {Case{"SIGTERM during the start", true, SIGTERM}, Case{"SIGHUP during the start", true, SIGHUP},
          Case{"SIGTERM at a frame", false, SIGTERM}, Case{"SIGINT at a frame", false, SIGINT},
          Case{"SIGTSTP at a frame", false, SIGTSTP}}) {
        SCOPED_TRACE(c.name);
        all.clear();
        start([](TerminalMachine& machine) {
            show(machine, 'A');
            machine.pause(0);
            until_esc(machine);
        });
        read_until(request);
        if (!c.during_start) {
            type(cursor_answer);
            type(attributes_answer);
            read_until(request);
        }
        kill(child, c.signal_number);
        usleep(50000);
        if (c.during_start) type(cursor_answer);
        type(attributes_answer);
        const int status = status_of_child(WUNTRACED);
        if (c.signal_number == SIGTSTP) {
            EXPECT_TRUE(WIFSTOPPED(status)) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << status;
        }
        EXPECT_EQ(left_for_the_shell(), "");
        if (c.signal_number == SIGTSTP) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
}

// The program has read the start of the answer to its frame's request when
// it is suspended; the rest comes after the signal, with keys typed behind
// it before the program stopped. The suspension takes the rest of the
// answer, and keeps the keys for the program: the shell gets nothing, and
// back from the suspension the program takes them as keys, in order, not as
// the end of an answer it began to read.
TEST_F(AnswersOnPty, AnAnswerPartlyReadAtASuspensionIsFinishedThere) {
    start([](TerminalMachine& machine) {
        show(machine, 'A');
        machine.pause(0);
        for (;;) {
            machine.release_time_slice();
            if (machine.key_waiting()) _exit(machine.read_key().code);
        }
    });
    read_until(request);
    type(cursor_answer);
    type(attributes_answer);
    read_until(request);
    type(attributes_answer.substr(0, 12));
    usleep(50000);  // the program reads it
    kill(child, SIGTSTP);
    usleep(50000);
    type(std::string(attributes_answer.substr(12)) + "ls\r");
    ASSERT_TRUE(WIFSTOPPED(status_of_child(WUNTRACED)));
    EXPECT_EQ(left_for_the_shell(), "");
    kill(child, SIGCONT);
    const int status = status_of_child();
    EXPECT_TRUE(ended_with(status, 'l')) << "status " << status;
}

// A suspension during the start's questions takes their answers: the start
// then knows the terminal answered, and paces its frames.
TEST_F(AnswersOnPty, AStartWhoseAnswerASuspensionTookIsPaced) {
    start([](TerminalMachine& machine) {
        show(machine, 'A');
        until_esc(machine);
    });
    read_until(request);
    kill(child, SIGTSTP);
    usleep(50000);
    type(cursor_answer);
    type(attributes_answer);
    ASSERT_TRUE(WIFSTOPPED(status_of_child(WUNTRACED)));
    EXPECT_EQ(left_for_the_shell(), "");
    kill(child, SIGCONT);
    std::string shown = read_until("A");
    if (shown.find(request, shown.find('A')) == std::string::npos) shown += read_until(request);
    EXPECT_NE(shown.find(request, shown.find('A')), std::string::npos)
        << "the first frame went out without a request behind it";
    type("\x1b");
    EXPECT_TRUE(ended_with(status_of_child(), 0));
}

// Back from a suspension the terminal's contents are unknown: the picture is
// painted whole and at once, whatever the stop found on its way (a picture
// going out in pieces over a link not yet measured, its answer taken by the
// stop's drain or gone to the shell). Nothing from before the stop holds it
// back, and it goes out in one piece, not row by row behind answers.
TEST_F(AnswersOnPty, AResumePaintsTheWholePictureAtOnce) {
    for (const bool answered_while_stopped : {true, false}) {
        SCOPED_TRACE(answered_while_stopped ? "the stop took the answer" : "the answer went to the shell");
        all.clear();
        start([](TerminalMachine& machine) {
            // Every row different, more than a first piece holds.
            for (int row = 0; row < pc::text_rows; ++row) {
                const std::string text = "row " + std::to_string(row + 1) + " of the picture";
                for (std::size_t col = 0; col < text.size(); ++col)
                    machine.write_word(0xB800, static_cast<uint16_t>((row * pc::text_columns + col) * 2),
                                       static_cast<uint16_t>(0x0700 | text[col]));
            }
            until_esc(machine);
        });
        answer_the_start();
        const std::string piece = read_until(request);  // the first piece, its answer owed
        ASSERT_EQ(piece.find("row 25 "), std::string::npos) << "the first frame went out whole";
        kill(child, SIGTSTP);
        usleep(50000);
        if (answered_while_stopped) type(attributes_answer);
        ASSERT_TRUE(WIFSTOPPED(status_of_child(WUNTRACED)));
        left_for_the_shell();
        all.clear();
        kill(child, SIGCONT);
        const std::string resumed = read_until(request);
        EXPECT_NE(resumed.find("row 25 "), std::string::npos) << "the picture went out in pieces";
        type(attributes_answer);
        type("\x1b");
        EXPECT_TRUE(ended_with(status_of_child(), 0));
    }
}

// The program ends while the answer to its last frame is on its way, and
// SIGCONT comes again and again meanwhile (a shell's job control, a
// supervisor): no resume happened, and the answer is still taken.
TEST_F(AnswersOnPty, ResumesWhileEndingDoNotForgetTheAnswerOnItsWay) {
    start(shows_a_frame_and_ends);
    answer_the_start();
    read_until(request);  // the first frame's request, then the end
    for (int i = 0; i < 20; ++i) {
        kill(child, SIGCONT);
        usleep(2500);
    }
    type(attributes_answer);
    EXPECT_TRUE(ended_with(status_of_child(), 0));
    EXPECT_EQ(left_for_the_shell(), "");
}

// --- the size message --------------------------------------------------------------

// While the terminal is too small its answers still pace the frames: once it
// has grown, the picture follows at once with a request behind it (the
// pacing still on), and an Esc typed right after the growth is a key of the
// program, not the end of a program on a terminal too small.
TEST_F(AnswersOnPty, WhileTheSizeMessageShowsAnswersStillCount) {
    resize(80, 23);
    start(until_esc);
    read_until(request);
    type(cursor_answer);
    type(attributes_answer);
    const std::string message = read_until(request);
    ASSERT_NE(message.find("needs a terminal of at least 80 x 24"), std::string::npos) << message;
    type(attributes_answer);
    usleep(20000);
    resize(80, 25);
    kill(child, SIGWINCH);
    type("\x1b");
    const int status = status_of_child();
    EXPECT_TRUE(ended_with(status, 0)) << "status " << status << " (130: ended as if still too small)";
    const std::string picture = all.substr(all.find("needs a terminal"));
    const std::size_t repaint = picture.find("\x1b[2J");
    ASSERT_NE(repaint, std::string::npos) << "no picture after the growth";
    EXPECT_NE(picture.find(request, repaint), std::string::npos) << "the pacing was switched off";
}

// --- keys typed during the start's questions ------------------------------------

// Keys that come while the start waits for the answers are keys like any
// other, before, between and after the answers, and so are keys typed before
// the program took the terminal (while a wrapper built or loaded it): Ctrl+C
// or Esc ends a start on a terminal too small, and an Esc reaches a program
// on one large enough.
TEST_F(AnswersOnPty, KeysTypedDuringTheStartsQuestionsAreKeys) {
    struct Case {
        const char* name;
        int rows;
        std::string before, between, after;  // typed around the two answers
        int status;
        std::string ahead = "";  // typed before the program starts
    };
    for (const Case& c : {
             Case{"Ctrl+C before the answers, 80 x 23", 23, "\x03", "", "", status_not_finished},
             Case{"Ctrl+C after the answers, in the same write, 80 x 23", 23, "", "", "\x03",
                  status_not_finished},
             Case{"Esc between the answers, 80 x 23", 23, "", "\x1b", "", status_not_finished},
             Case{"Esc before the answers, 80 x 25", 25, "\x1b", "", "", 0},
             Case{"Esc after the answers, in the same write, 80 x 25", 25, "", "", "\x1b", 0},
             Case{"Esc and a position report in one write, 80 x 25", 25, "\x1b\x1b[2;2R", "", "", 0},
             Case{"Esc typed before the start, 80 x 25", 25, "", "", "", 0, "\x1b"},
             Case{"Ctrl+C typed before the start, 80 x 23", 23, "", "", "", status_not_finished, "\x03"},
         }) {
        SCOPED_TRACE(c.name);
        all.clear();
        resize(80, c.rows);
        type(c.ahead);
        start(until_esc);
        read_until(request);
        type(c.before);
        usleep(50000);
        type(cursor_answer);
        type(c.between);
        usleep(50000);
        type(std::string(attributes_answer) + c.after);
        const int status = status_of_child();
        EXPECT_TRUE(ended_with(status, c.status)) << "status " << status;
        if (status == -1) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
}

// The keys a program handed over (read past the Enter that started this
// one) count as typed at the start: on a terminal too small they are
// dropped, but for Esc and Ctrl+C, which end it there.
TEST_F(AnswersOnPty, KeysHandedOverCountAsTypedAtTheStart) {
    struct Case {
        const char* name;
        int rows;
        BiosKey handed;
        int status;  // the code of the first key the program reads, or 130
    };
    for (const Case& c : {
             Case{"x, 80 x 25", 25, BiosKey::character('x'), 'x'},
             Case{"x, 80 x 23, then grown", 23, BiosKey::character('x'), esc},
             Case{"Esc, 80 x 23", 23, BiosKey::character(esc), status_not_finished},
             Case{"Ctrl+C, 80 x 23", 23, BiosKey::character(0x03), status_not_finished},
         }) {
        SCOPED_TRACE(c.name);
        all.clear();
        resize(80, c.rows);
        start(
            [](TerminalMachine& machine) {
                for (;;) {
                    machine.release_time_slice();
                    if (machine.key_waiting()) _exit(machine.read_key().code);
                }
            },
            {c.handed});
        read_until(request);
        type(cursor_answer);
        type(attributes_answer);
        usleep(50000);
        if (c.rows < 25) {
            resize(80, 25);
            kill(child, SIGWINCH);
            usleep(50000);
        }
        type("\x1b");
        const int status = status_of_child();
        EXPECT_TRUE(ended_with(status, c.status)) << "status " << status;
        if (status == -1) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        left_for_the_shell();  // an Esc not read, which the next case must not get
    }
}

// A program start hands the keys the program has not read on to the
// program it starts, in order.
TEST_F(AnswersOnPty, AProgramStartHandsTheKeysNotYetReadOn) {
    std::string folder = (std::filesystem::temp_directory_path() / "kombi-start-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    // The started program keeps the hand-over it inherits as it found it.
    std::ofstream(folder + "/probe") << "#!/bin/sh\nexec cat \"/proc/$$/fd/${" << KeysAhead::variable
                                     << "%%:*}\" > handed\n";
    ASSERT_EQ(chmod((folder + "/probe").c_str(), 0755), 0);
    start([folder](TerminalMachine& machine) {
        if (chdir(folder.c_str()) != 0) _exit(92);
        while (!machine.key_waiting()) machine.release_time_slice();
        if (machine.read_key() != BiosKey::character('x')) _exit(93);
        machine.start_program("probe"_cp437);
        _exit(94);  // the start failed
    });
    read_until(request);
    type(cursor_answer);
    type(attributes_answer);
    type("xyz");
    const int status = status_of_child();
    EXPECT_TRUE(ended_with(status, 0)) << "status " << status;
    std::ifstream file(folder + "/handed", std::ios::binary);
    const std::string handed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto key = [](char c) {
        const BiosKey k = BiosKey::character(static_cast<uint8_t>(c));
        return std::string{static_cast<char>(k.kind), static_cast<char>(k.code)};
    };
    EXPECT_EQ(handed, "K2\n" + key('y') + key('z'));
    std::filesystem::remove_all(folder);
}

// --- pastes ------------------------------------------------------------------------

// A paste holding the suspend character (and the interrupt and quit
// characters) types them as text: the program is not stopped, and the rest of
// the paste, a command for the shell, stays the program's.
TEST_F(AnswersOnPty, APastedSuspendCharacterIsTextNotASuspension) {
    start(count_keys_until_esc);
    answer_the_start();
    const std::string command = "echo INJECTED_$((6*7))\r";
    const std::string text = "Ada\x1a\x03\x1c" + std::string(64, ' ') + command;
    type("\x1b[200~" + text + "\x1b[201~");
    type("\x1b");
    const int status = status_of_child(WUNTRACED);
    EXPECT_FALSE(WIFSTOPPED(status)) << "the paste suspended the program";
    EXPECT_TRUE(ended_with(status, static_cast<int>(text.size()))) << "status " << status;
    if (WIFSTOPPED(status)) kill(child, SIGKILL);
    EXPECT_EQ(left_for_the_shell(), "");
}

// A paste's end mark split far more than the Esc delay apart (on a slow
// link) types nothing: the name box gets "Ada", not "Ada[201~"; nor does
// the answer to the frame's request that the terminal sent between the two
// pieces. Cut inside its end mark, a paste types nothing of the mark either,
// and no Esc (which would end a program), once its own wait is over.
TEST_F(AnswersOnPty, APastesEndMarkInPiecesOrCutTypesNothingOfIt) {
    enum class Then { rest, answer_and_rest, nothing };
    for (const Then then : {Then::rest, Then::answer_and_rest, Then::nothing}) {
        SCOPED_TRACE(static_cast<int>(then));
        all.clear();
        start(count_keys_until<'\r'>);
        answer_the_start();
        read_until(request);  // the first frame's: its answer on its way
        type("\x1b[200~Ada\x1b[20");
        usleep(200000);
        if (then == Then::nothing)
            usleep(1000 * (KeyDecoder::paste_idle_ms + 100));  // the paste's wait is over
        if (then == Then::answer_and_rest) type(attributes_answer);
        if (then != Then::nothing) type("1~");
        type("\r");
        const int status = status_of_child();
        EXPECT_TRUE(ended_with(status, 3)) << "status " << status << " (3: Ada)";
    }
}

// A suspension while a paste is open waits for the paste's end: its rest,
// a command for the shell, comes after the signal and is kept for the
// program, which types all of it once it goes on, as pasted text (its
// suspend character too), however long it was stopped.
TEST_F(AnswersOnPty, ASuspensionDuringAPasteKeepsTheRestOfItForTheProgram) {
    start(count_keys_until_esc);
    answer_the_start();
    const std::string first = "Ada" + std::string(32, ' ');
    const std::string rest = "\x1a echo INJECTED_$((6*7))\r";
    type("\x1b[200~" + first);
    usleep(50000);  // the program reads the paste's start
    kill(child, SIGTSTP);
    usleep(50000);
    type(rest + "\x1b[201~");
    ASSERT_TRUE(WIFSTOPPED(status_of_child(WUNTRACED)));
    EXPECT_EQ(left_for_the_shell(), "");
    usleep(1000 * (KeyDecoder::paste_idle_ms + 100));  // stopped for longer than a paste's wait
    kill(child, SIGCONT);
    type("\x1b");
    const int status = status_of_child(WUNTRACED);
    EXPECT_TRUE(ended_with(status, static_cast<int>(first.size() + rest.size()))) << "status " << status;
    if (WIFSTOPPED(status)) kill(child, SIGKILL);
}

// A signal that ends the program while a paste is open: the end reads the
// paste to its end mark, which comes after the signal, and the shell gets
// nothing of it.
TEST_F(AnswersOnPty, AnEndBySignalDuringAPasteLeavesNothingOfItForTheShell) {
    for (const int signal_number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        all.clear();
        start(count_keys_until_esc);
        answer_the_start();
        read_until(request);  // the first frame's: answered, none is owed
        type(attributes_answer);
        type("\x1b[200~Ada" + std::string(32, ' '));
        usleep(50000);  // the program reads the paste's start
        kill(child, signal_number);
        // Later than an answer is waited for, within the paste's own wait.
        usleep(600000);
        type("echo INJECTED_$((6*7))\r\x1b[201~");
        const int status = status_of_child();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
        EXPECT_EQ(left_for_the_shell(), "");
    }
}

// The start's answers come after the start stopped waiting for them (a slow
// link), and the program ends before they come: the end waits for them,
// from the moment of the end, whole or a byte at a time.
TEST_F(AnswersOnPty, AnswersLaterThanTheStartsWaitAreTakenAtTheEnd) {
    for (const bool bytewise : {false, true}) {
        SCOPED_TRACE(bytewise ? "a byte every 40 ms" : "whole");
        all.clear();
        start([](TerminalMachine& machine) {
            show(machine, 'A');
            ends_at_esc(machine);
        });
        read_until(request);
        read_until("A");  // the start gave up waiting: the picture is out
        type("\x1b");
        usleep(300000);
        const std::string answers = std::string(cursor_answer) + std::string(attributes_answer);
        if (bytewise) {
            for (const char byte : answers) {
                type(std::string(1, byte));
                usleep(40000);
            }
        } else {
            type(answers);
        }
        EXPECT_TRUE(ended_with(status_of_child(), 0));
        EXPECT_EQ(left_for_the_shell(), "");
    }
}

// At the end a paste holding what looks like the answer owed comes before
// the answer itself: it is no answer, and the real one is taken.
TEST_F(AnswersOnPty, AnAnswerForgedByAPasteAtTheEndIsNoAnswer) {
    start(shows_a_frame_and_ends);
    answer_the_start();
    read_until(request);  // the frame's request, then the end, waiting for its answer
    type("\x1b[200~\x1b[?1c\x1b[201~");
    usleep(200000);
    type(attributes_answer);
    EXPECT_TRUE(ended_with(status_of_child(), 0));
    EXPECT_EQ(left_for_the_shell(), "");
}

// A position report forged by a paste during the start's questions does not
// pass for the repeat probe's answer: a terminal without REP gets none.
TEST_F(AnswersOnPty, APositionReportForgedByAPasteDoesNotSwitchOnRepeats) {
    start(
        [](TerminalMachine& machine) {
            for (uint16_t col = 0; col < 80; ++col) machine.write_word(0xB800, 2 * col, 0x1F41);
            machine.pause(0);
            until_esc(machine);
        },
        {}, TerminalFamily::vte);
    ASSERT_NE(read_until(request).find("\x1b[6n"), std::string::npos) << "no repeat probe";
    type("\x1b[200~\x1b[2;3R\x1b[2;5R\x1b[201~");  // as a terminal that repeats would answer
    type("\x1b[2;2R\x1b[2;3R");                    // the terminal's own: no repeats
    type(attributes_answer);
    const std::string frame = read_until(request);
    EXPECT_FALSE(std::regex_search(frame, std::regex("\x1b\\[[0-9]*b")))
        << "REP sent to a terminal without it";
    type("\x1b");
    EXPECT_TRUE(ended_with(status_of_child(), 0));
}

}  // namespace
}  // namespace kombi::terminal
