// Back to the state of a program that has just started: every global integer
// 0 and every global string empty, in every layer of the toolkit. Tests call
// it so that each starts like a fresh run.
#pragma once

namespace kombi {

void reset_program_state();

}  // namespace kombi
