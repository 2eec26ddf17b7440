// roster in a page: the same program as in the terminal.
#include "kombi/web/web.h"
#include "roster.h"

int main() { return kombi::web::run(roster::run); }
