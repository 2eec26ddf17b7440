// kombi's presenter against the fewest bytes (fewest_bytes.h) that show the
// same screens, on the memory machine's pictures cut into frames as the
// terminal machine's display clock cuts them (one every 449 lines, two
// status-port reads a line, while the program draws; one whenever it waits
// for a key or pauses):
//
//   the start      the launcher from its start to its waiting menu, for the
//                  capabilities each modelled family has (its terminfo entry
//                  and reference, and what the repeat probe finds); and the
//                  finished picture alone, whose bytes at 9600 baud are the
//                  time the slowest link cannot beat
//   game steps     a scripted game of VENDA and one of DÜKAT 7000 on an
//                  xterm (ECH and REP): each step from a key to the next
//                  wait, grouped by kind (menus, boxes, the board, Esc, Enter
//                  after a buy, typing), kombi's bytes against the fewest
//                  for the same frames, and against the fewest that take
//                  the last step's final screen to this one's (what a
//                  program that draws no window opening in passes needs)
//
// Usage: fewest_bytes_bench
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "bench/fewest_bytes.h"
#include "games/duekat/duekat_game.h"
#include "games/venda/venda_game.h"
#include "kombi/base/bios_keys.h"
#include "kombi/base/the_machine.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/services/program_state.h"
#include "platform/common/display_clock.h"
#include "platform/vt/presenter.h"

namespace {

using kombi::terminal::Frame;
using kombi::terminal::Presenter;
using kombi::terminal::TerminalCapabilities;

// The memory machine, its first page taken as a frame at each frame end of
// the display and at each wait; step counts the keys taken so far. It
// stands in front of the memory machine and passes every call on.
class FrameRecorder final : public kombi::Machine {
public:
    struct Shot {
        Frame frame;
        int step;
    };

    kombi::memory::MemoryMachine& inner() { return inner_; }

    uint8_t read_port(uint16_t port) override {
        const uint8_t status = inner_.read_port(port);
        // As the display clock counts: a line every second read (the retrace
        // bit goes on and off once a line).
        if (port == 0x3DA && ++reads_ % (2 * kombi::DisplayClock::lines_per_frame) == 0) take(true);
        return status;
    }
    void release_time_slice() override {
        take(false);
        inner_.release_time_slice();
        ++step_;
    }
    void pause(uint16_t milliseconds) override {
        take(false);
        inner_.pause(milliseconds);
    }
    void cursor_place(int16_t row, int16_t col) override {
        cursor_.row = row;
        cursor_.col = col;
        inner_.cursor_place(row, col);
    }
    void cursor_show(int16_t visibility, int16_t start_line) override {
        cursor_.visible = visibility != 0;
        cursor_.block = start_line < 4;
        inner_.cursor_show(visibility, start_line);
    }
    void cursor_hide() override {
        cursor_.visible = false;
        inner_.cursor_hide();
    }
    kombi::VideoMode video_mode() override { return inner_.video_mode(); }
    uint8_t read_byte(uint16_t segment, uint16_t offset) override {
        return inner_.read_byte(segment, offset);
    }
    void write_byte(uint16_t segment, uint16_t offset, uint8_t value) override {
        inner_.write_byte(segment, offset, value);
    }
    uint16_t read_word(uint16_t segment, uint16_t offset) override {
        return inner_.read_word(segment, offset);
    }
    void write_word(uint16_t segment, uint16_t offset, uint16_t value) override {
        inner_.write_word(segment, offset, value);
    }
    void disable_interrupts() override { inner_.disable_interrupts(); }
    void enable_interrupts() override { inner_.enable_interrupts(); }
    uint16_t equipment_word() override { return inner_.equipment_word(); }
    kombi::BiosKey read_key() override { return inner_.read_key(); }
    bool key_waiting() override { return inner_.key_waiting(); }
    kombi::MouseRegisters mouse_request(kombi::MouseRegisters in) override {
        return inner_.mouse_request(in);
    }
    void console_write_line(std::string_view text) override { inner_.console_write_line(text); }
    void beep() override { inner_.beep(); }
    uint32_t ticks() override { return inner_.ticks(); }
    kombi::Date today() override { return inner_.today(); }
    kombi::Storage& storage() override { return inner_.storage(); }
    kombi::DosResult change_directory(std::string_view name) override {
        return inner_.change_directory(name);
    }
    kombi::DosResult start_program(std::string_view name) override { return inner_.start_program(name); }
    [[noreturn]] void end_program(int status) override { inner_.end_program(status); }

