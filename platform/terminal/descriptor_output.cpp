/*
 * Sends output bytes to a terminal descriptor and asks the device for its size and its unsent
 * bytes. A failed query gives a zero count or a default size instead of an error.
 */
#include "platform/terminal/descriptor_output.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace kombi::terminal {

DescriptorOutput::DescriptorOutput(int out_fd, const TerminalCapabilities& capabilities,
                                   std::string program_name, RealTime& time)
    : TerminalOutput(capabilities, std::move(program_name), time), out_fd_(out_fd) {}

bool DescriptorOutput::send(std::string_view bytes) { return write_all(out_fd_, bytes.data(), bytes.size()); }

int DescriptorOutput::bytes_queued() {
    int queued = 0;
    return ioctl(out_fd_, TIOCOUTQ, &queued) == 0 ? queued : 0;
}

TerminalSize DescriptorOutput::terminal_size() {
    winsize size{};
    if (ioctl(out_fd_, TIOCGWINSZ, &size) != 0) return {};
    return {size.ws_col, size.ws_row};
}

bool write_all(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    // A write may take only part of the bytes, so the rest is offered again from done.
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            // Waits without a time limit until a non-blocking descriptor has room, instead of
            // spinning on EAGAIN.
            poll(&p, 1, -1);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace kombi::terminal
