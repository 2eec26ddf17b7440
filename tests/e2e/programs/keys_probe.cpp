// A game that tells which keys it got, for the end-to-end test of the keys
// typed ahead: after the start-up it takes keys until Esc and writes each to
// the file "keys-seen" in its directory, one line a key: its code, and "x"
// after an extended key. Started by the launcher, it is given no arguments.
#include <cstdio>
#include <string>

#include "kombi/base/text.h"
#include "kombi/interaction/input_wait.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/startup/startup.h"
#include "kombi/terminal/terminal.h"

namespace {

using namespace kombi::literals;

void probe() {
    kombi::STARTUP();
    kombi::QFILL(1, 1, 25, 80, ' ', 0x07);
    kombi::QPRINT(2, 2, "Tasten: Esc beendet"_cp437, 0x07);
    std::FILE* out = std::fopen("keys-seen", "w");
    if (out == nullptr) return;
    for (;;) {
        std::string text;
        int16_t code = 0, special = 0, mode = kombi::wait_keyboard;
        kombi::WAITINPUT(text, code, special, mode);
        if (code == 27 && special != 0 && text.size() == 1) break;
        std::fprintf(out, "%d%s\n", code, special != 0 && text.empty() ? "x" : "");
        std::fflush(out);
    }
    std::fclose(out);
}

}  // namespace

int main() { return kombi::terminal::run(probe); }
