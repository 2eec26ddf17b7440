// The games' chance: a small linear congruential generator, the same on every
// machine, seeded from what the player did.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi::games {

class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed) {}
    // Seeded by what the player typed and by how long the player took for
    // something: the same player gets another game each time.
    static Dice seeded_by(std::string_view text, uint32_t time = 0);

    // A number from low to high, both included.
    int32_t roll(int32_t low, int32_t high);

    // New dice for the next game, seeded from these, which move on: each
    // game's chance differs from the one before it.
    Dice another();

private:
    uint32_t state_;
};

}  // namespace kombi::games
