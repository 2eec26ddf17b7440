// venda.exe: VENDA on the Windows console.
#include "games/venda/venda_game.h"
#include "kombi/windows/windows.h"

int main() { return kombi::windows::run(kombi::games::venda::play_venda); }
