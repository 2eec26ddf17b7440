/*
 * Programs the timer's tone once and leaves it running, while sounding and ticks_at_start let
 * later calls to speaker_update decide when to stop it.
 */
#include "platform/dos/speaker.h"

#include <cstdint>

#include "platform/dos/bios_clock.h"
#include "platform/dos/ports.h"

namespace kombi::dos {

namespace {

constexpr uint16_t timer_control = 0x43;
constexpr uint16_t timer_channel_2 = 0x42;
constexpr uint16_t speaker_port = 0x61;
constexpr uint8_t channel_2_square_wave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint8_t speaker_gate_and_data = 0x03;
constexpr uint32_t timer_hz = 1193182;
constexpr uint16_t beep_hz = 800;
constexpr uint16_t beep_milliseconds = 250;

bool sounding = false;
uint16_t ticks_at_start = 0;

}  // namespace

void speaker_beep() {
    // 1193182 / 800 = 1491, or 5D3h: D3h goes out first, then 05h, the order the control byte
    // announces.
    constexpr uint16_t divisor = timer_hz / beep_hz;
    port_out(timer_control, channel_2_square_wave);
    port_out(timer_channel_2, static_cast<uint8_t>(divisor));
    port_out(timer_channel_2, static_cast<uint8_t>(divisor >> 8));
    port_out(speaker_port, port_in(speaker_port) | speaker_gate_and_data);
    sounding = true;
    ticks_at_start = bios_ticks();
}

void speaker_update() {
    // The 16-bit cast keeps the difference right when the count wraps: from FFFEh to 3 is 5 ticks.
    if (sounding && static_cast<uint16_t>(bios_ticks() - ticks_at_start) >= ticks_for(beep_milliseconds))
        speaker_silence();
}

void speaker_silence() {
    if (!sounding) return;
    port_out(speaker_port, port_in(speaker_port) & ~speaker_gate_and_data);
    sounding = false;
}

}  // namespace kombi::dos
