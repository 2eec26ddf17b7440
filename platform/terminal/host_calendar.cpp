/*
 * Gives today's date in local time, or a default Date if the conversion fails; tm counts years
 * from 1900 and months from 0.
 */
#include "platform/terminal/host_calendar.h"

#include <ctime>

namespace kombi::terminal {

Date host_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
            static_cast<uint8_t>(local.tm_mday)};
}

}  // namespace kombi::terminal
