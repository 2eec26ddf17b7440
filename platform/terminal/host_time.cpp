#include "platform/terminal/host_time.h"

#include <cerrno>
#include <ctime>

namespace kombi::terminal {

int64_t monotonic_now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

int64_t HostTime::now_ns() { return monotonic_now_ns(); }

void HostTime::sleep_until_ns(int64_t deadline) {
    const timespec ts{static_cast<time_t>(deadline / 1'000'000'000),
                      static_cast<long>(deadline % 1'000'000'000)};
    // A signal (a resize, say) cuts the sleep short; the frame still keeps its time.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace kombi::terminal
