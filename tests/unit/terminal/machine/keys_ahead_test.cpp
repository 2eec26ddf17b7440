// Keys typed ahead go to the program started in this one's place, which
// keeps the process id: the keys decoded and the bytes not yet decoded come
// back whole there, and nowhere else.
#include "platform/terminal/keys_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "kombi/base/bios_keys.h"
#include "platform/terminal/host_time.h"
#include "platform/terminal/input_drain.h"
#include "platform/vt/terminal_answers.h"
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
                  // It is closed there unread, so that what it starts does
                  // not inherit it.
                  CHILD_CHECK(in_child([] {
                                  const int fd = std::atoi(std::getenv(KeysAhead::variable));
                                  if (KeysAhead::receive()) _exit(1);
                                  if (std::getenv(KeysAhead::variable) != nullptr) _exit(2);
                                  if (fcntl(fd, F_GETFD) != -1) _exit(3);
                              }) == 0,
                              2);
                  const auto ahead = KeysAhead::receive();  // the same process id, as after the start
                  CHILD_CHECK(ahead.has_value(), 3);
                  CHILD_CHECK(ahead->keys == std::vector<BiosKey>(keys.begin(), keys.end()), 4);
                  CHILD_CHECK(ahead->bytes == bytes, 5);
                  CHILD_CHECK(std::getenv(KeysAhead::variable) == nullptr, 6);
                  CHILD_CHECK(!KeysAhead::receive(), 7);  // taken once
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
                  CHILD_CHECK(!KeysAhead::receive(), 3);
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
                CHILD_CHECK(!KeysAhead::receive(), 2);
                CHILD_CHECK(std::getenv(KeysAhead::variable) == nullptr, 3);
            }
        }),
        0);
}

// A memory file like the hand-over's, with the content given, sealed as a
// hand-over seals it or not.
int memory_file(const char* name, const std::string& content, bool sealed) {
    const int fd = memfd_create(name, MFD_ALLOW_SEALING);
    if (fd < 0 || write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        return -1;
    if (sealed && fcntl(fd, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) != 0)
        return -1;
    return lseek(fd, 0, SEEK_SET) == 0 ? fd : -1;
}

// A variable set by hand, for this very process: only a sealed memory file
// of the hand-over's name, size and kinds of key is read. Anything else is
// neither read nor closed; a huge file is not even looked into.
TEST(KeysAhead, OnlyASealedHandOverOfKeysThereAreIsRead) {
    EXPECT_EQ(in_child([] {
                  const std::string good =
                      "K2\n\x01"
                      "a\x02"
                      "P";
                  struct Case {
                      int fd;
                      const char* what;
                  };
                  char regular_name[] = "/tmp/kombi-keys-XXXXXX";
                  const int regular = mkstemp(regular_name);
                  CHILD_CHECK(regular >= 0 && write(regular, good.data(), good.size()) ==
                                                  static_cast<ssize_t>(good.size()),
                              1);
                  char sparse_name[] = "/tmp/kombi-keys-XXXXXX";
                  const int sparse = mkstemp(sparse_name);
                  CHILD_CHECK(sparse >= 0 && write(sparse, "K1000000000\n", 12) == 12 &&
                                  ftruncate(sparse, off_t{2} << 30) == 0,
                              2);
                  CHILD_CHECK(lseek(regular, 0, SEEK_SET) == 0 && lseek(sparse, 0, SEEK_SET) == 0, 2);
                  unlink(regular_name);
                  unlink(sparse_name);
                  const std::string many(2 * KeysAhead::most_keys + 2, '\x01');
                  const std::vector<Case> cases = {
                      {regular, "a regular file"},
                      {sparse, "a sparse file of 2 GiB"},
                      {memory_file("kombi-keys-ahead", good, false), "not sealed"},
                      {memory_file("other", good, true), "another memory file"},
                      {memory_file("kombi-keys-ahead",
                                   std::string("K2\n\x01"
                                               "a\x00"
                                               "b",
                                               7),
                                   true),
                       "a key of kind 0"},
                      {memory_file("kombi-keys-ahead",
                                   "K1\n\x03"
                                   "a",
                                   true),
                       "a key of kind 3"},
                      {memory_file("kombi-keys-ahead",
                                   "K" + std::to_string(KeysAhead::most_keys + 1) + "\n" + many, true),
                       "more keys than a hand-over holds"},
                      {memory_file("kombi-keys-ahead",
                                   "K1\n\x01"
                                   "a" +
                                       std::string(KeysAhead::most_bytes + 1, 'x'),
                                   true),
                       "more bytes than a hand-over holds"},
                      {memory_file("kombi-keys-ahead", "K-1\n", true), "a count that is no number"},
                  };
                  int code = 10;
                  for (const Case& c : cases) {
                      CHILD_CHECK(c.fd >= 0, code);
                      setenv(KeysAhead::variable,
                             (std::to_string(c.fd) + ":" + std::to_string(getpid())).c_str(), 1);
                      CHILD_CHECK(!KeysAhead::receive(), code + 1);
                      CHILD_CHECK(std::getenv(KeysAhead::variable) == nullptr, code + 2);
                      code += 3;
                  }
                  CHILD_CHECK(fcntl(regular, F_GETFD) != -1 && fcntl(sparse, F_GETFD) != -1, 3);
                  // The hand-over itself, and a value with anything after the
                  // process id.
                  const int handed = memory_file("kombi-keys-ahead", good, true);
                  const std::string value = std::to_string(handed) + ":" + std::to_string(getpid());
                  setenv(KeysAhead::variable, (value + "x").c_str(), 1);
                  CHILD_CHECK(!KeysAhead::receive(), 4);
                  setenv(KeysAhead::variable, value.c_str(), 1);
                  const auto ahead = KeysAhead::receive();
                  CHILD_CHECK(ahead && ahead->keys == std::vector<BiosKey>(
                                                          {BiosKey::character('a'), BiosKey::extended('P')}),
                              5);
              }),
              0);
}

// Before a program starts, the answer still on its way is read: the keys
// typed before and after it are kept for the program, not dropped, and
// nothing stays in the terminal.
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
    drain_input(answers, slave, monotonic_now_ns() + AnswersOwed::way_out_wait_ns, kept);
    EXPECT_FALSE(answers.owed());
    EXPECT_EQ(kept, "ab\x1b[Bcd");
    EXPECT_EQ(read_until_quiet(slave, 50), "");
    close(master);
    close(slave);
}

}  // namespace
}  // namespace kombi::terminal
