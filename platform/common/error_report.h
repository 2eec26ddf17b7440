// The words a user reads on standard error after a fatal error, once the
// terminal is given back: the report on the last screen can scroll away or be
// cleared, and "Error 76" alone does not say what to do. The line names the
// program, the error number and what it means, and for a directory or program
// that could not be found or started, its name and the folder it was looked
// for in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kombi {

// The last DOS service that failed.
struct DosFailure {
    enum class What : uint8_t { directory, program };
    What what = What::directory;
    std::string name;    // as the host spells it
    std::string folder;  // the current directory it was looked for in
    int host_error = 0;  // errno of a program that was found but not started
};

// The explanation for a program that ended with a fatal error's status; empty
// for a status that is no error number.
std::string error_explanation(std::string_view program, int status, const std::optional<DosFailure>& failure);

// For the launcher that found no game where it was started (error 76 for a
// missing game directory, 53 for a directory without its program): a line
// that says how to play the pack installed with it; empty for anything else.
std::string demo_pack_hint(std::string_view program, int status, const std::optional<DosFailure>& failure);

}  // namespace kombi
