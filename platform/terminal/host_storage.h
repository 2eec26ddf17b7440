// The user's files on a POSIX host: in $XDG_DATA_HOME/kombi/, or
// ~/.local/share/kombi/ where that is not set. A file is replaced by writing
// a new one beside it, making it durable and renaming it over the old one;
// the files are held with a lock on their folder, which every program of
// the pack takes.
#pragma once

#include <string>
#include <string_view>

#include "kombi/base/storage.h"

namespace kombi::terminal {

// The folder as the environment gives it: XDG_DATA_HOME when it is an
// absolute path (the XDG rule), else HOME's .local/share; kombi/ in it.
// Empty when neither says where.
std::string storage_folder_from(const char* xdg_data_home, const char* home);

class HostStorage final : public Storage {
public:
    explicit HostStorage(std::string folder) : folder_(std::move(folder)) {}
    ~HostStorage();
    HostStorage(const HostStorage&) = delete;
    HostStorage& operator=(const HostStorage&) = delete;

    StorageResult read_file(std::string_view name, std::string& content) override;
    StorageResult write_file(std::string_view name, std::string_view content) override;
    StorageResult set_aside(std::string_view name, std::string_view aside) override;
    void hold() override;
    void release() override;

private:
    std::string path_of(std::string_view name) const;
    // The folder made where it is missing (and its parents): 0 or an errno.
    int make_folder() const;

    std::string folder_;
    int lock_fd_ = -1;
    int holds_ = 0;
};

// A host error of a write as the outcome the program is told.
StorageResult write_result(int error);

}  // namespace kombi::terminal
