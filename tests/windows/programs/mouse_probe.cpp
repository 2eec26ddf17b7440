// The mouse on the console machine, which Wine's console in a terminal does
// not report: the probe puts the console's own mouse records into its input
// (a turn of the wheel, where asked a press and release of the left button
// on a cell outside the picture, then a quick click of the left button,
// press and release together, at row 5, column 10 of the window or at the
// cell asked for) and waits for a button as a program does. The driver's
// answer to the reset and what ended the wait go to the file named on the
// command line, one "name=value" line each.
// Usage: mouse_probe.exe RESULT [ROW COL [OUTSIDE_ROW OUTSIDE_COL]]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kombi/base/text.h"
#include "kombi/interaction/input_wait.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/startup/startup.h"
#include "kombi/window/mouse.h"
#include "kombi/windows/windows.h"

// After the toolkit's headers: the toolkit's TRUE is not Windows' macro.
#include <windows.h>

namespace {

using namespace kombi::literals;

const char* result_path = nullptr;
SHORT click_row = 5, click_col = 10;     // the window's cell of the click
SHORT outside_row = 0, outside_col = 0;  // a press outside the picture first; 0: none

INPUT_RECORD mouse_record(SHORT col, SHORT row, DWORD buttons, DWORD flags) {
    INPUT_RECORD record{};
    record.EventType = MOUSE_EVENT;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info);
    record.Event.MouseEvent.dwMousePosition = {static_cast<SHORT>(info.srWindow.Left + col - 1),
                                               static_cast<SHORT>(info.srWindow.Top + row - 1)};
    record.Event.MouseEvent.dwButtonState = buttons;
    record.Event.MouseEvent.dwEventFlags = flags;
    return record;
}

void probe() {
    kombi::STARTUP();
    kombi::QFILL(1, 1, 25, 80, ' ', 0x07);
    kombi::QPRINT(2, 2, "Maus: eine Taste drücken"_cp437, 0x07);
    int16_t function = 0, b = 0, c = 0, d = 0;
    kombi::MOUSECALL(function, b, c, d);
    kombi::MOUSECURSOR(1);
    std::vector<INPUT_RECORD> records = {mouse_record(40, 20, 0x00780000, MOUSE_WHEELED)};
    if (outside_row > 0) {
        records.push_back(mouse_record(outside_col, outside_row, FROM_LEFT_1ST_BUTTON_PRESSED, 0));
        records.push_back(mouse_record(outside_col, outside_row, 0, 0));
    }
    records.push_back(mouse_record(click_col, click_row, FROM_LEFT_1ST_BUTTON_PRESSED, 0));
    records.push_back(mouse_record(click_col, click_row, 0, 0));
    DWORD written = 0;
    WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records.data(), static_cast<DWORD>(records.size()),
                       &written);
    std::string key_text;
    int16_t key_code = 0, special = 0, wait_mode = kombi::wait_any_button;
    kombi::WAITINPUT(key_text, key_code, special, wait_mode);
    kombi::MOUSECURSOR(0);
    if (std::FILE* out = std::fopen(result_path, "wb")) {
        std::fprintf(out, "reset=%d\nbuttons=%d\npresent=%d\nrow=%d\ncol=%d\nwait=%d\n", function, b,
                     kombi::MousePresent, key_code, special, wait_mode);
        std::fclose(out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4 && argc != 6) return 2;
    result_path = argv[1];
    if (argc >= 4) {
        click_row = static_cast<SHORT>(std::atoi(argv[2]));
        click_col = static_cast<SHORT>(std::atoi(argv[3]));
    }
    if (argc == 6) {
        outside_row = static_cast<SHORT>(std::atoi(argv[4]));
        outside_col = static_cast<SHORT>(std::atoi(argv[5]));
    }
    return kombi::windows::run(probe);
}
