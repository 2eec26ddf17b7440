#include "kombi/screen/colorattr.h"

#include <gtest/gtest.h>

namespace kombi {
namespace {

TEST(ColorAttr, ComputesTheSchemeValuesAndBlinkForForegroundsAbove15) {
    struct Case {
        int16_t fg, bg, attr;
    };
    // clang-format off
    const Case cases[] = {
        {0, 7, 0x70},  {16, 7, 0xF0}, {9, 0, 0x09},  {25, 0, 0x89}, {16, 5, 0xD0},
        {14, 3, 0x3E}, {30, 3, 0xBE}, {0, 3, 0x30},  {15, 1, 0x1F}, {16, 1, 0x90},
        {7, 8, 0x87},  // backgrounds above 7 reach the blink bit through the product
        {31, 15, 0x17F},  // not reduced to a byte: the primitives use the low byte
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(COLORATTR(c.fg, c.bg), c.attr) << c.fg << "," << c.bg;
}

}  // namespace
}  // namespace kombi
