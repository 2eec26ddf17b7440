#include <windows.h>

#include <csignal>
#include <string>

#include "kombi/base/the_machine.h"
#include "kombi/base/visible_text.h"
#include "kombi/windows/windows.h"
#include "platform/common/program_unwind.h"
#include "platform/windows/windows_machine.h"

namespace kombi::windows {

namespace {

WindowsMachine* running = nullptr;

BOOL WINAPI on_control(DWORD type) {
    if (running) running->control_event(type);
    return TRUE;
}

// A crash ends the program as Windows ends it, with the console given back.
LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
    if (running) running->crashed();
    return EXCEPTION_CONTINUE_SEARCH;
}

void on_abort(int) {
    if (running) running->crashed();
}

// The console's handle of one direction: the standard one where it is the
// console's, else the console itself.
HANDLE console_handle(DWORD standard, const wchar_t* device) {
    const HANDLE handle = GetStdHandle(standard);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) return handle;
    return CreateFileW(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

// The program's name as it was started, without folder or extension.
std::string program_name() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::u16string name(reinterpret_cast<char16_t*>(path), n);
    const std::size_t slash = name.find_last_of(u"\\/");
    if (slash != std::u16string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) name.erase(dot);
    return name.empty() ? "kombi" : visible_text(utf8_from(name));
}

void say(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
              nullptr);
}

}  // namespace

int run(const Program& program) {
    const std::string name = program_name();
    const HANDLE in = console_handle(STD_INPUT_HANDLE, L"CONIN$");
    const HANDLE out = console_handle(STD_OUTPUT_HANDLE, L"CONOUT$");
    // Lives for the whole run: the program ends through the machine.
    running = new WindowsMachine(in, out, name);
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || !running->start()) {
        say(name + ": no console to run in: start " + name + " in a console window (a command prompt)\n");
        return 1;
    }
    SetConsoleCtrlHandler(on_control, TRUE);
    SetUnhandledExceptionFilter(on_crash);
    std::signal(SIGABRT, on_abort);
    install_machine(*running);
    // A program it started came back: its stack is unwound, and the machine
    // is as at the start before the program's state and the program run anew.
    ProgramRuns runs(program.fresh_state, [](const std::string&, bool again) {
        if (again) running->begin_again();
    });
    return runs.run(program.function, name);
}

}  // namespace kombi::windows
