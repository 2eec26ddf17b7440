#include "kombi/screen/fatal_error.h"

#include <string>

#include "kombi/base/decimal.h"
#include "kombi/base/the_machine.h"

namespace kombi {

int16_t error_number_of(DosResult result) {
    switch (result) {
        case DosResult::path_not_found: return error::path_not_found;
        case DosResult::file_not_found: return error::file_not_found;
        // Even ok comes out as cannot_start_program, so the caller has to sort out success first.
        case DosResult::ok:
        case DosResult::cannot_start: break;
    }
    return error::cannot_start_program;
}

namespace {

void write_report(int16_t number, std::string_view where) {
    std::string report = "Error ";
    report += decimal(number).view();
    if (number >= 0 && number < 256) {
        report += " at pgm-ctr: ";
        report += where;
    }
    machine().console_write_line("");
    machine().console_write_line(report);
}

}  // namespace

void fatal_error(int16_t number, std::string_view where) {
    // The report is gone before the end unwinds: where the toolkit is built
    // without exceptions (the page), the unwind runs no destructor of its.
    write_report(number, where);
    machine().end_after_fatal_error(number);
    __builtin_trap();  // a machine's end never returns
}

}  // namespace kombi
