// The launcher's main sequence, run once: start-up, title screen, the game
// menu, then either the chosen game takes the machine over or the launcher
// ends. A game is started from its own directory, by its name alone.
#include "app/launcher.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "app/title_screen.h"
#include "kombi/base/text.h"
#include "kombi/base/the_machine.h"
#include "kombi/interaction/menu.h"
#include "kombi/screen/fatal_error.h"
#include "kombi/startup/startup.h"
#include "kombi/window/box.h"
#include "kombi/window/window.h"

namespace kombi {

namespace {

// One line of the game menu and what choosing it starts. The last line has no
// game: choosing it ends the launcher.
struct GameEntry {
    std::string_view menu_text;
    std::string_view directory;  // relative to where the launcher runs
    std::string_view program;    // in that directory, without extension
};

constexpr std::array<GameEntry, 3> game_table{{
    {"DÜKAT 7000 : Ein Aktienspiel "_cp437, "dükat"_cp437, "duekat"_cp437},
    {"VENDA      : Ein Händlerspiel"_cp437, "venda"_cp437, "venda"_cp437},
    {"<Ende>"_cp437, {}, {}},
}};

void set_game_menu() {
    for (int16_t i = 1; i <= static_cast<int16_t>(game_table.size()); ++i) {
        menu_items(i) = game_table[static_cast<std::size_t>(i - 1)].menu_text;
    }
    menu_title = "[ Spiele ]"_cp437;
    menu_count = static_cast<int16_t>(game_table.size());
    menu_start = 1;
    menu_row = 8;
    menu_col = 10;
    menu_width = 65;
    menu_attr = scheme_window;
    menu_bar_attr = scheme_bright;
    menu_frame = frame_double;
    menu_shadow = shadow_lower_left;
    menu_zoom = zoom_from_center;
}

[[noreturn]] void launch(const GameEntry& game) {
    const DosResult changed = machine().change_directory(game.directory);
    if (changed != DosResult::ok) fatal_error(error_number_of(changed), "LAUNCH");
    // Returns only when the program could not be started.
    const DosResult started = machine().start_program(game.program);
    fatal_error(error_number_of(started), "LAUNCH");
}

}  // namespace

void run_launcher() {
    STARTUP();
    TITLESCREEN();
    set_game_menu();
    MENU();

    if (menu_choice >= 1 && menu_choice <= static_cast<int16_t>(game_table.size())) {
        const GameEntry& chosen = game_table[static_cast<std::size_t>(menu_choice - 1)];
        if (!chosen.directory.empty()) launch(chosen);
    }
    // "<Ende>", Esc or both mouse buttons.
    end_program(0);
}

}  // namespace kombi
