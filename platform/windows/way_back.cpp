/*
 * Decides whether the parent process runs a given program file and is still alive. The parent's id
 * comes from a snapshot of the processes; the process is then opened and checked for life, age and
 * image file, in that order. A step that fails counts as no, so a caller gets true only when each
 * check succeeded.
 */
#include "platform/windows/way_back.h"

// windows.h before the headers that stand on it.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include <optional>

namespace kombi::windows {

namespace {

// Owns one handle and closes it at the end of its scope. Windows reports failure as
// INVALID_HANDLE_VALUE from some calls and as null from others; both become null here, so one test
// serves. Copying is barred because two owners would close the same handle twice.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() {
        if (handle_) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HANDLE handle_;
};

DWORD parent_id() {
    const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return 0;
    const DWORD own = GetCurrentProcessId();
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry))
        if (entry.th32ProcessID == own) return entry.th32ParentProcessID;
    return 0;
}

std::optional<uint64_t> creation_time(HANDLE process) {
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return std::nullopt;
    // Joined into one number, high half first, so that two times compare with a plain
    // greater-than.
    return static_cast<uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
}

struct FileId {
    DWORD volume = 0;
    DWORD index_high = 0;
    DWORD index_low = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> file_id(const wchar_t* path) {
    // Access 0 asks only for the file's attributes, and full sharing lets the open succeed beside
    // others using the file.
    const Handle file(CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

bool is_waiting_parent(const std::u16string& path) {
    const DWORD parent = parent_id();
    if (parent == 0) return false;
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, parent));
    // A wait of zero only asks: WAIT_TIMEOUT means the process has not ended. The wait needs the
    // SYNCHRONIZE right requested above.
    if (!process || WaitForSingleObject(process.get(), 0) != WAIT_TIMEOUT) return false;
    const auto parent_created = creation_time(process.get());
    const auto own_created = creation_time(GetCurrentProcess());
    if (!parent_created || !own_created || *parent_created > *own_created) return false;
    std::wstring image(32768, L'\0');
    // Goes in as the buffer's capacity and comes back as the path's length without the closing
    // null.
    DWORD size = static_cast<DWORD>(image.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, image.data(), &size)) return false;
    image.resize(size);
    const auto parent_file = file_id(image.c_str());
    const auto wanted = file_id(reinterpret_cast<const wchar_t*>(path.c_str()));
    return parent_file && wanted && *parent_file == *wanted;
}

}  // namespace kombi::windows
