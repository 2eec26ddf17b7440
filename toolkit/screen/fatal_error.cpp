#include "kombi/fatal_error.h"

#include <string>

#include "kombi/the_machine.h"

namespace kombi {

namespace {

std::string decimal(int16_t number) {
    char digits[8];
    int count = 0;
    int value = number < 0 ? -static_cast<int>(number) : number;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    std::string text = number < 0 ? "-" : "";
    while (count > 0) text += digits[--count];
    return text;
}

}  // namespace

void fatal_error(int16_t number, std::string_view where) {
    std::string report = "Error " + decimal(number);
    if (number >= 0 && number < 256) {
        report += " at pgm-ctr: ";
        report += where;
    }
    machine().console_write_line("");
    machine().console_write_line(report);
    end_program(number);
}

}  // namespace kombi
