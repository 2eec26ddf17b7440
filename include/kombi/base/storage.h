// The machine's keeping of a user's files between runs: a few small files
// by name, each read whole and written whole. Each machine keeps them where
// it keeps a user's data (the memory machine in memory); nothing else in the
// system writes files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kombi {

// clang-format off
enum class StorageResult : uint8_t {
    ok,
    not_found,   // no such file (yet)
    unreadable,  // there, but it cannot be read
    full,        // no room left for it
    read_only,   // the place cannot be written to
    failed,      // any other failure of the machine
};
// clang-format on

// The longest file kept: a longer one is none that a program wrote, and
// read_file says it is unreadable.
inline constexpr std::size_t largest_stored_file = 4096;

class Storage {
public:
    // Names are short ASCII names, a DOS file name's eight and three
    // ("duekat.lst"); the content is bytes.
    // The whole file into content (emptied first, and left empty unless ok).
    virtual StorageResult read_file(std::string_view name, std::string& content) = 0;
    // Replaces the file whole or not at all: after a failure, or a crash
    // while writing, the old file is still there as it was.
    virtual StorageResult write_file(std::string_view name, std::string_view content) = 0;
    // Renames the file to aside, replacing a file of that name.
    virtual StorageResult set_aside(std::string_view name, std::string_view aside) = 0;
    // Between hold and release no other program holds the files: a read
    // and the write it leads to are one step, so that two programs that
    // each add to a file both find their additions kept. Held briefly.
    virtual void hold() = 0;
    virtual void release() = 0;

protected:
    ~Storage() = default;
};

// The files held for the lifetime of this object.
class StorageHeld {
public:
    explicit StorageHeld(Storage& storage) : storage_(storage) { storage_.hold(); }
    ~StorageHeld() { storage_.release(); }
    StorageHeld(const StorageHeld&) = delete;
    StorageHeld& operator=(const StorageHeld&) = delete;

private:
    Storage& storage_;
};

}  // namespace kombi
