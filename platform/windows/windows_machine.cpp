#include "platform/windows/windows_machine.h"

#include <algorithm>
#include <cstdlib>

#include "kombi/base/pc.h"
#include "kombi/base/visible_text.h"
#include "kombi/base/way_back.h"
#include "platform/common/program_unwind.h"
#include "platform/windows/console_input.h"
#include "platform/windows/way_back.h"

namespace kombi::windows {

namespace {

constexpr WORD blank_attributes = 0x07;

// While the machine runs: window and mouse events, no line input, no echo, no
// processed Ctrl+C, no quick-edit selection (clicks go to the program).
constexpr DWORD machine_in_mode = ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;

// Ctrl+C's character.
constexpr uint8_t ctrl_c_key = 0x03;
// Ctrl+C as the console records its press, for a Ctrl+C that the control
// handler took and that goes on to a started program.
constexpr KEY_EVENT_RECORD ctrl_c_press{TRUE, 1, 'C', 0x2E, {ctrl_c_key}, LEFT_CTRL_PRESSED};
// The console went away (its window closed, the user logged off).
constexpr int status_console_gone = 129;

// How often the size is looked at while the window is too small.
constexpr DWORD size_poll_ms = 250;

// The VGA turns blinking cells every 16 frames.
constexpr int64_t blink_half_ns = 16 * kombi::DisplayClock::frame_ns;

// Windows 10's timer of high resolution; older systems refuse it.
constexpr DWORD high_resolution_timer = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

std::u16string current_folder() {
    std::u16string folder(MAX_PATH, u'\0');
    DWORD n =
        GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), reinterpret_cast<wchar_t*>(folder.data()));
    if (n > folder.size()) {
        folder.resize(n);
        n = GetCurrentDirectoryW(n, reinterpret_cast<wchar_t*>(folder.data()));
    }
    folder.resize(n);
    return folder;
}

// A UTF-8 text (the program's name in it) as the console takes it.
std::u16string utf16_from(const std::string& text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(std::max(n, 0)), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}

// Windows' own words for an error, on one line, the file named where the
// words leave its place ("%1").
std::string system_words(DWORD error, const std::u16string& file) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string words = n > 0 ? std::u16string(reinterpret_cast<char16_t*>(text), n) : u"";
    if (text) LocalFree(text);
    while (!words.empty() &&
           (words.back() == u'\r' || words.back() == u'\n' || words.back() == u' ' || words.back() == u'.'))
        words.pop_back();
    if (words.empty()) return "system error " + std::to_string(error);
    for (std::size_t at = words.find(u"%1"); at != std::u16string::npos;
         at = words.find(u"%1", at + file.size()))
        words.replace(at, 2, file);
    return utf8_from(words);
}

// The words shown instead of the picture in a window too small for it, in
// lines of at most width characters.
std::vector<std::string> size_message(const std::string& name, int columns, int rows, int width) {
    const std::string text = name + " needs a console window of at least 80 x 24; this one is " +
                             std::to_string(columns) + " x " + std::to_string(rows) +
                             ". Please make it larger; " + name +
                             " goes on when it fits. Esc or Ctrl+C ends " + name + " here.";
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(width)) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// --- time ----------------------------------------------------------------------------

PerformanceTime::PerformanceTime() {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, high_resolution_timer, TIMER_ALL_ACCESS);
    if (!timer_) timer_ = CreateWaitableTimerW(nullptr, TRUE, nullptr);
}

PerformanceTime::~PerformanceTime() {
    if (timer_) CloseHandle(timer_);
}

int64_t PerformanceTime::now_ns() {
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    const int64_t seconds = count.QuadPart / frequency_;
    const int64_t rest = count.QuadPart % frequency_;
    return seconds * 1'000'000'000 + rest * 1'000'000'000 / frequency_;
}

void PerformanceTime::sleep_until_ns(int64_t deadline) {
    const int64_t left = deadline - now_ns();
    if (left <= 0) return;
    LARGE_INTEGER due{};
    due.QuadPart = -std::max<int64_t>(left / 100, 1);  // relative, in 100 ns
    if (timer_ && SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(timer_, INFINITE);
    } else {
        Sleep(static_cast<DWORD>(left / 1'000'000));
    }
}

