// The Windows console machine: the PC on the console API.
//
// Video memory is real (physical B0000h to C7FFFh) and its first page is
// shown in the console window where the picture's view puts it (centred in
// a larger window, one row given way in a window of 24; presenter_view.h) with
// WriteConsoleOutputW: only the rows that changed, each span of changed cells
// in one call, code page 437 as Unicode, the PC's attributes as the
// console's (the same four bits of text and background). No escape sequence
// is ever written, so any console shows it. Keys and the mouse come from
// ReadConsoleInputW; the console's scan codes are the BIOS's. While the
// program waits the machine blocks on the console's input handle: an idle
// program uses no processor time. The display clock runs on the performance
// counter, as on the terminal machine: frames at the VGA's pace.
//
// The console is taken at start (no line input, no echo, no quick-edit
// selection, so that clicks reach the program; Ctrl+C is a key) and given
// back on every way out: its input and output modes and its cursor as they
// were, the shell going on in the line below the picture.
//
// A started program runs as a child that this one waits for, so the way back
// (kombi/base/way_back.h) is answered here: a start of the program that waits
// for this one ends this one with status_back_to_launcher, and a started
// program that ends with that status has this one start again.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/machine.h"
#include "kombi/base/pc.h"
#include "platform/common/display_clock.h"
#include "platform/common/error_report.h"
#include "platform/common/hosted_pc.h"
#include "platform/common/picture_view.h"
#include "platform/windows/console_text.h"
#include "platform/windows/windows_storage.h"

namespace kombi::windows {

// Real time from the performance counter; sleeps on a waitable timer.
class PerformanceTime final : public kombi::RealTime {
public:
    PerformanceTime();
    ~PerformanceTime() override;
    PerformanceTime(const PerformanceTime&) = delete;
    PerformanceTime& operator=(const PerformanceTime&) = delete;
    int64_t now_ns() override;
    void sleep_until_ns(int64_t deadline) override;

private:
    int64_t frequency_ = 1;
    HANDLE timer_ = nullptr;
};

class WindowsMachine final : public HostedPc {
public:
    // in and out are the console's input and screen buffer; program_name
    // names the program in the messages.
    WindowsMachine(HANDLE in, HANDLE out, std::string program_name);

    // Takes the console. False when it cannot (the handles are no console).
    bool start() override;

    // --- the Machine interface, the console's part -----------------------------
    void beep() override { bell_pending_ = true; }  // one bell a frame
    void pause(uint16_t milliseconds) override;
    void release_time_slice() override;
    Date today() override;
    Storage& storage() override { return storage_; }
    DosResult change_directory(std::string_view name) override;
    DosResult start_program(std::string_view name) override;
    // The end of every program; a fatal error's number is told in words
    // below the last screen.
    [[noreturn]] void end_program(int status) override;

    // After a program this one started came back: the machine as at its
    // start, the console taken again, back in the folder it started in, the
    // video memory blank.
    void begin_again();

    // From the console's control handler, on its own thread.
    void control_event(DWORD type);
    // A crash or an abort: the console as the user had it, before the end.
    void crashed() { give_back(true); }

private:
    struct Cursor {
        bool visible = false;
        int16_t row = 1;
        int16_t col = 1;
        bool block = false;
        bool operator==(const Cursor&) const = default;
    };

    void enter_raw_mode();
    // The console as the user had it; once (the control handler may race the end).
    void give_back(bool fresh_line);
    void present(bool final = false);
    void paint_picture();
    void show_size_message();
    void clear_window();
    void frame_ended() override;
    bool input_waiting() override;
    // Reads what the console holds, after waiting at most timeout_ms for it.
    void read_input(DWORD timeout_ms);
    void collect_input() override { read_input(0); }
    void handle(const INPUT_RECORD& record);
    // A key for the program, and the console's record of its press.
    void deliver(BiosKey key, const KEY_EVENT_RECORD& press);
    // The keys read from the console and not yet taken go back into it, in
    // their order and before what is typed after them: they are the keys
    // of the program that reads the console next.
    void hand_on_keys();
    void look_at_size();
    bool too_small() const { return !kombi::window_fits(window_columns_, window_rows_); }
    // Where the picture stands in the window (presenter_view.h), for its
    // cells as they are now; a new place repaints the window.
    void place_picture(const pc::PageCells& cells);
    // The screen buffer's cell of a picture cell, kept in the window.
    COORD window_cell(int row, int col) const;
    DWORD blink_wait_ms();
    [[noreturn]] void end_while_too_small() override;
    // The way back to the program that waits for this one.
    [[noreturn]] void back_to_waiting_parent();
    // A DOS service failed on name with Windows' error, told in Windows' words.
    void remember_windows_failure(DosFailure::What what, const std::u16string& name, DWORD error);
    void tell_user(const std::string& text);

    HANDLE in_;
    HANDLE out_;
    HANDLE wake_;                  // set by the control handler
    std::u16string start_folder_;  // where the program started, and starts again

    // The console as the user had it.
    DWORD user_in_mode_ = 0;
    DWORD user_out_mode_ = 0;
    CONSOLE_CURSOR_INFO user_cursor_{25, TRUE};
    volatile LONG given_back_ = 1;  // 0 while the machine holds the console
    volatile LONG ctrl_c_ = 0;      // Ctrl+C or Ctrl+Break pressed, not yet taken

    PictureView view_;  // where the picture was last painted
    // The console's records of the presses of the keys typed, the newest
    // last: those of the keys still in the keyboard are its last ones.
    std::deque<KEY_EVENT_RECORD> presses_;
    int64_t last_present_ns_ = 0;
    bool bell_pending_ = false;

    // The console window: where the picture's top-left cell lies, its size.
    SHORT left_ = 0;
    SHORT top_ = 0;
    int window_columns_ = pc::text_columns;
    int window_rows_ = pc::text_rows;
    int buffer_rows_ = pc::text_rows;
    bool message_shown_ = false;
    bool repaint_ = true;  // the console's contents are unknown
    std::array<ConsoleCell, pc::page_cells> shown_{};
    Cursor shown_cursor_{};
    bool any_blink_ = false;
    bool blink_on_ = true;

    std::string failure_reason_;  // Windows' words for a program that did not start
    WindowsStorage storage_;
};

}  // namespace kombi::windows
