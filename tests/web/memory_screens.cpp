// The memory machine's picture of the moments the page's tests look at, as
// JSON: 25 rows of glyphs in UTF-8 and 25 rows of attributes (two hex digits
// a cell). The page in the browser must show the same cells in the same
// colours.
//   memory_screens menu           the launcher waiting at its menu
//   memory_screens ended          after Esc: the launcher's last screen
//   memory_screens error76        Down, Enter with no directory "venda"
//   memory_screens venda          Down, Enter: VENDA's welcome, started in place
//   memory_screens roster KEY...  examples/roster after these keys, named as
//                                 the page's tests press them (Enter, Tab,
//                                 ArrowDown, ArrowUp, Escape, PageDown, or
//                                 the character typed)
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/launcher.h"
#include "examples/roster/roster.h"
#include "games/venda/venda_game.h"
#include "kombi/base/bios_keys.h"
#include "kombi/base/cp437.h"
#include "kombi/base/the_machine.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"
#include "kombi/services/program_state.h"

namespace {

using kombi::BiosKey;
using kombi::memory::MemoryMachine;

constexpr BiosKey down = BiosKey::extended(0x50);
constexpr BiosKey enter = kombi::bios_keys::enter;
constexpr BiosKey esc = kombi::bios_keys::esc;

// A key as the page's tests name it; nothing for a name it does not know.
BiosKey key_named(std::string_view name) {
    namespace keys = kombi::bios_keys;
    // clang-format off
    const struct { std::string_view name; BiosKey key; } named[] = {
        {"Enter", keys::enter}, {"Tab", keys::tab}, {"Escape", keys::esc}, {"ArrowDown", keys::down},
        {"ArrowUp", keys::up}, {"PageDown", keys::pgdn}, {"PageUp", keys::pgup},
    };
    // clang-format on
    for (const auto& entry : named)
        if (entry.name == name) return entry.key;
    if (name.size() == 1) return BiosKey::character(static_cast<uint8_t>(name[0]));
    return BiosKey::nothing();
}

std::string json_lines(const std::string& text) {
    std::string out = "[";
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (out.size() > 1) out += ",";
        out += "\"";
        for (const char c : text.substr(start, end - start)) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += "\"";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out + "]";
}

// Runs program on the installed machine, then VENDA where it starts VENDA,
// until the script runs out or a program ends.
void run_chain(void (*program)()) {
    for (;;) {
        try {
            kombi::reset_program_state();
            program();
            return;
        } catch (const kombi::memory::ProgramStarted& started) {
            if (started.program != "venda") return;
            program = kombi::games::venda::play_venda;
        } catch (const kombi::memory::ProgramEnded&) {
            return;
        } catch (const kombi::memory::InputExhausted&) {
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view scenario = argc > 1 ? argv[1] : "menu";
    MemoryMachine machine;
    kombi::install_machine(machine);
    machine.add_directory(kombi::cp437::from_utf8("dükat"), {"duekat"});
    std::vector<BiosKey> keys;
    if (scenario == "ended") {
        keys = {esc};
    } else if (scenario == "error76") {
        keys = {down, enter};
    } else if (scenario == "venda") {
        machine.add_directory("venda", {"venda"});
        keys = {down, enter};
    } else if (scenario == "roster") {
        for (int arg = 2; arg < argc; ++arg) {
            const BiosKey key = key_named(argv[arg]);
            if (key.kind == BiosKey::Kind::none) {
                std::fprintf(stderr, "memory_screens: no such key: %s\n", argv[arg]);
                return 2;
            }
            machine.script_key(key);
        }
        run_chain(roster::run);
    } else if (scenario != "menu") {
        std::fprintf(stderr, "memory_screens: no such moment: %s\n", argv[1]);
        return 2;
    }
    for (const BiosKey key : keys) machine.script_key(key);
    if (scenario != "roster") run_chain(kombi::run_launcher);
    std::printf("{\"text\":%s,\"attributes\":%s}\n", json_lines(kombi::memory::screen_text(machine)).c_str(),
                json_lines(kombi::memory::attribute_map(machine)).c_str());
    return 0;
}
