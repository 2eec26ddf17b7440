// Complete runs of the launcher on a PC held in memory: the keys a user
// types, what the launcher starts or how it ends, where it leaves the current
// directory, and the screens on the way.
#include "app/launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kombi/base/cp437.h"
#include "kombi/base/text.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"
#include "kombi/services/program_state.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/window.h"
#include "tests/unit/launcher/expected_screen.h"

namespace {

using namespace kombi::literals;
using kombi::BiosKey;
using kombi::DosResult;

using namespace kombi::testing::keys;

// The machine is given directory names in code page 437, where the ü is one byte instead of the
// two it has in UTF-8.
const std::string duekat_dir{"dükat"_cp437};

// Turns the way the launcher leaves into a short text, so that a table row can state its whole
// outcome as one string to compare.
class Launcher : public kombi::testing::FreshRun {
protected:
    Launcher() {
        // A mouse is there, but the launcher never asks the driver for one.
        machine.install_mouse_driver(true);
    }

    void add_both_games() {
        machine.add_directory(duekat_dir, {"duekat"});
        machine.add_directory("venda", {"venda"});
    }

    // Runs the launcher on the keys: "started <directory>/<program>",
    // "ended <status>", or "waiting" when the keys ran out; names in UTF-8.
    std::string run(const std::vector<BiosKey>& keys) {
        // The whole input is queued before the launcher starts; nothing can be typed while it
        // runs.
        for (BiosKey key : keys) machine.script_key(key);
        try {
            // A program start, an end and a lack of keys all come out of this call as exceptions,
            // so the checks after run() see the machine as it stood at that moment.
            kombi::run_launcher();
        } catch (const kombi::memory::ProgramStarted& start) {
            return "started " + kombi::cp437::to_utf8(start.directory) + "/" +
                   kombi::cp437::to_utf8(start.program);
        } catch (const kombi::memory::ProgramEnded& end) {
            return "ended " + std::to_string(end.status);
        } catch (const kombi::memory::InputExhausted&) {
            return "waiting";
        }
        // Reached only when the launcher returns without an exception. No table row expects this
        // text, so such a run fails its comparison.
        return "returned";
    }

