// The launcher's screen on the PC held in memory, for the end-to-end test of
// the Windows machine to compare kombi.exe's console with: the launcher runs
// on the memory machine with the keys named on the command line (Down, Up)
// until it waits for the next, and the screen is printed as 25 rows of text
// and then 25 rows of attributes (two lower-case hex digits a cell).
//   windows_memory_screen [KEY...]
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/launcher.h"
#include "kombi/base/the_machine.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"

int main(int argc, char** argv) {
    kombi::memory::MemoryMachine machine;
    for (int i = 1; i < argc; ++i) {
        const std::string_view key = argv[i];
        if (key == "Down") {
            machine.script_key(kombi::BiosKey::extended(80));
        } else if (key == "Up") {
            machine.script_key(kombi::BiosKey::extended(72));
        } else {
            std::fprintf(stderr, "windows_memory_screen: unknown key %s\n", argv[i]);
            return 2;
        }
    }
    kombi::install_machine(machine);
    try {
        kombi::run_launcher();
    } catch (const kombi::memory::InputExhausted&) {
        // waiting for the next key: the screen to compare
    }
    std::string attributes = kombi::memory::attribute_map(machine);
    for (char& c : attributes) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::fputs(kombi::memory::screen_text(machine).c_str(), stdout);
    if (!attributes.empty() && attributes.back() != '\n') attributes += '\n';
    std::fputs(attributes.c_str(), stdout);
    return 0;
}