    const std::vector<Shot>& shots() const { return shots_; }

private:
    void take(bool in_passing) {
        Frame frame;
        for (int i = 0; i < 2000; ++i) frame.cells[i] = inner_.cell(i / 80 + 1, i % 80 + 1);
        frame.cursor = cursor_;
        frame.in_passing = in_passing;
        if (!shots_.empty() && shots_.back().frame.cells == frame.cells &&
            shots_.back().frame.cursor == frame.cursor)
            return;  // nothing to send
        shots_.push_back({frame, step_});
    }

    kombi::memory::MemoryMachine inner_;
    long reads_ = 0;
    int step_ = 0;
    kombi::terminal::TextCursor cursor_{};
    std::vector<Shot> shots_;
};

template <typename Script>
std::vector<FrameRecorder::Shot> record(void (*program)(), Script script) {
    FrameRecorder machine;
    kombi::install_machine(machine);
    kombi::reset_program_state();
    script(machine);
    try {
        program();
    } catch (const kombi::memory::InputExhausted&) {
    } catch (const kombi::memory::ProgramEnded&) {
    } catch (const kombi::memory::ProgramStarted&) {
    }
    return machine.shots();
}

void launcher() { kombi::run_launcher(); }
void venda() { kombi::games::venda::play_venda(); }
void duekat() { kombi::games::duekat::play_duekat(); }

struct Setup {
    const char* families;
    TerminalCapabilities capabilities;
};

TerminalCapabilities with_ascii_repeat(TerminalCapabilities capabilities) {
    capabilities.repeat_ascii = true;
    return capabilities;
}

std::size_t presenter_bytes(Presenter& presenter, const Frame& frame) {
    std::string out;
    presenter.present(frame, out);
    return out.size();
}

void the_start() {
    const auto shots = record(launcher, [](FrameRecorder&) {});
    const std::vector<Setup> setups = {
        {"xterm, VTE, alacritty, foot, st", {false, false, true, true}},
        {"tmux", with_ascii_repeat({false, false, true, false})},
        {"Linux console, rxvt-unicode", {false, false, true, false}},
        {"kitty, unknown answering", {false, false, false, true}},
        {"unknown mute (print only)", {false, false, false, false}},
    };
    std::printf("the launcher's start, %zu frames, 16 colours\n\n", shots.size());
    std::printf("%-34s %8s %8s %6s %9s %12s\n", "families (capabilities)", "fewest", "kombi", "ratio",
                "picture", "9600 baud ms");
    for (const Setup& setup : setups) {
        kombi::bench::FewestBytes fewest(setup.capabilities);
        Presenter presenter(setup.capabilities);
        std::size_t limit = 0, kombi_bytes = 0;
        for (const auto& shot : shots) {
            limit += fewest.show(shot.frame);
            kombi_bytes += presenter_bytes(presenter, shot.frame);
        }
        kombi::bench::FewestBytes picture(setup.capabilities);
        Frame last = shots.back().frame;
        last.in_passing = false;
        const std::size_t picture_limit = picture.show(last);
        std::printf("%-34s %8zu %8zu %6.2f %9zu %12.0f\n", setup.families, limit, kombi_bytes,
                    static_cast<double>(kombi_bytes) / static_cast<double>(limit), picture_limit,
                    static_cast<double>(picture_limit) * 10.0 / 9600.0 * 1000.0);
    }
}

struct StepKind {
    std::size_t steps = 0, kombi = 0, fewest = 0;
    std::size_t fewest_final = 0;  // the step's last screen alone, from the last step's
};

// Each step's bytes, by the kind of key that began it.
void steps_of(const char* game, void (*program)(),
              const std::vector<std::pair<kombi::BiosKey, const char*>>& keys) {
    const auto shots = record(program, [&](FrameRecorder& machine) {
        for (const auto& [key, kind] : keys) machine.inner().script_key(key);
    });
    const TerminalCapabilities xterm{false, false, true, true};
    kombi::bench::FewestBytes fewest(xterm), fewest_final(xterm);
    Presenter presenter(xterm);
    std::vector<StepKind> by_step(keys.size() + 1);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const std::size_t k = static_cast<std::size_t>(shots[i].step);
        by_step[k].kombi += presenter_bytes(presenter, shots[i].frame);
        by_step[k].fewest += fewest.show(shots[i].frame);
        if (i + 1 == shots.size() || shots[i + 1].step != shots[i].step) {
            Frame settled = shots[i].frame;
            settled.in_passing = false;
            by_step[k].fewest_final += fewest_final.show(settled);
        }
    }
    std::map<std::string, StepKind> kinds;
    StepKind all;
    // Step 0 is the game's start; step k follows the k-th key.
    for (std::size_t k = 1; k < by_step.size(); ++k) {
        StepKind& kind = kinds[keys[k - 1].second];
        ++kind.steps;
        kind.kombi += by_step[k].kombi;
        kind.fewest += by_step[k].fewest;
        kind.fewest_final += by_step[k].fewest_final;
        ++all.steps;
        all.kombi += by_step[k].kombi;
        all.fewest += by_step[k].fewest;
        all.fewest_final += by_step[k].fewest_final;
    }
    std::printf("\n%s on xterm (ECH, REP): %zu steps after its start (start: %zu bytes, fewest %zu)\n", game,
                all.steps, by_step[0].kombi, by_step[0].fewest);
    std::printf("%-30s %6s %8s %8s %6s %12s %6s\n", "step", "steps", "fewest", "kombi", "ratio",
                "last screen", "ratio");
    const auto ratio = [](std::size_t a, std::size_t b) {
        return b ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
    };
    kinds["all"] = all;
    for (const auto& [name, kind] : kinds)
        std::printf("%-30s %6zu %8zu %8zu %6.2f %12zu %6.2f\n", name.c_str(), kind.steps, kind.fewest,
                    kind.kombi, ratio(kind.kombi, kind.fewest), kind.fewest_final,
                    ratio(kind.kombi, kind.fewest_final));
}

