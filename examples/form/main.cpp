// The order form in the terminal.
#include "form.h"
#include "kombi/terminal/terminal.h"

namespace {
void run_form() { form::run(); }
}  // namespace

int main() { return kombi::terminal::run(run_form); }
