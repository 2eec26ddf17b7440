/*
 * Carries whole files between strings and the page's storage through three calls of the bridge,
 * and turns their integer answers into a StorageResult. A read answers with a length or a negative
 * number, which read_file sorts out itself; writing and moving share write_result.
 */
#include "platform/web/page_storage.h"

#include <cstdint>
#include <string>

// The bridge to the page's local storage (page/kombi-bridge.js).
extern "C" {
int kombi_storage_read(const char* name, uint8_t* buffer, int size);
int kombi_storage_write(const char* name, const uint8_t* bytes, int size);
int kombi_storage_move(const char* from, const char* to);
}

namespace kombi::web {

namespace {

// Any answer but 0 and 1, a negative one included, counts as read_only.
StorageResult write_result(int answer) {
    return answer == 0 ? StorageResult::ok : answer == 1 ? StorageResult::full : StorageResult::read_only;
}

}  // namespace

StorageResult PageStorage::read_file(std::string_view name, std::string& content) {
    content.assign(largest_stored_file, '\0');
    const int length =
        kombi_storage_read(std::string(name).c_str(), reinterpret_cast<uint8_t*>(content.data()),
                           static_cast<int>(content.size()));
    // Checked before the resize: a length past the buffer would otherwise pad content with zero
    // bytes and pass as ok.
    if (length < 0 || static_cast<std::size_t>(length) > largest_stored_file) {
        content.clear();
        return length == -1 ? StorageResult::not_found : StorageResult::unreadable;
    }
    content.resize(static_cast<std::size_t>(length));
    return StorageResult::ok;
}

StorageResult PageStorage::write_file(std::string_view name, std::string_view content) {
    return write_result(kombi_storage_write(std::string(name).c_str(),
                                            reinterpret_cast<const uint8_t*>(content.data()),
                                            static_cast<int>(content.size())));
}

StorageResult PageStorage::set_aside(std::string_view name, std::string_view aside) {
    const int answer = kombi_storage_move(std::string(name).c_str(), std::string(aside).c_str());
    // -1 is taken out first, since write_result would turn it into read_only.
    return answer == -1 ? StorageResult::not_found : write_result(answer);
}

}  // namespace kombi::web
