// Runs a program on this console and tells whether the console came back as
// it was: its input and output modes and its cursor (size and visibility),
// before and after, one line each in the file "console-state" of the current
// folder. Ends with the program's status.
// Usage: console_state PROGRAM
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string state(HANDLE in, HANDLE out) {
    DWORD in_mode = 0;
    DWORD out_mode = 0;
    CONSOLE_CURSOR_INFO cursor{};
    GetConsoleMode(in, &in_mode);
    GetConsoleMode(out, &out_mode);
    GetConsoleCursorInfo(out, &cursor);
    char line[96];
    std::snprintf(line, sizeof line, "input %lx output %lx cursor %lu %s\n", in_mode, out_mode, cursor.dwSize,
                  cursor.bVisible ? "visible" : "hidden");
    return line;
}

// Ctrl+C is the program's: this one goes on to note the console after it.
BOOL WINAPI keep_running(DWORD) { return TRUE; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    SetConsoleCtrlHandler(keep_running, TRUE);
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // A mode of the user's own, with quick-edit selection on, as a console
    // window has it.
    SetConsoleMode(in, ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                           ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE | ENABLE_EXTENDED_FLAGS);
    CONSOLE_CURSOR_INFO cursor{50, TRUE};
    SetConsoleCursorInfo(out, &cursor);
    std::string report = state(in, out);

    std::string command = argv[1];
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return 3;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);

    report += state(in, out);
    if (FILE* file = std::fopen("console-state", "w")) {
        std::fputs(report.c_str(), file);
        std::fclose(file);
    }
    return static_cast<int>(status);
}
