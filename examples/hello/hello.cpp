#include "hello.h"

#include <string>
#include <vector>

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
    const std::vector<std::string> question = {"What is your name?", "", "Name: "};
    std::string name;
    int16_t width = 12;
    INPUTBOX(11, 22, question, " Your name ", name, "", width);

    // Show it in a message box, which waits for a key.
    const std::vector<std::string> greeting = {
        "Hello, " + (name.empty() ? std::string("stranger") : name) + "!", "Press any key to end."};
    MESSAGEBOX(11, 25, " Greeting ", greeting, 2, scheme_window);

    WCLOSE();
}

}  // namespace hello
