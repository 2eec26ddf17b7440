// SERVICES.COM: the newer services one after the other, on DOS.
#include "kombi/dos/dos.h"
#include "tests/dos/services_demo.h"

int main() { return kombi::dos::run(kombi::dos_tests::services_demo); }
