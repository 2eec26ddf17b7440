// The window layer's state, as the system keeps it for the whole run: the
// window record tables, the save buffer, the window count, the ready flag of
// the window tables and the mouse flags. One object holds all of it; the
// system's names (WinTop, SaveBuf, WinCount, MousePresent, ...) in
// kombi/window/window.h and kombi/window/mouse.h refer to its members, and one assignment
// (window_state = {}) gives back the state of a program that has just started.
#pragma once

#include <cstdint>

#include "kombi/screen/table.h"

namespace kombi {

inline constexpr int16_t MaxWindows = 30;
inline constexpr int16_t SaveBufSize = 8000;

struct WindowState {
    Table<int16_t, MaxWindows> WinTop, WinHeight, WinLeft, WinWidth, WinAttr, WinStyle, WinShadow;
    Table<uint16_t, SaveBufSize> SaveBuf;
    Table<int16_t, MaxWindows> WinSavePos;
    int16_t WinCount = 0;
    int16_t window_setup_done = 0;
    int16_t MousePresent = 0;
    int16_t MouseVisible = 0;

    bool operator==(const WindowState&) const = default;
};

inline WindowState window_state;

}  // namespace kombi
