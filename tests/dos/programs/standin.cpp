// STANDIN.COM, started in a game's place: writes C:\STANDIN.OUT with the
// current directory as its line and the screen as the launcher left it,
// then ends with status 42.
#include <cstdint>

#include "platform/dos/registers.h"
#include "tests/dos/support/dump_file.h"

using namespace kombi::dos;

int main() {
    char directory[65] = {};
    interrupt<0x21>({.ax = 0x4700, .dx = 0, .si = near_offset(directory)});  // of the current drive
    uint16_t length = 0;
    while (directory[length] != 0) ++length;
    testing::write_dump("\\STANDIN.OUT", {directory, length});
    return 42;
}
