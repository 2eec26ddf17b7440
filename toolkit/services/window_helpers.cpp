// Services on the current window, the one on top of the window stack.
// Positions are counted from the window's top-left frame cell, so line 1,
// offset 1 is the first cell inside the frame.
#include "kombi/services/window_helpers.h"

#include "kombi/base/cp437.h"
#include "kombi/base/the_machine.h"
#include "kombi/interaction/help_key.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/window/window.h"

namespace kombi {

namespace {

// With no window open there is nothing to write into: slot 0 of the record
// holds only zeros, which would give sizes below 1 and cells off the screen.
bool no_window() { return WinCount < 1; }

}  // namespace

void WCLEAR() {
    if (no_window()) return;
    const int16_t n = WinCount;
    QFILL(static_cast<int16_t>(WinTop(n) + 1), static_cast<int16_t>(WinLeft(n) + 1),
          static_cast<int16_t>(WinHeight(n) - 2), static_cast<int16_t>(WinWidth(n) - 2), cp437::blank,
          WinAttr(n));
}

void WPRINTAT(int16_t line, int16_t offset, Cp437Text text) {
    if (no_window()) return;
    const int16_t n = WinCount;
    QPRINT(static_cast<int16_t>(WinTop(n) + line), static_cast<int16_t>(WinLeft(n) + offset), text,
           WinAttr(n));
}

void WCENTER(int16_t line, Cp437Text text) {
    if (no_window()) return;
    const int16_t n = WinCount;
    // The centring span ends one column right of the right frame column, so
    // the text starts at column left + width div 2 - length div 2.
    QPRINTC(static_cast<int16_t>(WinTop(n) + line), WinLeft(n),
            static_cast<int16_t>(WinLeft(n) + WinWidth(n)), text, WinAttr(n));
}

void WCLOSEALL() {
    while (WinCount >= 1) WCLOSE();
}

void WCLOSEN(int16_t count) {
    // Not held against WinCount: each call beyond the open windows reports
    // that there is no window to remove.
    for (int16_t i = 0; i < count; ++i) WCLOSE();
}

void WAITKEY() {
    for (;;) {
        while (!machine().key_waiting()) machine().release_time_slice();
        // An extended key comes out whole, as one key; F1 may be the help's.
        if (!help_key_took(machine().read_key())) return;
    }
}

}  // namespace kombi
