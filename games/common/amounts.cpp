#include "games/common/amounts.h"

#include "kombi/decimal.h"

namespace kombi::games {

std::string amount_text(int32_t value) {
    const DecimalText number(value);
    std::string_view digits = number.view();
    std::string text;
    if (!digits.empty() && digits.front() == '-') {
        text += '-';
        digits.remove_prefix(1);
    }
    // A stop before every group of three digits counted from the right.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
        text += digits[i];
    }
    return text;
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
