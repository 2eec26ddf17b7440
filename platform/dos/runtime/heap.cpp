// The heap between the BSS and the stack: blocks one after the other, each
// with a header holding its size in bytes (a multiple of four, header
// included) and in its lowest bit whether it is in use. Allocation takes the
// first free run of blocks that is large enough, joining free neighbours on
// the way and splitting off what is left over; freeing clears the bit, and a
// free run at the end goes back to the unused top of the heap.
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/dos/emergency.h"

extern "C" char __heap_start[];
extern "C" char __heap_end[];

namespace kombi::dos {

namespace {

constexpr uint16_t header_size = 4;
constexpr uint16_t in_use = 1;

struct Header {
    uint16_t size_and_use;
    uint16_t unused;
};

char* heap_top = nullptr;  // first byte past the last block

Header& header(char* block) { return *reinterpret_cast<Header*>(block); }
uint16_t size_of(char* block) { return header(block).size_and_use & ~in_use; }
bool used(char* block) { return (header(block).size_and_use & in_use) != 0; }

char* heap_base() {
    const auto start = reinterpret_cast<uintptr_t>(__heap_start);
    return reinterpret_cast<char*>((start + 3) & ~uintptr_t{3});
}

void mark(char* block, uint16_t size, bool taken) {
    header(block).size_and_use = static_cast<uint16_t>(size | (taken ? in_use : 0));
}

void* take(char* block, uint16_t size, uint16_t need) {
    if (size - need >= header_size * 2) {
        mark(block + need, static_cast<uint16_t>(size - need), false);
        size = need;
    }
    mark(block, size, true);
    return block + header_size;
}

}  // namespace

void* allocate(size_t bytes) {
    if (heap_top == nullptr) heap_top = heap_base();
    if (bytes > 0xF000) out_of_memory();
    const auto need = static_cast<uint16_t>((bytes + header_size + 3) & ~size_t{3});

    for (char* block = heap_base(); block < heap_top; block += size_of(block)) {
        if (used(block)) continue;
        uint16_t size = size_of(block);
        while (block + size < heap_top && !used(block + size)) size = static_cast<uint16_t>(size + size_of(block + size));
        if (block + size == heap_top) {
            heap_top = block;  // the free run reaches the top: carve from there
            break;
        }
        mark(block, size, false);
        if (size >= need) return take(block, size, need);
    }
    if (__heap_end - heap_top < need) out_of_memory();
    char* block = heap_top;
    heap_top += need;
    mark(block, need, true);
    return block + header_size;
}

void release(void* pointer) {
    if (pointer == nullptr) return;
    char* block = static_cast<char*>(pointer) - header_size;
    mark(block, size_of(block), false);
}

}  // namespace kombi::dos

void* operator new(size_t bytes) { return kombi::dos::allocate(bytes); }
void* operator new[](size_t bytes) { return kombi::dos::allocate(bytes); }
void operator delete(void* pointer) noexcept { kombi::dos::release(pointer); }
void operator delete[](void* pointer) noexcept { kombi::dos::release(pointer); }
void operator delete(void* pointer, size_t) noexcept { kombi::dos::release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { kombi::dos::release(pointer); }
