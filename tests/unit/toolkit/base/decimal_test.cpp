// The one decimal writer that the error report, the games and the terminal's
// control sequences share.
#include "kombi/base/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace kombi {
namespace {

TEST(DecimalTest, WritesEveryWholeNumberWithItsSign) {
    struct Case {
        int32_t value;
        std::string_view text;
    };
    // clang-format off
    const Case cases[] = {
        {0, "0"},          {7, "7"},
        {10, "10"},        {-5, "-5"},
        {1183, "1183"},    {-32768, "-32768"},
        {std::numeric_limits<int32_t>::max(), "2147483647"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(decimal(c.value).view(), c.text) << c.value;
}

// The terminal's sequences take the digits one by one; a table of a
// constant's digits is made by the compiler.
TEST(DecimalTest, HandsOutItsDigitsInOrderAndAtCompileTime) {
    static_assert(decimal(-76).view() == "-76");
    std::string seen;
    for (const char digit : decimal(4096)) seen += digit;
    EXPECT_EQ(seen, "4096");
}

}  // namespace
}  // namespace kombi
