// Frames paced by the terminal's answers: a device-attributes request goes
// behind each frame, later frames wait while its answer is on its way, and
// then only the newest picture goes out.
#include "platform/vt/frame_pacing.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>

#include "platform/terminal/host_time.h"
#include "platform/terminal/input_drain.h"
#include "platform/terminal/terminal_machine.h"
#include "platform/vt/terminal_output.h"
#include "tests/unit/terminal/pty_output.h"

namespace kombi::terminal {
namespace {

constexpr int64_t ms = 1'000'000;
constexpr std::string_view xterm_answer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";  // as a VT420

TEST(FramePacing, ATerminalThatAnswersIsAskedBehindEachFrameAndWaitedFor) {
    FramePacing pacing(true);
    EXPECT_FALSE(pacing.hold_frame_back(0));
    std::string frame = "picture";
    pacing.frame_sent(frame, 0);
    EXPECT_EQ(frame, "picture\x1b[c");
    EXPECT_TRUE(pacing.hold_frame_back(1 * ms));
    pacing.answered(2 * ms);
    EXPECT_FALSE(pacing.hold_frame_back(2 * ms));

    std::string nothing;
    pacing.frame_sent(nothing, 3 * ms);
    EXPECT_EQ(nothing, "") << "asked behind a frame that sent nothing";
    EXPECT_FALSE(pacing.hold_frame_back(4 * ms));
}

// The answer may take as long as the frame takes at 2400 baud, and two
// seconds more; after that the terminal is taken as fast and not asked again.
TEST(FramePacing, AnOverdueAnswerMakesTheTerminalFast) {
    FramePacing pacing(true);
    std::string frame(1000, 'x');
    pacing.frame_sent(frame, 0);
    const int64_t bound = FramePacing::base_bound_ns + 1000 * FramePacing::bound_per_byte_ns;
    EXPECT_TRUE(pacing.hold_frame_back(bound - 1));
    EXPECT_FALSE(pacing.hold_frame_back(bound));
    std::string next = "next";
    pacing.frame_sent(next, bound + 1);
    EXPECT_EQ(next, "next");
    EXPECT_FALSE(pacing.hold_frame_back(bound + 2));
}

// The budget of a frame is what the link carried in two seconds, as the
// last answer showed: at 9600 baud a few rows, on a fast link more than any
// frame; 256 bytes before anything is known.
TEST(FramePacing, TheBudgetIsWhatTheLinkCarries) {
    FramePacing pacing(true);
    EXPECT_EQ(pacing.budget(), FramePacing::first_budget);
    std::string frame(957, 'x');  // 960 bytes with the request: one second at 9600 baud
    pacing.frame_sent(frame, 0);
    pacing.answered(1000 * ms);
    EXPECT_EQ(pacing.budget(), 1920u) << "two seconds carry 1920 bytes";
    std::string slower(97, 'x');  // 100 bytes in a second: 1200 baud
    pacing.frame_sent(slower, 1000 * ms);
    pacing.answered(2000 * ms);
    EXPECT_EQ(pacing.budget(), FramePacing::first_budget) << "never less than the first budget";
    std::string large(9997, 'x');
    pacing.frame_sent(large, 2000 * ms);
    pacing.answered(2001 * ms);
    EXPECT_EQ(pacing.budget(), 10000u * 2000);
    EXPECT_EQ(FramePacing(false).budget(), SIZE_MAX) << "a terminal not asked has no budget";
}

// Over a slow link a picture taken while the program still draws waits past
// the answer for as long as the last round trip took (a quarter of a second
// at most); a settled picture does not wait, nor does any on a fast link.
TEST(FramePacing, OverASlowLinkAPictureStillDrawnWaitsARoundTrip) {
    FramePacing slow(true);
    std::string frame(93, 'x');  // 96 bytes with the request: 100 ms at 9600 baud
    slow.frame_sent(frame, 0);
    slow.answered(100 * ms);
    EXPECT_TRUE(slow.hold_frame_back(100 * ms, true));
    EXPECT_TRUE(slow.hold_frame_back(199 * ms, true));
    EXPECT_FALSE(slow.hold_frame_back(200 * ms, true)) << "one round trip at most";
    EXPECT_FALSE(slow.hold_frame_back(100 * ms, false)) << "a settled picture goes out at once";

    std::string long_way(1997, 'x');  // 2000 bytes in two seconds
    slow.frame_sent(long_way, 1000 * ms);
    slow.answered(3000 * ms);
    EXPECT_TRUE(slow.hold_frame_back(3000 * ms + FramePacing::longest_drawing_wait_ns - 1, true));
    EXPECT_FALSE(slow.hold_frame_back(3000 * ms + FramePacing::longest_drawing_wait_ns, true));

    FramePacing fast(true);
    std::string picture(997, 'x');
    fast.frame_sent(picture, 0);
    fast.answered(1 * ms);
    EXPECT_FALSE(fast.hold_frame_back(1 * ms, true)) << "a fast link shows every frame";
    EXPECT_FALSE(FramePacing(false).hold_frame_back(0, true)) << "a terminal not asked never waits";
}

// A terminal that does not answer, on a device that says what it still
// holds: a picture still being drawn waits while the line is busy; a
// settled one goes out at once, as every picture does where nothing is held.
TEST(TerminalOutput, AnUnpacedPictureStillDrawnWaitsForABusyLine) {
    class StillTime final : public RealTime {
    public:
        int64_t now_ns() override { return 0; }
        void sleep_until_ns(int64_t) override {}
    } time;
    class QueuedOutput final : public TerminalOutput {
    public:
        explicit QueuedOutput(RealTime& time) : TerminalOutput(TerminalCapabilities{}, "kombi", time) {}
        int queued = 0;
        std::string sent;
        bool send(std::string_view bytes) override {
            sent += bytes;
            return true;
        }
        int bytes_queued() override { return queued; }
    } output(time);
    Frame frame;
    frame.cells.fill(0x1741);
    frame.in_passing = true;
    output.queued = 100;
    ASSERT_TRUE(output.present(frame));
    EXPECT_EQ(output.sent, "") << "held while the line is busy";
    EXPECT_TRUE(output.held());
    output.queued = 0;
    ASSERT_TRUE(output.present(frame));
    EXPECT_NE(output.sent, "") << "sent once the line is free";
    output.sent.clear();
    frame.cells[0] = 0x1742;
    frame.in_passing = false;
    output.queued = 100;
    ASSERT_TRUE(output.present(frame));
    EXPECT_NE(output.sent, "") << "a settled picture never waits";
}

TEST(FramePacing, ATerminalNotKnownToAnswerIsNeverAsked) {
    FramePacing pacing(false);
    std::string frame = "picture";
    pacing.frame_sent(frame, 0);
    EXPECT_EQ(frame, "picture");
    EXPECT_FALSE(pacing.hold_frame_back(0));
}

// An answer that comes after its deadline shows a terminal that answers,
// only slowly: it is asked again behind the next frame.
TEST(FramePacing, ALateAnswerTurnsThePacingOnAgain) {
    FramePacing pacing(true);
    std::string frame = "picture";
    pacing.frame_sent(frame, 0);
    const int64_t overdue = pacing.deadline_ns();
    EXPECT_FALSE(pacing.hold_frame_back(overdue));
    std::string unasked = "next";
    pacing.frame_sent(unasked, overdue + 1);
    EXPECT_EQ(unasked, "next") << "asked while taken as fast";
    pacing.answered(overdue + 2);
    std::string asked = "then";
    pacing.frame_sent(asked, overdue + 3);
    EXPECT_EQ(asked, "then\x1b[c");
    EXPECT_TRUE(pacing.hold_frame_back(overdue + 4));
}

// A way out reads everything the terminal sent: the answers owed are dropped
// (also those overdue, which a way out still waits for), what else came is
// kept in order, and nothing is left unread.
TEST(AnswersOwed, ATakeReadsEverythingAndDropsOnlyTheAnswers) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string typed = std::string("ab\x1b[2;2R") + std::string(xterm_answer) + "\x1b[?1;2cxyz";
    ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    AnswersOwed owed;
    owed.asked(monotonic_now_ns() + 1000 * ms);
    owed.asked(monotonic_now_ns() + 1000 * ms);
    EXPECT_TRUE(owed.owed());
    std::string kept;
    drain_input(owed, fds[0], monotonic_now_ns() + 1000 * ms, kept);
    EXPECT_FALSE(owed.owed());
    EXPECT_EQ(kept, "ab\x1b[2;2Rxyz");
    EXPECT_EQ(read_until_quiet(fds[0], 10), "");

