// The smallest program on kombi: it asks for a name and greets it.
#pragma once

namespace hello {

// Runs on whatever machine is installed: the terminal in main(), the memory
// machine in the test.
void run();

}  // namespace hello
