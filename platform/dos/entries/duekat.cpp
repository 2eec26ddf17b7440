// DUEKAT.COM: DÜKAT 7000 on DOS.
#include "games/duekat/duekat_game.h"
#include "kombi/dos/dos.h"

int main() { return kombi::dos::run(kombi::games::duekat::play_duekat); }
