// Frames paced by the terminal's answers: a device-attributes request goes
// behind each frame, later frames wait while its answer is on its way, and
// then only the newest picture goes out.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/presenter.h"
#include "platform/terminal/terminal_machine.h"
#include "tests/unit/terminal/pty_output.h"

namespace kombi::terminal {
namespace {

constexpr int64_t ms = 1'000'000;
constexpr std::string_view answer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";  // xterm's, as a VT420

TEST(FramePacing, ATerminalThatAnswersIsAskedBehindEachFrameAndWaitedFor) {
    FramePacing pacing(true);
    EXPECT_FALSE(pacing.holding(0));
    std::string frame = "picture";
    pacing.frame_sent(frame, 0);
    EXPECT_EQ(frame, "picture\x1b[c");
    EXPECT_TRUE(pacing.holding(1 * ms));
    pacing.answered(2 * ms);
    EXPECT_FALSE(pacing.holding(2 * ms));

    std::string nothing;
    pacing.frame_sent(nothing, 3 * ms);
    EXPECT_EQ(nothing, "") << "asked behind a frame that sent nothing";
    EXPECT_FALSE(pacing.holding(4 * ms));
}

// The answer may take as long as the frame takes at 2400 baud, and two
// seconds more; after that the terminal is taken as fast and not asked again.
TEST(FramePacing, AnOverdueAnswerMakesTheTerminalFast) {
    FramePacing pacing(true);
    std::string frame(1000, 'x');
    pacing.frame_sent(frame, 0);
    const int64_t bound = FramePacing::base_bound_ns + 1000 * FramePacing::bound_per_byte_ns;
    EXPECT_TRUE(pacing.holding(bound - 1));
    EXPECT_FALSE(pacing.holding(bound));
    std::string next = "next";
    pacing.frame_sent(next, bound + 1);
    EXPECT_EQ(next, "next");
    EXPECT_FALSE(pacing.holding(bound + 2));
}

// The budget of a frame is what the link carried in a quarter of a second,
// as the last answer showed: at 9600 baud a few rows, on a fast link more
// than any frame; 256 bytes before anything is known.
TEST(FramePacing, TheBudgetIsWhatTheLinkCarries) {
    FramePacing pacing(true);
    EXPECT_EQ(pacing.budget(), FramePacing::first_budget);
    std::string frame(957, 'x');  // 960 bytes with the request: one second at 9600 baud
    pacing.frame_sent(frame, 0);
    pacing.answered(1000 * ms);
    EXPECT_EQ(pacing.budget(), FramePacing::first_budget) << "a quarter of a second carries 240 bytes";
    std::string large(9997, 'x');
    pacing.frame_sent(large, 1000 * ms);
    pacing.answered(1001 * ms);
    EXPECT_EQ(pacing.budget(), 10000u * 250);
    EXPECT_EQ(FramePacing(false).budget(), SIZE_MAX) << "a terminal not asked has no budget";
}

TEST(FramePacing, ATerminalNotKnownToAnswerIsNeverAsked) {
    FramePacing pacing(false);
    std::string frame = "picture";
    pacing.frame_sent(frame, 0);
    EXPECT_EQ(frame, "picture");
    EXPECT_FALSE(pacing.holding(0));
}

// The terminal side of a pseudo-terminal: what the program sends from now on,
// read until it holds the pattern (or ten seconds passed), kept in all too.
std::string read_until(int master, std::string_view pattern, std::string& all) {
    const std::size_t from = all.size();
    char buffer[4096];
    for (int i = 0; i < 1000 && all.find(pattern, from) == std::string::npos; ++i) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        all.append(buffer, static_cast<std::size_t>(n));
    }
    return all.substr(from);
}

// The machine in a child on a pseudo-terminal that answers as xterm does, but
// only when the test says: three pictures drawn while the first is not yet
// shown become one, the newest.
TEST(FramePacing, WhileTheTerminalHasNotShownAFrameOnlyTheNewestFollows) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        TerminalProfile profile;
        profile.family = TerminalFamily::xterm;
        TerminalMachine machine(slave, slave, profile, "kombi");
        if (!machine.start()) _exit(90);
        for (const char letter : {'A', 'B', 'C'}) {
            machine.write_word(0xB800, 0, static_cast<uint16_t>(0x0700 | letter));
            machine.pause(0);
        }
        machine.release_time_slice();  // waits for the answer, then sends the newest picture
        _exit(0);
    }
    std::string all;
    read_until(master, "\x1b[c", all);  // the question at start
    ASSERT_EQ(write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    const std::string first = read_until(master, "\x1b[c", all);
    ASSERT_NE(first.find('A'), std::string::npos) << "no first picture";
    ASSERT_NE(first.find("\x1b[c"), std::string::npos) << "no request behind the first picture";
    const std::string held = read_until_quiet(master, 300);
    EXPECT_EQ(held.find('B'), std::string::npos) << "sent while the terminal had not shown the last one";
    EXPECT_EQ(held.find('C'), std::string::npos) << "sent while the terminal had not shown the last one";

    ASSERT_EQ(write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    const std::string newest = held + read_until(master, "\x1b[c", all);
    EXPECT_NE(newest.find('C'), std::string::npos) << "the newest picture did not follow the answer";
    EXPECT_EQ(newest.find('B'), std::string::npos) << "a picture in between was sent";
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    close(master);
    close(slave);
}

// On a terminal that answers at once, a program that only draws (it reads no
// keys) still has its frames shown as it draws them: the answers are looked
// for at the ends of the display's frames.
TEST(FramePacing, AProgramThatOnlyDrawsIsShownAsItDraws) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int drawn[2];
    ASSERT_EQ(pipe(drawn), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        TerminalProfile profile;
        profile.family = TerminalFamily::xterm;
        TerminalMachine machine(slave, slave, profile, "kombi");
        if (!machine.start()) _exit(90);
        // Three pictures, each drawn for a while, then frames until the test
        // has seen the last one (at most 3 s).
        for (const char letter : {'A', 'B', 'C'}) {
            machine.write_word(0xB800, 0, static_cast<uint16_t>(0x0700 | letter));
            for (int line = 0; line < 2 * 10 * DisplayClock::lines_per_frame; ++line) machine.read_port(0x3DA);
        }
        char seen = 0;
        for (int frame = 0; frame < 210; ++frame) {
            pollfd told{drawn[0], POLLIN, 0};
            if (poll(&told, 1, 0) > 0 && read(drawn[0], &seen, 1) == 1) _exit(0);
            for (int line = 0; line < 2 * DisplayClock::lines_per_frame; ++line) machine.read_port(0x3DA);
        }
        _exit(91);  // the last picture never showed while the program drew
    }
    std::string all;
    char buffer[4096];
    bool shown = false;
    for (int i = 0; i < 1000 && !shown; ++i) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        const std::size_t from = all.size();
        all.append(buffer, static_cast<std::size_t>(n));
        // Every request answered at once, as a terminal on a fast link does.
        for (std::size_t at = all.find("\x1b[c", from > 2 ? from - 2 : 0); at != std::string::npos;
             at = all.find("\x1b[c", at + 1))
            ASSERT_EQ(write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
        shown = all.find('C') != std::string::npos;
    }
    EXPECT_TRUE(shown) << "the last picture did not show while the program drew";
    ASSERT_EQ(write(drawn[1], "s", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {master, slave, drawn[0], drawn[1]}) close(fd);
}

}  // namespace
}  // namespace kombi::terminal
