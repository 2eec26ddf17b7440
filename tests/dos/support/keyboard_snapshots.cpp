#include "tests/dos/support/keyboard_snapshots.h"

#include <cstdint>
#include <string>

#include "kombi/base/decimal.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/ports.h"
#include "platform/dos/registers.h"
#include "tests/dos/support/dump_file.h"

// Shared with the hook below, by their assembler names.
extern "C" {
uint16_t snapshot_previous_handler[2];  // offset, segment
uint16_t snapshot_caller_ss;
uint32_t snapshot_caller_esp;
alignas(4) char snapshot_stack[2048];

void snapshot_take() {
    static int taken = 0;
    std::string name = "\\SNAP";
    name += kombi::DecimalText(++taken).view();
    name += ".OUT";
    kombi::dos::testing::write_dump(name.c_str(), kombi::DecimalText(taken).view());
}
}

// The hook, in the segment of this program while another one runs: for the
// requests that read or look at a key (functions 00h, 01h, 10h, 11h) it first
// takes every snapshot key waiting at the front of the buffer, each on a stack
// of its own with DS and ES set to this program, then hands the request to the
// BIOS as it came.
asm(R"(
    .code16
    .text
    .globl snapshot_hook
snapshot_hook:
    cmpb $0x01, %ah
    jbe .Lwatch
    cmpb $0x10, %ah
    je .Lwatch
    cmpb $0x11, %ah
    je .Lwatch
    ljmp *%cs:snapshot_previous_handler
.Lwatch:
    pushw %ax
.Lpeek:
    movb $0x01, %ah
    pushfw
    lcall *%cs:snapshot_previous_handler
    jz .Lhand_on
    cmpb $0x60, %al
    jne .Lhand_on
    movb $0x00, %ah
    pushfw
    lcall *%cs:snapshot_previous_handler
    pushal
    pushw %ds
    pushw %es
    movw %ss, %cs:snapshot_caller_ss
    movl %esp, %cs:snapshot_caller_esp
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    movw %ax, %ss
    movl $snapshot_stack + 2048, %esp
    cld
    sti
    calll snapshot_take
    cli
    movw %cs:snapshot_caller_ss, %ss
    movl %cs:snapshot_caller_esp, %esp
    popw %es
    popw %ds
    popal
    jmp .Lpeek
.Lhand_on:
    popw %ax
    ljmp *%cs:snapshot_previous_handler
    .code16gcc
)");

extern "C" void snapshot_hook();

namespace kombi::dos::testing {

namespace {
constexpr uint16_t keyboard_vector = 0x16 * 4;
}

void install_snapshot_key() {
    snapshot_previous_handler[0] = far_read_word(0, keyboard_vector);
    snapshot_previous_handler[1] = far_read_word(0, keyboard_vector + 2);
    const auto hook = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&snapshot_hook));
    interrupt<0x21>({.ax = 0x2516, .dx = hook});
}

void remove_snapshot_key() {
    // DOS's function 25h takes the handler in DS:DX; the segment is written
    // straight into the vector table instead, with interrupts off.
    interrupts_off();
    far_write_word(0, keyboard_vector, snapshot_previous_handler[0]);
    far_write_word(0, keyboard_vector + 2, snapshot_previous_handler[1]);
    interrupts_on();
}

}  // namespace kombi::dos::testing
