// DOS names and outcomes on the host.
#include "platform/common/host_dos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kombi/base/text.h"
#include "platform/common/error_report.h"

namespace kombi::terminal {
namespace {

using namespace kombi::literals;

// The left sides hold code page 437, where ü is one byte, and the expected strings are the
// source's UTF-8, where it takes two. A name of plain ASCII such as "venda" has the same bytes in
// both.
TEST(HostDos, NamesBecomeUtf8AndProgramsComeFromTheCurrentDirectory) {
    EXPECT_EQ(host_name("dükat"_cp437), "dükat");
    EXPECT_EQ(host_name("venda"_cp437), "venda");
    EXPECT_EQ(host_name("ÄÖÜßé"_cp437), "ÄÖÜßé");
    // The leading "./" puts a slash in the path, and the host's exec calls then take it as given
    // instead of searching PATH.
    EXPECT_EQ(program_path("duekat"_cp437), "./duekat");
    // The space is kept without quotes or a backslash: the result is a path, not a piece of a
    // shell command.
    EXPECT_EQ(program_path("spiel ä"_cp437), "./spiel ä");
}

TEST(HostDos, HostErrorsBecomeDosOutcomes) {
    // One errno has two expected outcomes because the same error is worded by what was looked for:
    // ENOENT is path_not_found for a directory but file_not_found for a program.
    struct Case {
        int error;
        DosResult directory, program;
    };
    const std::vector<Case> cases = {
        {0, DosResult::ok, DosResult::ok},
        {ENOENT, DosResult::path_not_found, DosResult::file_not_found},
        {ENOTDIR, DosResult::path_not_found, DosResult::file_not_found},
        // There, but not to be used: not said to be missing.
        {EACCES, DosResult::cannot_start, DosResult::cannot_start},
        {ELOOP, DosResult::cannot_start, DosResult::cannot_start},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(change_directory_result(c.error), c.directory) << c.error;
        EXPECT_EQ(program_lookup_result(c.error), c.program) << c.error;
    }
}

// After a fatal error the user reads what went wrong and what to look at.
TEST(HostDos, AFatalErrorIsExplainedInWords) {
    using What = DosFailure::What;
    // An empty expected text means that nothing is to be printed, as for status 0 and for 42,
    // which has no meaning listed.
    struct Case {
        int status;
        // The last value in a failure is the host's errno. Its strerror text ends the message only
        // in the two rows for error 75, and is fetched at run time because its wording depends on
        // the C library.
        std::optional<DosFailure> failure;
        std::string expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {76, DosFailure{What::directory, "venda", "/home/ute/spiele", 0},
         "kombi: error 76, path not found: there is no directory \"venda\" in /home/ute/spiele\n"},
        {53, DosFailure{What::program, "duekat", "/home/ute/spiele/dükat", ENOENT},
         "kombi: error 53, file not found: there is no program \"duekat\" in /home/ute/spiele/dükat\n"},
        {75, DosFailure{What::program, "venda", "/srv/venda", EACCES},
         "kombi: error 75, the program cannot be started: the program \"venda\" in /srv/venda cannot be started: " +
             std::string(std::strerror(EACCES)) + "\n"},
        {75, DosFailure{What::directory, "venda", "/srv", EACCES},
         "kombi: error 75, the directory cannot be entered: the directory \"venda\" in /srv cannot be entered: " +
             std::string(std::strerror(EACCES)) + "\n"},
        {9, std::nullopt,
         "kombi: error 9, index out of range (too many windows, too much saved background or too many menu "
         "items)\n"},
        {107, std::nullopt, "kombi: error 107, a mouse wait while no mouse is present\n"},
        // A failure that does not belong to the error: only the meaning.
        {9, DosFailure{What::directory, "venda", "/x", 0},
         "kombi: error 9, index out of range (too many windows, too much saved background or too many menu "
         "items)\n"},
        {0, std::nullopt, ""},
        {42, std::nullopt, ""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(error_explanation("kombi", c.status, c.failure), c.expected) << c.status;
}

// The launcher started where there is no pack says how to play the one
// installed with it; nothing else does.
TEST(HostDos, TheLauncherOutsideAPackNamesTheDemoPack) {
    using What = DosFailure::What;
    // The escapes are the two UTF-8 bytes of ü. A hex escape runs on over every hex digit, so it
    // ends here only because k is none.
    const DosFailure no_directory{What::directory, "d\xC3\xBCkat", "/home/ute", 0};
    const DosFailure no_program{What::program, "venda", "/home/ute/venda", ENOENT};
    const std::string hint =
        "kombi: no game pack here; \"kombi --demo\" plays the pack installed with kombi\n";
    EXPECT_EQ(demo_pack_hint("kombi", 76, no_directory), hint);
    EXPECT_EQ(demo_pack_hint("kombi", 53, no_program), hint);
    // The program exists here but may not be started, so a missing pack is not the cause.
    EXPECT_EQ(demo_pack_hint("kombi", 75, DosFailure{What::program, "venda", "/x", EACCES}), "");
    EXPECT_EQ(demo_pack_hint("kombi", 9, std::nullopt), "");
    // Status 53 alone is not enough: here "venda" is the one reporting, and the program it misses
    // is "kombi".
    EXPECT_EQ(demo_pack_hint("venda", 53, DosFailure{What::program, "kombi", "/home/ute", ENOENT}), "");
    // Without a failure to say what was looked for, status 76 gives no hint either.
    EXPECT_EQ(demo_pack_hint("kombi", 76, std::nullopt), "");
}

}  // namespace
}  // namespace kombi::terminal
