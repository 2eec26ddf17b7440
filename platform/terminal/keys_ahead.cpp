#include "platform/terminal/keys_ahead.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace kombi::terminal {

namespace {

// The memory file: "K", the number of keys and a newline, two bytes a key
// (its kind and its code), then the bytes not yet decoded.
constexpr char keys_mark = 'K';
constexpr const char* file_name = "kombi-keys-ahead";
// Written once, then sealed: nobody changes it, grows it or shrinks it.
constexpr int seals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
// The most a hand-over holds: the mark, the count of at most five digits and
// its newline, the keys, the bytes.
constexpr std::size_t most_file_bytes = 1 + 5 + 1 + 2 * KeysAhead::most_keys + KeysAhead::most_bytes;

int handed_fd = -1;

bool write_whole(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "descriptor:process id", both plain decimal numbers and nothing else.
bool read_value(const char* value, long& fd, long& pid) {
    char* rest = nullptr;
    fd = std::strtol(value, &rest, 10);
    if (rest == value || *rest != ':') return false;
    const char* pid_text = rest + 1;
    pid = std::strtol(pid_text, &rest, 10);
    return rest != pid_text && *rest == '\0' && fd > STDERR_FILENO && fd < INT_MAX;
}

// True only for a memory file that a hand-over made: named so, sealed as it
// seals, no larger than it writes. Nothing else is read, or closed: a
// regular file, a pipe, a terminal that happens to have the number.
bool is_hand_over(int fd, std::size_t& size) {
    if (fcntl(fd, F_GET_SEALS) != seals) return false;  // fails for anything but a memory file
    char link[64] = {};
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
    if (n <= 0 ||
        std::string_view(link, static_cast<std::size_t>(n)).rfind(std::string("/memfd:") + file_name, 0) != 0)
        return false;
    struct stat file {};
    if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size < 0 ||
        static_cast<std::size_t>(file.st_size) > most_file_bytes)
        return false;
    size = static_cast<std::size_t>(file.st_size);
    return true;
}

std::optional<KeysAhead> read_hand_over(int fd, std::size_t size) {
    std::string text(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = pread(fd, text.data() + got, size - got, static_cast<off_t>(got));
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    const std::size_t line_end = text.find('\n');
    if (text.empty() || text[0] != keys_mark || line_end == std::string::npos || line_end < 2 || line_end > 6)
        return std::nullopt;
    std::size_t count = 0;
    for (std::size_t i = 1; i < line_end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        count = count * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    if (count > KeysAhead::most_keys || count > (size - line_end - 1) / 2) return std::nullopt;
    KeysAhead ahead;
    std::size_t at = line_end + 1;
    for (std::size_t i = 0; i < count; ++i, at += 2) {
        // Only the kinds of key there are: "no key" would end a wait for one.
        const auto kind = static_cast<BiosKey::Kind>(text[at]);
        if (kind != BiosKey::Kind::character && kind != BiosKey::Kind::extended) return std::nullopt;
        ahead.keys.push_back({kind, static_cast<uint8_t>(text[at + 1])});
    }
    if (size - at > KeysAhead::most_bytes) return std::nullopt;
    ahead.bytes.assign(text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
    return ahead;
}

}  // namespace

void KeysAhead::hand_over(const std::deque<BiosKey>& keys, std::span<const uint8_t> bytes) {
    withdraw();
    if (keys.empty() && bytes.empty()) return;
    // No close-on-exec: the started program inherits it.
    const int fd = memfd_create(file_name, MFD_ALLOW_SEALING);
    if (fd < 0) return;
    const std::size_t key_count = std::min(keys.size(), most_keys);
    std::string text = keys_mark + std::to_string(key_count) + "\n";
    for (std::size_t i = 0; i < key_count; ++i) {
        text += static_cast<char>(keys[i].kind);
        text += static_cast<char>(keys[i].code);
    }
    // The bytes not yet decoded are the start of one sequence; keys beyond
    // the bound would leave them behind the wrong key.
    if (key_count == keys.size()) {
        const auto kept = bytes.first(std::min(bytes.size(), most_bytes));
        text.append(kept.begin(), kept.end());
    }
    if (!write_whole(fd, text.data(), text.size()) || fcntl(fd, F_ADD_SEALS, seals) != 0) {
        close(fd);
        return;
    }
    handed_fd = fd;
    setenv(variable, (std::to_string(fd) + ":" + std::to_string(getpid())).c_str(), 1);
}

void KeysAhead::withdraw() {
    if (handed_fd >= 0) close(handed_fd);
    handed_fd = -1;
    unsetenv(variable);
}

std::optional<KeysAhead> KeysAhead::receive() {
    const char* value = std::getenv(variable);
    if (value == nullptr) return std::nullopt;
    long fd = -1;
    long pid = -1;
    const bool readable = read_value(value, fd, pid);
    unsetenv(variable);
    std::size_t size = 0;
    if (!readable || !is_hand_over(static_cast<int>(fd), size)) return std::nullopt;
    // A hand-over for another program (one started further on, by a script
    // in between) is closed unread: it goes no further.
    std::optional<KeysAhead> ahead =
        pid == getpid() ? read_hand_over(static_cast<int>(fd), size) : std::nullopt;
    close(static_cast<int>(fd));
    return ahead;
}

}  // namespace kombi::terminal
