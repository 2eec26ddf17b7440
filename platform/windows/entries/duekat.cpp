// duekat.exe: DÜKAT 7000 on the Windows console.
#include "games/duekat/duekat_game.h"
#include "kombi/windows/windows.h"

int main() { return kombi::windows::run(kombi::games::duekat::play_duekat); }
