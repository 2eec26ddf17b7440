// The host's monotonic clock, as the display clock and the output see real
// time.
#pragma once

#include <cstdint>

#include "platform/common/display_clock.h"

namespace kombi::terminal {

// The monotonic clock in nanoseconds (async-signal-safe).
int64_t monotonic_now_ns();

class HostTime final : public RealTime {
public:
    int64_t now_ns() override;
    void sleep_until_ns(int64_t deadline) override;
};

}  // namespace kombi::terminal
