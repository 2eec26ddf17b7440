/*
 * Builds the lines printed after a fatal error from a status number and, where there is one, the
 * remembered DosFailure. error_explanation() looks the status up in a table and lets
 * failure_details() add the name and folder; demo_pack_hint() works on its own from the same
 * status and failure. An empty string means that there is nothing to say, in the details as in
 * both results.
 */
#include "platform/common/error_report.h"

#include <array>
#include <cstring>

#include "kombi/base/visible_text.h"

namespace kombi {

namespace {

struct ErrorMeaning {
    int number;
    std::string_view meaning;
};

// The numbers that fatal errors end with, as DOS and the toolkit use them.
constexpr std::array<ErrorMeaning, 8> meanings = {{
    {7, "out of memory"},
    {9, "index out of range (too many windows, too much saved background or too many menu items)"},
    {53, "file not found"},
    {75, "the program cannot be started"},
    {76, "path not found"},
    {100, "a message box was used before the start-up"},
    {101, "an input box was used before the start-up"},
    {107, "a mouse wait while no mouse is present"},
}};

std::string quoted(std::string_view text) { return "\"" + visible_text(text) + "\""; }

// What went wrong with the directory or program, where the error is about one.
std::string failure_details(int status, const DosFailure& failure) {
    const bool directory = failure.what == DosFailure::What::directory;
    const std::string folder = visible_text(failure.folder);
    // The status has to agree with the kind of failure: the failure may be older than the error,
    // and an error 9 after a missing directory must not name that directory.
    if (status == 76 && directory) return "there is no directory " + quoted(failure.name) + " in " + folder;
    if (status == 53 && !directory) return "there is no program " + quoted(failure.name) + " in " + folder;
    if (status == 75) {
        std::string text =
            directory ? "the directory " + quoted(failure.name) + " in " + folder + " cannot be entered"
                      : "the program " + quoted(failure.name) + " in " + folder + " cannot be started";
        // A host error of 0 means that none was given; strerror(0) would add words that describe
        // no error.
        if (failure.host_error != 0) text += ": " + visible_text(std::strerror(failure.host_error));
        return text;
    }
    return "";
}

}  // namespace

// For plain names, status 76 with a missing directory gives: kombi: error 76, path not found:
// there is no directory "duekat" in /games. Without a failure the line ends after the meaning.
std::string error_explanation(std::string_view program, int status,
                              const std::optional<DosFailure>& failure) {
    for (const ErrorMeaning& known : meanings) {
        if (known.number != status) continue;
        // 75 is DOS's access error: for a directory, one that may not be entered.
        const bool directory = failure && failure->what == DosFailure::What::directory;
        const std::string_view meaning =
            status == 75 && directory ? "the directory cannot be entered" : known.meaning;
        std::string text =
            visible_text(program) + ": error " + std::to_string(status) + ", " + std::string(meaning);
        const std::string details = failure ? failure_details(status, *failure) : "";
        if (!details.empty()) text += ": " + details;
        return text + "\n";
    }
    // A status outside the table gets no line, even when a failure is remembered.
    return "";
}

std::string demo_pack_hint(std::string_view program, int status, const std::optional<DosFailure>& failure) {
    if (program != "kombi" || !failure) return "";
    const bool directory = failure->what == DosFailure::What::directory;
    if ((status == 76 && directory) || (status == 53 && !directory))
        return "kombi: no game pack here; \"kombi --demo\" plays the pack installed with kombi\n";
    return "";
}

}  // namespace kombi
