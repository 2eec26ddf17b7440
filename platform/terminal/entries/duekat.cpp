// DÜKAT 7000: the stock-market game of the pack, in the terminal.
#include "games/duekat/duekat_game.h"
#include "kombi/terminal/terminal.h"

int main() { return kombi::terminal::run(kombi::games::duekat::play_duekat); }
