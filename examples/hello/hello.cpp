#include "hello.h"

#include <string>

#include "kombi/kombi.h"

namespace hello {

using namespace kombi;

void run() {
    STARTUP();  // key codes, colour scheme, window tables: always first

    // A window with a double frame, a shadow to the lower right, growing from
    // its centre; its title in the middle of the top frame line.
    WOPEN(4, 15, 5, 50, scheme_window, frame_double, shadow_lower_right, zoom_from_center);
    WPRINT(place_top_center, " Hello ");
    WCENTER(2, "A program on the kombi toolkit");

    // Ask for a text: two lines of question, a label and a field of 12 cells.
    std::string name;
    INPUTBOX(11, 22, {"What is your name?", "", "Name: "}, " Your name ", name, "", 12);

    // Show it in a message box, which waits for a key.
    const std::string greeting = "Hello, " + (name.empty() ? std::string("stranger") : name) + "!";
    MESSAGEBOX(11, 25, " Greeting ", {greeting, "Press any key to end."}, 2, scheme_window);

    WCLOSE();
}

}  // namespace hello
