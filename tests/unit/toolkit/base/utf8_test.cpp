// The one UTF-8 codec: well-formed characters are read whole, and everything
// else is rejected by the same rules wherever UTF-8 is read (source texts,
// file names, the terminal's input).
#include "kombi/base/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kombi/base/cp437.h"

namespace kombi {
namespace {

using Status = utf8::Decoded::Status;

TEST(Utf8, ReadsWellFormedCharactersAndRejectsTheRest) {
    struct Case {
        std::string_view bytes;
        Status status;
        std::size_t length;
        char32_t code_point;
    };
    // clang-format off
    const Case cases[] = {
        {"A", Status::complete, 1, U'A'},
        {"\xC3\xBC", Status::complete, 2, U'ü'},
        {"\xE2\x96\x91", Status::complete, 3, U'░'},
        {"\xF0\x9F\x98\x80", Status::complete, 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", Status::complete, 4, 0x10FFFF},
        {"\xEF\xBF\xBD", Status::complete, 3, 0xFFFD},
        // overlong forms of '/', of U+07FF and of U+FFFF
        {"\xC0\xAF", Status::invalid, 1, 0},
        {"\xC1\xBF", Status::invalid, 1, 0},
        {"\xE0\x9F\xBF", Status::invalid, 1, 0},
        {"\xF0\x8F\xBF\xBF", Status::invalid, 1, 0},
        // surrogates, and beyond U+10FFFF
        {"\xED\xA0\x80", Status::invalid, 1, 0},
        {"\xF4\x90\x80\x80", Status::invalid, 1, 0},
        {"\xF5\x80\x80\x80", Status::invalid, 1, 0},
        // a continuation byte alone, a lead byte followed by something else
        {"\x80", Status::invalid, 1, 0},
        {"\xC3" "A", Status::invalid, 1, 0},
        {"\xE2\x96" "A", Status::invalid, 2, 0},
        // cut off: the well-formed start is kept for the bytes still to come
        {"\xC3", Status::truncated, 1, 0},
        {"\xE2\x96", Status::truncated, 2, 0},
        {"\xF0\x9F\x98", Status::truncated, 3, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const utf8::Decoded d = utf8::decode(c.bytes);
        EXPECT_EQ(d.status, c.status) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(d.length, c.length) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(uint32_t{d.code_point}, uint32_t{c.code_point})
            << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(Utf8, EncodesEveryLengthAndNothingUtf8CannotCarry) {
    for (char32_t cp : {char32_t{0x41}, char32_t{0xFC}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0x2591},
                        char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        utf8::append(text, cp);
        const utf8::Decoded d = utf8::decode(text);
        EXPECT_EQ(d.status, Status::complete) << std::hex << uint32_t{cp};
        EXPECT_EQ(d.length, text.size()) << std::hex << uint32_t{cp};
        EXPECT_EQ(uint32_t{d.code_point}, uint32_t{cp});
    }
    for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string text;
        utf8::append(text, cp);
        EXPECT_EQ(text, "\xEF\xBF\xBD") << std::hex << uint32_t{cp};
    }
}

// Run-time conversion of host text follows the same rules: an overlong form
// of a character is no character, whatever it would decode to.
TEST(Utf8, TheConversionToCodePage437RejectsWhatTheCodecRejects) {
    EXPECT_EQ(cp437::from_utf8("d\xC3\xBCkat"), "d\x81kat");
    EXPECT_EQ(cp437::from_utf8("a\xC1\x81z"), "a??z");       // an overlong 'A'
    EXPECT_EQ(cp437::from_utf8("a\xE0\x83\xBCz"), "a???z");  // an overlong 'ü'
    EXPECT_EQ(cp437::from_utf8("a\xED\xA0\x80z"), "a???z");  // a surrogate
    EXPECT_EQ(cp437::from_utf8("a\xE2\x96"), "a?");          // cut off
}

// The literal runs the codec at compile time.
static_assert(utf8::decode(std::string_view("\xC3\xA4")).code_point == U'ä');
static_assert(utf8::encode(U'░').size == 3);

}  // namespace
}  // namespace kombi
