// Checks a screen that a DOS test program left (RECORD.OUT, SNAP<n>.OUT or
// STANDIN.OUT) against the same run on the PC held in memory, cell for cell:
//
//   dos_screen_check FILE [game=NAME] status=N KEY...  the launcher (or the
//       game NAME), and the game it starts, on these keys end with status N
//       (FILE from RECORD, whose line also gives the status, where the text
//       cursor stood at the start, and its shape before and after the run,
//       which must be the same)
//   dos_screen_check FILE [game=NAME] waiting KEY...   the screen once the
//       program has acted on these keys and waits for the next (a snapshot)
//   dos_screen_check FILE refused=N                     the program refused to
//       start for too little memory with status N, its message on a line
//       of its own below the text cursor (FILE from RECORD /SQUEEZE)
//   dos_screen_check FILE directory=NAME KEY...        the launcher on these
//       keys starts a program, which finds itself in directory NAME (FILE
//       from STANDIN)
//
// Options before what to check: display=mono runs the memory machine as
// DOSBox's Hercules card (video mode 7, a monochrome display in the equipment
// word); venda=missing leaves VENDA's program out of its directory, and
// venda=broken puts one there that cannot be started.
//
// KEY is a key name as the X server knows it: Down, Up, Left, Right, Return,
// Escape, Tab, space, Next, Prior, Home, End, or a single character. On the memory machine both game
// directories hold their programs, except that "dükat" is missing, as it is in DOSBox, and the launcher is
// found from VENDA's directory by "..", as often as a run goes there and back.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "games/duekat/duekat_game.h"
#include "games/venda/venda_game.h"
#include "kombi/base/bios_keys.h"
#include "kombi/base/cp437.h"
#include "kombi/base/the_machine.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/services/program_state.h"
#include "tests/dos/services_demo.h"

namespace {

using kombi::BiosKey;

constexpr std::size_t page_bytes = 4000;

struct Dump {
    std::string line;
    std::array<uint8_t, page_bytes> page{};
};

bool read_dump(const char* path, Dump& dump) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string::npos || bytes.size() != end + 2 + page_bytes) return false;
    dump.line = bytes.substr(0, end);
    for (std::size_t i = 0; i < page_bytes; ++i) dump.page[i] = static_cast<uint8_t>(bytes[end + 2 + i]);
    return true;
}

bool key_from_name(const std::string& name, BiosKey& key) {
    // clang-format off
    static const std::map<std::string, BiosKey> named = {
        {"Down", kombi::bios_keys::down}, {"Up", kombi::bios_keys::up},     {"Left", kombi::bios_keys::left},
        {"Right", kombi::bios_keys::right}, {"Return", kombi::bios_keys::enter}, {"Escape", kombi::bios_keys::esc},
        {"Tab", kombi::bios_keys::tab},     {"space", BiosKey::character(' ')},   {"Next", kombi::bios_keys::pgdn},
        {"Prior", kombi::bios_keys::pgup},  {"Home", kombi::bios_keys::home},     {"End", kombi::bios_keys::end},
    };
    // clang-format on
    if (const auto found = named.find(name); found != named.end()) {
        key = found->second;
        return true;
    }
    if (name.size() != 1) return false;
    key = BiosKey::character(static_cast<uint8_t>(name[0]));
    return true;
}

// The programs a run may start, by name: the games, and the launcher, which
// a game starts on its way back.
const std::map<std::string, void (*)()> games = {
    {"duekat", kombi::games::duekat::play_duekat},
    {"venda", kombi::games::venda::play_venda},
    {"kombi", kombi::run_launcher},
    {"services", kombi::dos_tests::services_demo},
};

// How the run on the memory machine went.
struct Outcome {
    enum class Kind { ended, started, waiting };
    Kind kind;
    int status = 0;
};

// Runs program, and each game it starts when play_started_game says so, on
// the scripted keys.
Outcome run(void (*program)(), bool play_started_game) {
    for (;;) {
        kombi::reset_program_state();
        try {
            program();
            return {Outcome::Kind::ended, 0};  // a program that returns ends with 0
        } catch (const kombi::memory::ProgramEnded& end) {
            return {Outcome::Kind::ended, end.status};
        } catch (const kombi::memory::ProgramStarted& start) {
            const auto game = games.find(start.program);
            if (!play_started_game || game == games.end()) return {Outcome::Kind::started};
            program = game->second;  // a fresh program on the same screen
        } catch (const kombi::memory::InputExhausted&) {
            return {Outcome::Kind::waiting};
        }
    }
}

std::string row_text(const std::array<uint8_t, page_bytes>& page, int row) {
    std::string glyphs;
    std::ostringstream attributes;
    for (int col = 0; col < 80; ++col) {
        glyphs += static_cast<char>(page[static_cast<std::size_t>(row * 160 + col * 2)]);
        attributes << std::hex << (page[static_cast<std::size_t>(row * 160 + col * 2 + 1)] >> 4)
                   << (page[static_cast<std::size_t>(row * 160 + col * 2 + 1)] & 15);
    }
    return kombi::cp437::to_utf8(glyphs) + "\n      " + attributes.str();
}

int fail(const std::string& why) {
    std::cerr << "FAIL: " << why << "\n";
    return 1;
}

