// The web machine: the PC on the VT terminal of a browser page (VtMachine),
// xterm.js, whose bytes the page's script carries (page.h).
//
// What the host's process does is the page's here: the program's waits
// suspend it and give the page's event loop its turn, so a program waiting
// for a key uses no processor time; the file system is the page's own in
// memory; and since a page cannot start another process, a program start
// finds the program's function in a table (add_program) and unwinds the
// program that started it: start_program and end_program unwind to run()
// (platform/common/program_unwind.h).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/vt/vt_machine.h"
#include "platform/web/page_storage.h"

namespace kombi::web {

using ProgramFunction = void (*)();

class WebMachine final : public terminal::VtMachine {
public:
    WebMachine();

    // A program start will find program at path (absolute): the file is made
    // in the page's file system, with its directories.
    void add_program(const std::string& path, ProgramFunction program);
    // The path of a program in the table, "" for one that is not.
    std::string path_of(ProgramFunction program) const;

    // A fresh run: blank video memory, the terminal cleared, no keys waiting,
    // the mouse driver as the run found it.
    void begin_run();
    // The run has ended: the picture as it stands goes out, the mouse stops
    // reporting, and nothing typed waits for the next run.
    void finish_run();

    // --- the Machine interface, the page's part --------------------------------
    void pause(uint16_t milliseconds) override;
    Storage& storage() override { return storage_; }
    DosResult start_program(std::string_view name) override;
    [[noreturn]] void end_program(int status) override;

private:
    bool input_waiting() override;
    void host_turn() override;
    void mouse_reporting_wanted() override;
    bool wait_for_bytes(int timeout_ms) override;
    std::size_t read_bytes(uint8_t* buffer, std::size_t size) override;

    std::map<std::string, ProgramFunction> programs_;  // by the path of the program's file
    PageStorage storage_;
    bool mouse_reporting_ = false;
};

}  // namespace kombi::web