    std::string current_directory() const { return kombi::cp437::to_utf8(machine.current_directory()); }
};

struct CompleteRun {
    const char* name;
    std::vector<BiosKey> keys;
    std::string outcome;
    // Empty when the launcher ends without starting a game; the test derives the expected number
    // of directory changes and starts from that.
    std::string directory;  // after the run, UTF-8
};

// clang-format off
const CompleteRun complete_runs[] = {
    {"cursor down, Enter", {down, enter}, "started venda/venda", "venda"},
    {"Enter on item 1", {enter}, "started dükat/duekat", "dükat"},
    {"<Ende>", {down, down, enter}, "ended 0", ""},
    {"Esc on item 1", {esc}, "ended 0", ""},
    {"Esc on item 2", {down, esc}, "ended 0", ""},
    {"Esc on item 3", {down, down, esc}, "ended 0", ""},
    {"cursor up from item 1 is <Ende>", {up, enter}, "ended 0", ""},
    {"cursor down from <Ende> is item 1", {up, down, enter}, "started dükat/duekat", "dükat"},
    {"ignored keys change nothing",
     {BiosKey::character('A'), BiosKey::character('1'), BiosKey::character(' '), home, f1, down, enter},
     "started venda/venda", "venda"},
};
// clang-format on

void PrintTo(const CompleteRun& c, std::ostream* out) { *out << c.name; }

// Each table row runs as a test of its own with a new fixture, so keys and directories do not
// carry over from row to row.
class LauncherRun : public Launcher, public ::testing::WithParamInterface<CompleteRun> {};

TEST_P(LauncherRun, StartsTheChosenGameFromItsDirectoryOrEnds) {
    const CompleteRun& c = GetParam();
    add_both_games();
    // No equipment word is set in this test, so the default display has to give 0x0F, the bright
    // attribute that the color rows of menu_screens expect as well.
    const kombi::testing::ExpectedScreen title = kombi::testing::title_screen(0x0F);
    EXPECT_EQ(run(c.keys), c.outcome);
    EXPECT_EQ(current_directory(), c.directory);
    // One change, into the game's directory, and one start there; none
    // for an end.
    const std::size_t launches = c.directory.empty() ? 0 : 1;
    EXPECT_EQ(machine.directory_changes().size(), launches);
    EXPECT_EQ(machine.start_attempts().size(), launches);
    // The menu is closed and the title screen shows again.
    EXPECT_EQ(kombi::WinCount, 0);
    EXPECT_EQ(kombi::memory::screen_text(machine), title.text_dump());
    EXPECT_EQ(kombi::memory::attribute_map(machine), title.attribute_dump());
    EXPECT_TRUE(machine.mouse_requests().empty());
    EXPECT_TRUE(machine.console_lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, LauncherRun, ::testing::ValuesIn(complete_runs));

struct MenuScreen {
    const char* name;
    // Chooses the display: the rows with 0x0020 expect the bright attribute 0x0F, those with
    // 0x0030 expect 0x0A.
    uint16_t equipment_word;
    std::vector<BiosKey> keys;
    uint8_t bright;
    // Counted from 1. Cursor up from item 1 wraps to the last item, so that row expects 3.
    int bar_item;
};

// clang-format off
const MenuScreen menu_screens[] = {
    {"color, at the start", 0x0020, {}, 0x0F, 1},
    {"monochrome, at the start", 0x0030, {}, 0x0A, 1},
    {"color, after cursor down", 0x0020, {down}, 0x0F, 2},
    {"monochrome, after cursor up", 0x0030, {up}, 0x0A, 3},
    {"color, after A 1 blank Home F1", 0x0020,
     {BiosKey::character('A'), BiosKey::character('1'), BiosKey::character(' '), home, f1}, 0x0F, 1},
};
// clang-format on

void PrintTo(const MenuScreen& c, std::ostream* out) { *out << c.name; }

class GameMenu : public Launcher, public ::testing::WithParamInterface<MenuScreen> {};

TEST_P(GameMenu, StandsOverTheTitleScreenCellByCell) {
    const MenuScreen& c = GetParam();
    // Has to come before run(), which draws both the title and the menu.
    machine.set_equipment_word(c.equipment_word);
    add_both_games();

    // The cells are worth comparing only while the launcher still waits in its menu, so any other
    // outcome stops the test here.
    ASSERT_EQ(run(c.keys), "waiting");
    EXPECT_EQ(kombi::WinCount, 1);
    const kombi::testing::ExpectedScreen expected = kombi::testing::game_menu_screen(c.bright, c.bar_item);
    EXPECT_EQ(kombi::memory::screen_text(machine), expected.text_dump());
    EXPECT_EQ(kombi::memory::attribute_map(machine), expected.attribute_dump());
}

INSTANTIATE_TEST_SUITE_P(Displays, GameMenu, ::testing::ValuesIn(menu_screens));

// A game directory as the machine holds it.
struct GameDirectory {
    std::string name;  // UTF-8
    // Passed to the machine without conversion, unlike the directory name, so these have to be
    // plain ASCII.
    std::vector<std::string> programs;
    // What a start of a program in this directory yields; a row names it only when the program is
    // present but must fail to start.
    DosResult start_result = DosResult::ok;
};

struct FailedLaunch {
    const char* name;
    std::vector<GameDirectory> directories;
    std::vector<BiosKey> keys;
    // Both the exit status and the number in the error line: 76 when the directory is missing, 53
    // when it lacks the program, 75 when the program is there but cannot be started.
    int status;
    // The launcher does not go back after a failed start: the rows with 53 and 75 stay in the
    // game's directory, while those with 76 never got into one.
    std::string directory_after;  // UTF-8
    // 0 when the directory change already failed, since no start may be tried then; otherwise 1.
    std::size_t start_attempts;
};

// clang-format off
const FailedLaunch failed_launches[] = {
    {"no directory venda", {{"dükat", {"duekat"}}}, {down, enter}, 76, "", 0},
    {"no directory dükat", {{"venda", {"venda"}}}, {enter}, 76, "", 0},
    {"venda without its program", {{"dükat", {"duekat"}}, {"venda", {}}}, {down, enter}, 53, "venda", 1},
    {"dükat with another program", {{"dükat", {"venda"}}, {"venda", {"venda"}}}, {enter}, 53, "dükat", 1},
    {"venda's program cannot be started", {{"venda", {"venda"}, DosResult::cannot_start}}, {down, enter}, 75,
     "venda", 1},
};
// clang-format on

void PrintTo(const FailedLaunch& c, std::ostream* out) { *out << c.name; }

class FailedLaunchRun : public Launcher, public ::testing::WithParamInterface<FailedLaunch> {};

TEST_P(FailedLaunchRun, EndsWithItsErrorReport) {
    const FailedLaunch& c = GetParam();
    for (const GameDirectory& d : c.directories)
        machine.add_directory(kombi::cp437::from_utf8(d.name), d.programs, d.start_result);

    EXPECT_EQ(run(c.keys), "ended " + std::to_string(c.status));
    EXPECT_EQ(current_directory(), c.directory_after);
    // A failed change is recorded too: the rows with status 76 end with an empty current directory
    // and still expect one entry.
    EXPECT_EQ(machine.directory_changes().size(), 1u);
    EXPECT_EQ(machine.start_attempts().size(), c.start_attempts);
    // back() on an empty vector is undefined, so the test must stop here if nothing was printed.
    // Only the last line is compared, for example "Error 76 at pgm-ctr: LAUNCH"; lines before it
    // are allowed.
    ASSERT_FALSE(machine.console_lines().empty());
    EXPECT_EQ(machine.console_lines().back(), "Error " + std::to_string(c.status) + " at pgm-ctr: LAUNCH");
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedLaunchRun, ::testing::ValuesIn(failed_launches));

}  // namespace
