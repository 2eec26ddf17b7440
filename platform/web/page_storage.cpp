#include "platform/web/page_storage.h"

#include <emscripten.h>

#include <string>

// The bridge to the page's local storage. A page whose storage is switched
// off, or full, throws: the answer says which.

// clang-format off
// The item's bytes into buffer (size bytes at most); the item's length, -1
// when there is none, -2 when it cannot be read or holds a character beyond
// 255, which no file of ours has.
EM_JS(int, kombi_storage_read, (const char* name, uint8_t* buffer, int size), {
    let text;
    try {
        text = window.localStorage.getItem('kombi/' + UTF8ToString(name));
    } catch (e) {
        return -2;
    }
    if (text === null) return -1;
    if (text.length > size) return text.length;
    for (let i = 0; i < text.length; i++) {
        const code = text.charCodeAt(i);
        if (code > 255) return -2;
        HEAPU8[buffer + i] = code;
    }
    return text.length;
});

// 0 when written, 1 when the storage is full, 2 when it refuses.
EM_JS(int, kombi_storage_write, (const char* name, const uint8_t* bytes, int size), {
    let text = '';
    for (let i = 0; i < size; i++) text += String.fromCharCode(HEAPU8[bytes + i]);
    try {
        window.localStorage.setItem('kombi/' + UTF8ToString(name), text);
        return 0;
    } catch (e) {
        return e && e.name === 'QuotaExceededError' ? 1 : 2;
    }
});

// 0 when moved, -1 when there is no such item, 2 when the storage refuses.
EM_JS(int, kombi_storage_move, (const char* from, const char* to), {
    try {
        const storage = window.localStorage;
        const text = storage.getItem('kombi/' + UTF8ToString(from));
        if (text === null) return -1;
        storage.setItem('kombi/' + UTF8ToString(to), text);
        storage.removeItem('kombi/' + UTF8ToString(from));
        return 0;
    } catch (e) {
        return 2;
    }
});
// clang-format on

namespace kombi::web {

namespace {

StorageResult write_result(int answer) {
    return answer == 0 ? StorageResult::ok : answer == 1 ? StorageResult::full : StorageResult::read_only;
}

}  // namespace

StorageResult PageStorage::read_file(std::string_view name, std::string& content) {
    content.assign(largest_stored_file, '\0');
    const int length =
        kombi_storage_read(std::string(name).c_str(), reinterpret_cast<uint8_t*>(content.data()),
                           static_cast<int>(content.size()));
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
    return answer == -1 ? StorageResult::not_found : write_result(answer);
}

}  // namespace kombi::web