    // An answer that does not come is waited for until the bound, then forgotten.
    owed.asked(monotonic_now_ns() + 1000 * ms);
    drain_input(owed, fds[0], monotonic_now_ns() + 20 * ms);
    EXPECT_FALSE(owed.owed());
    EXPECT_FALSE(owed.unanswered());

    // Overdue (the frames no longer wait for it) is still owed at a way out:
    // the bound counts from the way out, not from the request.
    owed.asked(monotonic_now_ns() - 1);
    owed.forget();
    const std::string late = std::string(xterm_answer) + "x";
    ASSERT_EQ(write(fds[1], late.data(), late.size()), static_cast<ssize_t>(late.size()));
    kept.clear();
    drain_input(owed, fds[0], monotonic_now_ns() + 1000 * ms, kept);
    EXPECT_EQ(kept, "x");
    EXPECT_EQ(read_until_quiet(fds[0], 10), "");
    close(fds[0]);
    close(fds[1]);
}

// Inside a paste nothing is an answer: a forged one is kept as the paste's
// text, and the real answer behind it is still waited for and dropped. A
// paste open at the way out is read to its end mark, which comes later.
TEST(AnswersOwed, APasteIsNoAnswerAndIsReadToItsEnd) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    AnswersOwed owed;
    owed.asked(monotonic_now_ns() + 1000 * ms);
    const std::string forged = "\x1b\x1b[200~\x1b[?1c\x1b[201~";
    const std::string typed = forged + std::string(xterm_answer) + "z\x1b[200~echo ";
    ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    std::thread rest([&] {
        usleep(50000);
        const std::string end = "INJECTED\r\x1b[201~";
        ASSERT_EQ(write(fds[1], end.data(), end.size()), static_cast<ssize_t>(end.size()));
    });
    std::string kept;
    drain_input(owed, fds[0], monotonic_now_ns() + 1000 * ms, kept);
    rest.join();
    EXPECT_EQ(kept, forged + "z\x1b[200~echo INJECTED\r\x1b[201~");
    EXPECT_EQ(read_until_quiet(fds[0], 10), "");
    close(fds[0]);
    close(fds[1]);
}

