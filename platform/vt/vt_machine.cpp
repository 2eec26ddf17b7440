#include "platform/vt/vt_machine.h"

#include <algorithm>

#include "platform/common/host_calendar.h"
#include "platform/common/host_dos.h"
#include "platform/common/host_folders.h"

namespace kombi::terminal {

namespace {

// The status of a program whose terminal went away, as a shell reports one
// ended by SIGHUP.
constexpr int status_hung_up = 129;

constexpr int64_t ns_per_ms = 1'000'000;

}  // namespace

VtMachine::VtMachine(std::unique_ptr<RealTime> time, bool monochrome, KeyDecoder decoder,
                     std::string program_name)
    : HostedPc(std::move(time), monochrome, std::move(program_name)),
      decoder_(std::move(decoder)),
      input_(decoder_) {}

void VtMachine::switch_on_again() {
    HostedPc::switch_on_again();
    decoder_ = decoder_.fresh();
    output_->answers().forget();
    output_->repaint();
}

Date VtMachine::today() { return host_today(); }

// --- the picture -----------------------------------------------------------------

Frame VtMachine::current_frame() {
    Frame frame;
    frame.cells = page_cells();
    frame.monochrome_attributes = monochrome();
    frame.cursor = {cursor_visible_, console_.row(), console_.col(), cursor_block_};
    frame.mouse_cursor = mouse_.cursor_cell();
    return frame;
}

void VtMachine::present(bool final) {
    look_at_signals();
    const bool in_passing = drawing_ && !final;
    if (output_->hold_picture_back(final, in_passing))
        return;  // before the frame is made: most calls are held
    Frame frame = current_frame();
    frame.in_passing = in_passing;
    if (!output_->present(frame, final)) hang_up();
    picture_sent();
}

// --- the frame's end -----------------------------------------------------------------

void VtMachine::frame_ended() {
    // Whatever is presented from here is a picture the program is still drawing.
    drawing_ = frames_in_passing_;
    frame_presents();
    drawing_ = false;
}

void VtMachine::frame_presents() {
    // A program that draws does not read: the terminal's answer to the last
    // request is looked for here, or the frames would wait for it until the
    // program next waits for a key. Keys read with it wait in the keyboard.
    if (output_->answer_on_its_way() && (answer_looked_for_behind_keys_ || keyboard_.empty())) read_input(0);
    if (!input_waiting()) {
        clock_.pace();
        present();
        host_turn_ns_ = time_->now_ns();
        return;
    }
    // Keys are waiting: no sleep for the display, and the newest picture at
    // the display's pace, not one frame a key.
    clock_.keep_up();
    const int64_t now = time_->now_ns();
    if (now - output_->last_present_ns() >= DisplayClock::frame_ns) present();
    if (now - host_turn_ns_ >= host_turn_every_ns) {
        host_turn();
        host_turn_ns_ = time_->now_ns();
    }
}

// --- keyboard and mouse --------------------------------------------------------------

void VtMachine::deliver(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        if (event.kind == InputEvent::Kind::attributes) {
            // An answer counts whatever the screen shows.
            output_->answered();
            continue;
        }
        const bool key = event.kind == InputEvent::Kind::key;
        // A pasted key is text, never a command: a paste holding the suspend
        // character would stop the program and leave the rest of the paste
        // to the shell.
        const bool command = key && !event.pasted;
        if (command && suspended_by(event.key)) continue;
        look_at_signals();  // a key decides on the size as it is now
        if (output_->too_small()) {
            // While the size message stands in place of the screen, keys and
            // clicks would act on a picture nobody can see: they are dropped,
            // but for the two that end the program.
            if (command && ends_while_too_small(event.key)) end_while_too_small();
            continue;
        }
        if (key) {
            keyboard_.push_back(event.key);
        } else {
            mouse_.report(picture_mouse_.report(event.mouse, output_->view()));
        }
    }
}

void VtMachine::read_input(int timeout_ms) {
    brief_decoder();
    std::vector<InputEvent> events;
    input_.read_events(*this, timeout_ms, events);
    deliver(events);
    // The terminal has shown the last picture: the one held back goes now.
    if (output_->held() && !output_->answer_on_its_way()) present();
}

void VtMachine::release_time_slice() {
    mouse_.time_slice_released();
    present();
    if (!keyboard_.empty()) return;
    // Nothing to do until input comes, or a picture held back for the
    // terminal's answer is overdue: it goes out when the answer comes, or
    // when it is overdue.
    int timeout_ms = -1;
    if (output_->held())
        timeout_ms = static_cast<int>(
            std::max<int64_t>(1, (output_->answer_deadline_ns() - time_->now_ns()) / ns_per_ms + 1));
    read_input(timeout_ms);
    if (output_->held()) present();
}

void VtMachine::hang_up() { end_program(status_hung_up); }

// --- DOS on the host's files ------------------------------------------------------------

DosResult VtMachine::change_directory(std::string_view name) {
    const std::string host = host_name(name);
    const int error = enter_directory(host);
    const DosResult result = change_directory_result(error);
    if (result != DosResult::ok) remember_failure(DosFailure::What::directory, host, current_folder(), error);
    return result;
}

DosResult VtMachine::look_for_program(std::string_view name, bool& executable) {
    const int error = look_at_program(name, executable);
    if (error == 0) return DosResult::ok;
    remember_failure(DosFailure::What::program, host_name(name), current_folder(), error);
    return program_lookup_result(error);
}

DosResult VtMachine::program_not_started(const std::string& host_name, int host_error) {
    remember_failure(DosFailure::What::program, host_name, current_folder(), host_error);
    return DosResult::cannot_start;
}

}  // namespace kombi::terminal
