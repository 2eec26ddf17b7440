/*
 * Saves a line and the text screen to a file through DOS calls, copying video memory row by row
 * into a near buffer, because the DOS write takes its bytes from DS:DX.
 */
#include "tests/dos/support/dump_file.h"

#include <cstdint>

#include "platform/dos/far_memory.h"
#include "platform/dos/registers.h"

namespace kombi::dos::testing {

namespace {

void write(uint16_t handle, const char* bytes, uint16_t count) {
    interrupt<0x21>({.ax = 0x4000, .bx = handle, .cx = count, .dx = near_offset(bytes)});
}

}  // namespace

void write_dump(const char* file_name, std::string_view line) {
    const Registers created = interrupt<0x21>({.ax = 0x3C00, .cx = 0, .dx = near_offset(file_name)});
    // With carry set, AX holds an error code instead of a handle.
    if (created.carry) return;
    const uint16_t handle = created.ax;
    write(handle, line.data(), static_cast<uint16_t>(line.size()));
    write(handle, "\r\n", 2);
    // The first page of the current mode: B000h in the monochrome mode 7.
    const bool monochrome = low_byte(interrupt<0x10>({.ax = 0x0F00}).ax) == 7;
    const uint16_t video_segment = monochrome ? 0xB000 : 0xB800;
    constexpr uint16_t row_bytes = 160;
    char row[row_bytes];
    // 25 rows of 80 character and attribute pairs: offsets run from 0 to 3840, ending at byte
    // 4000.
    for (uint16_t offset = 0; offset < 4000; offset += row_bytes) {
        for (uint16_t i = 0; i < row_bytes; ++i)
            row[i] = static_cast<char>(far_read_byte(video_segment, offset + i));
        write(handle, row, row_bytes);
    }
    interrupt<0x21>({.ax = 0x3E00, .bx = handle});
}

}  // namespace kombi::dos::testing
