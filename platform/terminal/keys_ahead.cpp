#include "platform/terminal/keys_ahead.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kombi::terminal {

namespace {

// The memory file: "K", the number of keys and a newline, two bytes a key
// (its kind and its code), then the bytes not yet decoded.
constexpr char keys_mark = 'K';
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

}  // namespace

void KeysAhead::hand_over(const std::deque<BiosKey>& keys, std::span<const uint8_t> bytes) {
    withdraw();
    if (keys.empty() && bytes.empty()) return;
    const int fd = memfd_create("kombi-keys-ahead", 0);  // no close-on-exec: the started program inherits it
    if (fd < 0) return;
    std::string text = keys_mark + std::to_string(keys.size()) + "\n";
    for (const BiosKey& key : keys) {
        text += static_cast<char>(key.kind);
        text += static_cast<char>(key.code);
    }
    text.append(bytes.begin(), bytes.end());
    if (!write_whole(fd, text.data(), text.size()) || lseek(fd, 0, SEEK_SET) != 0) {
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

std::optional<KeysAhead> KeysAhead::take() {
    const char* value = std::getenv(variable);
    if (value == nullptr) return std::nullopt;
    char* rest = nullptr;
    const long fd = std::strtol(value, &rest, 10);
    const long pid = *rest == ':' ? std::strtol(rest + 1, &rest, 10) : -1;
    unsetenv(variable);
    if (pid != getpid() || fd <= STDERR_FILENO || fd > 0x7FFF)
        return std::nullopt;  // meant for another program
    struct stat file {};
    if (fstat(static_cast<int>(fd), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(static_cast<int>(fd), buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(static_cast<int>(fd));
    const std::size_t line_end = text.find('\n');
    if (text.empty() || text[0] != keys_mark || line_end == std::string::npos) return std::nullopt;
    const std::size_t count = std::strtoul(text.c_str() + 1, nullptr, 10);
    if (count > (text.size() - line_end - 1) / 2) return std::nullopt;
    KeysAhead ahead;
    std::size_t at = line_end + 1;
    for (std::size_t i = 0; i < count; ++i, at += 2) {
        const auto kind = static_cast<uint8_t>(text[at]);
        if (kind > static_cast<uint8_t>(BiosKey::Kind::extended)) return std::nullopt;
        ahead.keys.push_back({static_cast<BiosKey::Kind>(kind), static_cast<uint8_t>(text[at + 1])});
    }
    ahead.bytes.assign(text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
    return ahead;
}

}  // namespace kombi::terminal
