#include "platform/terminal/input_drain.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/terminal/host_time.h"
#include "platform/terminal/signals_blocked.h"

namespace kombi::terminal {

void HeldSignals::hold() {
    const sigset_t all = all_signals();
    sigprocmask(SIG_BLOCK, &all, &before_);
}

void HeldSignals::release() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

ssize_t read_for_input(AnswersOwed& owed, int in_fd, uint8_t* buffer, std::size_t size) {
    ssize_t n = 0;
    int read_errno = 0;
    {
        // A handler between the read and the record would go on from where
        // the bytes before these ended.
        const SignalsBlocked held(all_signals());
        n = read(in_fd, buffer, size);
        read_errno = errno;
        if (n > 0) owed.input_read(buffer, static_cast<std::size_t>(n), monotonic_now_ns());
    }
    errno = read_errno;
    return n;
}

void drain_input(AnswersOwed& owed, int in_fd, int64_t answers_until_ns, KeptInput* kept) {
    const int saved_errno = errno;
    {
        AnswersOwed::Drain drain(owed, kept, monotonic_now_ns());
        uint8_t chunk[512];
        for (int64_t now = monotonic_now_ns(); !drain.expired(now); now = monotonic_now_ns()) {
            const int64_t until = drain.wait_until(now, answers_until_ns);
            pollfd watched{in_fd, POLLIN, 0};
            const int ready = poll(&watched, 1, static_cast<int>((until - now + 999'999) / 1'000'000));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0 || (watched.revents & POLLIN) == 0) break;
            ssize_t n = 0;
            bool again = false;
            {
                // A handler's drain between the read and the record would go
                // on from where the bytes before these ended.
                const SignalsBlocked held(all_signals());
                n = read(in_fd, chunk, sizeof chunk);
                again = n < 0 && (errno == EINTR || errno == EAGAIN);
                if (n > 0) drain.read(chunk, static_cast<std::size_t>(n), monotonic_now_ns());
            }
            if (n <= 0 && !again) break;
        }
    }  // what did not come in time is not waited for again
    errno = saved_errno;
}

void drain_input(AnswersOwed& owed, int in_fd, int64_t answers_until_ns, std::string& kept) {
    std::string room(AnswersOwed::kept_bound, '\0');
    KeptInput input{reinterpret_cast<uint8_t*>(room.data()), room.size()};
    drain_input(owed, in_fd, answers_until_ns, &input);
    kept.append(room.data(), input.size);
}

}  // namespace kombi::terminal
