// VENDA.COM: VENDA on DOS.
#include "games/venda/venda_game.h"
#include "kombi/dos/dos.h"

int main() { return kombi::dos::run(kombi::games::venda::play_venda); }
