// RECORD.COM: "RECORD PROG.COM" writes RECORD.GO when it is about to run
// PROG.COM, so that the test knows when keys reach it; runs it, with the
// snapshot key of keyboard_snapshots.h; and then writes RECORD.OUT: the line
// "<exit code> <row> <column> <shape before> <shape after>", the row and
// column where the text cursor stood when PROG.COM started and the cursor's
// start and end scan lines (CH * 256 + CL, in decimal) before it started and
// after it ended, or "DOS error <code>" when it did not run;
// then the screen as PROG.COM left it. Both files go to the root directory,
// since the program may change the current one.
//
// "RECORD /SQUEEZE PROG.COM" first writes "PICTURE" at the text cursor, with
// no line break, and leaves PROG.COM less than 64 KiB of memory.
#include <cstdint>
#include <string>
#include <string_view>

#include "kombi/base/decimal.h"
#include "platform/dos/program_start.h"
#include "platform/dos/registers.h"
#include "tests/dos/support/dump_file.h"
#include "tests/dos/support/keyboard_snapshots.h"

using namespace kombi::dos;

int main() {
    // The command tail in the program segment prefix: its length at 80h,
    // the characters from 81h.
    std::string_view program(reinterpret_cast<const char*>(0x81), *reinterpret_cast<const uint8_t*>(0x80));
    while (!program.empty() && program.front() == ' ') program.remove_prefix(1);
    constexpr std::string_view squeeze = "/SQUEEZE ";
    if (program.starts_with(squeeze)) {
        program.remove_prefix(squeeze.size());
        static const char picture[] = "PICTURE$";
        interrupt<0x21>({.ax = 0x0900, .dx = near_offset(picture)});
        // Our 64 KiB, then all the rest but 32 KiB for a block of our own.
        interrupt<0x21>({.ax = 0x4A00, .bx = 0x1000});
        const uint16_t largest = interrupt<0x21>({.ax = 0x4800, .bx = 0xFFFF}).bx;
        if (largest > 0x0800) interrupt<0x21>({.ax = 0x4800, .bx = static_cast<uint16_t>(largest - 0x0800)});
    }

    const Registers cursor = interrupt<0x10>({.ax = 0x0300, .bx = 0});
    testing::write_dump("\\RECORD.GO", "");
    testing::install_snapshot_key();
    const StartOutcome outcome = run_program_file(program);
    testing::remove_snapshot_key();
    const uint16_t shape_after = interrupt<0x10>({.ax = 0x0300, .bx = 0}).cx;

    std::string line;
    if (outcome.dos_error != 0) {
        line = "DOS error ";
        line += kombi::DecimalText(outcome.dos_error).view();
    } else {
        line = kombi::DecimalText(outcome.exit_code).view();
        line += ' ';
        line += kombi::DecimalText(high_byte(cursor.dx) + 1).view();
        line += ' ';
        line += kombi::DecimalText(low_byte(cursor.dx) + 1).view();
        line += ' ';
        line += kombi::DecimalText(cursor.cx).view();
        line += ' ';
        line += kombi::DecimalText(shape_after).view();
    }
    testing::write_dump("\\RECORD.OUT", line);
    return 0;
}
