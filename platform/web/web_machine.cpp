#include "platform/web/web_machine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "kombi/base/pc.h"
#include "platform/common/host_calendar.h"
#include "platform/common/host_dos.h"
#include "platform/common/program_unwind.h"
#include "platform/vt/terminal_modes.h"
#include "platform/vt/terminal_profile.h"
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

// How long a program that takes keys as fast as it can (a paste) runs
// before the page has its turn: three frames.
constexpr int64_t page_turn_every_ns = 3 * kombi::DisplayClock::frame_ns;

std::string current_folder() {
    char* folder = getcwd(nullptr, 0);
    std::string text = folder ? folder : "/";
    std::free(folder);
    return text;
}

void make_directories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

}  // namespace

PageOutput::PageOutput(const terminal::TerminalCapabilities& capabilities, kombi::RealTime& time)
    : TerminalOutput(capabilities, "", time) {}

bool PageOutput::send(std::string_view bytes) {
    page::write(bytes);
    return true;
}

int64_t PageTime::now_ns() { return static_cast<int64_t>(page::now_ms() * 1'000'000.0); }

void PageTime::sleep_until_ns(int64_t deadline) {
    const int64_t left_ns = deadline - now_ns();
    if (left_ns > 0) page::sleep_ms(static_cast<int>((left_ns + 999'999) / 1'000'000));
}

WebMachine::WebMachine()
    : HostedPc(std::make_unique<PageTime>(), false),
      output_(page_terminal, *time_),
      decoder_(terminal::TerminalFamily::xterm),
      input_(decoder_) {
    // xterm.js answers device attributes, and repeats any character.
    output_.pace_by_answers(true);
    output_.use_repeat(true, true);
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
    decoder_ = terminal::KeyDecoder(terminal::TerminalFamily::xterm);
    mouse_reporting_ = false;
    fatal_error_ = false;
    output_.answers().forget();
    output_.repaint();
    page::drop_input();
}

void WebMachine::finish_run() {
    present(true);
    if (mouse_reporting_) page::write(terminal::modes_mouse_off());
    mouse_reporting_ = false;
    page::drop_input();
}

std::string WebMachine::explanation(std::string_view program, int status) const {
    if (!fatal_error_) return "";
    return kombi::error_explanation(program, status, last_failure_);
}

// --- the picture -----------------------------------------------------------------

terminal::Frame WebMachine::current_frame() {
    terminal::Frame frame;
    frame.cells = page_cells();
    frame.cursor = {cursor_visible_, console_.row(), console_.col(), cursor_block_};
    frame.mouse_cursor = mouse_.cursor_cell();
    return frame;
}

void WebMachine::present(bool final) {
    // The page's terminal never goes away.
    [[maybe_unused]] const bool sent = output_.present(current_frame(), final);
}

void WebMachine::frame_ended() {
    // A program that draws does not read: the answer to the last request is
    // looked for here, or frames would wait for it until the next key wait.
    // Only once the program has taken the keys read before: behind a paste
    // the answer comes after all of it, and a look each frame would read a
    // frame's worth of the paste each time (in the page an answer is nearly
    // always on its way).
    if (output_.answer_on_its_way() && keyboard_.empty()) take_input(0);
    if (keyboard_.empty() && !page::input_waiting()) {
        clock_.pace();
        present();
        page_turn_ns_ = time_->now_ns();
        return;
    }
    // Keys are waiting: they are taken at once, the picture follows at the
    // display's pace. The page has its turn now and then all the same: it
    // shows the picture only then, and answers the requests that pace it.
    clock_.keep_up();
    const int64_t now = time_->now_ns();
    if (now - output_.last_present_ns() >= DisplayClock::frame_ns) present();
    if (now - page_turn_ns_ >= page_turn_every_ns) {
        page::sleep_ms(0);
        page_turn_ns_ = time_->now_ns();
    }
}

// --- keyboard and mouse --------------------------------------------------------------

void WebMachine::deliver(const std::vector<kombi::InputEvent>& events) {
    using Kind = kombi::InputEvent::Kind;
    for (const kombi::InputEvent& event : events) {
        switch (event.kind) {
            case Kind::key: keyboard_.push_back(event.key); break;
            case Kind::mouse: mouse_.report(event.mouse); break;
            case Kind::attributes: output_.answered(); break;
        }
    }
}

void WebMachine::take_input(int timeout_ms) {
    std::vector<kombi::InputEvent> events;
    input_.take(*this, timeout_ms, events);
    deliver(events);
    // The terminal has shown the last picture: the one held back goes now.
    if (output_.held() && !output_.answer_on_its_way()) present();
}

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

Date WebMachine::today() { return kombi::host_today(); }

void WebMachine::release_time_slice() {
    mouse_.time_slice_released();
    present();
    if (!keyboard_.empty()) return;
    // Nothing to do until input comes, or a picture held back for the
    // terminal's answer is overdue: the page's event loop runs meanwhile.
    int timeout_ms = -1;
    if (output_.held())
        timeout_ms = static_cast<int>(
            std::max<int64_t>(1, (output_.answer_deadline_ns() - time_->now_ns()) / 1'000'000 + 1));
    take_input(timeout_ms);
    if (output_.held()) present();
}

// --- console, cursor, time ---------------------------------------------------------

void WebMachine::pause(uint16_t milliseconds) {
    present();
    page::sleep_ms(milliseconds);
}

// --- DOS in the page's file system ----------------------------------------------------

DosResult WebMachine::change_directory(std::string_view name) {
    const std::string host = kombi::host_name(name);
    const int error = chdir(host.c_str()) == 0 ? 0 : errno;
    const DosResult result = change_directory_result(error);
    if (result != DosResult::ok) remember_failure(DosFailure::What::directory, host, current_folder(), error);
    return result;
}

DosResult WebMachine::start_program(std::string_view name) {
    const std::string program = kombi::host_name(name);
    struct stat file {};
    if (stat(kombi::program_path(name).c_str(), &file) != 0) {
        const int error = errno;
        remember_failure(DosFailure::What::program, program, current_folder(), error);
        return program_lookup_result(error);
    }
    // Found: it starts when it is a program of this page, executable.
    std::string path = current_folder();
    if (path.back() != '/') path += '/';
    path += program;
    const auto known = programs_.find(path);
    const bool executable = S_ISREG(file.st_mode) && (file.st_mode & S_IXUSR) != 0;
    if (known == programs_.end() || !executable) {
        remember_failure(DosFailure::What::program, program, current_folder(), executable ? ENOEXEC : EACCES);
        return DosResult::cannot_start;
    }
    // It starts on the picture exactly as it is.
    present(true);
    unwind_to_start(known->second, program);
}

void WebMachine::end_after_fatal_error(int number) {
    fatal_error_ = true;  // told in words beside the report
    end_program(number);
}

void WebMachine::end_program(int status) {
    present(true);
    unwind_to_end(status);
}

}  // namespace kombi::web