// --- the machine ------------------------------------------------------------------------

WindowsMachine::WindowsMachine(HANDLE in, HANDLE out, std::string program_name)
    : HostedPc(std::make_unique<PerformanceTime>(), false, std::move(program_name)),
      in_(in),
      out_(out),
      wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      storage_(WindowsStorage::folder_from_environment()) {}

Date WindowsMachine::today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, static_cast<uint8_t>(now.wMonth), static_cast<uint8_t>(now.wDay)};
}

bool WindowsMachine::start() {
    if (!GetConsoleMode(in_, &user_in_mode_) || !GetConsoleMode(out_, &user_out_mode_)) return false;
    GetConsoleCursorInfo(out_, &user_cursor_);
    start_folder_ = current_folder();
    enter_raw_mode();
    look_at_size();
    return true;
}

void WindowsMachine::begin_again() {
    SetCurrentDirectoryW(wide(start_folder_));
    switch_on_again();
    presses_.clear();
    InterlockedExchange(&ctrl_c_, 0);
    bell_pending_ = false;
    failure_reason_.clear();
    enter_raw_mode();
    message_shown_ = false;
    look_at_size();
}

void WindowsMachine::enter_raw_mode() {
    SetConsoleMode(in_, machine_in_mode);
    InterlockedExchange(&given_back_, 0);
    repaint_ = true;
    shown_cursor_ = Cursor{};
    CONSOLE_CURSOR_INFO hidden{user_cursor_.dwSize, FALSE};
    SetConsoleCursorInfo(out_, &hidden);
}

void WindowsMachine::give_back(bool fresh_line) {
    if (InterlockedExchange(&given_back_, 1) != 0) return;
    SetConsoleMode(in_, user_in_mode_);
    SetConsoleMode(out_, user_out_mode_);
    SetConsoleCursorInfo(out_, &user_cursor_);
    if (!fresh_line) {
        // A program starts on the picture, with the cursor where the text cursor was.
        SetConsoleCursorPosition(out_, window_cell(console_.row(), console_.col()));
        return;
    }
    // The shell goes on in a fresh line below the picture.
    const int last = std::min(top_ + view_.window_row(view_.last_row) - 1, buffer_rows_ - 1);
    SetConsoleCursorPosition(out_, {left_, static_cast<SHORT>(last)});
    DWORD written = 0;
    WriteConsoleW(out_, L"\r\n", 2, &written, nullptr);
}

// --- video memory and the status port ------------------------------------------------

void WindowsMachine::frame_ended() {
    if (!input_waiting()) {
        clock_.pace();
        present();
        return;
    }
    // Keys are waiting: no sleep for the display, the newest picture at its pace.
    clock_.keep_up();
    if (time_->now_ns() - last_present_ns_ >= DisplayClock::frame_ns) present();
}

bool WindowsMachine::input_waiting() {
    if (!keyboard_.empty() || ctrl_c_ != 0) return true;
    DWORD events = 0;
    return GetNumberOfConsoleInputEvents(in_, &events) && events > 0;
}

// --- the picture -----------------------------------------------------------------------

void WindowsMachine::present(bool /*final*/) {
    last_present_ns_ = time_->now_ns();
    if (too_small()) {
        if (!message_shown_) show_size_message();
    } else {
        paint_picture();
    }
    if (bell_pending_) {
        bell_pending_ = false;
        DWORD written = 0;
        WriteConsoleW(out_, L"\a", 1, &written, nullptr);
    }
}

void WindowsMachine::clear_window() {
    DWORD written = 0;
    for (int row = 0; row < window_rows_; ++row) {
        const COORD at{left_, static_cast<SHORT>(top_ + row)};
        FillConsoleOutputCharacterW(out_, L' ', static_cast<DWORD>(window_columns_), at, &written);
        FillConsoleOutputAttribute(out_, blank_attributes, static_cast<DWORD>(window_columns_), at, &written);
    }
}

