/*
 * Keeps small files by name in one folder, and turns Win32 error codes into StorageResult values.
 * Reading, writing and setting aside first refuse an empty folder or a name that is not plain,
 * then build the full path and call the system. None of them takes the lock: a caller that needs
 * several steps kept together puts them between hold and release.
 */
#include "platform/windows/windows_storage.h"

namespace kombi::windows {

namespace {

// The pointer is good only while the string lives; a temporary from path_of lasts until the end of
// the full expression, so it outlives the call it is passed to.
const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// Keeps a name inside the folder: "a.lst" passes, while "..\a.lst" and "C:a.lst" do not.
bool plain_name(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." &&
           name != "..";
}

StorageResult write_result(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS: return StorageResult::ok;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return StorageResult::full;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: return StorageResult::read_only;
        default: return StorageResult::failed;
    }
}

}  // namespace

std::u16string WindowsStorage::folder_from_environment() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH);
    // On success the length leaves out the terminating null; if the buffer is too small it is the
    // size needed, and the buffer must not be used.
    if (length == 0 || length >= MAX_PATH) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), length) + u"\\kombi";
}

WindowsStorage::~WindowsStorage() {
    if (lock_ != INVALID_HANDLE_VALUE) CloseHandle(lock_);
}

std::u16string WindowsStorage::path_of(std::string_view name) const {
    std::u16string path = folder_ + u"\\";
    // Through unsigned char, byte 0xE9 becomes 0x00E9; a signed char would extend it to 0xFFE9.
    for (const char c : name) path += static_cast<char16_t>(static_cast<unsigned char>(c));
    return path;
}

DWORD WindowsStorage::make_folder() const {
    if (folder_.empty()) return ERROR_PATH_NOT_FOUND;
    if (CreateDirectoryW(wide(folder_), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    return GetLastError();
}

StorageResult WindowsStorage::read_file(std::string_view name, std::string& content) {
    content.clear();
    if (folder_.empty() || !plain_name(name)) return StorageResult::not_found;
    const HANDLE file = CreateFileW(wide(path_of(name)), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? StorageResult::not_found
                                                                              : StorageResult::unreadable;
    }
    StorageResult result = StorageResult::ok;
    char buffer[4096];
    for (;;) {
        DWORD got = 0;
        // Checked before appending, so content never grows past the limit; a file of exactly that
        // size is still read.
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr) ||
            content.size() + got > largest_stored_file) {
            result = StorageResult::unreadable;
            break;
        }
        // A successful read of no bytes is the end of the file.
        if (got == 0) break;
        content.append(buffer, got);
    }
    CloseHandle(file);
    if (result != StorageResult::ok) content.clear();
    return result;
}

StorageResult WindowsStorage::write_file(std::string_view name, std::string_view content) {
    if (folder_.empty() || !plain_name(name)) return StorageResult::failed;
    if (const DWORD error = make_folder(); error != 0) return write_result(error);
    const std::u16string path = path_of(name);
    const std::u16string fresh = path + u".new";
    const HANDLE file =
        CreateFileW(wide(fresh), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return write_result(GetLastError());
    DWORD error = 0;
    DWORD written = 0;
    if (!WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr)) {
        error = GetLastError();
    } else if (written != content.size()) {
        error = ERROR_DISK_FULL;
    } else if (!FlushFileBuffers(file)) {
        error = GetLastError();
    }
    // Opened without sharing, the file must be closed before it can be moved.
    CloseHandle(file);
    if (error == 0 &&
        !MoveFileExW(wide(fresh), wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != 0) {
        // The error was saved earlier, so a failing delete cannot replace it.
        DeleteFileW(wide(fresh));
        return write_result(error);
    }
    return StorageResult::ok;
}

StorageResult WindowsStorage::set_aside(std::string_view name, std::string_view aside) {
    if (folder_.empty() || !plain_name(name) || !plain_name(aside)) return StorageResult::failed;
    if (MoveFileExW(wide(path_of(name)), wide(path_of(aside)),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return StorageResult::ok;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? StorageResult::not_found : write_result(error);
}

// A lock on a file of its own, kombi.lock, held until release.
void WindowsStorage::hold() {
    // Only the outermost hold takes the lock. The count rises even when that fails, so every hold
    // needs its release.
    if (holds_++ > 0 || make_folder() != 0) return;
    // Sharing lets other programs open the file too, and so wait at the lock instead of failing
    // here.
    lock_ =
        CreateFileW(wide(path_of("kombi.lock")), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock_ == INVALID_HANDLE_VALUE) return;
    OVERLAPPED at{};
    // Locks one byte at offset 0, waiting until it is free.
    LockFileEx(lock_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at);
}

void WindowsStorage::release() {
    if (holds_ == 0 || --holds_ > 0) return;
    if (lock_ != INVALID_HANDLE_VALUE) CloseHandle(lock_);  // the lock goes with it
    lock_ = INVALID_HANDLE_VALUE;
}

}  // namespace kombi::windows
