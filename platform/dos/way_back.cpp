#include "platform/dos/way_back.h"

#include <cstdint>

#include "platform/dos/far_memory.h"
#include "platform/dos/registers.h"

namespace kombi::dos {

namespace {

// DOS's longest directory, without its drive and first backslash.
constexpr std::size_t directory_bytes = 64;

struct Place {
    uint8_t drive = 0;  // 0 = A:
    char directory[directory_bytes]{};
};

Place start_place;

Place current_place() {
    Place place;
    place.drive = low_byte(interrupt<0x21>({.ax = 0x1900}).ax);
    if (interrupt<0x21>({.ax = 0x4700, .dx = 0, .si = near_offset(place.directory)}).carry)
        place.directory[0] = 0;
    return place;
}

uint16_t own_segment() {
    uint16_t segment;
    asm("movw %%cs, %w0" : "=r"(segment));
    return segment;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares the text at segment:offset, up to its terminating zero, with
// text, letters in either case; offset moves past what matched.
bool far_text_is(uint16_t segment, uint16_t& offset, std::string_view text) {
    for (const char c : text) {
        if (upper(static_cast<char>(far_read_byte(segment, offset))) != upper(c)) return false;
        ++offset;
    }
    return true;
}

}  // namespace

void keep_start_directory() { start_place = current_place(); }

void back_to_start_directory() {
    interrupt<0x21>({.ax = 0x0E00, .dx = start_place.drive});
    char path[directory_bytes + 1] = "\\";
    for (std::size_t i = 0; i < directory_bytes - 1 && start_place.directory[i] != 0; ++i) {
        path[i + 1] = start_place.directory[i];
    }
    interrupt<0x21>({.ax = 0x3B00, .dx = near_offset(path)});
}

bool is_waiting_parent(std::string_view file_name) {
    // Our program segment prefix: the parent's at 16h; the parent's
    // environment at 2Ch of its own. COMMAND.COM is its own parent.
    const uint16_t own = own_segment();
    const uint16_t parent = far_read_word(own, 0x16);
    if (parent == own || parent == 0) return false;
    const uint16_t environment = far_read_word(parent, 0x2C);
    if (environment == 0) return false;

    // The variables, each ended by a zero, then one more zero, a count of
    // the strings that follow (1 from DOS 3 on) and the program's full name.
    uint16_t offset = 0;
    while (far_read_byte(environment, offset) != 0) {
        while (far_read_byte(environment, offset) != 0) {
            if (++offset >= 0x7FF0) return false;
        }
        ++offset;
    }
    ++offset;
    if (far_read_word(environment, offset) < 1) return false;
    offset = static_cast<uint16_t>(offset + 2);

    const Place here = current_place();
    const char drive[] = {static_cast<char>('A' + here.drive), ':', '\\'};
    if (!far_text_is(environment, offset, std::string_view(drive, sizeof drive))) return false;
    const std::string_view directory(here.directory);
    if (!directory.empty() &&
        !(far_text_is(environment, offset, directory) && far_text_is(environment, offset, "\\"))) {
        return false;
    }
    return far_text_is(environment, offset, file_name) && far_read_byte(environment, offset) == 0;
}

}  // namespace kombi::dos
