// A failure the system does not handle: the report goes to the console at the
// text cursor (a new line, "Error", the number and, below 256, the place in the
// program), then the program ends with the error number as its status.
#pragma once

#include <cstdint>
#include <string_view>

#include "kombi/base/machine.h"

namespace kombi {

// The numbers the system knows.
namespace error {
inline constexpr int16_t out_of_memory = 7;
inline constexpr int16_t index_out_of_range = 9;
inline constexpr int16_t file_not_found = 53;
inline constexpr int16_t cannot_start_program = 75;
inline constexpr int16_t path_not_found = 76;
inline constexpr int16_t screen_not_set_up = 100;
inline constexpr int16_t windows_not_set_up = 101;
inline constexpr int16_t no_mouse = 107;
}  // namespace error

// The number for a DOS service that failed: a directory or a program not
// there, or a program that cannot be started. A start that came back without
// a failure has not taken place either, and counts as one that cannot start.
int16_t error_number_of(DosResult result);

[[noreturn]] void fatal_error(int16_t number, std::string_view where);

}  // namespace kombi
