// The entry point of every program on DOS: the launcher and the games built
// on the toolkit.
#pragma once

#include "kombi/base/storage.h"

namespace kombi::dos {

// Installs the DOS machine and runs program; the program ends through the
// machine (status 0 when it returns). When a program it started comes back
// (kombi/base/way_back.h), fresh_state sets the program's state as before
// its first start, and program runs again from its beginning.
int run(void (*program)(), void (*fresh_state)() = nullptr);

// Called before run: the program keeps its files in storage (DosStorage,
// dos_storage.h). A program that does not call it has none.
void keep_files_in(Storage& storage);

}  // namespace kombi::dos
