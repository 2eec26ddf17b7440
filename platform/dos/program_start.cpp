#include "platform/dos/program_start.h"

#include "platform/dos/registers.h"

namespace kombi::dos {

namespace {

// DOS's parameter block for loading and running a program (function 4B00h).
struct [[gnu::packed]] ExecParameters {
    uint16_t environment = 0;  // 0: a copy of ours
    uint16_t command_tail_offset = 0;
    uint16_t command_tail_segment = 0;
    uint16_t first_fcb_offset = 0x5C;
    uint16_t first_fcb_segment = 0;
    uint16_t second_fcb_offset = 0x6C;
    uint16_t second_fcb_segment = 0;
};

constexpr uint16_t segment_paragraphs = 0x1000;  // 64 KiB

// The command tail: no characters, then the carriage return that ends it.
constexpr char empty_command_tail[] = {0, 13};

// DOS versions before 3 lose every register in function 4Bh, the stack
// pointer among them; it is kept here, in the code segment's reach.
uint32_t stack_during_exec;

uint16_t program_segment() {
    uint16_t segment;
    asm("movw %%cs, %w0" : "=r"(segment));
    return segment;
}

// Keeps our segment and gives the rest of memory back, for the program.
bool shrink_to_segment() { return !interrupt<0x21>({.ax = 0x4A00, .bx = segment_paragraphs}).carry; }

struct ExecResult {
    uint16_t ax;
    bool carry;
};

ExecResult exec(const char* path, const ExecParameters& parameters) {
    uint16_t ax;
    uint8_t carry;
    asm volatile(
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movl %%esp, %%cs:%[saved]\n\t"
        "movw $0x4B00, %%ax\n\t"
        "int $0x21\n\t"
        "setc %%bl\n\t"
        "cli\n\t"
        "movw %%cs, %%cx\n\t"
        "movw %%cx, %%ss\n\t"
        "movl %%cs:%[saved], %%esp\n\t"
        "sti\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%ebp"
        : "=a"(ax), "=b"(carry), [saved] "+m"(stack_during_exec)
        : "d"(path), "b"(&parameters)
        : "ecx", "esi", "edi", "memory", "cc");
    return {ax, carry != 0};
}

}  // namespace

StartOutcome run_program_file(std::string_view file_name) {
    char path[80];
    if (file_name.size() >= sizeof path) return {.dos_error = 2};
    file_name.copy(path, file_name.size());
    path[file_name.size()] = 0;

    constexpr uint16_t insufficient_memory = 8;
    if (!shrink_to_segment()) return {.dos_error = insufficient_memory};

    ExecParameters parameters;
    const uint16_t segment = program_segment();
    parameters.command_tail_offset = near_offset(empty_command_tail);
    parameters.command_tail_segment = segment;
    parameters.first_fcb_segment = segment;
    parameters.second_fcb_segment = segment;

    const ExecResult result = exec(path, parameters);
    if (result.carry) return {.dos_error = result.ax};
    const Registers code = interrupt<0x21>({.ax = 0x4D00});
    return {.dos_error = 0, .exit_code = low_byte(code.ax)};
}

}  // namespace kombi::dos
