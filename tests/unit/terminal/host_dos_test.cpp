// DOS names and outcomes on the host.
#include "platform/terminal/host_dos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "kombi/text.h"

namespace kombi::terminal {
namespace {

using namespace kombi::literals;

// host_name turns code page 437 bytes into UTF-8; program_path does the same and puts ./ in front,
// leaving a space in the name unescaped.
TEST(HostDos, NamesBecomeUtf8AndProgramsComeFromTheCurrentDirectory) {
    EXPECT_EQ(host_name("dükat"_cp437), "dükat");
    EXPECT_EQ(host_name("venda"_cp437), "venda");
    EXPECT_EQ(host_name("ÄÖÜßé"_cp437), "ÄÖÜßé");
    EXPECT_EQ(program_path("duekat"_cp437), "./duekat");
    EXPECT_EQ(program_path("spiel ä"_cp437), "./spiel ä");
}

TEST(HostDos, HostErrorsBecomeDosOutcomes) {
    struct Case {
        int error;
        DosResult directory, program;
    };
    // The same errno reads differently by operation: ENOENT is path_not_found for a directory
    // change but file_not_found for a program, while EACCES and ELOOP stay path_not_found for the
    // directory and become cannot_start for the program.
    const std::vector<Case> cases = {
        {0, DosResult::ok, DosResult::ok},
        {ENOENT, DosResult::path_not_found, DosResult::file_not_found},
        {ENOTDIR, DosResult::path_not_found, DosResult::file_not_found},
        {EACCES, DosResult::path_not_found, DosResult::cannot_start},
        {ELOOP, DosResult::path_not_found, DosResult::cannot_start},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(change_directory_result(c.error), c.directory) << c.error;
        EXPECT_EQ(program_lookup_result(c.error), c.program) << c.error;
    }
}

}  // namespace
}  // namespace kombi::terminal
