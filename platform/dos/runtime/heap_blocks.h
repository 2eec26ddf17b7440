// The heap's bookkeeping, over any range of bytes below 64 KiB: blocks one
// after the other, each with a header holding its size in bytes (a multiple
// of four, header included) and in its lowest bit whether it is in use.
// Allocation takes the first free run of blocks that is large enough, joining
// free neighbours on the way and splitting off what is left over; freeing
// clears the bit, and a free run at the end goes back to the unused top.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kombi::dos {

class HeapBlocks {
public:
    // The range from begin to end; begin is rounded up to a multiple of four
    // at the first allocation.
    constexpr HeapBlocks(char* begin, char* end) : begin_(begin), end_(end) {}

    void* allocate(std::size_t bytes);  // nullptr when no block is large enough
    void release(void* pointer);        // nullptr is ignored

    // The bytes from the first block to the top: what the heap takes so far.
    std::size_t extent() const { return top_ == nullptr ? 0 : static_cast<std::size_t>(top_ - base()); }

private:
    char* base() const;

    char* begin_;
    char* end_;
    char* top_ = nullptr;  // first byte past the last block
};

}  // namespace kombi::dos
