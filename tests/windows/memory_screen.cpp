// The launcher's screen on the PC held in memory, for the end-to-end test of
// the Windows machine to compare kombi.exe's console with: the launcher runs
// on the memory machine with the keys named on the command line (Down, Up)
// until it waits for the next, and the screen is printed as 25 rows of text
// and then 25 rows of attributes (two lower-case hex digits a cell).
//   windows_memory_screen [KEY...]
//   windows_memory_screen roster [KEY...]   examples/roster in its place
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/launcher.h"
#include "examples/roster/roster.h"
#include "kombi/base/bios_keys.h"
#include "kombi/base/the_machine.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"

namespace {

// A key by the name tmux sends it by: Down, Up, Enter, Tab, Escape, Space,
// NPage, or the character typed; nothing for a name it does not know.
kombi::BiosKey key_named(std::string_view name) {
    namespace keys = kombi::bios_keys;
    // clang-format off
    const struct { std::string_view name; kombi::BiosKey key; } named[] = {
        {"Down", keys::down}, {"Up", keys::up}, {"Enter", keys::enter}, {"Tab", keys::tab},
        {"Escape", keys::esc}, {"Space", kombi::BiosKey::character(' ')}, {"NPage", keys::pgdn},
    };
    // clang-format on
    for (const auto& entry : named)
        if (entry.name == name) return entry.key;
    if (name.size() == 1) return kombi::BiosKey::character(static_cast<uint8_t>(name[0]));
    return kombi::BiosKey::nothing();
}

}  // namespace

int main(int argc, char** argv) {
    kombi::memory::MemoryMachine machine;
    // "roster" first: examples/roster instead of the launcher.
    const bool roster = argc > 1 && std::string_view(argv[1]) == "roster";
    for (int i = roster ? 2 : 1; i < argc; ++i) {
        const kombi::BiosKey key = key_named(argv[i]);
        const bool launcher_key = key == kombi::bios_keys::down || key == kombi::bios_keys::up;
        if (key.kind == kombi::BiosKey::Kind::none || (!roster && !launcher_key)) {
            std::fprintf(stderr, "windows_memory_screen: unknown key %s\n", argv[i]);
            return 2;
        }
        machine.script_key(key);
    }
    kombi::install_machine(machine);
    try {
        if (roster) {
            roster::run();
        } else {
            kombi::run_launcher();
        }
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
