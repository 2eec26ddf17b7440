#include "games/common/dice.h"

namespace kombi::games {

Dice Dice::seeded_by(std::string_view text, uint32_t time) {
    uint32_t hash = 2166136261u;  // FNV-1a, over the text and then the time's four bytes
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((time >> shift) & 0xFFu)) * 16777619u;
    return Dice(hash);
}

Dice Dice::another() {
    state_ = state_ * 1664525u + 1013904223u;
    // Mixed, so that the new dice do not just run one step behind these.
    uint32_t seed = state_;
    seed ^= seed >> 16;
    seed *= 0x7FEB352Du;
    seed ^= seed >> 15;
    seed *= 0x846CA68Bu;
    seed ^= seed >> 16;
    return Dice(seed);
}

int32_t Dice::roll(int32_t low, int32_t high) {
    state_ = state_ * 1664525u + 1013904223u;
    const auto span = static_cast<uint32_t>(high - low) + 1;
    return low + static_cast<int32_t>((state_ >> 8) % span);
}

}  // namespace kombi::games
