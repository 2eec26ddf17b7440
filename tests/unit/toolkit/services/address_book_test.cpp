// An address book as a programmer new to kombi writes it from the guide: a
// menu, an input box to add a name, a list to choose one to delete and a
// choice box to confirm it, a message box, a window with a frame text. The
// calls are written as they read, braced lists and "…"_cp437 items, and the
// book is driven here like any program on the memory machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kombi/kombi.h"
#include "kombi/memory/screen_dump.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"

namespace address_book {
namespace {

using namespace kombi;

std::vector<std::string> names;

void show_names() {
    WCLEAR();
    for (std::size_t i = 0; i < names.size(); ++i) WPRINTAT(static_cast<int16_t>(i + 1), 2, names[i]);
}

void add_name() {
    std::string name;
    INPUTBOX(12, 20, {"Wen soll ich eintragen?", "", "Name: "}, " Hinzufügen "_cp437, name, "", 20);
    if (!name.empty()) names.push_back(name);
}

void delete_name() {
    if (names.empty()) {
        MESSAGEBOX(12, 25, " Löschen "_cp437, {"Das Buch ist leer.", "Eine Taste, bitte."}, 2,
                   COLORATTR(white, red));
        return;
    }
    const int16_t which = dialogs::choose(8, 40, " Wen löschen? "_cp437, names);
    if (which == 0) return;
    const std::string& name = names[static_cast<std::size_t>(which - 1)];
    if (CHOICEBOX(14, 20, " Löschen "_cp437, name, "wirklich löschen?"_cp437, " Ja ", " Nein ", "",
                  COLORATTR(white, blue), COLORATTR(yellow, blue)) == 1) {
        names.erase(names.begin() + (which - 1));
    }
}

// dialogs::choose fills the menu variables too: the menu is set before each
// time it opens.
void set_menu() {
    menu_items(1) = "Hinzufügen"_cp437;
    menu_items(2) = "Löschen"_cp437;
    menu_items(3) = "Ende";
    menu_title = "[ Was tun? ]";
    menu_count = 3;
    menu_start = 1;
    menu_row = 3;
    menu_col = 45;
    menu_width = 20;
    menu_attr = COLORATTR(black, cyan);
    menu_bar_attr = COLORATTR(white, black);
    menu_frame = frame_single;
    menu_shadow = shadow_lower_right;
    menu_zoom = zoom_none;
    menu_choice = 0;
}

void run() {
    STARTUP();
    names.clear();
    WOPEN(2, 5, 12, 30, COLORATTR(white, blue), frame_double, shadow_lower_right, zoom_none);
    WPRINT(place_top_center, " Adressbuch ");
    for (;;) {
        set_menu();
        MENU();
        if (menu_choice == 1) add_name();
        if (menu_choice == 2) delete_name();
        if (menu_choice == 0 || menu_choice == 3) break;
        show_names();
    }
    WCLOSE();
}

}  // namespace
}  // namespace address_book

namespace {

using namespace kombi::testing::keys;
using kombi::memory::screen_text;
using kombi::testing::runs_out_of_input;

class AddressBook : public kombi::testing::FreshRun {
protected:
    // The rows of the book's window, inside its frame.
    std::string book() const { return screen_text(machine, 3, 12); }
};

TEST_F(AddressBook, AddsTheNamesTypedIntoTheInputBoxToItsWindow) {
    script(machine, {enter, "Ada", enter, enter, "Grace", enter});
    EXPECT_TRUE(runs_out_of_input(address_book::run));
    EXPECT_EQ(address_book::names, (std::vector<std::string>{"Ada", "Grace"}));
    EXPECT_NE(screen_text(machine, 2, 2).find("═ Adressbuch ═"), std::string::npos);
    EXPECT_NE(book().find("║ Ada"), std::string::npos);
    EXPECT_NE(book().find("║ Grace"), std::string::npos);
    EXPECT_NE(screen_text(machine, 3, 3).find("[ Was tun? ]"), std::string::npos);
    EXPECT_NE(screen_text(machine, 4, 6).find("Hinzufügen"), std::string::npos);
}

TEST_F(AddressBook, DeletesTheNameChosenOnceTheChoiceBoxConfirmsIt) {
    script(machine, {enter, "Ada", enter, enter, "Grace", enter,  // two names
                     down, enter, down, enter,                    // delete the second
                     enter});                                     // Ja
    EXPECT_TRUE(runs_out_of_input(address_book::run));
    EXPECT_EQ(address_book::names, (std::vector<std::string>{"Ada"}));
    EXPECT_EQ(book().find("Grace"), std::string::npos) << book();
    EXPECT_NE(screen_text(machine, 3, 3).find("[ Was tun? ]"), std::string::npos);
}

TEST_F(AddressBook, AsksInAChoiceBoxBeforeDeleting) {
    script(machine, {enter, "Ada", enter, down, enter, enter});
    EXPECT_TRUE(runs_out_of_input(address_book::run));
    EXPECT_NE(screen_text(machine, 14, 14).find(" Löschen "), std::string::npos);
    EXPECT_NE(screen_text(machine, 16, 16).find("wirklich löschen?"), std::string::npos);
    EXPECT_NE(screen_text(machine, 18, 18).find(" Ja "), std::string::npos);
}

TEST_F(AddressBook, KeepsTheNameWhenTheChoiceBoxSaysNo) {
    script(machine, {enter, "Ada", enter, down, enter, enter, esc});  // Esc: the last button, Nein
    EXPECT_TRUE(runs_out_of_input(address_book::run));
    EXPECT_EQ(address_book::names, std::vector<std::string>{"Ada"});
    EXPECT_NE(book().find("║ Ada"), std::string::npos);
}

TEST_F(AddressBook, TellsInAMessageBoxThatAnEmptyBookHasNothingToDelete) {
    script(machine, {down, enter});
    EXPECT_TRUE(runs_out_of_input(address_book::run));
    EXPECT_NE(screen_text(machine, 13, 13).find("│Das Buch ist leer.│"), std::string::npos);
}

TEST_F(AddressBook, EndsWithEveryWindowClosed) {
    script(machine, {up, enter});
    address_book::run();
    EXPECT_EQ(kombi::WinCount, 0);
}

}  // namespace
