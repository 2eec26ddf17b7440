// Video memory as a PC's text modes see it, for the machines that hold it
// themselves: physical B0000h to C7FFFh, so that every offset of both text
// segments (B000h for mode 7, B800h otherwise) lands inside. Outside it the
// bus reads high and a write goes nowhere; a word's high byte comes from the
// next offset, wrapping inside the segment. It starts as blanks in light grey
// on black, in every page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "kombi/base/pc.h"

namespace kombi {

class VideoMemory {
public:
    static constexpr uint32_t base = pc::video_memory_base;
    static constexpr uint32_t size = pc::video_memory_size;
    static constexpr uint16_t blank_cell = pc::blank_cell;
    static constexpr bool is_status_port(uint16_t port) {
        return port == pc::color_status_port || port == pc::mono_status_port;
    }

    VideoMemory() : bytes_(new uint8_t[size]) { blank(); }  // not cleared: blank() writes every byte

    // Blanks in light grey on black everywhere, a block at a time into
    // memory that was never cleared: byte by byte, or after a clear, this
    // costs as much as a program's whole start.
    void blank() {
        uint8_t blanks[64];
        for (std::size_t i = 0; i < sizeof blanks; i += 2) {
            blanks[i] = static_cast<uint8_t>(blank_cell);
            blanks[i + 1] = static_cast<uint8_t>(blank_cell >> 8);
        }
        for (std::size_t i = 0; i < size; i += sizeof blanks) std::memcpy(&bytes_[i], blanks, sizeof blanks);
    }

    // The byte at segment:offset; null outside video memory.
    uint8_t* at(uint16_t segment, uint16_t offset) {
        const uint32_t address = static_cast<uint32_t>(segment) * 16 + offset;
        if (address < base || address >= base + size) return nullptr;
        return &bytes_[address - base];
    }

    uint8_t read_byte(uint16_t segment, uint16_t offset) {
        const uint8_t* byte = at(segment, offset);
        return byte ? *byte : 0xFF;
    }
    void write_byte(uint16_t segment, uint16_t offset, uint8_t value) {
        if (uint8_t* byte = at(segment, offset)) *byte = value;
    }
    uint16_t read_word(uint16_t segment, uint16_t offset) {
        return static_cast<uint16_t>(read_byte(segment, offset) |
                                     read_byte(segment, static_cast<uint16_t>(offset + 1)) << 8);
    }
    void write_word(uint16_t segment, uint16_t offset, uint16_t value) {
        write_byte(segment, offset, static_cast<uint8_t>(value));
        write_byte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
    }

private:
    std::unique_ptr<uint8_t[]> bytes_;
};

}  // namespace kombi
