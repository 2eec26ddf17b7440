// MOUSE.COM: resets the mouse driver through the DOS machine and ends with
// the number of buttons the driver reports, or 0 when it reports no mouse.
#include "platform/dos/dos_machine.h"

int main() {
    kombi::dos::DosMachine machine;
    const kombi::MouseRegisters reset = machine.mouse_request({.ax = 0});
    return reset.ax == 0 ? 0 : reset.bx;
}
