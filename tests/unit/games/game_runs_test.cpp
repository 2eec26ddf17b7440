// Whole runs of the demo games on the memory machine: the player's keys are
// scripted, the screens read where the script runs out.
#include <gtest/gtest.h>

#include <string>

#include "games/duekat/duekat_game.h"
#include "games/venda/venda_game.h"
#include "kombi/text.h"
#include "kombi/window.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"

namespace kombi::games {
namespace {

using namespace kombi::literals;

using namespace kombi::testing::keys;

class GameRun : public testing::FreshRun {
protected:
    void type(std::string_view text) { machine.script_text(text); }
    void key(BiosKey k, int times = 1) {
        for (int i = 0; i < times; ++i) machine.script_key(k);
    }
    // Runs the game until it ends (its status) or the script runs out (-1).
    int run(void (*game)()) {
        try {
            game();
        } catch (const ProgramEnded& end) {
            return end.status;
        } catch (const InputExhausted&) {
        }
        return -1;
    }
    bool screen_shows(std::string_view utf8) { return screen_text(machine).find(utf8) != std::string::npos; }
};

TEST_F(GameRun, DuekatBuysSharesAndShowsThemOnTheBoard) {
    type("Anna");
    key(enter);
    key(enter);  // Kaufen
    key(enter);  // the first share
    type("10");
    key(enter);
    EXPECT_EQ(run(duekat::play_duekat), -1);
    EXPECT_TRUE(screen_shows("Anleger: Anna"));
    EXPECT_TRUE(screen_shows("[ Börse ]"));
    EXPECT_TRUE(screen_shows("Kohle AG")) << screen_text(machine);
    EXPECT_TRUE(screen_shows("Kasse: 5.800 Taler")) << screen_text(machine);  // 10 at 120
}

TEST_F(GameRun, DuekatEndsAfterTheReckoningWhenThePlayerWantsNoMore) {
    type("Bert");
    key(enter);
    key(up);     // <Ende>
    key(enter);
    key(enter);  // yes, end the game
    key(enter);  // the reckoning, any key
    key(right);  // "Nein" to another game
    key(enter);
    EXPECT_EQ(run(duekat::play_duekat), 0);
    EXPECT_EQ(WinCount, 0);
}

TEST_F(GameRun, DuekatPlaysTwelveMonthsToTheEndOfTheYear) {
    type("Clara");
    key(enter);
    for (int month = 1; month <= 12; ++month) {
        key(down, 2);  // Nächster Monat
        key(enter);
        // An ordinary key dismisses a news box; the menu ignores it.
        if (month < 12) key(BiosKey::character('x'));
    }
    EXPECT_EQ(run(duekat::play_duekat), -1);
    // The last month's news or the reckoning waits over the final board.
    EXPECT_TRUE(screen_shows("Ende des Jahres")) << screen_text(machine);
    EXPECT_TRUE(screen_shows("[ Abrechnung ]") || screen_shows("[ Börsennachricht ]")) << screen_text(machine);
}

TEST_F(GameRun, VendaSailsAndTheDaysGoBy) {
    type("Dora");
    key(enter);
    key(down, 2);  // Reisen
    key(enter);
    key(enter);  // the first other town: Brügge, 6 days
    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_TRUE(screen_shows("Händler: Dora"));
    EXPECT_TRUE(screen_shows("in Brügge")) << screen_text(machine);
}

TEST_F(GameRun, VendaRefusesMoreThanTheHoldTakes) {
    type("Emil");
    key(enter);
    key(enter);  // Kaufen
    key(enter);  // Salz
    type("61");
    key(enter);
    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_TRUE(screen_shows("So viel passt nicht mehr in den Laderaum.")) << screen_text(machine);
}

}  // namespace
}  // namespace kombi::games
