// The four text operations, each as a table of cases.
#include "kombi/services/string_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kombi {
namespace {

// Checks the text operations at the edges of their arguments: positions before the start and past
// the end, counts that are zero, negative or too large, and empty texts. STRINSERT and STRDELETE
// change the string they are given, so their loops work on a copy of the row's text, while
// TRIMRIGHT and PADTO return the result. Positions count from 1. A keeplen other than 0, whether
// -1 or 1, holds the text at its old length.
struct InsertCase {
    std::string text;
    std::string ins;
    int16_t pos;
    int16_t keeplen;
    std::string expected;
};

// A position below 1 inserts at the front, and one past the end appends. With keeplen set the
// surplus is cut from the right: "XY" put before "abc" gives "XYabc", which is cut back to "XYa".
TEST(StrInsert, InsertsAtThePositionAndKeepsTheLengthOnRequest) {
    const InsertCase cases[] = {
        {"abc", "X", 2, 0, "aXbc"},     {"abc", "X", 1, 0, "Xabc"},      {"abc", "X", 0, 0, "Xabc"},
        {"abc", "X", -5, 0, "Xabc"},    {"abc", "X", 4, 0, "abcX"},      {"abc", "X", 9, 0, "abcX"},
        {"abc", "X", 2, -1, "aXb"},     {"abc", "X", 4, -1, "abc"},      {"", "XY", 1, 0, "XY"},
        {"", "XY", 1, -1, ""},          {"abc", "", 2, 0, "abc"},        {"abc", "XY", 3, 0, "abXYc"},
        {"abc", "X", 32767, 0, "abcX"}, {"abc", "XY", -32768, 1, "XYa"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        STRINSERT(text, c.ins, c.pos, c.keeplen);
        EXPECT_EQ(text, c.expected) << "'" << c.ins << "' into '" << c.text << "' at " << c.pos
                                    << ", keeplen " << c.keeplen;
    }
}

// With keeplen set, expected includes the blanks that fill the text up again on the right, as in
// "ac " for "abc" without its second character.
struct DeleteCase {
    std::string text;
    int16_t pos;
    int16_t count;
    int16_t keeplen;
    std::string expected;
};

// A position below 1 counts as 1, so -7 with count 2 turns "abc" into "c"; one past the end
// deletes nothing. A text of a single character is emptied even by count 0, while "ab" with count
// 0 stays whole.
TEST(StrDelete, DeletesCountCharactersFromThePosition) {
    const DeleteCase cases[] = {
        {"abc", 2, 1, 0, "ac"},    {"abc", 1, 1, 0, "bc"},        {"abc", 0, 1, 0, "bc"},
        {"abc", -7, 2, 0, "c"},    {"abc", 4, 1, 0, "abc"},       {"abc", 3, 1, 0, "ab"},
        {"abcdef", 3, 5, 0, "ab"}, {"abcdef", 3, 0, 0, "abcdef"}, {"a", 1, 0, 0, ""},
        {"a", 0, 5, 0, ""},        {"ab", 1, 0, 0, "ab"},         {"", 1, 1, 0, ""},
        {"", 3, 1, 0, ""},         {"abc", 2, 1, -1, "ac "},      {"abc", 1, 2, 1, "c  "},
        {"abc", 5, 1, -1, "abc"},  {"abcdef", 2, 32767, 0, "a"},  // pos + count beyond 16 bits
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        STRDELETE(text, c.pos, c.count, c.keeplen);
        EXPECT_EQ(text, c.expected) << c.count << " of '" << c.text << "' at " << c.pos << ", keeplen "
                                    << c.keeplen;
    }
}

// Counts that no caller of the toolkit passes: the text never grows and never
// loses more than it has.
TEST(StrDelete, NegativeOrOversizedCountsStayWithinTheText) {
    const DeleteCase cases[] = {
        {"abc", 3, -1, 0, "abc"},  {"abc", 2, -5, 0, "abc"},      {"abc", 1, -1, 0, "abc"},
        {"a", 1, -1, 0, "a"},      {"abc", 1, 3, 0, ""},          {"abc", 1, 99, 0, ""},
        {"abc", 0, 99, -1, "   "}, {"abc", 2, -32768, -1, "abc"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        STRDELETE(text, c.pos, c.count, c.keeplen);
        EXPECT_EQ(text, c.expected) << c.count << " of '" << c.text << "' at " << c.pos;
    }
}

// Only the blank counts as trailing space: a tab, a zero byte, 0x1F and 0xFF all stay. The
// zero-byte strings are built with an explicit length because a plain literal would end at that
// byte.
TEST(TrimRight, RemovesTrailingBlanksOnly) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"   ", ""},           {"a b  ", "a b"},      {"", ""},
        {"  a", "  a"},        {"a\t", "a\t"},        {std::string("a\0", 2), std::string("a\0", 2)},
        {"ab\x1f ", "ab\x1f"}, {"x \xff ", "x \xff"},
    };
    for (const auto& c : cases) {
        const std::string original = c.text;
        EXPECT_EQ(TRIMRIGHT(c.text), c.expected) << "'" << c.text << "'";
        EXPECT_EQ(c.text, original);
    }
}

// The result has n characters, cut from the right or filled with blanks; zero and negative n give
// an empty string.
TEST(PadTo, CutsOrPadsToExactlyNCharacters) {
    const struct {
        std::string text;
        int16_t n;
        std::string expected;
    } cases[] = {
        {"abcdef", 4, "abcd"}, {"ab", 4, "ab  "}, {"ab", 0, ""},    {"ab", 2, "ab"},
        {"", 3, "   "},        {"ab", -1, ""},    {"", -32768, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PADTO(c.text, c.n), c.expected) << "'" << c.text << "' to " << c.n;
}

}  // namespace
}  // namespace kombi
