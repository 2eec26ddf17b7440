// The machine: the only door between the core and the outside world.
//
// The core (everything above platform/) reaches video memory, ports, the BIOS,
// the keyboard, the mouse driver, the console, the speaker, the clock and DOS
// through this interface and nothing else. Each folder under platform/ gives
// one implementation: memory/ (tests), terminal/ (a PC emulated in a real
// terminal), dos/ (the real thing), web/ (a browser page) and windows/ (the
// Windows console); common/ holds what they share. The PC's own facts
// (segments, ports, sizes, the mouse driver's functions) are in pc.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "kombi/base/date.h"
#include "kombi/base/storage.h"

namespace kombi {

// What the BIOS video service reports: the current mode and its text columns.
struct VideoMode {
    uint8_t mode = 3;
    uint8_t columns = 80;
};

// One key as the BIOS keyboard hands it over without waiting: nothing, one
// character, or an extended key (0 followed by a second code).
struct BiosKey {
    enum class Kind : uint8_t { none, character, extended };
    Kind kind = Kind::none;
    uint8_t code = 0;  // the character, or the second code of an extended key

    static constexpr BiosKey nothing() { return {}; }
    static constexpr BiosKey character(uint8_t c) { return {Kind::character, c}; }
    static constexpr BiosKey extended(uint8_t c) { return {Kind::extended, c}; }
    constexpr bool operator==(const BiosKey&) const = default;
};

// The four registers of one mouse driver request, in and out.
struct MouseRegisters {
    int16_t ax = 0;
    int16_t bx = 0;
    int16_t cx = 0;
    int16_t dx = 0;
    constexpr bool operator==(const MouseRegisters&) const = default;
};

// The outcome of a DOS service that can fail.
// clang-format off
enum class DosResult : uint8_t {
    ok,
    path_not_found,   // no such directory
    file_not_found,   // no such program in the current directory
    cannot_start,     // the file exists but cannot be run (format, rights, memory)
};
// clang-format on

class Machine {
public:
    virtual ~Machine() = default;

    // --- video ---------------------------------------------------------
    virtual VideoMode video_mode() = 0;            // BIOS video service 0Fh
    virtual uint8_t read_port(uint16_t port) = 0;  // display status register
    virtual uint8_t read_byte(uint16_t segment, uint16_t offset) = 0;
    virtual void write_byte(uint16_t segment, uint16_t offset, uint8_t value) = 0;
    virtual uint16_t read_word(uint16_t segment, uint16_t offset) = 0;
    virtual void write_word(uint16_t segment, uint16_t offset, uint16_t value) = 0;
    virtual void disable_interrupts() = 0;
    virtual void enable_interrupts() = 0;

    // --- BIOS ----------------------------------------------------------
    virtual uint16_t equipment_word() = 0;  // BIOS equipment list

    // --- keyboard ------------------------------------------------------
    virtual BiosKey read_key() = 0;  // takes a key, never waits
    virtual bool key_waiting() = 0;  // looks, takes nothing

    // --- mouse ---------------------------------------------------------
    virtual MouseRegisters mouse_request(MouseRegisters in) = 0;  // driver call

    // --- console -------------------------------------------------------
    // Writes a code-page-437 text and a line break at the text cursor, in the
    // console's current colours (light grey on black unless changed).
    virtual void console_write_line(std::string_view text) = 0;
    virtual void cursor_place(int16_t row, int16_t col) = 0;  // counted from 1
    virtual void cursor_show(int16_t visibility, int16_t start_line) = 0;
    virtual void cursor_hide() = 0;

    // --- speaker -------------------------------------------------------
    virtual void beep() = 0;  // returns at once

    // --- time ----------------------------------------------------------
    virtual void pause(uint16_t milliseconds) = 0;
    // The BIOS's tick count, advanced about 18.2 times a second (every
    // 54.9 ms). Only the difference of two readings means anything: the count
    // starts anywhere and wraps (on a PC at midnight).
    virtual uint32_t ticks() = 0;
    // Every wait loop calls this between two polls. A machine may block here
    // until something could have changed (input, a signal); it must return.
    virtual void release_time_slice() = 0;

    // The day it is where the user is (DOS: int 21h function 2Ah).
    virtual Date today() = 0;

    // --- files ---------------------------------------------------------
    // The user's files that programs keep between runs.
    virtual Storage& storage() = 0;

    // --- DOS -----------------------------------------------------------
    virtual DosResult change_directory(std::string_view name) = 0;  // relative, cp437
    // Starts a program, named without extension, from the current directory in
    // place of this one. Returns only when the start failed.
    virtual DosResult start_program(std::string_view name) = 0;
    [[noreturn]] virtual void end_program(int status) = 0;
    // The end after a fatal error, whose report the console already shows;
    // a machine may explain the number further. By default an end like any
    // other, with the number as the status.
    [[noreturn]] virtual void end_after_fatal_error(int number) {
        end_program(number);
        __builtin_trap();  // a machine's end never returns
    }
};

}  // namespace kombi
