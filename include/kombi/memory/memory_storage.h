// The user's files on the memory machine: a map from name to content that a
// test fills (a damaged file, say), reads back, and makes fail as a full or
// read-only disk fails.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "kombi/base/storage.h"

namespace kombi::memory {

class MemoryStorage final : public Storage {
public:
    // clang-format off
    enum class Fault : uint8_t {
        none,
        full,       // every write fails with full
        read_only,  // every write and every setting aside fails with read_only
    };
    // clang-format on

    std::map<std::string, std::string, std::less<>> files;
    Fault fault = Fault::none;

    bool held() const { return holds_ > 0; }
    // Reads and writes made while the files were held and while they were not.
    int reads_held = 0, reads_unheld = 0, writes_held = 0, writes_unheld = 0;

    StorageResult read_file(std::string_view name, std::string& content) override;
    StorageResult write_file(std::string_view name, std::string_view content) override;
    StorageResult set_aside(std::string_view name, std::string_view aside) override;
    void hold() override { ++holds_; }
    void release() override { --holds_; }

private:
    int holds_ = 0;
};

}  // namespace kombi::memory
