// roster in the terminal.
#include "kombi/terminal/terminal.h"
#include "roster.h"

int main() { return kombi::terminal::run(roster::run); }
