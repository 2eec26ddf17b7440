// The user's files on Windows: in %APPDATA%\kombi\. A file is replaced by
// writing a new one beside it, flushing it and moving it over the old one
// (MoveFileEx, replacing, written through); the files are held with a lock
// on a file of their own in that folder, which every program of the pack
// takes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "kombi/base/storage.h"

namespace kombi::windows {

class WindowsStorage final : public Storage {
public:
    // folder: %APPDATA%\kombi, or empty where APPDATA is not set.
    explicit WindowsStorage(std::u16string folder) : folder_(std::move(folder)) {}
    ~WindowsStorage();
    WindowsStorage(const WindowsStorage&) = delete;
    WindowsStorage& operator=(const WindowsStorage&) = delete;

    static std::u16string folder_from_environment();

    StorageResult read_file(std::string_view name, std::string& content) override;
    StorageResult write_file(std::string_view name, std::string_view content) override;
    StorageResult set_aside(std::string_view name, std::string_view aside) override;
    void hold() override;
    void release() override;

private:
    std::u16string path_of(std::string_view name) const;
    DWORD make_folder() const;  // 0 or the error

    std::u16string folder_;
    HANDLE lock_ = INVALID_HANDLE_VALUE;
    int holds_ = 0;
};

}  // namespace kombi::windows