void WindowsMachine::show_size_message() {
    clear_window();
    CONSOLE_CURSOR_INFO hidden{user_cursor_.dwSize, FALSE};
    SetConsoleCursorInfo(out_, &hidden);
    const auto lines =
        size_message(program_name_, window_columns_, window_rows_, std::max(window_columns_, 20));
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < window_rows_; ++i) {
        const std::u16string text = utf16_from(lines[i]);
        DWORD written = 0;
        WriteConsoleOutputCharacterW(out_, wide(text), static_cast<DWORD>(text.size()),
                                     {left_, static_cast<SHORT>(top_ + static_cast<int>(i))}, &written);
    }
    message_shown_ = true;
    repaint_ = true;
    shown_cursor_ = Cursor{};
}

COORD WindowsMachine::window_cell(int row, int col) const {
    return {static_cast<SHORT>(left_ + std::clamp(view_.window_col(col), 1, window_columns_) - 1),
            static_cast<SHORT>(top_ + std::clamp(view_.window_row(row), 1, window_rows_) - 1)};
}

void WindowsMachine::place_picture(const pc::PageCells& cells) {
    // Only a window one row short has a choice of rows.
    int first_row = 1;
    if (window_rows_ < pc::text_rows) first_row = first_row_to_show(cells, cursor_visible_, console_.row());
    const PictureView view = view_in(window_columns_, window_rows_, first_row);
    if (view == view_) return;
    view_ = view;
    repaint_ = true;
}

void WindowsMachine::paint_picture() {
    const pc::PageCells cells = page_cells();
    place_picture(cells);
    if (repaint_) clear_window();
    const auto mouse_cell = mouse_.cursor_cell();
    blink_on_ = (time_->now_ns() / blink_half_ns) % 2 == 0;
    any_blink_ = false;
    std::array<CHAR_INFO, pc::text_columns> span{};
    for (int row = view_.first_row - 1; row < view_.last_row; ++row) {
        int first = -1;
        int last = -1;
        for (int col = 0; col < pc::text_columns; ++col) {
            const std::size_t i = static_cast<std::size_t>(row * pc::text_columns + col);
            uint16_t word = cells[i];
            any_blink_ = any_blink_ || blinks(word);
            // The text mouse cursor inverts the colours of the cell under it.
            if (mouse_cell && mouse_cell->row == row + 1 && mouse_cell->col == col + 1)
                word = static_cast<uint16_t>(word ^ 0x7700);
            const ConsoleCell cell = console_cell(word, blink_on_);
            if (!repaint_ && cell == shown_[i]) continue;
            shown_[i] = cell;
            if (first < 0) first = col;
            last = col;
        }
        if (first < 0) continue;
        for (int col = first; col <= last; ++col) {
            const ConsoleCell& cell = shown_[static_cast<std::size_t>(row * pc::text_columns + col)];
            span[static_cast<std::size_t>(col - first)].Char.UnicodeChar = static_cast<wchar_t>(cell.glyph);
            span[static_cast<std::size_t>(col - first)].Attributes = cell.attributes;
        }
        const COORD start = window_cell(row + 1, first + 1);
        SMALL_RECT area{start.X, start.Y, static_cast<SHORT>(start.X + last - first), start.Y};
        WriteConsoleOutputW(out_, span.data(), {static_cast<SHORT>(last - first + 1), 1}, {0, 0}, &area);
    }
    // A cursor out of view is hidden.
    const Cursor cursor{cursor_visible_ && view_.shows(console_.row(), console_.col()), console_.row(),
                        console_.col(), cursor_block_};
    if (repaint_ || !(cursor == shown_cursor_)) {
        if (cursor.visible) SetConsoleCursorPosition(out_, window_cell(cursor.row, cursor.col));
        const DWORD underline = user_cursor_.dwSize > 50 ? 25 : user_cursor_.dwSize;
        CONSOLE_CURSOR_INFO info{cursor.block ? 100 : underline, cursor.visible ? TRUE : FALSE};
        SetConsoleCursorInfo(out_, &info);
        shown_cursor_ = cursor;
    }
    repaint_ = false;
}

