// The launcher in a real terminal.
#include "app/launcher.h"
#include "kombi/terminal.h"

int main() {
    return kombi::terminal::run_in_terminal(kombi::run_launcher);
}
