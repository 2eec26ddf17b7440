// Each case puts a plain literal with a character beyond ASCII where the
// toolkit takes a text: each must fail to compile, naming the form to write
// instead. Case 0 writes the same calls as they should be written, and
// compiles. Built by plain_literals_test.sh, once for each case.
#include <string>
#include <vector>

#include "kombi/kombi.h"

using namespace kombi;

void calls(const std::string& name) {
    std::string text;
#if CASE == 0
    dialogs::choose(5, 10, " Wahl ", {"Hinzufügen"_cp437, "Löschen"_cp437, name, "Ende"});
    dialogs::tell(" Hinweis ", {"Größe"_cp437, name});
    MESSAGEBOX(5, 10, " Hinweis ", {"Größe"_cp437, ""}, 2, COLORATTR(white, blue));
    INPUTBOX(5, 10, {"Wie heißt du?"_cp437, "", "Name: "}, " Name ", text, "", 20);
    menu_items(1) = "Löschen"_cp437;
    menu_items(2) = name;
    menu_title = "Größe"_cp437;
    const std::vector<std::string> names = {name};
    dialogs::choose(5, 10, " Wahl ", names);
#elif CASE == 1
    dialogs::choose(5, 10, " Wahl ", {"Hinzufügen", "Löschen"});
#elif CASE == 2
    dialogs::choose(5, 10, " Wahl ", {name, "Löschen"});
#elif CASE == 3
    dialogs::tell(" Hinweis ", {"Größe"});
#elif CASE == 4
    MESSAGEBOX(5, 10, " Hinweis ", {"", "Größe"}, 2, COLORATTR(white, blue));
#elif CASE == 5
    INPUTBOX(5, 10, {"Wie heißt du?", "", "Name: "}, " Name ", text, "", 20);
#elif CASE == 6
    menu_items(1) = "Löschen";
#elif CASE == 7
    menu_title = "Größe";
#elif CASE == 8
    dialogs::ask_text(" Name ", "Wie heißt du?", "Name: ", 20);
#endif
}
