// The web machine's way in: a PC emulated in a terminal in a browser page.
// Every program on the toolkit has the same entry there as in a terminal:
//     int main() { return kombi::web::run(play); }
// built with Emscripten and linked with kombi::web (see the README).
#pragma once

#include "kombi/base/program.h"

namespace kombi::web {

// Installs the web machine and runs the program in the page's terminal. When
// it ends (status 0 when it returns) the page says so, with the explanation
// of a fatal error, and offers to run it again. Never returns while the page
// lives.
//
// A page cannot start a host program: the programs that a program start can
// find are the program's files (kombi/base/program.h), all in the page's
// module. Each file is made in the page's file system, and starting it runs
// its function in place of the program that started it, on the same screen;
// before every run but the first, the program's fresh_state sets the state
// as at a first start. The program's own function, where it is one of its
// files, starts in that file's folder and under its name.
int run(const Program& program);

}  // namespace kombi::web
