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

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/launcher.h"
#include "inc/top/window/the_machine.h"
#include "platform/cp437.h"
#include "platform/memory/memory_machine.h"
#include "platform/terminal/presenter.h"
#include "toolkit/program_state.h"

namespace {

using kombi::terminal::Frame;
using kombi::terminal::Presenter;
using kombi::terminal::TerminalCapabilities;

// --- frames built cell by cell ---------------------------------------------

void put(Frame& f, int row, int col, uint8_t code, uint8_t attr) {
    f.cells[(row - 1) * 80 + (col - 1)] = static_cast<uint16_t>(code | attr << 8);
}

void fill(Frame& f, int row, int col, int height, int width, uint8_t code, uint8_t attr) {
    for (int r = row; r < row + height; ++r)
        for (int c = col; c < col + width; ++c) put(f, r, c, code, attr);
}

void text(Frame& f, int row, int col, std::string_view utf8, uint8_t attr) {
    for (std::size_t i = 0; i < utf8.size();)
        put(f, row, col++, static_cast<uint8_t>(kombi::cp437::from_code_point(kombi::cp437::decode_utf8(utf8, i))),
            attr);
}

void double_box(Frame& f, int row, int col, int height, int width, uint8_t attr) {
    fill(f, row, col, height, width, 0x20, attr);
    fill(f, row, col, 1, width, 0xCD, attr);
    fill(f, row + height - 1, col, 1, width, 0xCD, attr);
    fill(f, row, col, height, 1, 0xBA, attr);
    fill(f, row, col + width - 1, height, 1, 0xBA, attr);
    put(f, row, col, 0xC9, attr);
    put(f, row, col + width - 1, 0xBB, attr);
    put(f, row + height - 1, col, 0xC8, attr);
    put(f, row + height - 1, col + width - 1, 0xBC, attr);
}

// The finished menu screen with the bar on item bar.
Frame menu_screen(int bar) {
    Frame f;
    fill(f, 1, 1, 25, 80, 0xB0, 0x30);
    double_box(f, 2, 3, 4, 77, 0x70);
    text(f, 3, 15, "      DÜKAT 7000 und VENDA-Spiel  Kombi-Pack      ", 0x0F);
    text(f, 4, 11, "Ein Kombi-Pack mit zwei Spielen für zwei bis vier Spieler", 0x70);
    double_box(f, 8, 10, 5, 65, 0x70);
    fill(f, 9, 8, 4, 2, 0x20, 0x00);
    fill(f, 13, 8, 1, 65, 0x20, 0x00);
    text(f, 8, 37, "[ Spiele ]", 0x70);
    text(f, 9, 28, "DÜKAT 7000 : Ein Aktienspiel ", 0x70);
    text(f, 10, 28, "VENDA      : Ein Händlerspiel", 0x70);
    text(f, 11, 39, "<Ende>", 0x70);
    for (int c = 11; c <= 73; ++c) put(f, 8 + bar, c, static_cast<uint8_t>(f.cells[(7 + bar) * 80 + c - 1]), 0x0F);
    return f;
}

// The start drawn in whole steps: the title screen, the menu window in each
// of its eight growth passes, then the finished menu with its bar.
std::vector<Frame> start_in_steps() {
    static constexpr int boxes[8][4] = {{9, 38, 3, 9},  {8, 34, 5, 17}, {8, 30, 5, 25}, {8, 26, 5, 33},
                                        {8, 22, 5, 41}, {8, 18, 5, 49}, {8, 14, 5, 57}, {8, 10, 5, 65}};
    Frame title;
    fill(title, 1, 1, 25, 80, 0xB0, 0x30);
    double_box(title, 2, 3, 4, 77, 0x70);
    text(title, 3, 15, "      DÜKAT 7000 und VENDA-Spiel  Kombi-Pack      ", 0x0F);
    text(title, 4, 11, "Ein Kombi-Pack mit zwei Spielen für zwei bis vier Spieler", 0x70);
    std::vector<Frame> frames{title};
    for (const auto& b : boxes) {
        Frame f = frames.back();
        if (b[2] > 2 && b[3] > 2) double_box(f, b[0], b[1], b[2], b[3], 0x70);
        frames.push_back(f);
    }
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
std::vector<kombi::MemoryMachine::Transfer> launcher_transfers(int down_presses) {
    kombi::MemoryMachine machine;
    kombi::install_machine(machine);
    kombi::reset_program_state();
    for (int i = 0; i < down_presses; ++i) machine.script_key(kombi::BiosKey::extended(80));
    try {
        kombi::run_launcher();
    } catch (const kombi::InputExhausted&) {
    } catch (const kombi::ProgramEnded&) {
    }
    return machine.transfers();
}

void apply(Frame& f, const kombi::MemoryMachine::Transfer& t) {
    using Kind = kombi::MemoryMachine::Transfer::Kind;
    if (t.segment != 0xB800 || t.offset >= 4000) return;
    uint16_t& cell = f.cells[t.offset / 2];
    if (t.kind == Kind::write_word) {
        cell = t.value;
    } else if (t.kind == Kind::write_byte) {
        if (t.offset % 2 == 0) cell = static_cast<uint16_t>((cell & 0xFF00) | (t.value & 0xFF));
        else cell = static_cast<uint16_t>((cell & 0x00FF) | (t.value & 0xFF) << 8);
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
        if (before / lines_per_frame != lines / lines_per_frame) run.start.push_back(f);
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
    default: return {};
    }
}

const char* setup_name(int64_t setup) {
    static const char* names[] = {"16-colours", "true-colour", "16-colours+ECH+REP", "true-colour+ECH+REP",
                                  "no-colour",  "16-colours+ECH", "16-colours+REP"};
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

void bar_move(benchmark::State& state) {
    const Frame frames[2] = {menu_screen(1), menu_screen(2)};
    Presenter presenter(capabilities_of(state.range(0)));
    std::string out;
    out.reserve(16 * 1024);
    presenter.present(frames[0], out);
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

void launcher_start(benchmark::State& state) {
    const LauncherRun& run = the_launcher_run();
    std::string out;
    out.reserve(32 * 1024);
    std::size_t bytes = 0;
    for (auto _ : state) {
        Presenter presenter(capabilities_of(state.range(0)));
        bytes = 0;
        for (const Frame& frame : run.start) {
            out.clear();
            presenter.present(frame, out);
            bytes += out.size();
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = static_cast<double>(run.start.size());
    state.SetLabel(setup_name(state.range(0)));
}

void start_in_whole_steps(benchmark::State& state) {
    const std::vector<Frame> frames = start_in_steps();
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

void launcher_bar_move(benchmark::State& state) {
    const LauncherRun& run = the_launcher_run();
    const Frame frames[2] = {run.start.back(), run.after_move};
    Presenter presenter(capabilities_of(state.range(0)));
    std::string out;
    out.reserve(32 * 1024);
    for (const Frame& frame : run.start) presenter.present(frame, out);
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
BENCHMARK(launcher_start)->DenseRange(0, 6);
BENCHMARK(launcher_bar_move)->DenseRange(0, 6);
BENCHMARK(unchanged_frame)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
