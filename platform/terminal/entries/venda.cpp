// VENDA: the trading game of the pack, in the terminal.
#include "games/venda/venda_game.h"
#include "kombi/terminal/terminal.h"

int main() { return kombi::terminal::run(kombi::games::venda::play_venda); }