using Script = std::vector<std::pair<kombi::BiosKey, const char*>>;

kombi::BiosKey typed(char c) { return kombi::BiosKey::character(static_cast<uint8_t>(c)); }

// The welcome, a name of two letters, then the board's menu and Esc out of
// its first box, middle (the game's own), and a buy of 10 closing it.
Script game_script(const char (&name)[3], const Script& middle) {
    using namespace kombi::bios_keys;
    Script script = {
        {enter, "welcome, on to the name box"}, {typed(name[0]), "typing"},  {typed(name[1]), "typing"},
        {enter, "name: on to the board"},       {enter, "menu: open a box"}, {esc, "Esc closing a box"},
    };
    script.insert(script.end(), middle.begin(), middle.end());
    return script;
}

}  // namespace

int main() {
    using namespace kombi::bios_keys;
    the_start();
    // The menu's bar, a buy, the way to sail or to the next month, and Esc
    // out of another box.
    steps_of("VENDA", venda,
             game_script("Do", {{down, "menu: bar moves"},
                                {up, "menu: bar moves"},
                                {enter, "menu: open a box"},
                                {enter, "box: choose"},
                                {typed('1'), "typing"},
                                {typed('0'), "typing"},
                                {enter, "Enter after a buy"},
                                {down, "menu: bar moves"},
                                {down, "menu: bar moves"},
                                {enter, "menu: open a box"},
                                {down, "box: bar moves"},
                                {esc, "Esc closing a box"},
                                {enter, "menu: open a box"},
                                {enter, "box: choose"}}));
    steps_of("DÜKAT 7000", duekat,
             game_script("Ut", {{enter, "menu: open a box"},
                                {down, "box: bar moves"},
                                {up, "box: bar moves"},
                                {enter, "box: choose"},
                                {typed('1'), "typing"},
                                {typed('0'), "typing"},
                                {enter, "Enter after a buy"},
                                {down, "menu: bar moves"},
                                {down, "menu: bar moves"},
                                {up, "menu: bar moves"},
                                {enter, "menu: open a box"},
                                {esc, "Esc closing a box"},
                                {down, "menu: bar moves"},
                                {enter, "menu: open a box"},
                                {enter, "box: choose"}}));
    return 0;
}
