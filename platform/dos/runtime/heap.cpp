// The program's heap: the bytes between the BSS and the stack's reserve, as
// the linker script lays them out. A request it cannot meet ends the program
// with the system's error 7.
#include <cstddef>
#include <new>

#include "platform/dos/emergency.h"
#include "platform/dos/runtime/heap_blocks.h"

extern "C" char __heap_start[];
extern "C" char __heap_end[];

namespace {

// Constant-initialised: static objects may allocate before any constructor
// of this file would have run.
constinit kombi::dos::HeapBlocks heap(__heap_start, __heap_end);

void* allocate(std::size_t bytes) {
    void* block = heap.allocate(bytes);
    if (block == nullptr) kombi::dos::out_of_memory();
    return block;
}

}  // namespace

void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
void operator delete(void* pointer) noexcept { heap.release(pointer); }
void operator delete[](void* pointer) noexcept { heap.release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { heap.release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { heap.release(pointer); }