void WindowsMachine::look_at_size() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out_, &info)) return;
    const SHORT left = info.srWindow.Left;
    const SHORT top = info.srWindow.Top;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (left == left_ && top == top_ && columns == window_columns_ && rows == window_rows_ &&
        buffer_rows_ == info.dwSize.Y)
        return;
    left_ = left;
    top_ = top;
    window_columns_ = columns;
    window_rows_ = rows;
    buffer_rows_ = info.dwSize.Y;
    repaint_ = true;
    message_shown_ = false;
}

DWORD WindowsMachine::blink_wait_ms() {
    if (!any_blink_) return INFINITE;
    const int64_t now = time_->now_ns();
    const int64_t next = (now / blink_half_ns + 1) * blink_half_ns;
    return static_cast<DWORD>((next - now) / 1'000'000 + 1);
}

// --- keyboard and mouse -------------------------------------------------------------------

void WindowsMachine::deliver(BiosKey key, const KEY_EVENT_RECORD& press) {
    if (too_small()) {
        // Keys would act on a picture nobody can see; only the two that end count.
        if (ends_while_too_small(key)) end_while_too_small();
        return;
    }
    keyboard_.push_back(key);
    presses_.push_back(press);
    while (presses_.size() > keyboard_.size()) presses_.pop_front();
}

void WindowsMachine::handle(const INPUT_RECORD& record) {
    switch (record.EventType) {
        case KEY_EVENT: {
            const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
            const ConsoleKey key{event.bKeyDown != FALSE, event.wVirtualKeyCode, event.wVirtualScanCode,
                                 static_cast<char16_t>(event.uChar.UnicodeChar), event.dwControlKeyState};
            if (const auto bios = bios_key(key))
                for (int n = std::max<int>(event.wRepeatCount, 1); n > 0; --n) deliver(*bios, event);
            break;
        }
        case MOUSE_EVENT: {
            if (too_small()) break;
            const MOUSE_EVENT_RECORD& event = record.Event.MouseEvent;
            const ConsoleMouse mouse{event.dwMousePosition.X, event.dwMousePosition.Y, event.dwButtonState,
                                     event.dwEventFlags};
            if (const auto report = mouse_report(mouse, left_, top_))
                mouse_.report(picture_mouse_.report(*report, view_));
            break;
        }
        case WINDOW_BUFFER_SIZE_EVENT:
        case FOCUS_EVENT:
            // A resize of the window alone is told by no event of its own.
            look_at_size();
            break;
        default: break;
    }
}

void WindowsMachine::read_input(DWORD timeout_ms) {
    if (timeout_ms != 0) {
        const HANDLE watched[2] = {in_, wake_};
        WaitForMultipleObjects(2, watched, FALSE, timeout_ms);
    }
    for (LONG presses = InterlockedExchange(&ctrl_c_, 0); presses > 0; --presses)
        deliver(BiosKey::character(ctrl_c_key), ctrl_c_press);
    std::array<INPUT_RECORD, 64> records{};
    DWORD waiting = 0;
    while (GetNumberOfConsoleInputEvents(in_, &waiting) && waiting > 0) {
        DWORD got = 0;
        if (!ReadConsoleInputW(in_, records.data(), static_cast<DWORD>(records.size()), &got) || got == 0)
            break;
        for (DWORD i = 0; i < got; ++i) handle(records[i]);
    }
}

void WindowsMachine::hand_on_keys() {
    read_input(0);  // what the console holds comes after what was read
    std::vector<INPUT_RECORD> records;
    for (auto press = presses_.end() - static_cast<std::ptrdiff_t>(keyboard_.size()); press != presses_.end();
         ++press) {
        INPUT_RECORD record{};
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent = *press;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.bKeyDown = TRUE;
        records.push_back(record);
        record.Event.KeyEvent.bKeyDown = FALSE;
        records.push_back(record);
    }
    keyboard_.clear();
    presses_.clear();
    DWORD written = 0;
    if (!records.empty())
        WriteConsoleInputW(in_, records.data(), static_cast<DWORD>(records.size()), &written);
}

void WindowsMachine::release_time_slice() {
    mouse_.time_slice_released();
    // A console window that grows or shrinks without its buffer (the old
    // console with a tall buffer) tells no event: its size is looked at
    // before each wait, and four times a second while the message shows.
    look_at_size();
    present();
    if (!keyboard_.empty()) return;
    read_input(too_small() ? size_poll_ms : blink_wait_ms());
}

