// The DOS services on the host: names in code page 437 become UTF-8 file
// names ("dükat"), a program is a file named exactly so in the current
// directory, and host errors become the outcomes DOS reports.
#pragma once

#include <string>
#include <string_view>

#include "kombi/base/machine.h"

namespace kombi {

// A relative directory or program name as the host spells it.
std::string host_name(std::string_view cp437_name);

// The path a program is started by: always from the current directory, so
// that no search path is ever consulted ("./duekat").
std::string program_path(std::string_view cp437_name);

// A failed change of directory: "path not found" only where there is no such
// directory; one that is there but may not be entered (no permission, a loop
// of links) is DOS's access error, "cannot start", told with the system's
// words.
DosResult change_directory_result(int error);
// A program file that could not be looked at. Once it has been found, any
// failure to start it (not executable, a format the host does not run, a
// missing interpreter, too little memory) means it cannot be started.
DosResult program_lookup_result(int error);

}  // namespace kombi
