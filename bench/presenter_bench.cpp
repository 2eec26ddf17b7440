// Bytes and time of the presenter on the launcher's screens.
//
// Two sources of frames:
//  - built cell by cell: the finished menu screen as one first frame, and a
//    bar move (row 9 from 0Fh to 70h, row 10 from 70h to 0Fh);
//  - the real launcher run on the memory machine, its video memory cut into
//    frames the way the terminal machine's display clock cuts it (one line
//    per retrace wait, a frame every 449 lines, and one when the program
//    waits for a key): the whole start up to the waiting menu, and one bar
//    move after cursor down.
// Counters: bytes per present (or for the whole start), frames presented.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "kombi/base/bios_keys.h"
#include "kombi/base/the_machine.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/services/program_state.h"
#include "platform/vt/presenter.h"
#include "tests/support/launcher_frames.h"

namespace {

using kombi::terminal::Frame;
using kombi::terminal::Presenter;
using kombi::terminal::TerminalCapabilities;

// --- frames built cell by cell ---------------------------------------------

using kombi::testing::frames::menu;
using kombi::testing::frames::title_screen;

// The finished menu screen with the bar on item bar.
Frame menu_screen(int bar) { return menu(8, bar); }

// The start drawn in whole steps: the title screen, the menu window in each
// of its eight growth passes, then the finished menu with its bar.
std::vector<Frame> start_in_steps() {
    std::vector<Frame> frames{title_screen()};
    for (int pass = 1; pass <= 8; ++pass) frames.push_back(menu(pass, 0));
    frames.push_back(menu_screen(1));
    return frames;
}

// --- frames of the real launcher --------------------------------------------

constexpr int lines_per_frame = 449;

struct LauncherRun {
    std::vector<Frame> start;  // up to the menu waiting for its first key
    Frame after_move;          // after cursor down, waiting again
};

// The transfers of one launcher run that ends when the scripted keys run out.
std::vector<kombi::memory::MemoryMachine::Transfer> launcher_transfers(int down_presses) {
    kombi::memory::MemoryMachine machine;
    kombi::install_machine(machine);
    kombi::reset_program_state();
    for (int i = 0; i < down_presses; ++i) machine.script_key(kombi::bios_keys::down);
    try {
        kombi::run_launcher();
    } catch (const kombi::memory::InputExhausted&) {
    } catch (const kombi::memory::ProgramEnded&) {
    }
    return machine.transfers();
}

void apply(Frame& f, const kombi::memory::MemoryMachine::Transfer& t) {
    using Kind = kombi::memory::MemoryMachine::Transfer::Kind;
    if (t.segment != 0xB800 || t.offset >= 4000) return;
    uint16_t& cell = f.cells[t.offset / 2];
    if (t.kind == Kind::write_word) {
        cell = t.value;
    } else if (t.kind == Kind::write_byte) {
        if (t.offset % 2 == 0)
            cell = static_cast<uint16_t>((cell & 0xFF00) | (t.value & 0xFF));
        else
            cell = static_cast<uint16_t>((cell & 0x00FF) | (t.value & 0xFF) << 8);
    }
}

LauncherRun launcher_run() {
    const auto waiting = launcher_transfers(0);
    const auto moved = launcher_transfers(1);
    LauncherRun run;
    Frame f;
    long lines = 0;
    for (const auto& t : waiting) {
        const long before = lines;
        lines += t.retraces_before;
        if (before / lines_per_frame != lines / lines_per_frame) {
            run.start.push_back(f);
            run.start.back().in_passing = true;  // the program goes on drawing
        }
        apply(f, t);
    }
    run.start.push_back(f);  // the menu waits for a key
    for (std::size_t i = waiting.size(); i < moved.size(); ++i) apply(f, moved[i]);
    run.after_move = f;
    return run;
}

const LauncherRun& the_launcher_run() {
    static const LauncherRun run = launcher_run();
    return run;
}

// --- the benchmarks ----------------------------------------------------------

TerminalCapabilities capabilities_of(int64_t setup) {
    switch (setup) {
        case 1: return {true, false, false, false};
        case 2: return {false, false, true, true};
        case 3: return {true, false, true, true};
        case 4: return {false, true, false, false};
        case 5: return {false, false, true, false};
        case 6: return {false, false, false, true};
        case 7: {  // tmux: REP after an ASCII character alone
            TerminalCapabilities tmux{false, false, true, false};
            tmux.repeat_ascii = true;
            return tmux;
        }
        default: return {};
    }
}

const char* setup_name(int64_t setup) {
    static const char* names[] = {
        "16-colors", "true-color",    "16-colors+ECH+REP", "true-color+ECH+REP",
        "no-color",  "16-colors+ECH", "16-colors+REP",     "16-colors+ECH+ASCII-REP"};
    return names[setup];
}

void first_frame(benchmark::State& state) {
    const Frame frame = menu_screen(1);
    std::string out;
    out.reserve(16 * 1024);
    for (auto _ : state) {
        Presenter presenter(capabilities_of(state.range(0)));
        out.clear();
        presenter.present(frame, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.SetLabel(setup_name(state.range(0)));
}

// Presents the two frames in turn after first; the mean bytes of a present.
void alternate(benchmark::State& state, const std::vector<Frame>& first, const Frame (&frames)[2]) {
    Presenter presenter(capabilities_of(state.range(0)));
    std::string out;
    out.reserve(32 * 1024);
    for (const Frame& frame : first) presenter.present(frame, out);
    int next = 1;
    std::size_t bytes = 0, moves = 0;
    for (auto _ : state) {
        out.clear();
        presenter.present(frames[next], out);
        next ^= 1;
        bytes += out.size();
        ++moves;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(moves);
    state.SetLabel(setup_name(state.range(0)));
}

// Presents the frames from a fresh start; the bytes of all of them.
void from_start(benchmark::State& state, const std::vector<Frame>& frames) {
    std::string out;
    out.reserve(32 * 1024);
    std::size_t bytes = 0;
    for (auto _ : state) {
        Presenter presenter(capabilities_of(state.range(0)));
        bytes = 0;
        for (const Frame& frame : frames) {
            out.clear();
            presenter.present(frame, out);
            bytes += out.size();
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.SetLabel(setup_name(state.range(0)));
}

void bar_move(benchmark::State& state) {
    const Frame frames[2] = {menu_screen(1), menu_screen(2)};
    alternate(state, {frames[0]}, frames);
}

void launcher_start(benchmark::State& state) { from_start(state, the_launcher_run().start); }

// The finished picture alone, as one first frame: what the start cannot go
// below.
void launcher_picture(benchmark::State& state) { from_start(state, {the_launcher_run().start.back()}); }

void start_in_whole_steps(benchmark::State& state) { from_start(state, start_in_steps()); }

void launcher_bar_move(benchmark::State& state) {
    const LauncherRun& run = the_launcher_run();
    const Frame frames[2] = {run.start.back(), run.after_move};
    alternate(state, run.start, frames);
}

void unchanged_frame(benchmark::State& state) {
    const Frame frame = menu_screen(1);
    Presenter presenter(capabilities_of(state.range(0)));
    std::string out;
    presenter.present(frame, out);
    for (auto _ : state) {
        out.clear();
        presenter.present(frame, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.SetLabel(setup_name(state.range(0)));
}

BENCHMARK(first_frame)->DenseRange(0, 6);
BENCHMARK(bar_move)->DenseRange(0, 6);
BENCHMARK(start_in_whole_steps)->DenseRange(0, 6);
BENCHMARK(launcher_start)->DenseRange(0, 7);
BENCHMARK(launcher_picture)->DenseRange(0, 7);
BENCHMARK(launcher_bar_move)->DenseRange(0, 6);
BENCHMARK(unchanged_frame)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
