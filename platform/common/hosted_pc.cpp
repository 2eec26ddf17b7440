/*
 * Answers the program's port, keyboard, mouse and timer requests from state held in memory, and
 * calls the derived machine's hooks where the host is needed. Display time moves with the
 * program's own reads of the status port: the read that completes a frame runs frame_ended()
 * before it returns. Keys come from a queue that collect_input() refills only once it is empty, so
 * a request for a key never waits here.
 */
#include "platform/common/hosted_pc.h"

namespace kombi {

namespace {

// The scan lines of a character cell: 8 on a colour display, 14 on the
// monochrome adapter.
constexpr int16_t color_cell_lines = 8;
constexpr int16_t mono_cell_lines = 14;

constexpr uint8_t esc_key = 0x1B;
constexpr uint8_t ctrl_c_key = 0x03;

}  // namespace

uint8_t HostedPc::read_port(uint16_t port) {
    if (!VideoMemory::is_status_port(port)) return 0xFF;
    const uint8_t status = clock_.read_status();
    if (clock_.take_frame_end()) frame_ended();
    return status;
}

uint16_t HostedPc::equipment_word() {
    return monochrome() ? pc::equipment_mono_display : pc::equipment_color_display;
}

BiosKey HostedPc::read_key() {
    if (keyboard_.empty()) collect_input();
    if (keyboard_.empty()) return BiosKey::nothing();
    const BiosKey key = keyboard_.front();
    keyboard_.pop_front();
    return key;
}

bool HostedPc::key_waiting() {
    if (keyboard_.empty()) collect_input();
    return !keyboard_.empty();
}

MouseRegisters HostedPc::mouse_request(MouseRegisters in) {
    const MouseRegisters out = mouse_.request(in);
    if (mouse_.reporting_wanted()) mouse_reporting_wanted();
    return out;
}

void HostedPc::cursor_show(int16_t visibility, int16_t start_line) {
    // A start line in the top half of the cell gives a block, one near the
    // bottom an underline.
    cursor_visible_ = visibility != 0;
    cursor_block_ = start_line < (monochrome() ? mono_cell_lines : color_cell_lines) / 2;
}

uint32_t HostedPc::ticks() {
    // The PC's timer, from the host's clock.
    return static_cast<uint32_t>(time_->now_ns() / pc::tick_period_ns);
}

void HostedPc::switch_on_again() {
    memory_.blank();
    console_.place(1, 1);
    console_.set_attribute(0x07);
    mouse_ = MouseDriver(true);
    keyboard_.clear();
    cursor_visible_ = false;
    cursor_block_ = false;
    last_failure_.reset();
    // Left set, this would make fatal_error_explanation() read an ordinary exit status of the next
    // run, such as 7, as a fatal error.
    ended_by_fatal_error_ = false;
}

pc::PageCells HostedPc::page_cells() {
    pc::PageCells cells;
    const uint8_t* page = memory_.at(page_segment(), 0);
    // The character is the low byte and the attribute the high one: 0x41 followed by 0x07 becomes
    // 0x0741.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<uint16_t>(page[2 * i] | page[2 * i + 1] << 8);
    return cells;
}

void HostedPc::remember_failure(DosFailure::What what, std::string name, std::string folder, int host_error) {
    last_failure_ = DosFailure{what, std::move(name), std::move(folder), host_error};
}

bool HostedPc::ends_while_too_small(const BiosKey& key) {
    return key == BiosKey::character(esc_key) || key == BiosKey::character(ctrl_c_key);
}

void HostedPc::end_while_too_small() { end_program(status_not_finished); }

void HostedPc::end_after_fatal_error(int number) {
    // Set before end_program(), which does not come back; the flag tells this end from a program
    // that merely returns the same number.
    ended_by_fatal_error_ = true;
    end_program(number);
    __builtin_trap();  // a machine's end never returns
}

std::string HostedPc::fatal_error_explanation(std::string_view program, int status) const {
    return ended_by_fatal_error_ ? error_explanation(program, status, last_failure_) : "";
}

}  // namespace kombi
