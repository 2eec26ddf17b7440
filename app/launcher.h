// The launcher's main sequence: start-up, title screen, game menu, then start
// the chosen game or end.
#pragma once

namespace kombi {

[[noreturn]] void run_launcher();

}  // namespace kombi
