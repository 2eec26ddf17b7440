// Cells into console cells, names into Windows' spelling, Windows' errors
// into the outcomes DOS reports.
#include "platform/windows/console_text.h"

#include <gtest/gtest.h>

namespace kombi::windows {
namespace {

TEST(ConsoleCells, GlyphsAndColours) {
    struct CellCase {
        const char* what;
        uint16_t word;
        bool blink_on;
        ConsoleCell expected;
    };
    // The low byte of a word is the character code and the high byte its attribute, so 1FB0h is
    // code B0h in 1Fh. Attribute CEh has bit 7 set over background 4 and foreground Eh: the shown
    // phase gives 4Eh, the hidden one repeats the background in both halves, 44h. In 4E41h bit 7
    // is clear, so the phase changes nothing.
    const CellCase cases[] = {
        {"light shade, white on blue", 0x1FB0, true, {u'░', 0x1F}},
        {"Ü, black on cyan", 0x309A, true, {u'Ü', 0x30}},
        {"double frame corner", 0x70C9, true, {u'╔', 0x70}},
        {"code 0 is a blank cell", 0x0700, true, {u' ', 0x07}},
        {"code 255 is a blank cell", 0x07FF, true, {u' ', 0x07}},
        {"the control range shows its glyphs", 0x0701, true, {u'☺', 0x07}},
        {"blinking, shown: the background loses bit 7", 0xCE41, true, {u'A', 0x4E}},
        {"blinking, hidden: text in the background colour", 0xCE41, false, {u'A', 0x44}},
        {"not blinking, unchanged by the phase", 0x4E41, false, {u'A', 0x4E}},
    };
    for (const CellCase& c : cases) EXPECT_EQ(console_cell(c.word, c.blink_on), c.expected) << c.what;
}

TEST(HostNames, FromCodePage437AndBack) {
    // Byte 81h is ü in code page 437; the hex escape ends at k, which is no hex digit.
    EXPECT_EQ(host_name("d\x81kat"), u"dükat");
    EXPECT_EQ(program_file("venda"), u"venda.exe");
    EXPECT_EQ(utf8_from(u"C:\\spiele\\dükat"), "C:\\spiele\\d\xC3\xBCkat");
    // The surrogate pair must be joined into one code point, giving a single four-byte UTF-8
    // sequence.
    EXPECT_EQ(utf8_from(u"\U0001F600"), "\xF0\x9F\x98\x80");
    // A high surrogate without its partner has no UTF-8 form and comes out as U+FFFD, the
    // replacement character.
    EXPECT_EQ(utf8_from(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(StartErrors, WindowsCodesAsDosOutcomes) {
    constexpr uint32_t file_not_found = 2, path_not_found = 3, access_denied = 5, not_enough_memory = 8,
                       invalid_name = 123, bad_exe_format = 193;
    EXPECT_EQ(change_directory_result(0), DosResult::ok);
    for (uint32_t error : {file_not_found, path_not_found, invalid_name})
        EXPECT_EQ(change_directory_result(error), DosResult::path_not_found) << error;
    EXPECT_EQ(change_directory_result(access_denied), DosResult::cannot_start);
    EXPECT_EQ(program_start_result(0), DosResult::ok);
    // The same three codes that mean a missing path for a folder change mean a missing file here.
    for (uint32_t error : {file_not_found, path_not_found, invalid_name})
        EXPECT_EQ(program_start_result(error), DosResult::file_not_found) << error;
    for (uint32_t error : {access_denied, not_enough_memory, bad_exe_format})
        EXPECT_EQ(program_start_result(error), DosResult::cannot_start) << error;
}

}  // namespace
}  // namespace kombi::windows
