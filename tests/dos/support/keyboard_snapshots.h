// Screens taken while a program runs: while installed, a hook on the BIOS
// keyboard service watches every request for a key. When the next key is the
// snapshot key (`, the grave accent), the hook takes it out of the buffer, so
// that the program never sees it, and writes \SNAP<n>.OUT (n = 1, 2, ...) with
// the screen as it is at that moment. It does so only once the program waits
// for a key, that is once it has given its time slice back (interrupt 2Fh,
// AX = 1680h) since it last read one: until then a look at the keyboard finds
// no key, so the screen shows everything done for the keys before, as on the
// memory machine. The snapshot is written through DOS, so the key is sent
// only while the program waits for a key, never while it is inside DOS.
#pragma once

namespace kombi::dos::testing {

void install_snapshot_key();
void remove_snapshot_key();

}  // namespace kombi::dos::testing
