// Two choices in a row with the mouse, for the end-to-end test of the mouse
// driver: after the start-up and a reset of the driver, a selection menu of
// three items and then a choice box with two buttons. The menu's choice and
// the box's answer go to the file named on the command line, one
// "name=value" line each, and the program ends.
#include <cstdio>
#include <string>

#include "kombi/base/text.h"
#include "kombi/interaction/menu.h"
#include "kombi/screen/qfill.h"
#include "kombi/services/choice_box.h"
#include "kombi/startup/startup.h"
#include "kombi/terminal/terminal.h"
#include "kombi/window/mouse.h"

namespace {

using namespace kombi::literals;

const char* result_path = nullptr;

void probe() {
    kombi::STARTUP();
    kombi::QFILL(1, 1, 25, 80, ' ', 0x07);
    int16_t function = 0, b = 0, c = 0, d = 0;
    kombi::MOUSECALL(function, b, c, d);
    kombi::MOUSECURSOR(1);

    kombi::menu_items(1) = "Erster Punkt"_cp437;
    kombi::menu_items(2) = "Zweiter Punkt"_cp437;
    kombi::menu_items(3) = "Dritter Punkt"_cp437;
    kombi::menu_title = "[ Wahl ]"_cp437;
    kombi::menu_count = 3;
    kombi::menu_start = 1;
    kombi::menu_row = 4;
    kombi::menu_col = 10;
    kombi::menu_width = 40;
    kombi::menu_attr = 0x70;
    kombi::menu_bar_attr = 0x0F;
    kombi::menu_frame = kombi::frame_double;
    kombi::menu_shadow = kombi::shadow_none;
    kombi::menu_zoom = kombi::zoom_none;
    kombi::MENU();
    const int16_t chosen = kombi::menu_choice;

    const int16_t answer = kombi::CHOICEBOX(12, 10, "[ Frage ]"_cp437, "Wirklich?"_cp437, ""_cp437,
                                            " Ja "_cp437, " Nein "_cp437, ""_cp437, 0x70, 0x0F);
    kombi::MOUSECURSOR(0);
    if (std::FILE* out = std::fopen(result_path, "w")) {
        std::fprintf(out, "menu=%d\nbox=%d\n", chosen, answer);
        std::fclose(out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mouse_choice_probe RESULT-FILE\n");
        return 2;
    }
    result_path = argv[1];
    return kombi::terminal::run(probe);
}
