// A program on the console machine that ends by a crash (an access
// violation) or by abort(), as the command line says, after it has drawn and
// hidden the cursor: the console must still come back as it was.
#include <cstdlib>
#include <cstring>

#include "kombi/base/the_machine.h"
#include "kombi/screen/qfill.h"
#include "kombi/startup/startup.h"
#include "kombi/windows/windows.h"

namespace {

bool by_abort = false;

void crash() {
    kombi::STARTUP();
    kombi::QFILL(1, 1, 25, 80, 0xB0, 0x1F);
    kombi::machine().cursor_hide();
    kombi::machine().pause(100);  // the picture shows
    if (by_abort) std::abort();
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

}  // namespace

int main(int argc, char** argv) {
    by_abort = argc > 1 && std::strcmp(argv[1], "abort") == 0;
    return kombi::windows::run(crash);
}
