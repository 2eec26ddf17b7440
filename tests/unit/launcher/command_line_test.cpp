// The launcher's command line: what each argument list asks for, what it
// answers and with which status.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/version.h"

namespace {

using kombi::CommandLine;
using kombi::read_command_line;

// A lone --demo keeps the action at run and only sets the flag. The last check pins that a valid
// first argument doesn't excuse a second one: "--demo x" is refused.
TEST(CommandLine, NoArgumentsRunsTheLauncherHereAndDemoInItsPack) {
    const CommandLine here = read_command_line("kombi", {});
    EXPECT_EQ(here.action, CommandLine::Action::run);
    EXPECT_EQ(here.text, "");
    EXPECT_FALSE(here.demo);
    const CommandLine demo = read_command_line("kombi", {"--demo"});
    EXPECT_EQ(demo.action, CommandLine::Action::run);
    EXPECT_TRUE(demo.demo);
    EXPECT_EQ(read_command_line("kombi", {"--demo", "x"}).action, CommandLine::Action::refuse);
}

// The expected text is built from the header's macros, so a new version number needs no edit here.
// The comparison is exact, final newline included.
TEST(CommandLine, VersionAnswersWithTheVersionOfTheHeader) {
    const CommandLine line = read_command_line("kombi", {"--version"});
    EXPECT_EQ(line.action, CommandLine::Action::answer);
    EXPECT_EQ(line.status, 0);
    EXPECT_EQ(line.text, std::string("kombi ") + std::to_string(KOMBI_VERSION_MAJOR) + "." +
                             std::to_string(KOMBI_VERSION_MINOR) + "." + std::to_string(KOMBI_VERSION_PATCH) +
                             "\n");
}

TEST(CommandLine, HelpAnswersWithUsageOptionsAndStatusesInEightyColumns) {
    for (const std::string_view asked : {"--help", "-h"}) {
        const CommandLine line = read_command_line("kombi", {asked});
        EXPECT_EQ(line.action, CommandLine::Action::answer) << asked;
        EXPECT_EQ(line.status, 0);
        EXPECT_TRUE(line.text.starts_with("Usage: kombi [--demo | --help | --version]\n")) << line.text;
        for (const char* part :
             {"--demo     start the launcher in its demo pack", "--version  show the version",
              "76 no such game", "2 for an unknown argument", "right one chooses", "kombi(1)"})
            EXPECT_NE(line.text.find(part), std::string::npos) << part;
        // Measures each line without its newline: for "ab\ncd\n" it takes 0 to 2, then 3 to 5.
        // Text after the last newline would go unmeasured. The lengths are bytes, so a character
        // of several UTF-8 bytes would count more than once.
        std::size_t start = 0;
        for (std::size_t end; (end = line.text.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(end - start, 80u) << line.text.substr(start, end - start);
    }
}

TEST(CommandLine, AnythingElseIsRefusedWithStatusTwoNamingTheWrongArgument) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* first_line;
    };
    // A leading dash makes the complaint "unknown option"; other words, the empty one included,
    // are "unexpected argument". With two arguments the first wrong one is named, and --help
    // counts as unknown when it follows --version. The \x9b literal is split because a hex escape
    // takes in every hex digit after it, so the 31 would become part of it.
    const Case cases[] = {
        {{"--frobnicate"}, "kombi: unknown option '--frobnicate'\n"},
        {{"-v"}, "kombi: unknown option '-v'\n"},
        {{"play"}, "kombi: unexpected argument 'play'\n"},
        {{"--help", "now"}, "kombi: unexpected argument 'now'\n"},
        {{"--version", "--help"}, "kombi: unknown option '--help'\n"},
        {{"", "--help"}, "kombi: unexpected argument ''\n"},
        // Outside text: what drives a terminal is shown, not obeyed.
        {{"--\x1b]0;pwned\x07\x1b[2J"}, "kombi: unknown option '--\\x1b]0;pwned\\x07\\x1b[2J'\n"},
        {{"\x9b"
          "31m\nrm"},
         "kombi: unexpected argument '\\x9b31m\\x0arm'\n"},
    };
    for (const Case& c : cases) {
        const CommandLine line = read_command_line("kombi", c.arguments);
        EXPECT_EQ(line.action, CommandLine::Action::refuse) << c.first_line;
        EXPECT_EQ(line.status, 2);
        // Only the start is compared, since the usage line has to appear in the same text.
        EXPECT_TRUE(line.text.starts_with(c.first_line)) << line.text;
        EXPECT_NE(line.text.find("Usage: kombi [--demo | --help | --version]\n"), std::string::npos);
    }
}

}  // namespace
