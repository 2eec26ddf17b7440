#include "platform/terminal/terminal_machine.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "kombi/base/pc.h"
#include "platform/common/host_dos.h"
#include "platform/common/host_folders.h"
#include "platform/terminal/descriptor_output.h"
#include "platform/terminal/host_time.h"
#include "platform/terminal/input_drain.h"
#include "platform/terminal/keys_ahead.h"
#include "platform/terminal/terminal_query.h"
#include "platform/vt/cursor_style.h"
#include "platform/vt/repeat_probe.h"

extern char** environ;

namespace kombi::terminal {

namespace {

// How long a terminal asked to grow may take before the message shows.
constexpr int grow_wait_ms = 300;

// The start's questions are answered with strings as late as this, over a
// slow link; later, Esc and P (or ] X _ ^) is that Alt key.
constexpr int64_t string_answers_ns = 3'000'000'000;

constexpr int64_t ns_per_ms = 1'000'000;

void tell_user(const std::string& text) {
    [[maybe_unused]] const bool written = write_all(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

TerminalMachine::TerminalMachine(int in_fd, int out_fd, const TerminalProfile& profile,
                                 std::string program_name)
    : VtMachine(std::make_unique<HostTime>(), profile.monochrome,
                KeyDecoder(profile.family, profile.escape_delay_ms, profile.charset),
                std::move(program_name)),
      in_fd_(in_fd),
      out_fd_(out_fd),
      profile_(profile),
      guard_(in_fd, out_fd, profile.family, profile.alt_prefix_mode, profile.alternate_screen),
      storage_(storage_folder_from(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
    output_ = std::make_unique<DescriptorOutput>(out_fd, profile.capabilities, program_name_, *time_);
}

bool TerminalMachine::start() {
    // Keys typed ahead for this program by the one that started it come
    // before anything the terminal sends now.
    std::optional<KeysAhead> ahead = KeysAhead::receive();
    if (!guard_.enter_raw_mode()) return false;
    guard_.drain_answers_of(output_->answers());
    if (ahead) output_->answers().follow(ahead->bytes.data(), ahead->bytes.size(), monotonic_now_ns());
    output_->look_at_size();
    const std::string answers = ask_at_start();
    // A terminal too small is asked to grow before the keys typed meanwhile
    // count: they go the ordinary way, on the terminal as it then is (the
    // answers themselves are skipped there). The keys handed over count as
    // typed first.
    if (output_->short_of_picture() && profile_.size_request) ask_to_grow();
    std::vector<InputEvent> events;
    if (ahead) {
        for (const BiosKey& key : ahead->keys) events.push_back({InputEvent::Kind::key, key, {}});
        decoder_.feed(ahead->bytes, now_ms(), events);
    }
    // The answers are fed as the terminal's answers: their strings are no
    // Alt keys. Behind them, the keys typed meanwhile are keys.
    if (profile_.questions == StartQuestions::all) {
        string_answers_until_ns_ = time_->now_ns() + string_answers_ns;
        decoder_.expect_string_answers(true);
    }
    decoder_.feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(answers.data()), answers.size()),
                  now_ms(), events);
    drop_answer_finished_elsewhere();
    deliver(events);
    return true;
}

std::string TerminalMachine::ask_at_start() {
    // A terminal that documents no answers might print a question it does
    // not know: it is asked nothing, and its frames are not paced. Every
    // other is asked, and one that answers nothing costs the bounded wait.
    if (profile_.questions == StartQuestions::nothing) return {};
    // The console would print the cursor-style request and has no REP, but
    // answers device attributes.
    const bool all = profile_.questions == StartQuestions::all;
    std::string questions(all ? cursor_style_request : "");
    if (all) questions += repeat_probe(profile_.charset);
    const TerminalAnswers asked = ask_terminal(in_fd_, out_fd_, questions, output_->answers());
    const std::string& answers = asked.bytes;
    if (all) {
        const RepeatFound repeat = repeat_found_in(without_pastes(answers), profile_.charset);
        // Where the text has nothing beyond ASCII, what repeats ASCII repeats all.
        const bool beyond = repeat.beyond_ascii || profile_.charset == LocaleCharset::ascii;
        output_->use_repeat(repeat.ascii, repeat.ascii && beyond);
        output_->cursor_hidden_at_start();
    }
    // Answered here, or in a take while the start was suspended.
    if (asked.answered) output_->answered();
    if (const auto style = cursor_style_in_reply(without_pastes(answers)))
        guard_.set_cursor_restore(cursor_restore_for(*style));
    // A terminal that answered will answer the requests that pace the frames.
    output_->pace_by_answers(asked.answered);
    return answers;
}

void TerminalMachine::ask_to_grow() {
    // Only what is too short grows; a wider or taller terminal keeps its size.
    const int want_rows = std::max<int>(output_->rows(), pc::text_rows);
    const int want_columns = std::max<int>(output_->columns(), pc::text_columns);
    send("\x1b[8;" + std::to_string(want_rows) + ";" + std::to_string(want_columns) + "t");
    pollfd woken{guard_.wake_fd(), POLLIN, 0};
    if (poll(&woken, 1, grow_wait_ms) > 0 && guard_.take_resized()) output_->look_at_size();
}

// --- video memory and the status port ------------------------------------------

bool TerminalMachine::input_waiting() {
    if (!keyboard_.empty() || guard_.holds_input()) return true;
    pollfd watched{in_fd_, POLLIN, 0};
    return poll(&watched, 1, 0) > 0;
}

// --- the picture -----------------------------------------------------------------

void TerminalMachine::look_at_signals() {
    // Back from a suspension the whole screen is painted anew, at once (what
    // was on its way was taken before the stop).
    if (guard_.take_resumed()) output_->resumed();
    if (guard_.take_resized()) output_->look_at_size();
}

void TerminalMachine::picture_sent() {
    if (output_->cursor_shape_sent()) guard_.cursor_shape_changed();
    // An end without the alternate screen goes on below the picture.
    const PictureView& view = output_->view();
    if (const int bottom = view.window_row(view.last_row); bottom != picture_bottom_) {
        picture_bottom_ = bottom;
        guard_.picture_ends_at(bottom);
    }
}

void TerminalMachine::await_answers() {
    drain_input(output_->answers(), in_fd_, monotonic_now_ns() + AnswersOwed::way_out_wait_ns);
}

void TerminalMachine::send(std::string_view bytes) {
    if (!output_->send(bytes)) hang_up();
}

void TerminalMachine::hang_up() {
    // The terminal is gone: give back what can be given back and end at once.
    guard_.give_back();
    _exit(128 + SIGHUP);
}

// --- keyboard and mouse --------------------------------------------------------------

bool TerminalMachine::suspended_by(const BiosKey& key) {
    const int suspend = guard_.suspend_character();
    if (suspend < 0 || key != BiosKey::character(static_cast<uint8_t>(suspend))) return false;
    // The terminal's own suspend character suspends, as the terminal would
    // have done: the terminal given back, then the job stopped.
    guard_.suspend();
    return true;
}

void TerminalMachine::brief_decoder() {
    if (decoder_.string_answers_expected() && time_->now_ns() >= string_answers_until_ns_)
        decoder_.expect_string_answers(false);
    decoder_.expect_answers(output_->answers().unanswered());
}

void TerminalMachine::drop_answer_finished_elsewhere() {
    if (output_->answers().take_finished_elsewhere()) decoder_.drop_unfinished_answer();
}

bool TerminalMachine::wait_for_bytes(int timeout_ms) {
    if (guard_.holds_input()) {  // read on a way out that came back
        drop_answer_finished_elsewhere();
        return true;
    }
    pollfd watched[2] = {{in_fd_, POLLIN, 0}, {guard_.wake_fd(), POLLIN, 0}};
    const int ready = poll(watched, 2, timeout_ms);
    drop_answer_finished_elsewhere();  // before the decoder goes on, with bytes or without
    if (ready < 0) return false;       // a signal: the caller looks again
    if (watched[1].revents != 0) guard_.drain_wake();
    return (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

std::size_t TerminalMachine::read_bytes(uint8_t* buffer, std::size_t size) {
    // What a suspension read comes first: it came before anything read now.
    if (const std::size_t held = guard_.take_held(buffer, size)) {
        drop_answer_finished_elsewhere();
        decoder_.read_together(now_ms());
        return held;
    }
    const ssize_t n = read_for_input(output_->answers(), in_fd_, buffer, size);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) hang_up();
    drop_answer_finished_elsewhere();
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// --- console, cursor, speaker, time -------------------------------------------------

void TerminalMachine::pause(uint16_t milliseconds) {
    present();
    // The pause waits on the terminal, not in a sleep: the answers that pace
    // the frames are taken as they come, and a picture held back for one
    // goes out then, at its time. Keys typed meanwhile wait in the keyboard.
    const int64_t until = time_->now_ns() + static_cast<int64_t>(milliseconds) * ns_per_ms;
    for (int64_t left = until - time_->now_ns(); left > 0; left = until - time_->now_ns()) {
        int64_t wait_ns = left;
        if (output_->held()) wait_ns = std::min(wait_ns, output_->answer_deadline_ns() - time_->now_ns());
        read_input(static_cast<int>(std::max<int64_t>(1, (wait_ns + ns_per_ms - 1) / ns_per_ms)));
        // A picture whose answer is overdue goes out all the same.
        if (output_->held()) present();
    }
}

// --- DOS ---------------------------------------------------------------------------

DosResult TerminalMachine::start_program(std::string_view name) {
    const std::string path = program_path(name);
    std::string program = host_name(name);
    bool executable = false;  // told by the start itself
    if (const DosResult found = look_for_program(name, executable); found != DosResult::ok) return found;

    // The program starts on the picture exactly as it is: the terminal as the
    // user had it, the cursor where the text cursor was, nothing scrolled.
    present(true);
    // Keys typed while the last answer was on its way are keys for the
    // program, like those read past the Enter.
    std::string typed;
    drain_input(output_->answers(), in_fd_, monotonic_now_ns() + AnswersOwed::way_out_wait_ns, typed);
    drop_answer_finished_elsewhere();
    std::vector<InputEvent> events;
    decoder_.feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(typed.data()), typed.size()),
                  now_ms(), events);
    for (const InputEvent& event : events)
        if (event.kind == InputEvent::Kind::key) keyboard_.push_back(event.key);
    // The cursor as the terminal shows it: in the window's cells, and in view.
    const PictureView& view = output_->view();
    guard_.hand_over(std::clamp(view.window_row(console_.row()), 1, output_->rows()),
                     std::clamp(view.window_col(console_.col()), 1, output_->columns()));
    // Behind the bytes not yet decoded, what came while the terminal was
    // handed over.
    std::vector<uint8_t> undecoded(decoder_.undecoded().begin(), decoder_.undecoded().end());
    uint8_t held[TerminalInput::read_chunk];
    while (const std::size_t n = guard_.take_held(held, sizeof held))
        undecoded.insert(undecoded.end(), held, held + n);
    KeysAhead::hand_over(keyboard_, undecoded);
    char* arguments[] = {program.data(), nullptr};
    execve(path.c_str(), arguments, environ);

    const int error = errno;
    KeysAhead::withdraw();
    guard_.reenter_raw_mode();
    output_->repaint();
    return program_not_started(program, error);
}

void TerminalMachine::end_program(int status) {
    present(true);
    await_answers();
    // A fatal error's report is told once more in words, after the terminal
    // is given back: on the shell's screen where the picture had a screen of
    // its own, else below the report, which stays on the last screen. There
    // the words and the prompt after them must not scroll the report away:
    // the picture below it gives way.
    const std::string words = ended_by_fatal_error_ ? fatal_error_explanation(program_name_, status) +
                                                          demo_pack_hint(program_name_, status, last_failure_)
                                                    : "";
    const int words_at =
        words.empty() || guard_.on_alternate_screen() || !same_terminal(STDERR_FILENO, out_fd_)
            ? 0
            : words_row(std::max(1, output_->view().window_row(console_.row() - 1)),
                        rows_of(words, output_->columns()), output_->rows(), picture_bottom_);
    if (words_at > 0) {
        guard_.give_back_at(words_at);
    } else {
        guard_.give_back();
    }
    tell_user(words);
    std::exit(status);
}

void TerminalMachine::end_while_too_small() {
    await_answers();  // the size message too had a request behind it
    guard_.give_back();
    tell_user(program_name_ + ": ended while the terminal was too small (" +
              std::to_string(output_->columns()) + " x " + std::to_string(output_->rows()) +
              ", it needs 80 x 24)\n");
    std::exit(status_not_finished);
}

}  // namespace kombi::terminal
