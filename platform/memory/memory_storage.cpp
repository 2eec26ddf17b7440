/*
 * Keeps named files in a map and counts reads and writes by whether the storage was held at the
 * time, failed calls included. The fault set on it makes writes fail before the map is touched, so
 * the old content stays.
 */
#include "kombi/memory/memory_storage.h"

namespace kombi::memory {

StorageResult MemoryStorage::read_file(std::string_view name, std::string& content) {
    ++(held() ? reads_held : reads_unheld);
    content.clear();
    const auto file = files.find(name);
    if (file == files.end()) return StorageResult::not_found;
    if (file->second.size() > largest_stored_file) return StorageResult::unreadable;
    content = file->second;
    return StorageResult::ok;
}

StorageResult MemoryStorage::write_file(std::string_view name, std::string_view content) {
    ++(held() ? writes_held : writes_unheld);
    if (fault == Fault::full) return StorageResult::full;
    if (fault == Fault::read_only) return StorageResult::read_only;
    files[std::string(name)] = std::string(content);
    return StorageResult::ok;
}

// An existing file under the new name is replaced. Taking the content out and erasing the entry
// before storing it again also keeps the file when both names are equal.
StorageResult MemoryStorage::set_aside(std::string_view name, std::string_view aside) {
    if (fault == Fault::read_only) return StorageResult::read_only;
    const auto file = files.find(name);
    if (file == files.end()) return StorageResult::not_found;
    std::string content = std::move(file->second);
    files.erase(file);
    files[std::string(aside)] = std::move(content);
    return StorageResult::ok;
}

}  // namespace kombi::memory
