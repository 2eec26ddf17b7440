/*
 * Puts the error report together in a fixed buffer on the stack, writes it to the console and ends
 * the program.
 */
#include "platform/dos/emergency.h"

#include <string_view>

#include "platform/dos/console.h"
#include "platform/dos/program_end.h"

namespace kombi::dos {

void emergency_end(uint8_t number, const char* where) {
    char report[48] = "Error ";
    std::size_t length = 6;
    char digits[3];
    int count = 0;
    // Digits come lowest first, 203 as 3, 0, 2, and are reversed below; the count test gives 0 its
    // digit.
    for (unsigned value = number; count == 0 || value > 0; value /= 10)
        digits[count++] = static_cast<char>('0' + value % 10);
    while (count > 0) report[length++] = digits[--count];
    for (const char ch : std::string_view(" at pgm-ctr: ")) report[length++] = ch;
    // At most 22 characters precede this, leaving 26 for where; a longer one is cut.
    for (const char* p = where; *p != 0 && length < sizeof report; ++p) report[length++] = *p;
    console_write_line("");
    console_write_line(std::string_view(report, length));
    end_to_dos(number);
}

void out_of_memory() {
    constexpr uint8_t error_out_of_memory = 7;
    emergency_end(error_out_of_memory, "heap");
}

}  // namespace kombi::dos
