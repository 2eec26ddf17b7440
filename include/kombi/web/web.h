// The web machine's way in: a PC emulated in a terminal in a browser page.
// Every program on the toolkit has the same entry there as in a terminal:
//     int main() { return kombi::web::run(play); }
// built with Emscripten and linked with kombi::web (see the README).
#pragma once

#include <string_view>

namespace kombi::web {

// Installs the web machine and runs program in the page's terminal. When it
// ends (status 0 when it returns) the page says so, with the explanation of a
// fatal error, and offers to run it again. Never returns while the page
// lives.
int run(void (*program)());

// A program that another can start: the file at path (absolute, UTF-8) is
// made in the page's file system, and starting it runs program in place of
// the one that started it, on the same screen. A page cannot start a host
// program, so every program that can be started is in the page's module and
// named here, before run().
void add_program(std::string_view path, void (*program)());

}  // namespace kombi::web
