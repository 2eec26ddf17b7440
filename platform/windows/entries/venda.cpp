// venda.exe: VENDA on the Windows console; a program it started that comes
// back has it start again with the toolkit's state as at its first start.
#include "games/venda/venda_game.h"
#include "kombi/services/program_state.h"
#include "kombi/windows/windows.h"

int main() { return kombi::windows::run({kombi::games::venda::play_venda, kombi::reset_program_state}); }
