/* A .COM program: one 64 KiB segment from the program segment prefix on, the
   image loaded at offset 100h. Code, constant data, data and the BSS follow
   one another; the heap lies between the BSS and the stack, which grows down
   from the top of the segment. The link fails when the stack or the heap
   would be smaller than their reserves. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_RESERVE = 4096;
HEAP_RESERVE = 4096;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .init_array : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
    }
    .data : { *(.data .data.*) }
    __image_end = .;
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(2);
        __bss_end = .;
    }
    __heap_start = .;
    __stack_top = 0xFFFC;
    __heap_end = __stack_top - STACK_RESERVE;

    ASSERT(__heap_end >= __heap_start + HEAP_RESERVE,
           "the program does not fit a .COM: less than 4 KiB of stack and 4 KiB of heap are left")

    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame*) *(.gcc_except_table*) }
}
