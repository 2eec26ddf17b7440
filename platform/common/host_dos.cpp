/*
 * Translates between the program's DOS view and the host: names on the way out, errno values on
 * the way back.
 */
#include "platform/common/host_dos.h"

#include <cerrno>

#include "kombi/base/cp437.h"

namespace kombi {

std::string host_name(std::string_view cp437_name) { return cp437::to_utf8(cp437_name); }

std::string program_path(std::string_view cp437_name) { return "./" + host_name(cp437_name); }

// ENOTDIR counts as missing too: a plain file of that name is no directory to DOS.
DosResult change_directory_result(int error) {
    if (error == 0) return DosResult::ok;
    return error == ENOENT || error == ENOTDIR ? DosResult::path_not_found : DosResult::cannot_start;
}

DosResult program_lookup_result(int error) {
    if (error == 0) return DosResult::ok;
    return error == ENOENT || error == ENOTDIR ? DosResult::file_not_found : DosResult::cannot_start;
}

}  // namespace kombi
