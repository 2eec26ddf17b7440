// duekat.exe: DÜKAT 7000 on the Windows console; a program it started that comes
// back has it start again with the toolkit's state as at its first start.
#include "games/duekat/duekat_game.h"
#include "kombi/services/program_state.h"
#include "kombi/windows/windows.h"

int main() { return kombi::windows::run({kombi::games::duekat::play_duekat, kombi::reset_program_state}); }
