// The way back from a game to the launcher on Windows (kombi/base/way_back.h):
// which program waits for this one.
#pragma once

#include <string>

namespace kombi::windows {

// True when the program file at path is the program of the process that
// started this one and still waits for it: the parent process, still
// running and older than this one (a process id is given anew only after
// its process has ended), whose image is the same file, on the same volume
// with the same file index, however its name is spelled.
bool is_waiting_parent(const std::u16string& path);

}  // namespace kombi::windows
