#include "games/common/game_shell.h"

#include <algorithm>

#include "games/common/amounts.h"
#include "games/common/dialogs.h"
#include "games/common/extras.h"
#include "kombi/base/cp437.h"
#include "kombi/base/text.h"
#include "kombi/base/the_machine.h"
#include "kombi/interaction/help_key.h"
#include "kombi/screen/colorattr.h"
#include "kombi/screen/fatal_error.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/screen/screen.h"
#include "kombi/services/dialogs.h"
#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"

namespace kombi::games {

using namespace kombi::literals;

namespace {

constexpr int16_t name_width = 16;

// The games' backdrop: a title bar on row 1, the shaded screen below it.
void paint_backdrop(std::string_view title) {
    QFILL(1, 1, 1, screen_columns, cp437::blank, scheme_window);
    QPRINTC(1, 1, screen_columns, title, scheme_window);
    QFILL(2, 1, screen_rows - 1, screen_columns, cp437::medium_shade, color_attr(color::cyan, color::blue));
}

// A program that wants the mouse asks the driver for it first: the reset also
// lets the mouse report to the program at all.
void reset_mouse() {
    int16_t function = 0, b = 0, c = 0, d = 0;
    MOUSECALL(function, b, c, d);
}

// The greeting waits for a key, which it takes; the time it took seeds the
// game's chance. It also tells how the mouse works in the game's menus and
// choice boxes, as the toolkit defines it.
uint32_t welcome(const Game& game) {
    const std::string line = std::string(game.welcome);
    const std::string_view prompt = "Eine Taste, und es geht los."_cp437;
    const auto width = static_cast<int16_t>(std::max({line.size(), prompt.size(), mouse_hint.size()}) + 6);
    WOPEN(8, static_cast<int16_t>((screen_columns - width) / 2 + 1), games_have_extras ? 9 : 8, width,
          scheme_window, frame_double, shadow_lower_left, zoom_from_center);
    WCENTER(2, line);
    WCENTER(3, prompt);
    WCENTER(5, mouse_hint);
    if (games_have_extras) WCENTER(6, help_hint);
    // F1 here shows the rules and the greeting waits on.
    uint32_t waited = ticks_until_first_key();
    while (help_key_took(machine().read_key()) && games_have_extras) waited += ticks_until_first_key();
    WCLOSE();
    return waited;
}

[[noreturn]] void back_to_launcher() {
    const DosResult changed = machine().change_directory(launcher_directory);
    if (changed != DosResult::ok) fatal_error(error_number_of(changed), "BACK");
    // Returns only when the launcher could not be started.
    fatal_error(error_number_of(machine().start_program(launcher_program)), "BACK");
}

}  // namespace

uint32_t ticks_until_first_key() {
    const uint32_t shown = machine().ticks();
    while (!machine().key_waiting()) machine().release_time_slice();
    return machine().ticks() - shown;
}

void run_game(const Game& game) {
    STARTUP();
    if (games_have_extras) set_help_key(game.rules);
    reset_mouse();
    paint_backdrop(game.backdrop);
    const uint32_t waited = welcome(game);
    std::string player = dialogs::ask_text(game.title, "Wie heißt du?"_cp437, " Dein Name: ", name_width);
    if (player.empty()) player = std::string(game.nobody);
    Dice dice = Dice::seeded_by(player, waited);
    do {
        const Outcome outcome = game.play_one(player, dice);
        // Where the extras do not fit, the reckoning says what the player has.
        const std::string result = games_have_extras ? result_against_start(game.start, outcome.result)
                                                     : "Dein Vermögen: "_cp437 + taler(outcome.result);
        dialogs::tell("[ Abrechnung ]", {result, outcome.verdict});
        WCLOSE();  // the game's board
        if (games_have_extras) keep_result(game.best, player, outcome.result);
    } while (yes_to(game.title, "Noch ein Spiel?"));
    if (yes_to(game.title, "Zurück zum Kombi-Pack?"_cp437)) back_to_launcher();
    end_program(0);
}

}  // namespace kombi::games