void WindowsMachine::control_event(DWORD type) {
    switch (type) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            // A key for the program, as on the PC; while a started program
            // runs, it is that program's.
            if (given_back_ == 0) {
                InterlockedIncrement(&ctrl_c_);
                SetEvent(wake_);
            }
            return;
        default:
            // The window closes, the user logs off or the system shuts down.
            give_back(true);
            ExitProcess(status_console_gone);
    }
}

// --- console, cursor, time ---------------------------------------------------------------

void WindowsMachine::pause(uint16_t milliseconds) {
    present();
    Sleep(milliseconds);
}

// --- DOS -------------------------------------------------------------------------------------

void WindowsMachine::remember_windows_failure(DosFailure::What what, const std::u16string& name,
                                              DWORD error) {
    remember_failure(what, utf8_from(name), utf8_from(current_folder()), 0);
    failure_reason_ = system_words(error, name);
}

DosResult WindowsMachine::change_directory(std::string_view name) {
    const std::u16string host = host_name(name);
    const DWORD error = SetCurrentDirectoryW(wide(host)) ? 0 : GetLastError();
    const DosResult result = change_directory_result(error);
    if (result != DosResult::ok) remember_windows_failure(DosFailure::What::directory, host, error);
    return result;
}

DosResult WindowsMachine::start_program(std::string_view name) {
    const std::u16string file = program_file(name);
    const std::u16string path = u".\\" + file;
    const DWORD attributes = GetFileAttributesW(wide(path));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        remember_windows_failure(DosFailure::What::program, file, error);
        return program_start_result(error);
    }
    if (is_waiting_parent(path)) back_to_waiting_parent();
    hand_on_keys();

    // Windows cannot put a program in this one's place: the program starts on
    // the same console, on the picture as it is, and this one waits for it
    // and ends with its status, drawing nothing more; a program that comes
    // back has this one start again.
    present(true);
    give_back(false);
    std::u16string command_line = file;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(wide(path), reinterpret_cast<wchar_t*>(command_line.data()), nullptr, nullptr, TRUE, 0,
                       nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hProcess);
        if (status == status_back_to_launcher) unwind_to_start_again();
        ExitProcess(status);
    }
    const DWORD error = GetLastError();
    enter_raw_mode();
    remember_windows_failure(DosFailure::What::program, file, error);
    const DosResult result = program_start_result(error);
    return result == DosResult::ok ? DosResult::cannot_start : result;
}

void WindowsMachine::tell_user(const std::string& text) {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(err, &mode)) {
        const std::u16string words = utf16_from(text);
        WriteConsoleW(err, wide(words), static_cast<DWORD>(words.size()), &written, nullptr);
    } else if (err != nullptr && err != INVALID_HANDLE_VALUE) {
        WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

void WindowsMachine::back_to_waiting_parent() {
    // The picture stays until the program that waits draws its own; what
    // was typed and not read is its.
    present(true);
    hand_on_keys();
    give_back(false);
    std::exit(status_back_to_launcher);
}

void WindowsMachine::end_program(int status) {
    present(true);
    give_back(true);
    FlushConsoleInputBuffer(in_);  // what the program did not read is not the shell's
    // A fatal error's report stays on the last screen, and is told once more
    // in words below it.
    if (ended_by_fatal_error_) {
        std::string words = fatal_error_explanation(program_name_, status);
        if (status == 75 && !failure_reason_.empty() && !words.empty() && words.back() == '\n')
            words.insert(words.size() - 1, ": " + visible_text(failure_reason_));
        tell_user(words + kombi::demo_pack_hint(program_name_, status, last_failure_));
    }
    std::exit(status);
}

void WindowsMachine::end_while_too_small() {
    give_back(true);
    FlushConsoleInputBuffer(in_);
    tell_user(program_name_ + ": ended while the console window was too small (" +
              std::to_string(window_columns_) + " x " + std::to_string(window_rows_) +
              ", it needs 80 x 24)\n");
    std::exit(status_not_finished);
}

}  // namespace kombi::windows
