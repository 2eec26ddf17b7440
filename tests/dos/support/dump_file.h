// What the DOS test programs leave for the test: a file in the current
// directory holding one line of text (ended by CR LF) and then the 4000 bytes
// of the first text page, as DOS wrote or the program left them.
#pragma once

#include <string_view>

namespace kombi::dos::testing {

void write_dump(const char* file_name, std::string_view line);

}  // namespace kombi::dos::testing
