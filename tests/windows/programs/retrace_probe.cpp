// The wait for the vertical retrace on the console machine.
#include "tests/support/retrace_probe.h"

#include "kombi/windows/windows.h"

int main() { return kombi::windows::run(kombi::testing::retrace_probe); }
