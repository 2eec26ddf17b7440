// Start-up of a .COM program built by g++ -m16: DOS has loaded the image at
// offset 100h of one segment (CS = DS = ES = SS = the program segment prefix)
// and given the program all free memory. The stub checks that the whole 64 KiB
// segment is ours (or says on a line of its own that it is not, and ends
// with status 8), puts the stack at its top, clears the BSS, runs the static
// constructors and calls main; main's return value is the exit status.
//
// The compiled code uses 32-bit registers, returns and addresses: the upper
// half of ESP stays zero, and the constructors and main are called with 32-bit
// calls.

// Written in assembler: it runs before anything the compiler expects is set up.
asm(R"(
    .code16
    .section .text.start,"ax",@progbits
    .globl _start
_start:
    cld
    movw 2, %ax                 # first segment past our memory, from the PSP
    movw %cs, %bx
    subw %bx, %ax
    cmpw $0x1000, %ax
    jb .Lno_memory
    cli
    movl $__stack_top, %esp
    sti

    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb

    movw $__init_array_start, %si
.Lnext_constructor:
    cmpw $__init_array_end, %si
    jae .Lrun
    pushw %si
    calll *(%si)
    popw %si
    addw $4, %si
    jmp .Lnext_constructor

.Lrun:
    calll main
    movb $0x4c, %ah             # AL holds the status
    int $0x21

.Lno_memory:
    movb $0x03, %ah             # the text cursor: a line of its own unless
    xorb %bh, %bh               # it stands at the start of one already
    int $0x10
    testb %dl, %dl
    jz .Lno_memory_report
    movw $.Lnew_line_text, %dx
    movb $0x09, %ah
    int $0x21
.Lno_memory_report:
    movw $.Lno_memory_text, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4c08, %ax           # 8: insufficient memory
    int $0x21

    .section .rodata.start,"a",@progbits
.Lnew_line_text:
    .ascii "\r\n$"
.Lno_memory_text:
    .ascii "Not enough memory: the program needs 64 KiB\r\n$"
    .text
    .code16gcc
)");