// The program refused to start for want of memory: it ended with status
// (RECORD's line) and its message begins a row of its own, the one below
// the text cursor's, while the text before the cursor stays as it was.
int check_refusal(const Dump& dump, const std::string& status) {
    int ended = -1, row = 0, col = 0;
    std::istringstream line(dump.line);
    if (!(line >> ended >> row >> col)) return fail("the program did not run: " + dump.line);
    if (std::to_string(ended) != status)
        return fail("ended with status " + std::to_string(ended) + ", not " + status);
    const auto text_of_row = [&](int r) {
        std::string text;
        for (int c = 0; c < 80; ++c)
            text += static_cast<char>(dump.page[static_cast<std::size_t>((r - 1) * 160 + c * 2)]);
        return text;
    };
    const std::string before = "PICTURE";
    const std::string message = "Not enough memory: the program needs 64 KiB";
    if (col <= static_cast<int>(before.size()) || row >= 25)
        return fail("the text cursor did not stand after PICTURE");
    const std::string cursor_row = text_of_row(row);
    if (cursor_row.substr(static_cast<std::size_t>(col) - 1 - before.size(), before.size()) != before) {
        return fail("the text before the cursor was written over: " + cursor_row);
    }
    if (text_of_row(row + 1).rfind(message, 0) != 0) {
        return fail("the message does not begin the row below the cursor's: " + text_of_row(row + 1));
    }
    std::cout << "the refusal stands on a line of its own, with status " << status << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return fail("usage: dos_screen_check FILE [game=NAME] status=N|waiting|directory=NAME KEY...");
    Dump dump;
    if (!read_dump(argv[1], dump)) return fail(std::string(argv[1]) + " is not a line and a screen");
    int arg = 2;
    void (*program)() = kombi::run_launcher;
    bool monochrome = false;
    std::vector<std::string> venda_programs = {"venda"};
    kombi::DosResult venda_start = kombi::DosResult::ok;
    for (; arg < argc; ++arg) {
        const std::string option = argv[arg];
        if (option == "display=mono") {
            monochrome = true;
        } else if (option == "venda=missing") {
            venda_programs.clear();
        } else if (option == "venda=broken") {
            venda_start = kombi::DosResult::cannot_start;
        } else if (option.rfind("game=", 0) == 0) {
            const auto game = games.find(option.substr(5));
            if (game == games.end()) return fail("no such game: " + option.substr(5));
            program = game->second;
        } else {
            break;
        }
    }
    if (arg == argc) return fail("what to check is missing");
    const std::string want = argv[arg++];
    if (want.rfind("refused=", 0) == 0) return check_refusal(dump, want.substr(8));
    const bool until_end = want.rfind("status=", 0) == 0;
    const bool waiting = want == "waiting";
    if (!until_end && !waiting && want.rfind("directory=", 0) != 0) return fail("nothing to check: " + want);

    kombi::memory::MemoryMachine machine;
    kombi::install_machine(machine);
    // A game's way back: the memory machine keeps a path as it was walked,
    // "venda/../venda/.." after two trips.
    std::string walked = "venda";
    for (int trip = 0; trip < 20; ++trip) {
        machine.add_directory(walked, venda_programs, venda_start);
        machine.add_directory(walked + "/..", {"kombi"});
        walked += "/../venda";
    }
    if (monochrome) {
        machine.set_video_mode(7);
        machine.set_equipment_word(0x0030);
    }
    for (; arg < argc; ++arg) {
        BiosKey key;
        if (!key_from_name(argv[arg], key)) return fail(std::string("no such key: ") + argv[arg]);
        machine.script_key(key);
    }

    if (until_end) {
        int status = -1, row = 0, col = 0, shape_before = 0, shape_after = 0;
        std::istringstream line(dump.line);
        if (!(line >> status >> row >> col >> shape_before >> shape_after)) {
            return fail("the program did not run: " + dump.line);
        }
        if (shape_after != shape_before) {
            return fail("the program left the text cursor's scan lines at " + std::to_string(shape_after) +
                        ", not as it found them: " + std::to_string(shape_before));
        }
        if (std::to_string(status) != want.substr(7)) {
            return fail("ended with status " + std::to_string(status) + ", not " + want.substr(7));
        }
        machine.console().place(static_cast<int16_t>(row), static_cast<int16_t>(col));
    } else if (!waiting && dump.line != want.substr(10)) {
        return fail("the started program found itself in \"" + dump.line + "\", not in \"" + want.substr(10) +
                    "\"");
    }

    const Outcome outcome = run(program, until_end || waiting);
    if (until_end &&
        (outcome.kind != Outcome::Kind::ended || std::to_string(outcome.status) != want.substr(7))) {
        return fail("on the memory machine the same keys do not end with status " + want.substr(7));
    }
    if (waiting && outcome.kind != Outcome::Kind::waiting)
        return fail("on the memory machine the program does not wait after these keys");
    if (!until_end && !waiting && outcome.kind != Outcome::Kind::started) {
        return fail("on the memory machine the same keys start no program");
    }

    std::array<uint8_t, page_bytes> expected{};
    for (std::size_t i = 0; i < page_bytes; ++i)
        expected[i] = machine.peek(machine.page_segment(), static_cast<uint16_t>(i));
    int differences = 0;
    for (int row = 0; row < 25; ++row) {
        bool same = true;
        for (int i = 0; i < 160; ++i)
            same = same && dump.page[static_cast<std::size_t>(row * 160 + i)] ==
                               expected[static_cast<std::size_t>(row * 160 + i)];
        if (same) continue;
        ++differences;
        std::cerr << "row " << row + 1 << " on DOS:\n      " << row_text(dump.page, row)
                  << "\nin memory:\n      " << row_text(expected, row) << "\n";
    }
    if (differences > 0) return fail(std::to_string(differences) + " rows differ from the memory machine's");
    std::cout << "the screen on DOS is the memory machine's, cell for cell\n";
    return 0;
}
