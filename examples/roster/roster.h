// A list of names on kombi: add a name with a form, delete one chosen from a
// list that scrolls, tick options in a check list, pick the order in a radio
// list, tidy the names under a gauge, and read the help in a text view.
#pragma once

namespace roster {

// Runs on whatever machine is installed until the user chooses End.
void run();

}  // namespace roster
