// The launcher in a real terminal.
#include "app/launcher.h"
#include "platform/terminal/terminal_main.h"

int main() {
    return kombi::terminal::run_in_terminal(kombi::run_launcher);
}
