// KOMBI.COM: the launcher on DOS. A game that comes back has it start again
// with the toolkit's state as at its first start.
#include "app/launcher.h"
#include "kombi/dos/dos.h"
#include "kombi/services/program_state.h"

int main() { return kombi::dos::run({kombi::run_launcher, kombi::reset_program_state}); }
