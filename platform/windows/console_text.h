// Cells, names and errors between the PC and the console: a cell word of
// video memory as the console's character and attributes, a code-page-437
// name as Windows spells it, and Windows' error codes as the outcomes DOS
// reports. Kept apart from the console itself, so that each rule is tested on
// its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kombi/base/machine.h"

namespace kombi::windows {

// One cell as the console takes it (CHAR_INFO): the glyph in UTF-16 and the
// attribute, whose four bits of text colour and four of background are the
// PC's own.
struct ConsoleCell {
    char16_t glyph = u' ';
    uint16_t attributes = 0x07;
    bool operator==(const ConsoleCell&) const = default;
};

// The console cannot blink: its attribute bit 7 brightens the background.
// The PC's colour text mode uses that bit for blinking over a dark
// background, so the background loses the bit, and a blinking cell shows its
// text only while blink_on (the machine turns it about twice a second).
ConsoleCell console_cell(uint16_t cell_word, bool blink_on);
bool blinks(uint16_t cell_word);

// A name in code page 437 as UTF-16 ("dükat"), and back from UTF-16 to UTF-8
// for the words a user reads.
std::u16string host_name(std::string_view cp437_name);
std::string utf8_from(std::u16string_view text);

// The file a program named without extension is started from.
std::u16string program_file(std::string_view cp437_name);

// A failed change of directory: "path not found", or DOS's access error
// ("cannot start") for a folder that is there but may not be entered.
DosResult change_directory_result(uint32_t error);
// A program file that could not be found or started: not there (or its path
// is no name), else it is there but cannot be started (no program, a format
// Windows does not run, no rights, too little memory).
DosResult program_start_result(uint32_t error);

}  // namespace kombi::windows
