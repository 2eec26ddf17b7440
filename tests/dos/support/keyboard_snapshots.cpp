#include "tests/dos/support/keyboard_snapshots.h"

#include <cstdint>
#include <string>

#include "kombi/base/decimal.h"
#include "platform/dos/far_memory.h"
#include "platform/dos/ports.h"
#include "platform/dos/registers.h"
#include "tests/dos/support/dump_file.h"

// Shared with the hooks below, by their assembler names.
extern "C" {
uint16_t snapshot_previous_handler[2];    // offset, segment
uint16_t snapshot_previous_multiplex[2];  // offset, segment
uint8_t snapshot_program_waits;           // a time slice given back since the last key read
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

// The hooks, in the segment of this program while another one runs.
//
// A program may look at the keyboard not only when it waits but also while
// still at work, for keys typed ahead. It waits only where it gives its time
// slice back (interrupt 2Fh, AX = 1680h) between two looks that found
// nothing, so the multiplex hook notes each such release, and the note holds
// until the program reads a key. A look (function 01h or 11h) that finds the
// snapshot key at the front of the buffer takes it, and every one behind it,
// only once the note is there; before that it answers "no key", so that the
// program finishes its work and goes on to its wait. A read (function 00h or
// 10h) takes every snapshot key it gets and reads on.
//
// The BIOS takes keys from the keyboard while it runs, so a snapshot key may
// arrive between two calls of the hook to it: the hook answers the program
// with its own last call, never hands a look on, and looks again when that
// call met a snapshot key. A look that answers "a key" thus always leaves a
// key for the read behind it, as the BIOS alone does.
//
// Each snapshot runs on a stack of its own with DS and ES set to this
// program.
asm(R"(
    .code16
    .text
    .globl snapshot_multiplex_hook
snapshot_multiplex_hook:
    cmpw $0x1680, %ax
    jne 1f
    movb $1, %cs:snapshot_program_waits
1:
    ljmp *%cs:snapshot_previous_multiplex

    .globl snapshot_hook
snapshot_hook:
    cmpb $0x00, %ah
    je .Lread
    cmpb $0x10, %ah
    je .Lread
    cmpb $0x01, %ah
    je .Llook
    cmpb $0x11, %ah
    je .Llook
    ljmp *%cs:snapshot_previous_handler

# The caller's AX stays on the stack while the hook asks the BIOS, and the
# request goes out with it as it came.
.Lread:
    pushw %ax
.Lread_again:
    popw %ax
    pushw %ax
    pushfw
    lcall *%cs:snapshot_previous_handler
    cmpb $0x60, %al
    jne .Lread_done
    call .Lsnapshot
    jmp .Lread_again
.Lread_done:
    addw $2, %sp
    movb $0, %cs:snapshot_program_waits
    iret

.Llook:
    pushw %ax
.Llook_again:
    call .Ltake_waiting
    jc .Lanswer_none
    popw %ax
    pushw %ax
    pushfw
    lcall *%cs:snapshot_previous_handler
    jz .Lanswer_none
    cmpb $0x60, %al
    je .Llook_again
    # A key: AX as the BIOS gave it, the zero flag clear in the flags that
    # IRET restores.
    addw $2, %sp
    pushw %bp
    movw %sp, %bp
    andw $0xFFBF, 6(%bp)
    popw %bp
    iret
.Lanswer_none:
    # No key, or the snapshot key at the front while the program is still
    # at work: the zero flag set.
    popw %ax
    pushw %bp
    movw %sp, %bp
    orw $0x0040, 6(%bp)
    popw %bp
    iret

# Takes the snapshot keys at the front of the buffer while the program
# waits; the carry is set when one is left there because it does not.
.Ltake_waiting:
    movb $0x01, %ah
    pushfw
    lcall *%cs:snapshot_previous_handler
    jz .Lnone_left
    cmpb $0x60, %al
    jne .Lnone_left
    cmpb $0, %cs:snapshot_program_waits
    je .Lleft
    movb $0x00, %ah
    pushfw
    lcall *%cs:snapshot_previous_handler
    call .Lsnapshot
    jmp .Ltake_waiting
.Lnone_left:
    clc
    ret
.Lleft:
    stc
    ret

# One snapshot, every register kept.
.Lsnapshot:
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
    ret
    .code16gcc
)");

extern "C" void snapshot_multiplex_hook();
extern "C" void snapshot_hook();

namespace kombi::dos::testing {

namespace {

constexpr uint8_t keyboard_interrupt = 0x16;
constexpr uint8_t multiplex_interrupt = 0x2F;

void hook(uint8_t number, void (*handler)(), uint16_t (&previous)[2]) {
    const auto vector = static_cast<uint16_t>(number * 4);
    previous[0] = far_read_word(0, vector);
    previous[1] = far_read_word(0, static_cast<uint16_t>(vector + 2));
    const auto offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(handler));
    interrupt<0x21>({.ax = static_cast<uint16_t>(0x2500 | number), .dx = offset});
}

void unhook(uint8_t number, const uint16_t (&previous)[2]) {
    // DOS's function 25h takes the handler in DS:DX; the segment is written
    // straight into the vector table instead, with interrupts off.
    const auto vector = static_cast<uint16_t>(number * 4);
    interrupts_off();
    far_write_word(0, vector, previous[0]);
    far_write_word(0, static_cast<uint16_t>(vector + 2), previous[1]);
    interrupts_on();
}

}  // namespace

void install_snapshot_key() {
    snapshot_program_waits = 0;
    hook(multiplex_interrupt, &snapshot_multiplex_hook, snapshot_previous_multiplex);
    hook(keyboard_interrupt, &snapshot_hook, snapshot_previous_handler);
}

void remove_snapshot_key() {
    unhook(keyboard_interrupt, snapshot_previous_handler);
    unhook(multiplex_interrupt, snapshot_previous_multiplex);
}

}  // namespace kombi::dos::testing