// An answer right behind the start of something else (an Esc the user
// typed, Alt+[, a sequence cut short) is still the answer: only it is
// dropped, what came before and after it is kept.
TEST(AnswersOwed, AnAnswerBehindAnEscTypedJustBeforeItIsDroppedAlone) {
    for (const std::string_view before : {"\x1b", "\x1b[", "\x1b[?", "\x1b[?6", "a\x1b"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(before)));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::string typed = std::string(before) + "\x1b[?6cxyz";
        ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
        AnswersOwed owed;
        owed.asked(monotonic_now_ns() + 2000 * ms);
        std::string kept;
        drain_input(owed, fds[0], monotonic_now_ns() + 2000 * ms, kept);
        EXPECT_EQ(kept, std::string(before) + "xyz");
        close(fds[0]);
        close(fds[1]);
    }
}

// The input read the start of an answer; a take (a handler's) goes on with
// it, and the input hears once that the start it holds is finished. An
// answer the take reads whole tells the input nothing.
TEST(AnswersOwed, ATakeGoesOnWithAnAnswerTheInputBegan) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string sent = "a\x1b[?64;1;2;6;9;15;16;17;18;21;22;28cxyz";
    ASSERT_EQ(write(fds[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    AnswersOwed owed;
    owed.asked(monotonic_now_ns() + 2000 * ms);
    uint8_t start[4];  // in two reads: "a", Esc, '[', '?', then "64;1"
    ASSERT_EQ(read_for_input(owed, fds[0], start, sizeof start), 4);
    ASSERT_EQ(read_for_input(owed, fds[0], start, sizeof start), 4);
    const int heard = owed.heard();
    std::string kept;
    drain_input(owed, fds[0], monotonic_now_ns() + 2000 * ms, kept);
    EXPECT_EQ(owed.heard(), heard + 1);
    EXPECT_EQ(kept, "xyz");
    EXPECT_TRUE(owed.take_finished_elsewhere());
    EXPECT_FALSE(owed.take_finished_elsewhere());

    const std::string more = "\x1b[?6cuv";
    ASSERT_EQ(write(fds[1], more.data(), more.size()), static_cast<ssize_t>(more.size()));
    owed.asked(monotonic_now_ns() + 2000 * ms);
    kept.clear();
    drain_input(owed, fds[0], monotonic_now_ns() + 2000 * ms, kept);
    EXPECT_FALSE(owed.take_finished_elsewhere());
    EXPECT_EQ(kept, "uv");
    close(fds[0]);
    close(fds[1]);
}

// The machine in a child on a pseudo-terminal, the test as the terminal: it
// reads what the program sends and answers the requests when it chooses, as
// xterm answers them.
class MachineChild : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
    void TearDown() override {
        close(master);
        close(slave);
    }

    // Runs body on a started machine in a child (it ends with status 0
    // unless body ends it otherwise), and answers the question at start.
    void run(const std::function<void(TerminalMachine&)>& body) {
        child = fork();
        if (child == 0) {
            // A process group of its own, in the test's session: one the
            // kernel lets stop wherever the tests run, a session without a
            // terminal included, and whose stop stops nothing else.
            setpgid(0, 0);
            close(master);
            TerminalProfile profile;
            profile.family = TerminalFamily::xterm;
            TerminalMachine machine(slave, slave, profile, "kombi");
            if (!machine.start()) _exit(90);
            body(machine);
            _exit(0);
        }
        read_until("\x1b[c");
        answer();
    }

    // What the program sends from now on, until it holds the pattern (or ten
    // seconds passed).
    std::string read_until(std::string_view pattern) { return read_until_seen(master, all, pattern); }

    void answer() {
        ASSERT_EQ(write(master, xterm_answer.data(), xterm_answer.size()),
                  static_cast<ssize_t>(xterm_answer.size()));
    }

    void expect_ended_well() {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    static void show(TerminalMachine& machine, char letter) {
        machine.write_word(0xB800, 0, static_cast<uint16_t>(0x0700 | letter));
    }

    int master = -1, slave = -1;
    pid_t child = -1;
    std::string all;  // everything the program sent
};

// Three pictures drawn while the terminal has not shown the first become
// one, the newest, once it answers.
TEST_F(MachineChild, WhileTheTerminalHasNotShownAFrameOnlyTheNewestFollows) {
    run([](TerminalMachine& machine) {
        for (const char letter : {'A', 'B', 'C'}) {
            show(machine, letter);
            machine.pause(0);
        }
        machine.release_time_slice();  // waits for the answer, then sends the newest picture
    });
    const std::string first = read_until("\x1b[c");
    ASSERT_NE(first.find('A'), std::string::npos) << "no first picture";
    ASSERT_NE(first.find("\x1b[c"), std::string::npos) << "no request behind the first picture";
    const std::string held = read_until_quiet(master, 300);
    EXPECT_EQ(held.find('B'), std::string::npos) << "sent while the terminal had not shown the last one";
    EXPECT_EQ(held.find('C'), std::string::npos) << "sent while the terminal had not shown the last one";

    answer();
    const std::string newest = held + read_until("\x1b[c");
    EXPECT_NE(newest.find('C'), std::string::npos) << "the newest picture did not follow the answer";
    EXPECT_EQ(newest.find('B'), std::string::npos) << "a picture in between was sent";
    expect_ended_well();
}

// The usual wait for the vertical retrace (bit 3 clear, then set) ends
// once a frame on the machine's status port, as on a VGA.
TEST_F(MachineChild, AProgramWaitingForTheVerticalRetraceSeesEachFrame) {
    run([](TerminalMachine& machine) {
        for (int frame = 0; frame < 10; ++frame) {
            int reads = 0;
            while (machine.read_port(pc::color_status_port) & pc::status_vertical_retrace)
                if (++reads > 4 * DisplayClock::lines_per_frame) _exit(92);
            while (!(machine.read_port(pc::color_status_port) & pc::status_vertical_retrace))
                if (++reads > 4 * DisplayClock::lines_per_frame) _exit(93);  // never set
        }
    });
    expect_ended_well();
}

// A pause waits on the terminal: a picture drawn while the terminal had not
// yet shown the last one, held back at the pause's start, goes out during
// the pause once the answer comes, not after it.
TEST_F(MachineChild, APictureDrawnBeforeAPauseAppearsDuringIt) {
    run([](TerminalMachine& machine) {
        show(machine, 'y');
        machine.pause(0);  // the first picture, a request behind it
        show(machine, 'z');
        machine.pause(60000);  // held: the terminal has not answered yet
        _exit(92);
    });
    ASSERT_NE(read_until("\x1b[c").find('y'), std::string::npos) << "no first picture";
    answer();
    EXPECT_NE(read_until("z").find('z'), std::string::npos) << "the picture waited for the pause to end";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// On a terminal that answers at once, a program that only draws (it reads no
// keys) still has its frames shown as it draws them: the answers are looked
// for at the ends of the display's frames.
TEST_F(MachineChild, AProgramThatOnlyDrawsIsShownAsItDraws) {
    int drawn[2];
    ASSERT_EQ(pipe(drawn), 0);
    run([&](TerminalMachine& machine) {
        // Three pictures, each drawn for a while, then frames until the test
        // has seen the last one (at most 3 s).
        for (const char letter : {'A', 'B', 'C'}) {
            show(machine, letter);
            for (int line = 0; line < 2 * 10 * DisplayClock::lines_per_frame; ++line)
                machine.read_port(0x3DA);
        }
        char seen = 0;
        for (int frame = 0; frame < 210; ++frame) {
            pollfd told{drawn[0], POLLIN, 0};
            if (poll(&told, 1, 0) > 0 && read(drawn[0], &seen, 1) == 1) _exit(0);
            for (int line = 0; line < 2 * DisplayClock::lines_per_frame; ++line) machine.read_port(0x3DA);
        }
        _exit(91);  // the last picture never showed while the program drew
    });
    // Every request answered at once, as a terminal on a fast link does.
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
        read_until("\x1b[c");
        answer();
        shown = all.find('C') != std::string::npos;
    }
    EXPECT_TRUE(shown) << "the last picture did not show while the program drew";
    ASSERT_EQ(write(drawn[1], "s", 1), 1);
    expect_ended_well();
    close(drawn[0]);
    close(drawn[1]);
}

// The program ends while the answer to its last request is on its way: it
// waits for the answer (within the bound) and takes it, so that it does not
// arrive after the end as input for the shell.
TEST_F(MachineChild, AnAnswerOnItsWayAtTheEndIsTakenNotLeftForTheShell) {
    // The user's modes are non-canonical, so that a waiting answer counts
    // though it ends no line.
    termios modes{};
    tcgetattr(slave, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
    run([](TerminalMachine& machine) {
        show(machine, 'A');
        machine.pause(0);
        machine.end_program(0);
    });
    read_until("\x1b[c");  // the first frame's request, and the end behind it
    usleep(100000);        // the answer on its way a while
    answer();
    expect_ended_well();
    pollfd left{slave, POLLIN, 0};
    EXPECT_EQ(poll(&left, 1, 500), 0) << "the answer was left for the shell";
}

// Suspended while an answer was on its way (the shell may have read it): back
// in the foreground the whole screen is painted at once, not after the
// answer is overdue.
TEST_F(MachineChild, AfterASuspensionTheScreenIsPaintedWithoutTheLostAnswer) {
    run([](TerminalMachine& machine) {
        show(machine, 'A');
        machine.pause(0);
        raise(SIGTSTP);  // stops until the test continues it
        show(machine, 'B');
        machine.pause(0);
        _exit(0);
    });
    read_until("\x1b[c");  // the first frame's request, never answered
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    const std::size_t before = all.size();
    kill(child, SIGCONT);
    expect_ended_well();
    all += read_until_quiet(master, 100);
    const std::string after = all.substr(before);
    EXPECT_NE(after.find("\x1b[2J"), std::string::npos) << "the screen was not painted anew";
    EXPECT_NE(after.find('B'), std::string::npos) << "the picture after the suspension was not sent";
}

}  // namespace
}  // namespace kombi::terminal
