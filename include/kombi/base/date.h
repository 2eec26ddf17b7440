// A day of the calendar, as the machine's clock gives it.
#pragma once

#include <cstdint>

namespace kombi {

struct Date {
    uint16_t year = 0;  // 2027
    uint8_t month = 0;  // 1 to 12
    uint8_t day = 0;    // 1 to 31
    constexpr bool operator==(const Date&) const = default;
};

}  // namespace kombi
