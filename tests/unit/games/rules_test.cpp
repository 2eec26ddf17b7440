// F1 in every screen of each game shows the game's rules in a box that
// scrolls, and Esc gives the screen back as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/duekat/duekat_game.h"
#include "games/venda/venda_game.h"
#include "kombi/base/the_machine.h"
#include "kombi/services/program_state.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/testing/screen_picture.h"

namespace kombi::games {
namespace {

using namespace kombi::testing::keys;

struct Screen {
    const char* name;
    void (*game)();
    std::vector<BiosKey> keys;  // from the start to the screen; letters as characters
    const char* shows;          // a text of the screen, that it is the one meant
};

const BiosKey a = BiosKey::character('a');
const BiosKey one = BiosKey::character('1');

// Every kind of screen the games show: the greeting, the name box, the
// board's menu, a list, an amount box, a question, a message, the best list
// and (VENDA) the last harbour's menu.
const Screen screens[] = {
    {"DÜKAT greeting", duekat::play_duekat, {}, "Eine Taste, und es geht los."},
    {"DÜKAT name box", duekat::play_duekat, {enter, a}, "Dein Name: a"},
    {"DÜKAT stock exchange", duekat::play_duekat, {enter, a, enter}, "[ Börse ]"},
    {"DÜKAT share list", duekat::play_duekat, {enter, a, enter, enter}, "[ Kaufen ]"},
    {"DÜKAT amount box", duekat::play_duekat, {enter, a, enter, enter, enter, one}, "Anzahl: 1"},
    {"DÜKAT end of the year", duekat::play_duekat, {enter, a, enter, up, enter}, "Das Jahr jetzt beenden?"},
    {"DÜKAT message", duekat::play_duekat, {enter, a, enter, down, enter, enter}, "nichts zu verkaufen"},
    {"DÜKAT best list", duekat::play_duekat, {enter, a, enter, down, down, down, enter}, "[ Bestenliste"},
    {"DÜKAT reckoning", duekat::play_duekat, {enter, a, enter, up, enter, left, enter}, "[ Abrechnung ]"},
    {"DÜKAT another game",
     duekat::play_duekat,
     {enter, a, enter, up, enter, left, enter, enter, enter},
     "Noch ein Spiel?"},
    {"VENDA greeting", venda::play_venda, {}, "Willkommen im Kontor!"},
    {"VENDA harbour", venda::play_venda, {enter, a, enter}, "[ Hafen ]"},
    {"VENDA goods", venda::play_venda, {enter, a, enter, down, enter}, "[ Verkaufen ]"},
    {"VENDA amount box", venda::play_venda, {enter, a, enter, enter, enter}, "Menge:"},
    {"VENDA voyage", venda::play_venda, {enter, a, enter, down, down, enter}, "[ Reisen ]"},
    {"VENDA end of the game", venda::play_venda, {enter, a, enter, up, enter}, "Das Spiel beenden?"},
};

class Rules : public ::testing::Test {
protected:
    // A fresh run of the game on these keys, until they run out.
    void play(const Screen& screen, std::initializer_list<BiosKey> more) {
        reset_program_state();
        machine = std::make_unique<memory::MemoryMachine>();
        install_machine(*machine);
        for (const BiosKey key : screen.keys) machine->script_key(key);
        for (const BiosKey key : more) machine->script_key(key);
        EXPECT_TRUE(testing::runs_out_of_input(screen.game));
    }
    std::string screen_text_now() const { return screen_text(*machine); }
    bool shows(std::string_view utf8) const { return screen_text_now().find(utf8) != std::string::npos; }

    std::unique_ptr<memory::MemoryMachine> machine;
};

TEST_F(Rules, F1ShowsTheRulesInEveryScreenAndEscGivesItBack) {
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        play(screen, {});
        ASSERT_TRUE(shows(screen.shows)) << screen_text_now();
        const testing::ScreenPicture before = testing::picture_of(*machine);
        const bool duekat = screen.game == duekat::play_duekat;

        play(screen, {f1});
        EXPECT_TRUE(shows(duekat ? "[ Spielregeln DÜKAT 7000 ]" : "[ Spielregeln VENDA ]"))
            << screen_text_now();
        EXPECT_TRUE(shows(duekat ? "Ein Jahr an der Börse" : "Sechzig Tage Handel")) << screen_text_now();
        // The rules scroll to their end; F1 there is an ordinary key.
        play(screen, {f1, f1, end});
        EXPECT_TRUE(shows("schließt sie.")) << screen_text_now();
        EXPECT_FALSE(shows(duekat ? "Ein Jahr an der Börse" : "Sechzig Tage Handel")) << screen_text_now();

        play(screen, {f1, esc});
        EXPECT_EQ(testing::picture_of(*machine), before) << screen_text_now();
        play(screen, {f1, enter});
        EXPECT_EQ(testing::picture_of(*machine), before) << screen_text_now();
    }
}

// The greeting says that F1 helps.
TEST_F(Rules, TheGreetingSaysThatF1Helps) {
    for (void (*game)() : {duekat::play_duekat, venda::play_venda}) {
        play({"greeting", game, {}, ""}, {});
        EXPECT_TRUE(shows("F1 zeigt jederzeit die Spielregeln.")) << screen_text_now();
    }
}

}  // namespace
}  // namespace kombi::games
