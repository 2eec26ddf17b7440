// A stand-in for a game of the pack: writes the folder it was started in to
// the file "ran" there, and ends with status 7, so that a test sees where the
// launcher started it and that the launcher ends with the game's status.
#include <windows.h>

int main() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, folder);
    char utf8[4 * MAX_PATH] = {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, folder, static_cast<int>(n), utf8, sizeof utf8, nullptr, nullptr);
    const HANDLE file = CreateFileW(L"ran", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, utf8, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(file);
    return 7;
}
