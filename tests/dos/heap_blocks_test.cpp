// The DOS programs' heap bookkeeping, on an arena of the host's: blocks are
// aligned and apart, freed space is found again, joined and split, and a
// request that does not fit is refused rather than served beside the arena.
#include "platform/dos/runtime/heap_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using kombi::dos::HeapBlocks;

class Heap : public ::testing::Test {
protected:
    // An arena that starts off a multiple of four, as the BSS's end may.
    alignas(4) std::array<char, 1028> bytes{};
    char* begin = bytes.data() + 2;
    char* end = bytes.data() + bytes.size();
    HeapBlocks heap{begin, end};

    char* take(std::size_t n) { return static_cast<char*>(heap.allocate(n)); }
};

TEST_F(Heap, BlocksAreAlignedInsideTheArenaAndDoNotOverlap) {
    std::vector<std::pair<char*, std::size_t>> blocks;
    for (const std::size_t n : {1, 2, 3, 4, 5, 31, 100, 7}) {
        char* block = take(n);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4, 0u);
        EXPECT_GE(block, begin);
        EXPECT_LE(block + n, end);
        std::memset(block, static_cast<int>(n), n);
        blocks.emplace_back(block, n);
    }
    for (const auto& [block, n] : blocks) {
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(block[i], static_cast<char>(n)) << "block of " << n;
    }
}

TEST_F(Heap, AFreedBlockIsTakenAgainFirst) {
    char* a = take(10);
    char* b = take(10);
    heap.release(a);
    EXPECT_EQ(take(10), a);
    EXPECT_NE(take(10), b);
}

TEST_F(Heap, FreedNeighboursAreJoinedAndAFreeRunIsSplit) {
    char* a = take(20);
    char* b = take(20);
    char* guard = take(4);
    heap.release(a);
    heap.release(b);
    char* joined = take(40);  // fits only in a and b together
    EXPECT_EQ(joined, a);
    heap.release(joined);
    char* first = take(8);
    char* second = take(8);  // from what the split of the run left
    EXPECT_EQ(first, a);
    EXPECT_GT(second, first);
    EXPECT_LT(second, guard);
}

TEST_F(Heap, WhatDoesNotFitIsRefusedAndFreeingAtTheTopGivesTheSpaceBack) {
    std::vector<char*> blocks;
    while (char* block = take(60)) blocks.push_back(block);
    EXPECT_EQ(blocks.size(), 16u);  // 64 bytes each, header included: the 1024 after alignment, exactly
    EXPECT_LE(heap.extent(), static_cast<std::size_t>(end - begin));
    for (char* block : blocks) heap.release(block);
    char* whole = take(1000);
    EXPECT_EQ(whole, blocks.front());
    EXPECT_EQ(take(1000), nullptr);
}

TEST_F(Heap, RequestsBeyondTheSegmentAndNullReleases) {
    EXPECT_EQ(heap.allocate(0xF001), nullptr);
    heap.release(nullptr);
    EXPECT_NE(take(0), nullptr);
}

}  // namespace
