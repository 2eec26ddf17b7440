#include "platform/terminal/host_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace kombi::terminal {

namespace {

// A name with no folder in it and no way out of the storage folder.
bool plain_name(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

int write_whole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The folder's entry made durable, so that a rename survives a power cut.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string storage_folder_from(const char* xdg_data_home, const char* home) {
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/kombi";
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/kombi";
    return {};
}

StorageResult write_result(int error) {
    switch (error) {
        case 0: return StorageResult::ok;
        case ENOSPC:
        case EDQUOT: return StorageResult::full;
        case EROFS:
        case EACCES:
        case EPERM: return StorageResult::read_only;
        default: return StorageResult::failed;
    }
}

HostStorage::~HostStorage() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::string HostStorage::path_of(std::string_view name) const { return folder_ + "/" + std::string(name); }

int HostStorage::make_folder() const {
    if (folder_.empty()) return ENOENT;
    // Each missing folder on the way, from the top down; the user's only.
    for (std::size_t slash = folder_.find('/', 1);; slash = folder_.find('/', slash + 1)) {
        const std::string part = folder_.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

StorageResult HostStorage::read_file(std::string_view name, std::string& content) {
    content.clear();
    if (folder_.empty() || !plain_name(name)) return StorageResult::not_found;
    // Not blocking, so that a pipe planted under the name cannot stall the
    // program; only a regular file is read.
    const int fd = ::open(path_of(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? StorageResult::not_found : StorageResult::unreadable;
    struct stat info {};
    StorageResult result = StorageResult::ok;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) result = StorageResult::unreadable;
    char buffer[4096];
    while (result == StorageResult::ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || content.size() + static_cast<std::size_t>(got) > largest_stored_file) {
            result = StorageResult::unreadable;
        } else if (got == 0) {
            break;
        } else {
            content.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (result != StorageResult::ok) content.clear();
    return result;
}

StorageResult HostStorage::write_file(std::string_view name, std::string_view content) {
    if (folder_.empty() || !plain_name(name)) return StorageResult::failed;
    if (const int error = make_folder(); error != 0) return write_result(error);
    const std::string path = path_of(name);
    // A new file of this program's own, beside the old one.
    const std::string fresh = path + "." + std::to_string(::getpid()) + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return write_result(errno);
    int error = write_whole(fd, content);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(fresh.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(fresh.c_str());
        return write_result(error);
    }
    sync_folder(folder_);
    return StorageResult::ok;
}

StorageResult HostStorage::set_aside(std::string_view name, std::string_view aside) {
    if (folder_.empty() || !plain_name(name) || !plain_name(aside)) return StorageResult::failed;
    if (::rename(path_of(name).c_str(), path_of(aside).c_str()) != 0)
        return errno == ENOENT ? StorageResult::not_found : write_result(errno);
    sync_folder(folder_);
    return StorageResult::ok;
}

// The lock is the folder's own: nothing is created for it, and a folder that
// cannot be made holds nothing that could be written either.
void HostStorage::hold() {
    if (holds_++ > 0) return;
    if (make_folder() != 0) return;
    lock_fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_fd_ < 0) return;
    while (::flock(lock_fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

void HostStorage::release() {
    if (holds_ == 0 || --holds_ > 0) return;
    if (lock_fd_ >= 0) ::close(lock_fd_);  // the lock goes with it
    lock_fd_ = -1;
}

}  // namespace kombi::terminal
