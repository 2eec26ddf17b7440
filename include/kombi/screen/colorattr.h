// Colour numbers to an attribute byte: foreground in bits 0-3, background in
// bits 4-6, blink in bit 7. Foregrounds 16-31 are colours 0-15 blinking.
#pragma once

#include <cstdint>

namespace kombi {

// The display's sixteen colours in its own order. Backgrounds take 0 to 7.
// They are names of kombi itself, as COLORATTR(white, blue) writes them, and
// of kombi::color, for a program that keeps them apart (color::white).
inline namespace color {
// clang-format off
enum : int16_t {
    black, blue, green, cyan, red, magenta, brown, light_grey,
    dark_grey, light_blue, light_green, light_cyan, light_red, light_magenta, yellow, white,
};
// clang-format on
// Added to a foreground colour, it makes the text blink.
inline constexpr int16_t blink = 16;
}  // namespace color

// COLORATTR as a constant expression, for attributes fixed at compile time.
constexpr int16_t color_attr(int16_t fg, int16_t bg) {
    auto a = static_cast<int16_t>(fg + 16 * bg);
    if (fg > 15) a = static_cast<int16_t>(a + 112);
    return a;
}

// The parts of an attribute (its low byte).
constexpr int16_t foreground_of(int16_t attr) { return static_cast<int16_t>(attr & 0x0F); }
constexpr int16_t background_of(int16_t attr) { return static_cast<int16_t>((attr >> 4) & 0x07); }
constexpr bool blinks(int16_t attr) { return (attr & 0x80) != 0; }

// The attribute fg + 16 x bg (fg 0-31, bg 0-7); fg 16-31 blinks.
// COLORATTR(white, blue) is 1Fh.
int16_t COLORATTR(int16_t fg, int16_t bg);

}  // namespace kombi
