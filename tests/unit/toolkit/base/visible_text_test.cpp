// Outside text written so that no terminal takes any of it as a command.
#include "kombi/base/visible_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kombi {
namespace {

TEST(VisibleText, ControlsAndMalformedBytesAreWrittenAsEscapes) {
    struct Case {
        std::string text, shown;
    };
    const std::vector<Case> cases = {
        {"/home/ute/spiele", "/home/ute/spiele"},
        {"d\xC3\xBCkat \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x8E\xB2",
         "d\xC3\xBCkat \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x8E\xB2"},
        {"a\x1b[2Jb", "a\\x1b[2Jb"},                         // CSI
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},          // OSC ended by BEL
        {"\x1b]52;c;eA==\x1b\\", "\\x1b]52;c;eA==\\x1b\\"},  // OSC ended by ST
        {"line\nnext\r\t\x7f", "line\\x0anext\\x0d\\x09\\x7f"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"\xC2\x9B"
         "31m\xC2\x85",
         "\\u009b31m\\u0085"},  // C1 as characters
        {"\x9b"
         "31m\x90",
         "\\x9b31m\\x90"},  // C1 as raw bytes
        {"\xff\xfe", "\\xff\\xfe"},
        {"cut \xE6\xBC", "cut \\xe6\\xbc"},  // a character cut short
        {"\xE6\xBC"
         "a",
         "\\xe6\\xbca"},                      // its start, then a letter
        {"\xC0\xAF", "\\xc0\\xaf"},           // overlong "/"
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"abc\xE2\x80\xAE"
         "fed",
         "abc\\u202efed"},   // right-to-left override
        {"\\x1b", "\\x1b"},  // already visible: the same again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visible_text(c.text), c.shown) << c.shown;
        EXPECT_EQ(visible_text(visible_text(c.text)), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace kombi
