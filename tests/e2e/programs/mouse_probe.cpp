// The mouse on the terminal machine, for the end-to-end test of the mouse
// driver: the start-up, a reset of the driver, the mouse cursor shown, then a
// wait for any button. The driver's answer to the reset and the button state,
// row and column that ended the wait go to the file named on the command
// line, one "name=value" line each, and the program ends.
#include <cstdio>
#include <string>

#include "kombi/base/text.h"
#include "kombi/interaction/input_wait.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/startup/startup.h"
#include "kombi/terminal/terminal.h"
#include "kombi/window/mouse.h"

namespace {

using namespace kombi::literals;

const char* result_path = nullptr;

void probe() {
    kombi::STARTUP();
    kombi::QFILL(1, 1, 25, 80, ' ', 0x07);
    kombi::QPRINT(2, 2, "Maus: eine Taste drücken"_cp437, 0x07);
    int16_t function = 0, b = 0, c = 0, d = 0;
    kombi::MOUSECALL(function, b, c, d);
    kombi::MOUSECURSOR(1);
    std::string key_text;
    int16_t key_code = 0, special = 0, wait_mode = kombi::wait_any_button;
    kombi::WAITINPUT(key_text, key_code, special, wait_mode);
    kombi::MOUSECURSOR(0);
    if (std::FILE* out = std::fopen(result_path, "w")) {
        std::fprintf(out, "reset=%d\nbuttons=%d\npresent=%d\nrow=%d\ncol=%d\nwait=%d\n", function, b,
                     kombi::MousePresent, key_code, special, wait_mode);
        std::fclose(out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mouse_probe RESULT-FILE\n");
        return 2;
    }
    result_path = argv[1];
    return kombi::terminal::run(probe);
}
