/*
 * Reads, writes and renames whole files through DOS's int 21h calls, which report failure by the
 * carry flag with an error code in AX; that code is turned into a StorageResult. Writing goes to a
 * second file ending in .NEW that then takes the old one's place. Reading falls back to that
 * second file when the named one is missing, so both must derive its name in the same way.
 */
#include "platform/dos/dos_storage.h"

#include <string>

#include "platform/dos/registers.h"

namespace kombi::dos {

namespace {

constexpr uint16_t dos_file_not_found = 2;
constexpr uint16_t dos_path_not_found = 3;
constexpr uint16_t dos_access_denied = 5;
constexpr uint16_t dos_write_protected = 19;

// A name as DOS takes it: at most 8.3 and ended by a zero byte.
struct DosName {
    char text[13]{};
    bool ok = false;
    explicit DosName(std::string_view name) {
        // Twelve characters fit, 8 + 1 + 3; the thirteenth byte stays zero from the initialiser
        // and ends the name.
        if (name.empty() || name.size() >= sizeof text) return;
        name.copy(text, name.size());
        ok = true;
    }
    uint16_t offset() const { return near_offset(text); }
};

// The new file written beside the old one: the name's first part, .NEW.
std::string fresh_name(std::string_view name) {
    std::string fresh(name.substr(0, name.find('.')));
    // Eight characters and .NEW make at most 12, so a DosName built from the result is ok without
    // a test.
    if (fresh.size() > 8) fresh.resize(8);
    return fresh + ".NEW";
}

// Meaningful only after a call that set carry: otherwise AX holds a handle or a byte count.
StorageResult failure(uint16_t error) {
    switch (error) {
        case dos_file_not_found:
        case dos_path_not_found: return StorageResult::not_found;
        case dos_access_denied:
        case dos_write_protected: return StorageResult::read_only;
        default: return StorageResult::failed;
    }
}

void close(uint16_t handle) { interrupt<0x21>({.ax = 0x3E00, .bx = handle}); }

// Deletes a file; one that is not there is no failure.
StorageResult remove(const DosName& name) {
    const Registers r = interrupt<0x21>({.ax = 0x4100, .dx = name.offset()});
    // Forgiving a missing file lets a first write, with no old file to delete, go on to the
    // rename.
    return r.carry && r.ax != dos_file_not_found ? failure(r.ax) : StorageResult::ok;
}

// DOS does not rename onto an existing file, so callers remove the target first.
StorageResult rename(const DosName& from, const DosName& to) {
    const Registers r = interrupt<0x21>({.ax = 0x5600, .dx = from.offset(), .di = to.offset()});
    return r.carry ? failure(r.ax) : StorageResult::ok;
}

}  // namespace

StorageResult DosStorage::read_file(std::string_view name, std::string& content) {
    content.clear();
    const DosName file(name);
    if (!file.ok) return StorageResult::not_found;
    Registers opened = interrupt<0x21>({.ax = 0x3D00, .dx = file.offset()});
    if (opened.carry && failure(opened.ax) == StorageResult::not_found) {
        // A write that stopped between deleting the old file and renaming
        // the new one, committed before, left the new one.
        const DosName fresh(fresh_name(name));
        opened = interrupt<0x21>({.ax = 0x3D00, .dx = fresh.offset()});
    }
    if (opened.carry)
        return failure(opened.ax) == StorageResult::not_found ? StorageResult::not_found
                                                              : StorageResult::unreadable;
    char buffer[256];
    StorageResult result = StorageResult::ok;
    for (;;) {
        const Registers r =
            interrupt<0x21>({.ax = 0x3F00, .bx = opened.ax, .cx = sizeof buffer, .dx = near_offset(buffer)});
        // Tested before appending, so content never exceeds the limit; a file of exactly that size
        // still passes, as its last read returns 0 bytes.
        if (r.carry || content.size() + r.ax > largest_stored_file) {
            result = StorageResult::unreadable;
            break;
        }
        if (r.ax == 0) break;
        content.append(buffer, r.ax);
    }
    close(opened.ax);
    if (result != StorageResult::ok) content.clear();
    return result;
}

StorageResult DosStorage::write_file(std::string_view name, std::string_view content) {
    const DosName file(name);
    if (!file.ok) return StorageResult::failed;
    const DosName fresh(fresh_name(name));
    // Creating empties a .NEW file left by an earlier write.
    const Registers created = interrupt<0x21>({.ax = 0x3C00, .cx = 0, .dx = fresh.offset()});
    if (created.carry) return failure(created.ax);
    const Registers w = interrupt<0x21>({.ax = 0x4000,
                                         .bx = created.ax,
                                         .cx = static_cast<uint16_t>(content.size()),
                                         .dx = near_offset(content.data())});
    interrupt<0x21>({.ax = 0x6800, .bx = created.ax});  // commit, from DOS 3.3 on
    close(created.ax);
    StorageResult result = StorageResult::ok;
    // A short count comes without carry: 200 bytes taken of 300 gives full, and the old file is
    // not touched.
    if (w.carry) {
        result = failure(w.ax);
    } else if (w.ax != content.size()) {
        result = StorageResult::full;  // DOS writes what fits
    }
    // The old file goes only once the new one is completely written and closed.
    if (result == StorageResult::ok) result = remove(file);
    if (result == StorageResult::ok) result = rename(fresh, file);
    if (result != StorageResult::ok) remove(fresh);
    return result;
}

StorageResult DosStorage::set_aside(std::string_view name, std::string_view aside) {
    const DosName from(name), to(aside);
    if (!from.ok || !to.ok) return StorageResult::failed;
    const StorageResult removed = remove(to);
    return removed == StorageResult::ok ? rename(from, to) : removed;
}

}  // namespace kombi::dos
