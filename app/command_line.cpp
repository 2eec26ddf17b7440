/*
 * Turns the launcher's arguments into a decision plus the text and exit status that go with it;
 * nothing is written and nothing ends here. A known option counts only when it stands alone, and
 * every other non-empty list is refused. The usage line is shared by the help text and the
 * refusal.
 */
#include "app/command_line.h"

#include "kombi/base/version.h"
#include "kombi/base/visible_text.h"

namespace kombi {

namespace {

std::string usage(std::string_view program) {
    return "Usage: " + std::string(program) + " [--demo | --help | --version]\n";
}

// Host texts, written to standard output in UTF-8 ("d\xC3\xBCkat" is "dükat").
std::string help(std::string_view program) {
    // A hex escape in a literal takes in every hex digit after it; \xBC ends here only because k
    // is not one.
    return usage(program) +
           "\n"
           "The launcher of the kombi game pack: it paints its title screen, opens the\n"
           "game menu and starts the chosen game from its directory, \"d\xC3\xBCkat\" or \"venda\",\n"
           "in the current directory. <Ende> or Esc end it. It needs a terminal of at\n"
           "least 80 x 24 cells; with NO_COLOR set it shows a monochrome display.\n"
           "\n"
           "The demo pack, both games, is installed with the program, in ../lib/kombi/pack\n"
           "from the directory that holds it; --demo starts the launcher there, from\n"
           "wherever it is called. In the games' menus and choice boxes the left mouse\n"
           "button moves the bar and the right one chooses.\n"
           "\n"
           "  --demo     start the launcher in its demo pack\n"
           "  --help     show this text and end\n"
           "  --version  show the version and end\n"
           "\n"
           "Exit status: 0 after <Ende> or Esc; 2 for an unknown argument; 1 without a\n"
           "usable terminal (none, or TERM=dumb); 129 when the terminal goes away;\n"
           "otherwise the number of the error reported on the screen (53 no such game\n"
           "program, 76 no such game directory or, for --demo, no demo pack, 75 the\n"
           "game cannot be started, 9 too many windows or menu items).\n"
           "\n"
           "See kombi(1).\n";
}

}  // namespace

CommandLine read_command_line(std::string_view program, const std::vector<std::string_view>& arguments) {
    // The defaults mean run in the current directory. This must precede front(), which is
    // undefined on an empty vector.
    if (arguments.empty()) return {};
    const std::string_view first = arguments.front();
    const bool known = first == "--help" || first == "-h" || first == "--version" || first == "--demo";
    if (known && arguments.size() == 1) {
        if (first == "--demo") {
            // The action stays at its default, run, so only the flag differs from a start without
            // arguments.
            CommandLine demo;
            demo.demo = true;
            return demo;
        }
        if (first == "--version")
            return {CommandLine::Action::answer, std::string(program) + " " + version + "\n", 0};
        return {CommandLine::Action::answer, help(program), 0};
    }
    // A known option gets here only with something after it, so arguments[1] exists: "--demo x"
    // blames x, and "x --demo" blames x too.
    const std::string_view wrong = known ? arguments[1] : first;
    const std::string what = wrong.starts_with("-") ? "unknown option" : "unexpected argument";
    // Status 2 is the one the help text states for an unknown argument; change both together.
    return {CommandLine::Action::refuse,
            std::string(program) + ": " + what + " '" + visible_text(wrong) + "'\n" + usage(program) +
                "Try '" + std::string(program) + " --help' for more.\n",
            2};
}

}  // namespace kombi
