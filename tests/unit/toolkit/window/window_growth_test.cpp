/*
 * Checks the series of rectangles through which a window grows from its centre to its full size. A
 * GrowthSequence is built from the final rectangle and asked for one box after another until next
 * returns false. Nothing is drawn here, so the boxes are compared as plain numbers.
 */
#include "toolkit/window/window_growth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/unit/toolkit/window/screen_fixture.h"

namespace kombi::testing {
namespace {

// The limit keeps a sequence that never ends from hanging the test. A result of exactly limit
// boxes may therefore have been cut short, so callers choose a limit above the count they expect.
std::vector<GrowthBox> passes_of(int16_t row, int16_t col, int16_t height, int16_t width, std::size_t limit) {
    GrowthSequence sequence(row, col, height, width);
    std::vector<GrowthBox> boxes;
    GrowthBox box{};
    while (boxes.size() < limit && sequence.next(box)) boxes.push_back(box);
    return boxes;
}

TEST(GrowthSequenceTest, TheMenuWindowGrowsInEightPasses) {
    // Columns grow by four per side and rows by one, each stopping at its own final size. The
    // height is complete at the second pass, 3 then 5, while the width goes on from 9 in steps of
    // 8 up to 65.
    const std::vector<GrowthBox> expected = {{9, 38, 3, 9},  {8, 34, 5, 17}, {8, 30, 5, 25}, {8, 26, 5, 33},
                                             {8, 22, 5, 41}, {8, 18, 5, 49}, {8, 14, 5, 57}, {8, 10, 5, 65}};
    EXPECT_EQ(passes_of(8, 10, 5, 65, 100), expected);
}

TEST(GrowthSequenceTest, NarrowWindowsGrowOneColumnPerSide) {
    // width / height + 1 = 1: rows and columns grow alike.
    const std::vector<GrowthBox> expected = {{4, 4, 3, 3}, {3, 3, 5, 5}, {2, 3, 7, 5}, {1, 3, 9, 5}};
    EXPECT_EQ(passes_of(1, 3, 9, 5, 100), expected);
}

// Every window ends its growth, and ends as itself: also windows of a size
// below 1, a zero height, and windows off the screen in every direction.
TEST(GrowthSequenceTest, EveryWindowEndsWithItsOwnRectangle) {
    for (int16_t row : std::initializer_list<int16_t>{-40, 1, 8, 30000}) {
        for (int16_t col : std::initializer_list<int16_t>{-32000, 1, 10, 32000}) {
            for (int16_t height = -4; height <= 30; ++height) {
                for (int16_t width = -4; width <= 90; ++width) {
                    // The bound is generous: 30 x 90 allows 92 passes. One box more than that is
                    // requested, so a sequence that runs on returns 93 and fails the length check.
                    const std::size_t limit =
                        static_cast<std::size_t>(std::max({1, int{height}, int{width}})) + 2;
                    const std::vector<GrowthBox> boxes = passes_of(row, col, height, width, limit + 1);
                    ASSERT_LE(boxes.size(), limit) << row << ", " << col << ", " << height << " x " << width;
                    ASSERT_EQ(boxes.back(), (GrowthBox{row, col, height, width}));
                }
            }
        }
    }
}

TEST(GrowthSequenceTest, AWindowOfASizeBelowOneIsOnePassOfItself) {
    for (const GrowthBox window : {GrowthBox{5, 5, 0, 10}, GrowthBox{5, 5, -3, 10}, GrowthBox{5, 5, 4, 0},
                                   GrowthBox{5, 5, 3, -20}, GrowthBox{5, 5, -2, -2}}) {
        EXPECT_EQ(passes_of(window.row, window.col, window.height, window.width, 10),
                  std::vector<GrowthBox>{window});
    }
}

}  // namespace
}  // namespace kombi::testing
