// The way back from a game to the launcher on DOS (kombi/base/way_back.h):
// the directory a program started in, the program that waits for this one,
// and the start again from the beginning.
#pragma once

#include <string_view>

namespace kombi::dos {

// Notes the drive and directory the program starts in; called once, at the
// start.
void keep_start_directory();

// Back to the drive and directory noted at the start.
void back_to_start_directory();

// True when the program file (its name with extension, code page 437) in
// the current directory is the program that started this one and waits for
// it: DOS keeps the file's full name behind the parent's environment.
bool is_waiting_parent(std::string_view file_name);

// The program starts again from its beginning, back in the directory it
// started in, its stack as at the first start (run).
[[noreturn]] void start_again();

}  // namespace kombi::dos
