// A blinking cell on the console machine: "Blink" in yellow on blue with the
// blink bit (9Eh) at row 3, column 5, then a wait for a key, which ends the
// probe. The console cannot blink, so the machine turns the text on and off.
#include <string>

#include "kombi/interaction/input_wait.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/startup/startup.h"
#include "kombi/windows/windows.h"

namespace {

void probe() {
    kombi::STARTUP();
    kombi::QFILL(1, 1, 25, 80, ' ', 0x07);
    kombi::QPRINT(3, 5, "Blink", 0x9E);
    std::string key_text;
    int16_t key_code = 0, special = 0, wait_mode = kombi::wait_keyboard;
    kombi::WAITINPUT(key_text, key_code, special, wait_mode);
}

}  // namespace

int main() { return kombi::windows::run(probe); }
