// The current directory and the program files of a host's file system that
// POSIX calls reach: a POSIX host's, or the page's own in memory.
#pragma once

#include <string>
#include <string_view>

namespace kombi::terminal {

// The current directory, as the host spells it ("." where it cannot tell).
std::string current_folder();

// Enters the directory named as the host spells it: 0, or the host's error.
int enter_directory(const std::string& host_name);

// Looks at the file a program is started by (program_path, host_dos.h): 0
// when it is there, or the host's error; executable tells whether it is a
// regular file that may be run.
int look_at_program(std::string_view cp437_name, bool& executable);

}  // namespace kombi::terminal
