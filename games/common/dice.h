// The games' chance: a small linear congruential generator, the same on every
// machine, seeded from what the player typed.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi::games {

class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed) {}
    static Dice seeded_by(std::string_view text);

    // A number from low to high, both included.
    int32_t roll(int32_t low, int32_t high);

private:
    uint32_t state_;
};

}  // namespace kombi::games
