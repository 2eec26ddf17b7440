#include "games/common/amounts.h"

namespace kombi::games {

std::string amount_text(int32_t value) {
    const bool negative = value < 0;
    auto rest = static_cast<uint32_t>(negative ? -static_cast<int64_t>(value) : value);
    std::string digits;
    int count = 0;
    do {
        if (count > 0 && count % 3 == 0) digits.insert(digits.begin(), '.');
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
        rest /= 10;
        ++count;
    } while (rest > 0);
    return negative ? "-" + digits : digits;
}

std::optional<int32_t> parse_amount(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || text.front() == '.' || text.back() == '.') return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 999'999'999) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::string right_aligned(std::string_view text, std::size_t width) {
    return text.size() >= width ? std::string(text) : std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace kombi::games
