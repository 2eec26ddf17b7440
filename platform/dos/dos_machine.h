// The machine on a real PC under DOS: the core's operations become the BIOS,
// DOS and mouse driver services, the display's ports and video memory.
#pragma once

#include "kombi/base/machine.h"

namespace kombi::dos {

// The files of a program that keeps none: nothing there, nothing written.
class NoStorage final : public Storage {
public:
    StorageResult read_file(std::string_view, std::string& content) override {
        content.clear();
        return StorageResult::not_found;
    }
    StorageResult write_file(std::string_view, std::string_view) override { return StorageResult::failed; }
    StorageResult set_aside(std::string_view, std::string_view) override { return StorageResult::failed; }
    void hold() override {}
    void release() override {}
};

// Constant-initialised: no code runs to make it.
inline NoStorage no_storage;

class DosMachine final : public Machine {
public:
    VideoMode video_mode() override;
    uint8_t read_port(uint16_t port) override;
    uint8_t read_byte(uint16_t segment, uint16_t offset) override;
    void write_byte(uint16_t segment, uint16_t offset, uint8_t value) override;
    uint16_t read_word(uint16_t segment, uint16_t offset) override;
    void write_word(uint16_t segment, uint16_t offset, uint16_t value) override;
    void disable_interrupts() override;
    void enable_interrupts() override;

    uint16_t equipment_word() override;

    BiosKey read_key() override;
    bool key_waiting() override;

    MouseRegisters mouse_request(MouseRegisters in) override;

    void console_write_line(std::string_view text) override;
    void cursor_place(int16_t row, int16_t col) override;
    void cursor_show(int16_t visibility, int16_t start_line) override;
    void cursor_hide() override;

    void beep() override;

    void pause(uint16_t milliseconds) override;
    uint32_t ticks() override;
    void release_time_slice() override;
    Date today() override;
    // No files unless a program's entry gives the machine DosStorage
    // (dos_storage.h): a program that keeps none carries no file code.
    Storage& storage() override { return *storage_; }
    void use_storage(Storage& storage) { storage_ = &storage; }

    DosResult change_directory(std::string_view name) override;
    DosResult start_program(std::string_view name) override;
    [[noreturn]] void end_program(int status) override;

private:
    Storage* storage_ = &no_storage;
};

}  // namespace kombi::dos
