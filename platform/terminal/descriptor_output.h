// The terminal machine's output on the terminal's descriptor: the bytes
// written whole, the size and the bytes still queued as the device tells
// them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/vt/terminal_output.h"

namespace kombi::terminal {

class DescriptorOutput final : public TerminalOutput {
public:
    DescriptorOutput(int out_fd, const TerminalCapabilities& capabilities, std::string program_name,
                     RealTime& time);

    [[nodiscard]] bool send(std::string_view bytes) override;
    int bytes_queued() override;
    TerminalSize terminal_size() override;

private:
    int out_fd_;
};

// Writes everything, riding out interruptions; false when the terminal is gone.
bool write_all(int fd, const char* data, std::size_t size);

}  // namespace kombi::terminal
