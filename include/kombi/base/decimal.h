// A whole number in decimal digits, as every part of the system writes one:
// the error report, the games' amounts, the terminal's control sequences. It
// needs no streams, no formatting library and no memory of its own, so the
// smallest machine has it too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kombi {

class DecimalText {
public:
    // A minus sign before a negative number; the smallest 32-bit number too.
    constexpr explicit DecimalText(int32_t value) {
        const bool negative = value < 0;
        auto rest = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        do {
            chars_[--first_] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (negative) chars_[--first_] = '-';
    }

    constexpr std::string_view view() const { return {chars_.data() + first_, chars_.size() - first_}; }
    constexpr const char* begin() const { return chars_.data() + first_; }
    constexpr const char* end() const { return chars_.data() + chars_.size(); }

private:
    std::array<char, 11> chars_{};  // "-2147483648"
    std::size_t first_ = chars_.size();
};

constexpr DecimalText decimal(int32_t value) { return DecimalText(value); }

}  // namespace kombi
