#include "platform/dos/program_end.h"

#include "platform/dos/registers.h"
#include "platform/dos/speaker.h"

namespace kombi::dos {

void end_to_dos(uint8_t status) {
    speaker_silence();
    interrupt<0x21>({.ax = high_low(0x4C, status)});
    __builtin_unreachable();
}

}  // namespace kombi::dos
