// The Windows console machine's way in: the PC on the console the program was
// started from. Every program on the toolkit has the same main() there:
//     int main() { return kombi::windows::run(play); }
#pragma once

namespace kombi::windows {

// Opens the console (the standard handles where they are the console's,
// otherwise CONIN$ and CONOUT$), installs the console machine and runs
// program, which ends through the machine's end_program (status 0 when it
// returns). Without a console it says so on standard error and returns 1.
int run(void (*program)());

}  // namespace kombi::windows
