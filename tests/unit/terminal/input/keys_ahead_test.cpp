// Keys typed ahead go to the program started in this one's place, which
// keeps the process id: the keys decoded and the bytes not yet decoded come
// back whole there, and nowhere else.
#include "platform/terminal/keys_ahead.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "kombi/base/bios_keys.h"
#include "platform/terminal/terminal_answers.h"
#include "tests/unit/terminal/pty_output.h"

namespace kombi::terminal {
namespace {

// Runs body in a child process (the environment and descriptors are its
// own) and returns its exit status: 0 when every check there held.
int in_child(void (*body)()) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

#define CHILD_CHECK(condition, code) \
    if (!(condition)) _exit(code)

TEST(KeysAhead, TheStartedProgramGetsTheKeysAndTheBytesNotYetDecoded) {
    EXPECT_EQ(in_child([] {
                  const std::deque<BiosKey> keys = {bios_keys::down, bios_keys::enter,
                                                    BiosKey::character('a'), BiosKey::character(0x84)};
                  const std::vector<uint8_t> bytes = {0x1B, '['};
                  KeysAhead::hand_over(keys, bytes);
                  CHILD_CHECK(std::getenv(KeysAhead::variable) != nullptr, 1);
                  // A program started further on, by one in between, has
                  // another process id: the keys are not for it.
                  CHILD_CHECK(in_child([] {
                                  if (KeysAhead::take()) _exit(1);
                                  if (std::getenv(KeysAhead::variable) != nullptr) _exit(2);
                              }) == 0,
                              2);
                  const auto ahead = KeysAhead::take();  // the same process id, as after the start
                  CHILD_CHECK(ahead.has_value(), 3);
                  CHILD_CHECK(ahead->keys == std::vector<BiosKey>(keys.begin(), keys.end()), 4);
                  CHILD_CHECK(ahead->bytes == bytes, 5);
                  CHILD_CHECK(std::getenv(KeysAhead::variable) == nullptr, 6);
                  CHILD_CHECK(!KeysAhead::take(), 7);  // taken once
              }),
              0);
}

TEST(KeysAhead, NothingIsHandedOverWhenNothingWaitsOrTheStartFailed) {
    EXPECT_EQ(in_child([] {
                  KeysAhead::hand_over({}, {});
                  CHILD_CHECK(std::getenv(KeysAhead::variable) == nullptr, 1);
                  KeysAhead::hand_over({BiosKey::character('x')}, {});
                  KeysAhead::withdraw();
                  CHILD_CHECK(std::getenv(KeysAhead::variable) == nullptr, 2);
                  CHILD_CHECK(!KeysAhead::take(), 3);
              }),
              0);
}

// A value that does not name a memory file of this process is left alone:
// the standard descriptors, the terminal, a pipe, garbage.
TEST(KeysAhead, AVariableThatNamesNoHandOverIsIgnored) {
    EXPECT_EQ(
        in_child([] {
            int pipe_fds[2];
            CHILD_CHECK(pipe(pipe_fds) == 0, 1);
            const std::string pid = std::to_string(getpid());
            for (const std::string& value : {"0:" + pid, "2:" + pid, std::to_string(pipe_fds[0]) + ":" + pid,
                                             std::string("garbage"), std::string(":"), "99999999:" + pid}) {
                setenv(KeysAhead::variable, value.c_str(), 1);
                CHILD_CHECK(!KeysAhead::take(), 2);
                CHILD_CHECK(std::getenv(KeysAhead::variable) == nullptr, 3);
            }
        }),
        0);
}

// Before a program starts, the answer still on its way is read: the keys
// typed before it came are kept for the program, not dropped, and what came
// after it stays in the terminal.
TEST(KeysAhead, KeysTypedWhileTheLastAnswerIsOnItsWayAreKept) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios raw{};
    ASSERT_EQ(tcgetattr(slave, &raw), 0);
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &raw), 0);
    const std::string typed = "ab\x1b[B\x1b[?62;22ccd";
    ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    AnswersOwed answers;
    answers.asked(monotonic_now_ns() + 2'000'000'000);
    std::string kept;
    answers.take(slave, INT64_MAX, &kept);
    EXPECT_FALSE(answers.owed());
    EXPECT_EQ(kept, "ab\x1b[B");
    EXPECT_EQ(read_until_quiet(slave, 50), "cd");
    close(master);
    close(slave);
}

}  // namespace
}  // namespace kombi::terminal
