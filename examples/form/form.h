// An order form on kombi: several fields in a window over a background
// window, a choice box stacked on both that answers the mouse, and a message
// box with the result.
#pragma once

#include <string>

namespace form {

struct Order {
    std::string name;
    std::string city;
    std::string quantity;  // digits, as typed
    bool sent = false;
};

// Runs the form until the order is sent or dropped, and gives back what the
// fields held then.
Order run();

}  // namespace form
