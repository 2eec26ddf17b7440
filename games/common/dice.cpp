#include "games/common/dice.h"

namespace kombi::games {

Dice Dice::seeded_by(std::string_view text) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return Dice(hash);
}

int32_t Dice::roll(int32_t low, int32_t high) {
    state_ = state_ * 1664525u + 1013904223u;
    const auto span = static_cast<uint32_t>(high - low) + 1;
    return low + static_cast<int32_t>((state_ >> 8) % span);
}

}  // namespace kombi::games
