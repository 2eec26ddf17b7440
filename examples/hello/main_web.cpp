// hello in a page: the same program as in the terminal.
#include "hello.h"
#include "kombi/web/web.h"

int main() { return kombi::web::run(hello::run); }
