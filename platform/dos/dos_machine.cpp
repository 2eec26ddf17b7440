#include "platform/dos/dos_machine.h"

#include "platform/dos/bios_clock.h"
#include "platform/dos/console.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/ports.h"
#include "platform/dos/program_end.h"
#include "platform/dos/registers.h"
#include "platform/dos/speaker.h"

namespace kombi::dos {

// --- video ---------------------------------------------------------------------

VideoMode DosMachine::video_mode() {
    const Registers r = interrupt<0x10>({.ax = 0x0F00});
    return {.mode = low_byte(r.ax), .columns = high_byte(r.ax)};
}

uint8_t DosMachine::read_port(uint16_t port) { return port_in(port); }

uint8_t DosMachine::read_byte(uint16_t segment, uint16_t offset) { return far_read_byte(segment, offset); }

void DosMachine::write_byte(uint16_t segment, uint16_t offset, uint8_t value) {
    far_write_byte(segment, offset, value);
}

uint16_t DosMachine::read_word(uint16_t segment, uint16_t offset) { return far_read_word(segment, offset); }

void DosMachine::write_word(uint16_t segment, uint16_t offset, uint16_t value) {
    far_write_word(segment, offset, value);
}

void DosMachine::disable_interrupts() { interrupts_off(); }
void DosMachine::enable_interrupts() { interrupts_on(); }

// --- BIOS and keyboard ------------------------------------------------------------

uint16_t DosMachine::equipment_word() { return interrupt<0x11>({}).ax; }

// The BIOS keyboard service: function 1 looks (zero flag set: no key),
// function 0 takes the key, AL the character or 0 for an extended key whose
// second code is the scan code in AH.
BiosKey DosMachine::read_key() {
    speaker_update();
    if (!key_waiting()) return BiosKey::nothing();
    const uint16_t key = interrupt<0x16>({.ax = 0x0000}).ax;
    if (low_byte(key) == 0) return BiosKey::extended(high_byte(key));
    return BiosKey::character(low_byte(key));
}

bool DosMachine::key_waiting() { return !interrupt<0x16>({.ax = 0x0100}).zero; }

// --- mouse -------------------------------------------------------------------------

// Without a driver the interrupt vector may be empty; the request then
// reports no mouse instead of jumping to address 0.
MouseRegisters DosMachine::mouse_request(MouseRegisters in) {
    constexpr uint16_t vector_offset = 0x33 * 4;
    const uint16_t handler_offset = far_read_word(0, vector_offset);
    const uint16_t handler_segment = far_read_word(0, vector_offset + 2);
    if (handler_offset == 0 && handler_segment == 0) return {};
    const Registers r = interrupt<0x33>({.ax = static_cast<uint16_t>(in.ax),
                                         .bx = static_cast<uint16_t>(in.bx),
                                         .cx = static_cast<uint16_t>(in.cx),
                                         .dx = static_cast<uint16_t>(in.dx)});
    return {static_cast<int16_t>(r.ax), static_cast<int16_t>(r.bx), static_cast<int16_t>(r.cx),
            static_cast<int16_t>(r.dx)};
}

// --- console and cursor ----------------------------------------------------------------

void DosMachine::console_write_line(std::string_view text) { dos::console_write_line(text); }

void DosMachine::cursor_place(int16_t row, int16_t col) {
    interrupt<0x10>({.ax = 0x0200,
                     .bx = 0,
                     .dx = high_low(static_cast<uint8_t>(row - 1), static_cast<uint8_t>(col - 1))});
}

namespace {

constexpr uint8_t cursor_off_bit = 0x20;

// Start and end scan line of the cursor as the BIOS keeps them.
uint16_t cursor_shape() { return interrupt<0x10>({.ax = 0x0300, .bx = 0}).cx; }

void set_cursor_shape(uint8_t start, uint8_t end) {
    interrupt<0x10>({.ax = 0x0100, .cx = high_low(start, end)});
}

}  // namespace

// The end scan line stays as it is; visibility 0 keeps the cursor hidden.
void DosMachine::cursor_show(int16_t visibility, int16_t start_line) {
    const uint8_t start = static_cast<uint8_t>(start_line & 0x1F);
    set_cursor_shape(visibility != 0 ? start : static_cast<uint8_t>(start | cursor_off_bit),
                     low_byte(cursor_shape()));
}

void DosMachine::cursor_hide() {
    const uint16_t shape = cursor_shape();
    set_cursor_shape(high_byte(shape) | cursor_off_bit, low_byte(shape));
}

// --- speaker and time -------------------------------------------------------------------

void DosMachine::beep() { speaker_beep(); }

uint32_t DosMachine::ticks() {
    // The two words of the count, read again if the timer carried between them.
    uint16_t high = far_read_word(0x0040, 0x006E);
    uint16_t low = bios_ticks();
    while (far_read_word(0x0040, 0x006E) != high) {
        high = far_read_word(0x0040, 0x006E);
        low = bios_ticks();
    }
    return static_cast<uint32_t>(high) << 16 | low;
}

// The AT BIOS waits to the millisecond (interrupt 15h, function 86h, the time
// in microseconds in CX:DX); where it cannot, the BIOS tick count measures the
// pause, to 55 ms.
void DosMachine::pause(uint16_t milliseconds) {
    if (milliseconds == 0) return;
    const uint32_t microseconds = uint32_t{milliseconds} * 1000;
    const Registers waited = interrupt<0x15>({.ax = 0x8600,
                                              .cx = static_cast<uint16_t>(microseconds >> 16),
                                              .dx = static_cast<uint16_t>(microseconds)});
    if (!waited.carry) return;
    uint16_t last = bios_ticks();
    for (uint16_t passed = 0; passed < ticks_for(milliseconds);) {
        release_time_slice();
        const uint16_t now = bios_ticks();
        if (now != last) {
            ++passed;
            last = now;
        }
    }
}

// Gives the rest of the time slice to a multitasking host (Windows, OS/2,
// DOSBox, a DPMI server), which answers this multiplex call; plain DOS
// returns at once. No HLT: some emulators trap it.
void DosMachine::release_time_slice() {
    speaker_update();
    interrupt<0x2F>({.ax = 0x1680});
}

// --- DOS ---------------------------------------------------------------------------------

void DosMachine::end_program(int status) { end_to_dos(static_cast<uint8_t>(status)); }

}  // namespace kombi::dos
