#include "kombi/fatal_error.h"

#include <string>

#include "kombi/decimal.h"
#include "kombi/the_machine.h"

namespace kombi {

void fatal_error(int16_t number, std::string_view where) {
    std::string report = "Error ";
    report += decimal(number).view();
    if (number >= 0 && number < 256) {
        report += " at pgm-ctr: ";
        report += where;
    }
    machine().console_write_line("");
    machine().console_write_line(report);
    end_program(number);
}

}  // namespace kombi
