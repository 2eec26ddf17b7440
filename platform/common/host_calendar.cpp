#include "platform/common/host_calendar.h"

#include <ctime>

namespace kombi {

Date host_today() {
    const std::time_t now = std::time(nullptr);
    // The programs run on one thread: the C library's one calendar will do.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {};
    return {static_cast<uint16_t>(local->tm_year + 1900), static_cast<uint8_t>(local->tm_mon + 1),
            static_cast<uint8_t>(local->tm_mday)};
}

}  // namespace kombi
