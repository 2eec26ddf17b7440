// KOMBI.COM: the launcher on DOS.
#include "app/launcher.h"
#include "platform/dos/dos_main.h"

int main() { return kombi::dos::run_on_dos(kombi::run_launcher); }
