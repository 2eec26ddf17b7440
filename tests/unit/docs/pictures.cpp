/*
 * Draws named scenes on a machine held in memory and turns a rectangle of its screen into plain
 * text. Each table entry joins a name and the rectangle's first and last row and column with a
 * function that draws the scene. Scenes that wait for a key run on a script and are cut off when
 * it is used up, so what they had drawn by then is the picture. The machine carries the result
 * from one step to the next: a scene must be drawn on it before the same entry is rendered from
 * it.
 */
#include "tests/unit/docs/pictures.h"

#include <string>
#include <vector>

#include "app/launcher.h"
#include "games/venda/venda_game.h"
#include "kombi/kombi.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"

namespace kombi::docs {

namespace {

using namespace testing::keys;
using Lines = std::vector<std::string>;

// A screen cell has its attribute in the high byte and its character in the low one. Rendering
// keeps characters but no colours, so this shade is what sets the background apart from the blank
// inside of a window.
constexpr uint16_t shaded = 0x07B0;  // ░ in light grey on black, under every scene
constexpr int16_t window = 0x70;

// Runs body on the scripted keys until it waits for more.
void until_it_waits(memory::MemoryMachine& m, const KeyList& keys, const std::function<void()>& body) {
    // The keys must be in place before the body starts, since it reads them while it runs.
    script(m, keys);
    testing::runs_out_of_input(body);
}

void started(memory::MemoryMachine& m) {
    STARTUP();
    m.fill_page(shaded);
}

// clang-format off
const std::vector<Picture> all = {
    {"launcher", 1, 25, 1, 80,
     [](memory::MemoryMachine& m) {
         // The directory and its program must exist before the launcher runs, because it gets no
         // keys and stops at its first wait.
         m.add_directory(std::string("dükat"_cp437), {"duekat"});
         until_it_waits(m, {}, run_launcher);
     }},
    {"primitives", 1, 7, 1, 60,
     [](memory::MemoryMachine& m) {
         started(m);
         QFILL(2, 3, 5, 24, 0xB2, window);  // ▓
         // Clears rows 3 to 5 and columns 5 to 24 inside the fill of rows 2 to 6 and columns 3 to
         // 26, which leaves a border one row high and two columns wide.
         QFILL(3, 5, 3, 20, ' ', window);
         QPRINT(3, 6, "QPRINT(3, 6, ...)", window);
         QPRINTC(5, 5, 24, "QPRINTC(5, 5, 24)", window);
         QFILL(2, 30, 5, 24, 0xB1, window);  // ▒
         QPRINT(4, 32, "QFILL(2, 30, 5, 24)", window);
     }},
    {"frame_styles", 1, 6, 1, 80,
     [](memory::MemoryMachine& m) {
         started(m);
         const int16_t styles[] = {frame_single, frame_double, frame_double_sides, frame_double_top_bottom,
                                   frame_double_arrow, frame_none};
         for (int i = 0; i < 6; ++i) {
             // The boxes are 11 wide and start 13 apart, at columns 2, 15, 28, 41, 54 and 67, so
             // two columns stay free between them and the last ends at 77, inside the 80.
             const auto col = static_cast<int16_t>(2 + 13 * i);
             BOX(2, col, 4, 11, window, styles[i]);
             QPRINTC(3, col, static_cast<int16_t>(col + 10), "style " + std::to_string(styles[i]), window);
         }
     }},
    {"window_shadows", 1, 8, 1, 60,
     [](memory::MemoryMachine& m) {
         started(m);
         WOPEN(2, 5, 5, 22, window, frame_single, shadow_lower_left, zoom_none);
         // WPRINT names no window and writes to the current one, so this title has to come before
         // the next WOPEN.
         WPRINT(place_top_center, " lower left ");
         WOPEN(2, 32, 5, 22, window, frame_double, shadow_lower_right, zoom_none);
         WPRINT(place_top_center, " lower right ");
     }},
    {"frame_places", 1, 7, 1, 70,
     [](memory::MemoryMachine& m) {
         started(m);
         WOPEN(2, 5, 5, 60, window, frame_double, shadow_none, zoom_none);
         // The empty first entry makes the index equal the place number, as places count from 1.
         const std::string_view names[] = {"", "1 top left", "2 top center", "3 top right",
                                "4 bottom left", "5 bottom center", "6 bottom right"};
         for (int16_t place = place_top_left; place <= place_bottom_right; ++place) WPRINT(place, names[place]);
         WCENTER(2, "WPRINT(place, text)");
     }},
    {"menu", 3, 10, 10, 50,
     [](memory::MemoryMachine& m) {
         started(m);
         // MENU takes no arguments: all its settings go through these shared variables and must be
         // set before the call.
         menu_items(1) = "Open";
         menu_items(2) = "Save";
         menu_items(3) = "Quit";
         menu_title = "[ File ]";
         menu_count = 3;
         menu_row = 4;
         menu_col = 15;
         menu_width = 30;
         menu_attr = window;
         menu_bar_attr = scheme_bright;
         menu_frame = frame_single;
         menu_shadow = shadow_lower_right;
         menu_zoom = zoom_none;
         // There is no Enter in the script, which would choose an item and end the menu before the
         // picture is taken.
         until_it_waits(m, {down}, MENU);
     }},
    {"field_editor", 3, 9, 10, 60,
     [](memory::MemoryMachine& m) {
         started(m);
         WOPEN(4, 15, 5, 40, window, frame_single, shadow_lower_right, zoom_none);
         WPRINTAT(2, 2, "Name:");
         std::string text = "Ada";
         int16_t width = 25, endkey = 0;
         // End puts the cursor behind "Ada", so the typed text is added there and gives "Ada
         // Lovelace".
         until_it_waits(m, {end, " Lovelace"}, [&] {
             EDITFIELD(6, 23, text, "", width, scheme_text, endkey, FALSE);
         });
     }},
    {"window_helpers", 3, 10, 10, 60,
     [](memory::MemoryMachine& m) {
         started(m);
         WOPEN(4, 15, 6, 40, window, frame_double, shadow_lower_right, zoom_none);
         WCENTER(1, "WCENTER(1, text)");
         WPRINTAT(3, 1, "WPRINTAT(3, 1, text)");
         WPRINTAT(4, 10, "WPRINTAT(4, 10, text)");
     }},
    {"message_box", 3, 10, 10, 60,
     [](memory::MemoryMachine& m) {
         started(m);
         until_it_waits(m, {}, [] {
             MESSAGEBOX(4, 15, " Note ", Lines{"The order was sent.", "", "Press any key."}, 3, window);
         });
     }},
    {"input_box", 3, 10, 10, 60,
     [](memory::MemoryMachine& m) {
         started(m);
         std::string text;
         int16_t width = 12;
         until_it_waits(m, {"Ada"}, [&] {
             INPUTBOX(4, 15, Lines{"What is your name?", "(Enter ends)", "Name: "}, " Your name ", text, "", width);
         });
     }},
    {"choice_box", 3, 11, 10, 60,
     [](memory::MemoryMachine& m) {
         started(m);
         until_it_waits(m, {}, [] {
             CHOICEBOX(4, 15, " Done ", "Send this order now?", "Enter or a right click chooses.", "Send", "Edit",
                       "Drop", window, scheme_bright);
         });
     }},
    {"dialogs_choose", 3, 9, 10, 50,
     [](memory::MemoryMachine& m) {
         started(m);
         until_it_waits(m, {}, [] { dialogs::choose(4, 15, " Pick a harbour ", {"Lisboa", "Genova", "Bergen"}); });
     }},
    {"text_view", 3, 13, 10, 50,
     [](memory::MemoryMachine& m) {
         started(m);
         const auto lines = wrap_text(
             "Each player in turn rolls three dice and keeps what counts: a one is 100, a five is 50, "
             "three of a kind is worth a hundred times the face. Bank the points, or roll the rest "
             "and risk them all.\n\nThe first to reach 5000 wins the round.",
             28);
         until_it_waits(m, {down}, [&] { view_text(" Rules ", lines, {4, 15, 10, 32}); });
     }},
    {"list_box", 3, 11, 10, 50,
     [](memory::MemoryMachine& m) {
         started(m);
         until_it_waits(m, {"g"}, [] {
             choose_from_list(" Harbours ",
                              {"Aberdeen", "Antwerpen", "Bergen", "Bordeaux", "Cádiz"_cp437, "Dublin", "Genova",
                               "Hamburg", "Lisboa", "Marseille", "Napoli", "Porto"},
                              {4, 15, 8, 30});
         });
     }},
    {"check_list", 3, 9, 10, 70,
     [](memory::MemoryMachine& m) {
         started(m);
         until_it_waits(m, {" ", down}, [] {
             check_list(" Options ", {"Sound", "Colour", "Hints"}, {false, true, false}, {4, 15, 5, 22});
         });
         // This list needs a run of its own: in one body with the first, the keys would run out
         // there and this one would never open.
         until_it_waits(m, {}, [] { radio_list(" Level ", {"Easy", "Normal", "Hard"}, 1, {4, 42, 5, 22}); });
     }},
    {"gauge", 3, 9, 10, 55,
     [](memory::MemoryMachine& m) {
         started(m);
         // The screen as the gauge shows it, put back after it has closed.
         std::vector<uint16_t> screen(25 * 80);
         {
             Gauge gauge(" Saving ", "Writing the high scores", {4, 15, 4, 36});
             gauge.show(60, 100);
             // The copy must be taken while the gauge is still alive, since leaving the block
             // destroys it and closes its window. The buffer holds 25 * 80 = 2000 cells, one for
             // each cell saved.
             QSAVE(1, 1, 25, 80, screen);
         }
         QREST(1, 1, 25, 80, screen);
     }},
    {"form", 3, 15, 10, 60,
     [](memory::MemoryMachine& m) {
         started(m);
         // An empty fault means that the form is accepted. The script tabs past the name without
         // typing one, so this check has something to object to.
         const auto needs_a_name = [](std::span<const std::string> texts) -> FormFault {
             if (texts[0].empty()) return {"A player needs a name.", 0};
             return {};
         };
         until_it_waits(m, {tab, "36", enter, enter}, [&] {
             fill_form(" New player ", {{"Name:", 16}, {"Age:", 3, "0123456789"}, {"Town:", 12, "", "Bern"}},
                       {4, 15, 5, 34}, needs_a_name);
         });
     }},
    {"fatal_error", 1, 3, 1, 60,
     [](memory::MemoryMachine& m) {
         STARTUP();
         m.fill_page(0x0720);
         std::string text;
         int16_t code = 0, special = 0, mode = wait_any_button;  // with no mouse present
         // A mouse wait without a mouse ends the program, and exit_status_of catches that end so
         // the scene can return. The status itself is not needed, only the report left on the
         // screen.
         testing::exit_status_of([&] { WAITINPUT(text, code, special, mode); });
     }},
    {"venda_rules", 1, 25, 1, 80,
     [](memory::MemoryMachine& m) {
         // The harbour, and F1 over it.
         until_it_waits(m, {enter, "Ute", enter, f1}, games::venda::play_venda);
     }},
};
// clang-format on

}  // namespace

// Hands out the one table by reference. It lives until the program exits, so callers may keep
// references to its entries.
const std::vector<Picture>& pictures() { return all; }

// Both ends of the rectangle count, and every row gives one line with a newline, even when it is
// blank.
std::string rendering(const memory::MemoryMachine& machine, const Picture& picture) {
    std::string out;
    for (int row = picture.first_row; row <= picture.last_row; ++row) {
        std::string line;
        for (int col = picture.first_col; col <= picture.last_col; ++col) {
            const uint8_t attr = machine.attr_at(row, col);
            // Text in the colour of its background cannot be read on the screen, so it becomes a
            // blank. The background has three bits, the top one being masked off: 0x77 is unseen
            // (7 and 7), 0x70 is seen (0 and 7).
            const bool unseen = (attr & 0x0F) == ((attr >> 4) & 0x07);
            line += unseen ? " " : row_text(machine, row, col, col);
        }
        // On a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
        // line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

}  // namespace kombi::docs
