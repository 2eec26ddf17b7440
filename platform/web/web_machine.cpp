#include "platform/web/web_machine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/common/host_dos.h"
#include "platform/common/host_folders.h"
#include "platform/common/program_unwind.h"
#include "platform/vt/terminal_modes.h"
#include "platform/web/page.h"

namespace kombi::web {

namespace {

// The page's terminal is an xterm in all it is asked here: colours by the
// sixteen ANSI numbers (the page's palette is the VGA one), erase and repeat,
// UTF-8, and xterm's mouse reports.
constexpr terminal::TerminalCapabilities page_terminal{
    .true_color = false,
    .monochrome = false,
    .erase_characters = true,
    .repeat_character = true,
    .charset = terminal::LocaleCharset::utf8,
    .line_drawing = false,
    .console_cursor = false,
};

// The most keys read ahead of the program. What the page's terminal sends
// waits in the page until the program has room for it: a paste of any size
// holds no more of the module's memory than this.
constexpr std::size_t most_keys_waiting = 4096;

// The page's clock, and sleeps that give the page its turn.
class PageTime final : public RealTime {
public:
    int64_t now_ns() override { return static_cast<int64_t>(page::now_ms() * 1'000'000.0); }
    void sleep_until_ns(int64_t deadline) override {
        const int64_t left_ns = deadline - now_ns();
        if (left_ns > 0) page::sleep_ms(static_cast<int>((left_ns + 999'999) / 1'000'000));
    }
};

// The output's bytes into the page's terminal, which never goes away.
class PageOutput final : public terminal::TerminalOutput {
public:
    explicit PageOutput(RealTime& time) : TerminalOutput(page_terminal, "", time) {}
    bool send(std::string_view bytes) override {
        page::write(bytes);
        return true;
    }
};

// Makes the parents only: "/pack/venda/venda" gives "/pack" and "/pack/venda". The search starts
// at 1 to skip the root's slash, and mkdir's result is ignored because a folder may exist from an
// earlier program.
void make_directories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

}  // namespace

WebMachine::WebMachine()
    : VtMachine(std::make_unique<PageTime>(), false, terminal::KeyDecoder(terminal::TerminalFamily::xterm)) {
    output_ = std::make_unique<PageOutput>(*time_);
    // xterm.js answers device attributes, and repeats any character.
    output_->pace_by_answers(true);
    output_->use_repeat(true, true);
    // Behind a paste the answer comes after all of it (in the page an answer
    // is nearly always on its way): a look each frame would read a frame's
    // worth of the paste each time.
    answer_looked_for_behind_keys_ = false;
    frames_in_passing_ = false;
}

void WebMachine::add_program(const std::string& path, ProgramFunction program) {
    make_directories(path);
    if (FILE* file = std::fopen(path.c_str(), "w")) std::fclose(file);
    chmod(path.c_str(), 0755);
    programs_[path] = program;
}

std::string WebMachine::path_of(ProgramFunction program) const {
    for (const auto& [path, known] : programs_)
        if (known == program) return path;
    return "";
}

void WebMachine::begin_run() {
    switch_on_again();
    mouse_reporting_ = false;
    page::drop_input();
}

void WebMachine::finish_run() {
    present(true);
    if (mouse_reporting_) page::write(terminal::modes_mouse_off());
    mouse_reporting_ = false;
    page::drop_input();
}

bool WebMachine::input_waiting() { return !keyboard_.empty() || page::input_waiting(); }

// The page shows the picture only in its turn, and answers the requests that
// pace it only then.
void WebMachine::host_turn() { page::sleep_ms(0); }

bool WebMachine::wait_for_bytes(int timeout_ms) { return page::wait_for_input(timeout_ms); }

std::size_t WebMachine::read_bytes(uint8_t* buffer, std::size_t size) {
    // A byte makes at most one key: no more bytes than the keyboard has room
    // for, and at least one, as the caller was told some are waiting.
    const std::size_t room = most_keys_waiting - std::min(keyboard_.size(), most_keys_waiting - 1);
    return page::read_input(buffer, std::min(size, room));
}

void WebMachine::mouse_reporting_wanted() {
    if (mouse_reporting_) return;
    mouse_reporting_ = true;
    page::write(terminal::modes_mouse_on());
}

// The picture goes first, because nothing more is drawn until the sleep is over.
void WebMachine::pause(uint16_t milliseconds) {
    present();
    page::sleep_ms(milliseconds);
}

DosResult WebMachine::start_program(std::string_view name) {
    bool executable = false;
    if (const DosResult found = look_for_program(name, executable); found != DosResult::ok) return found;
    // Found: it starts when it is a program of this page, executable.
    const std::string program = host_name(name);
    std::string path = terminal::current_folder();
    if (path.back() != '/') path += '/';
    const auto known = programs_.find(path + program);
    if (known == programs_.end() || !executable)
        return program_not_started(program, executable ? ENOEXEC : EACCES);
    present(true);  // it starts on the picture exactly as it is
    unwind_to_start(known->second, program);
}

void WebMachine::end_program(int status) {
    present(true);
    unwind_to_end(status);
}

}  // namespace kombi::web
