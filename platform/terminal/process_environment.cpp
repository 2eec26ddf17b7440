#include "platform/terminal/process_environment.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace kombi::terminal {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The character set that the user's locale (LC_ALL, LC_CTYPE, LANG) gives,
// looked at without leaving the process in that locale.
std::string locale_codeset() {
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = before ? before : "C";
    if (!std::setlocale(LC_CTYPE, "")) return "ANSI_X3.4-1968";  // an unknown locale is the C locale
    const std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, saved.c_str());
    return codeset;
}

}  // namespace

Environment environment_of_process() {
    const std::string tmux = variable("TMUX");
    return {variable("TERM"),          variable("COLORTERM"),
            variable("NO_COLOR"),      variable("VTE_VERSION"),
            variable("XTERM_VERSION"), variable("ESCDELAY"),
            locale_codeset(),          tmux.empty() ? variable("STY") : tmux};
}

}  // namespace kombi::terminal
