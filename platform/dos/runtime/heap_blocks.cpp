/*
 * Walks the chain of blocks from base() to top_ by adding each block's size to its address, so the
 * headers on the way must stay intact. Marking a block free is all release does; joining
 * neighbours and lowering top_ wait for the next allocate.
 */
#include "platform/dos/runtime/heap_blocks.h"

namespace kombi::dos {

namespace {

constexpr uint16_t header_size = 4;
constexpr uint16_t in_use = 1;
// Keeps need within 16 bits: F000h with header and rounding ends at F004h.
constexpr std::size_t largest_request = 0xF000;

struct Header {
    uint16_t size_and_use;
    uint16_t unused;
};

Header& header(char* block) { return *reinterpret_cast<Header*>(block); }
uint16_t size_of(char* block) { return header(block).size_and_use & ~in_use; }
bool used(char* block) { return (header(block).size_and_use & in_use) != 0; }

void mark(char* block, uint16_t size, bool taken) {
    header(block).size_and_use = static_cast<uint16_t>(size | (taken ? in_use : 0));
}

// Takes need bytes of the free run at block, splitting off the rest when it
// is large enough to be a block of its own.
void* take(char* block, uint16_t size, uint16_t need) {
    // A rest of four bytes would be a header with no room behind it, so it stays in the block:
    // size 20 with need 16 takes all 20.
    if (size - need >= header_size * 2) {
        mark(block + need, static_cast<uint16_t>(size - need), false);
        size = need;
    }
    mark(block, size, true);
    return block + header_size;
}

}  // namespace

char* HeapBlocks::base() const {
    const auto start = reinterpret_cast<uintptr_t>(begin_);
    return reinterpret_cast<char*>((start + 3) & ~uintptr_t{3});
}

void* HeapBlocks::allocate(std::size_t bytes) {
    if (top_ == nullptr) top_ = base();
    if (bytes > largest_request) return nullptr;
    // 10 bytes become 17 & ~3 = 16; a request for 0 still gets a header and so an address of its
    // own.
    const auto need = static_cast<uint16_t>((bytes + header_size + 3) & ~std::size_t{3});

    for (char* block = base(); block < top_; block += size_of(block)) {
        if (used(block)) continue;
        uint16_t size = size_of(block);
        while (block + size < top_ && !used(block + size))
            size = static_cast<uint16_t>(size + size_of(block + size));
        if (block + size == top_) {
            top_ = block;  // the free run reaches the top: carve from there
            break;
        }
        mark(block, size, false);
        if (size >= need) return take(block, size, need);
    }
    if (end_ - top_ < need) return nullptr;
    char* block = top_;
    top_ += need;
    mark(block, need, true);
    return block + header_size;
}

void HeapBlocks::release(void* pointer) {
    if (pointer == nullptr) return;
    char* block = static_cast<char*>(pointer) - header_size;
    mark(block, size_of(block), false);
}

}  // namespace kombi::dos
