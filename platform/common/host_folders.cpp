/*
 * Wraps the POSIX calls for directories and program files, handing errno back as the result so
 * that callers can translate it.
 */
#include "platform/common/host_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/common/host_dos.h"

namespace kombi::terminal {

std::string current_folder() {
    // With a null buffer getcwd allocates the text itself, so it is freed here; freeing null after
    // a failure does nothing.
    char* folder = getcwd(nullptr, 0);
    std::string text = folder ? folder : ".";
    std::free(folder);
    return text;
}

int enter_directory(const std::string& host_name) { return chdir(host_name.c_str()) == 0 ? 0 : errno; }

int look_at_program(std::string_view cp437_name, bool& executable) {
    struct stat file {};
    if (stat(program_path(cp437_name).c_str(), &file) != 0) return errno;
    // Written only when stat succeeds; after an error the caller's value stands unchanged.
    executable = S_ISREG(file.st_mode) && (file.st_mode & S_IXUSR) != 0;
    return 0;
}

}  // namespace kombi::terminal
