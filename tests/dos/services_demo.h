// The newer services one after the other, for DOS: each waits for the user
// while a snapshot can be taken, and the last screen shows what each gave.
#pragma once

namespace kombi::dos_tests {

void services_demo();

}  // namespace kombi::dos_tests
