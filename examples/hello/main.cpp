// hello in the terminal.
#include "hello.h"
#include "kombi/terminal/terminal.h"

int main() { return kombi::terminal::run(hello::run); }
