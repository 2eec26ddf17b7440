// The environment of this process as the terminal's profile reads it
// (terminal_profile.h): the variables, and the character set of the user's
// locale.
#pragma once

#include "platform/vt/terminal_profile.h"

namespace kombi::terminal {

Environment environment_of_process();

}  // namespace kombi::terminal
