// Whole runs of the demo games on the memory machine: the player's keys are
// scripted, the screens read where the script runs out. Where a script must
// follow the game's chance, the test plays the same rules alongside with the
// same dice: the memory machine's player always takes the longest wait for
// the first key, so a run is the same every time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/common/amounts.h"
#include "games/common/board.h"
#include "games/common/dice.h"
#include "games/common/game_shell.h"
#include "games/duekat/duekat_game.h"
#include "games/duekat/market.h"
#include "games/venda/trade.h"
#include "games/venda/venda_game.h"
#include "kombi/base/cp437.h"
#include "kombi/base/text.h"
#include "kombi/base/the_machine.h"
#include "kombi/services/program_state.h"
#include "kombi/services/string_helpers.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/window.h"

namespace kombi::games {
namespace {

using namespace kombi::literals;
using namespace kombi::testing::keys;

constexpr int board_line_1 = 4, board_line_2 = 5;  // rows of the board's lines 1 and 2
constexpr int first_share_row = 7, last_share_row = 11;

class GameRun : public ::testing::Test {
protected:
    GameRun() { restart(); }

    // A new run on a new machine, as when the program is started again.
    void restart() {
        reset_program_state();
        machine = std::make_unique<memory::MemoryMachine>();
        install_machine(*machine);
    }
    void type(std::string_view text) { machine->script_text(text); }
    void key(BiosKey k, int times = 1) {
        for (int i = 0; i < times; ++i) machine->script_key(k);
    }
    // The welcome's key, the player's name and Enter.
    void begin_as(std::string_view player) {
        key(enter);
        type(player);
        key(enter);
    }
    // <Ende> from the first action, "Ja" to the question (which opens on
    // "Nein"), the reckoning and the best list.
    void end_at_once() {
        key(up);  // <Ende>
        key(enter);
        key(left);  // from "Nein" to "Ja"
        key(enter);
        key(enter);  // the reckoning, any key
        key(enter);  // the best list, any key
    }
    // The dice the game gives its first game: the welcome's key is the first
    // scripted step, so the player took one tick for it.
    static Dice first_game_dice(std::string_view player, Dice& session) {
        session = Dice::seeded_by(player, 1);
        return session.another();
    }

    // Plays DÜKAT 7000 on from the first month's board to the second and
    // returns the second month's prices; played is the market the game plays.
    std::string month_two_prices(duekat::Market played) {
        key(down, 2);  // Nächster Monat
        key(enter);
        if (played.next_month().any) key(enter);  // the news
        EXPECT_EQ(run(duekat::play_duekat), -1);
        EXPECT_NE(row(board_line_1).find("Monat 2 von 12"), std::string::npos) << screen();
        std::string prices;
        for (int r = first_share_row; r <= last_share_row; ++r) prices += row_text(*machine, r, 6, 50) + "\n";
        return prices;
    }

    // Runs the game until it ends (its status), starts a program (-2) or the
    // script runs out (-1).
    int run(void (*game)()) {
        try {
            game();
        } catch (const memory::ProgramEnded& end) {
            return end.status;
        } catch (const memory::ProgramStarted& start) {
            started = start;
            return -2;
        } catch (const memory::InputExhausted&) {
        }
        return -1;
    }
    std::string screen() const { return screen_text(*machine); }
    bool screen_shows(std::string_view utf8) const { return screen().find(utf8) != std::string::npos; }
    std::string row(int r) const { return row_text(*machine, r); }

    std::unique_ptr<memory::MemoryMachine> machine;
    memory::ProgramStarted started;
};

TEST_F(GameRun, DuekatBuysSharesAndShowsThemOnTheBoard) {
    begin_as("Anna");
    key(enter);  // Kaufen
    key(enter);  // the first share
    type("10");
    key(enter);
    EXPECT_EQ(run(duekat::play_duekat), -1);
    EXPECT_TRUE(screen_shows("Anleger: Anna"));
    EXPECT_TRUE(screen_shows("[ Börse ]"));
    EXPECT_TRUE(screen_shows("Kohle AG")) << screen();
    EXPECT_TRUE(screen_shows("Kasse: 5.800 Taler")) << screen();  // 10 at 120
}

// A program that wants the mouse resets the driver first: the games do so
// before anything else asks the driver.
TEST_F(GameRun, EachGameResetsTheMouseDriverAtItsStart) {
    for (void (*game)() : {duekat::play_duekat, venda::play_venda}) {
        restart();
        machine->install_mouse_driver(true);
        EXPECT_EQ(run(game), -1);
        ASSERT_FALSE(machine->mouse_requests().empty());
        EXPECT_EQ(machine->mouse_requests().front().ax, 0);
    }
}

// An amount the game cannot take is not taken in part: the player is told
// why and asked again. "5.8" once bought 58 shares.
TEST_F(GameRun, AnAmountTheGameCannotTakeIsExplainedAndAskedAgain) {
    const struct {
        const char* typed;
        const char* reason;
    } cases[] = {{"5.8", "Tausender"}, {"-5", "negative Zahl"}, {"+5", "Vorzeichen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        restart();
        begin_as("Anna");
        key(enter);  // Kaufen
        key(enter);  // Kohle AG at 120
        type(c.typed);
        key(enter);
        EXPECT_EQ(run(duekat::play_duekat), -1);
        EXPECT_TRUE(screen_shows(c.reason)) << screen();
        EXPECT_TRUE(screen_shows("Kasse: 7.000 Taler")) << screen();

        restart();
        begin_as("Anna");
        key(enter);
        key(enter);
        type(c.typed);
        key(enter);
        key(enter);  // the message, any key
        type("5");   // asked again
        key(enter);
        EXPECT_EQ(run(duekat::play_duekat), -1);
        EXPECT_TRUE(screen_shows("Kasse: 6.400 Taler")) << screen();
    }
}

// "Noch ein Spiel?" starts a game that differs from the last: the prices of
// month 2 are another's. Each run of the same script is the same.
TEST_F(GameRun, DuekatsNextGameDiffersFromTheLastAndRunsRepeat) {
    const auto month_two = [&](bool second_game) {
        restart();
        Dice session(0);
        duekat::Market first(first_game_dice("Anna", session));
        begin_as("Anna");
        if (second_game) {
            end_at_once();
            key(enter);  // "Ja", another game
        }
        return month_two_prices(second_game ? duekat::Market(session.another()) : first);
    };
    const std::string first_game = month_two(false);
    EXPECT_EQ(month_two(false), first_game);
    const std::string next_game = month_two(true);
    EXPECT_EQ(month_two(true), next_game);
    EXPECT_NE(next_game, first_game);
}

TEST_F(GameRun, APlayerWhoTakesLongerForTheFirstKeyGetsAnotherGame) {
    const auto month_two = [&](int idle_steps) {
        restart();
        // The mouse resting where it is: time passes while the welcome waits.
        for (int i = 0; i < idle_steps; ++i) machine->script_mouse(0, 1, 1);
        Dice session = Dice::seeded_by("Anna", static_cast<uint32_t>(idle_steps) + 1);
        const duekat::Market played(session.another());
        begin_as("Anna");
        return month_two_prices(played);
    };
    const std::string quick = month_two(0);
    EXPECT_EQ(month_two(0), quick);
    EXPECT_NE(month_two(20), quick);
}

// The bar stays on the last choice: once on "Nächster Monat", each month is
// one Enter (and one for its news).
TEST_F(GameRun, DuekatPlaysTwelveMonthsToTheEndOfTheYear) {
    Dice session(0);
    duekat::Market market(first_game_dice("Clara", session));
    begin_as("Clara");
    key(down, 2);  // Nächster Monat, for the whole year
    while (!market.over()) {
        key(enter);
        if (market.next_month().any) key(enter);  // the news
    }
    EXPECT_EQ(run(duekat::play_duekat), -1);
    // The reckoning waits over the final board.
    EXPECT_NE(row(board_line_1).find("Ende des Jahres"), std::string::npos) << screen();
    EXPECT_TRUE(screen_shows("[ Abrechnung ]")) << screen();
    EXPECT_TRUE(screen_shows(cp437::to_utf8(result_against_start(duekat::starting_cash, market.wealth()))))
        << screen();
}

// After the last game the player may go back to the pack: the launcher is
// started in place of the game, from the directory above, as it started the
// game. "Nein" ends the game as before.
TEST_F(GameRun, AtTheEndTheGameOffersTheWayBackToTheLauncher) {
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "back to the pack" : "out");
        for (void (*game)() : {duekat::play_duekat, venda::play_venda}) {
            restart();
            machine->add_directory("..", {"kombi"});
            begin_as("Bert");
            end_at_once();
            key(right);  // "Nein" to another game
            key(enter);
            if (!back) key(right);
            key(enter);  // "Ja" or "Nein" to the way back
            if (back) {
                EXPECT_EQ(run(game), -2);
                EXPECT_EQ(machine->directory_changes(), std::vector<std::string>{".."});
                EXPECT_EQ(started.directory, "..");
                EXPECT_EQ(started.program, "kombi");
            } else {
                EXPECT_EQ(run(game), 0);
                EXPECT_TRUE(machine->start_attempts().empty());
            }
            EXPECT_EQ(WinCount, 0);
        }
    }
}

TEST_F(GameRun, WithoutTheLauncherTheWayBackEndsWithItsErrorReport) {
    begin_as("Bert");
    end_at_once();
    key(right);
    key(enter);
    key(enter);  // "Ja" to the way back, but there is no such directory
    EXPECT_EQ(run(venda::play_venda), error::path_not_found);
    ASSERT_FALSE(machine->console_lines().empty());
    EXPECT_EQ(machine->console_lines().back(), "Error 76 at pgm-ctr: BACK");
}

// Ending a running year is asked, and the question says what is left.
TEST_F(GameRun, DuekatAsksBeforeEndingARunningYear) {
    begin_as("Anna");
    key(up);  // <Ende>, from "Kaufen"
    key(enter);
    EXPECT_EQ(run(duekat::play_duekat), -1);
    EXPECT_TRUE(screen_shows("Das Jahr jetzt beenden? Noch 12 Monate.")) << screen();
    EXPECT_FALSE(screen_shows("[ Abrechnung ]"));
}

// A question whose "Ja" ends the game opens on "Nein": Up, Enter, Enter
// keeps the game running. The Esc of the menu asks the same.
TEST_F(GameRun, EndingAGameIsAskedAndAHastyEnterKeepsIt) {
    const struct {
        void (*game)();
        const char* question;
    } cases[] = {{duekat::play_duekat, "Das Jahr jetzt beenden?"}, {venda::play_venda, "Das Spiel beenden?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        for (const BiosKey leave : {up, esc}) {
            restart();
            begin_as("Anna");
            if (leave == up) key(up);  // <Ende>
            key(leave == up ? enter : esc);
            key(enter);  // the bar on "Nein"
            EXPECT_EQ(run(c.game), -1);
            EXPECT_FALSE(screen_shows("[ Abrechnung ]")) << screen();
            EXPECT_FALSE(screen_shows(c.question)) << screen();
            EXPECT_EQ(WinCount, 2) << screen();  // the board and its menu
        }
        restart();
        begin_as("Anna");
        key(up);
        key(enter);
        EXPECT_EQ(run(c.game), -1);
        EXPECT_TRUE(screen_shows(c.question)) << screen();
    }
}

// Both games keep the bar on the last choice: after "Verkaufen" and its
// answer, Enter chooses "Verkaufen" again.
TEST_F(GameRun, BothGamesKeepTheBarOnTheLastChoice) {
    for (void (*game)() : {duekat::play_duekat, venda::play_venda}) {
        restart();
        begin_as("Anna");
        key(down);  // Verkaufen
        key(enter);
        key(enter);  // the first in the list: nothing to sell
        key(enter);  // the message
        key(enter);  // Verkaufen again
        EXPECT_EQ(run(game), -1);
        EXPECT_TRUE(screen_shows("[ Verkaufen ]")) << screen();
    }
}

// The amount box opens beside the price it concerns, its question on the
// line of the share or good, and leaves that line's name and price in sight.
TEST_F(GameRun, TheAmountBoxStandsBesideThePriceItConcerns) {
    const struct {
        void (*game)();
        int downs;          // in the list, to the share or good
        const char* shown;  // the board's line up to its price
        int price_end;      // the column of the price's last digit
    } cases[] = {
        {duekat::play_duekat, 3, "Zucker KG              45", 30},
        {venda::play_venda, 3, "Bernstein", 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        restart();
        begin_as("Anna");
        key(enter);  // Kaufen
        key(down, c.downs);
        key(enter);
        EXPECT_EQ(run(c.game), -1);
        const int line = first_share_row + c.downs;
        const std::string before_box = row_text(*machine, line, 6, c.price_end);
        EXPECT_EQ(before_box.substr(0, std::string_view(c.shown).size()), c.shown) << screen();
        EXPECT_NE(before_box.back(), ' ') << screen();  // the price's last digit
        EXPECT_NE(row(line).find("höchstens"), std::string::npos) << screen();
    }
}

// The lists of shares, goods and towns open right of the board and its
// shadow, so that the board's columns stay in sight: 50 shares show as "50"
// in the holdings column, not "5".
TEST_F(GameRun, TheListsLeaveTheBoardInSight) {
    const struct {
        void (*game)();
        int downs;  // from "Kaufen" to the action whose list opens
    } cases[] = {{duekat::play_duekat, 1}, {venda::play_venda, 1}, {venda::play_venda, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.downs);
        restart();
        begin_as("Anna");
        if (c.game == duekat::play_duekat) {
            key(enter);    // Kaufen
            key(down, 3);  // Zucker KG at 45
            key(enter);
            type("50");
            key(enter);
        }
        key(down, c.downs);
        key(enter);
        EXPECT_EQ(run(c.game), -1);
        ASSERT_EQ(WinCount, 2) << screen();                                  // the board and the list
        EXPECT_GT(WinLeft(2) - 2, board_col + board_width - 1) << screen();  // its shadow too
        EXPECT_LE(WinLeft(2) + WinWidth(2) - 1, 80) << screen();
        if (c.game == duekat::play_duekat) {
            EXPECT_EQ(row_text(*machine, 10, 39, 48), "        50") << screen();
        }
    }
}

// Selling what the player does not hold, or buying what the money does not
// reach, is answered at once: no amount box that only an empty Enter leaves.
// Every amount box says how to leave it without a number.
TEST_F(GameRun, NothingToTradeIsSaidAndEveryAmountBoxTellsTheWayOut) {
    const struct {
        void (*game)();
        const char* said;
    } cases[] = {{duekat::play_duekat, "Von Kohle AG hast du nichts zu verkaufen."},
                 {venda::play_venda, "Du hast kein Salz geladen."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        restart();
        begin_as("Anna");
        key(down);  // Verkaufen
        key(enter);
        key(enter);  // the first in the list
        EXPECT_EQ(run(c.game), -1);
        EXPECT_TRUE(screen_shows(c.said)) << screen();
        EXPECT_FALSE(screen_shows("höchstens")) << screen();

        restart();
        begin_as("Anna");
        key(enter);  // Kaufen
        key(enter);  // the first in the list
        EXPECT_EQ(run(c.game), -1);
        EXPECT_TRUE(screen_shows("höchstens")) << screen();
        EXPECT_TRUE(screen_shows("Enter ohne Zahl: nichts")) << screen();
    }
}

// VENDA's wealth counts the cargo at what it fetches here: buying changes
// it by nothing.
TEST_F(GameRun, VendaCountsCargoAtWhatItFetches) {
    begin_as("Emil");
    key(enter);  // Kaufen
    key(enter);  // Salz at 20
    type("30");
    key(enter);
    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_TRUE(screen_shows("Geld: 200 Taler")) << screen();
    EXPECT_TRUE(screen_shows("Vermögen: 800 Taler")) << screen();
}

// The texts as German sets them, and as the player reads them: the game's
// own title, a blank between a label and its field and before "%", a name
// that reads well for a player who gives none, a capital after a colon
// that begins a sentence, and the mouse told in the greeting.
TEST_F(GameRun, TheTextsReadAsGermanIsSet) {
    const auto greeting = [&](void (*game)()) {
        restart();
        EXPECT_EQ(run(game), -1);
        return screen();
    };
    for (void (*game)() : {duekat::play_duekat, venda::play_venda}) {
        const std::string shown = greeting(game);
        EXPECT_NE(shown.find("Maus: links zeigen, rechts wählen."), std::string::npos) << shown;
        EXPECT_EQ(shown.find("  : Ein"), std::string::npos) << shown;
    }
    EXPECT_NE(greeting(duekat::play_duekat).find("DÜKAT 7000: Ein Aktienspiel"), std::string::npos);
    EXPECT_NE(greeting(venda::play_venda).find("VENDA: Ein Händlerspiel"), std::string::npos);

    restart();
    key(enter);
    type("Ute");
    EXPECT_EQ(run(duekat::play_duekat), -1);
    EXPECT_TRUE(screen_shows("Dein Name: Ute")) << screen();

    restart();
    begin_as("");
    key(down, 2);  // Nächster Monat: every trend now has a number
    key(enter);
    EXPECT_EQ(run(duekat::play_duekat), -1);
    EXPECT_TRUE(screen_shows("Anleger: ohne Namen")) << screen();
    EXPECT_TRUE(screen().find(" %") != std::string::npos) << screen();
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_FALSE(screen_shows(std::string(1, digit) + "%")) << screen();

    restart();
    begin_as("Emil");
    key(enter);  // Kaufen
    key(enter);  // Salz
    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_TRUE(screen_shows("Menge: ")) << screen();
}

// The verdict speaks of the whole game, a year or a voyage, not of "today".
TEST_F(GameRun, TheVerdictsSpeakOfTheWholeGame) {
    // DÜKAT: ten shares of one that falls in month 1, then the end.
    Dice session(0);
    const duekat::Market first(first_game_dice("Clara", session));
    std::size_t falling = first.shares().size();
    for (std::size_t i = 0; i < first.shares().size() && falling == first.shares().size(); ++i) {
        duekat::Market trial = first;
        ASSERT_EQ(trial.buy(i, 10), duekat::TradeResult::done);
        trial.next_month();
        if (trial.wealth() < duekat::starting_cash) falling = i;
    }
    ASSERT_LT(falling, first.shares().size()) << "no share falls in month 1: pick another player";
    duekat::Market played = first;
    played.buy(falling, 10);
    begin_as("Clara");
    key(enter);  // Kaufen
    key(down, static_cast<int>(falling));
    key(enter);
    type("10");
    key(enter);
    key(down, 2);  // Nächster Monat
    key(enter);
    if (played.next_month().any) key(enter);  // the news
    key(down, 2);                             // <Ende>
    key(enter);
    key(left);
    key(enter);  // yes
    EXPECT_EQ(run(duekat::play_duekat), -1);
    EXPECT_TRUE(screen_shows("Die Börse war dieses Jahr nicht dein Freund.")) << screen();

    // VENDA: ended at once, with the 800 Taler it began with.
    restart();
    begin_as("Dora");
    key(up);  // <Ende>
    key(enter);
    key(left);
    key(enter);  // yes
    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_TRUE(screen_shows("Das Meer war dir auf dieser Reise nicht freundlich.")) << screen();
    EXPECT_FALSE(screen_shows("heute")) << screen();
}

TEST_F(GameRun, VendaSailsAndTheDaysGoBy) {
    begin_as("Dora");
    key(down, 2);  // Reisen
    key(enter);
    key(enter);  // the first other town: Brügge, 6 days
    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_TRUE(screen_shows("Händler: Dora"));
    EXPECT_TRUE(screen_shows("in Brügge")) << screen();
}

// The harbour lists the other harbours' prices as last seen there, with the
// day: none for a harbour never visited, Lübeck's of the day the ship left.
TEST_F(GameRun, VendaShowsTheOtherHarboursAsLastSeen) {
    const auto harbour_row = [&](std::string_view town) {
        for (int r = 16; r <= 20; ++r) {
            std::string text = row_text(*machine, r, 6, 52);
            if (text.rfind(town, 0) != 0) continue;
            return text.substr(0, text.find_last_not_of(' ') + 1);
        }
        return std::string("(not shown)");
    };
    begin_as("Dora");
    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_NE(row_text(*machine, 16, 6, 52).find("Hafen    Salz Tuch Fisch Bernstein  gesehen"),
              std::string::npos)
        << screen();
    for (const std::string_view town : {"Brügge"_cp437, "Bergen"_cp437, "Danzig"_cp437}) {
        EXPECT_EQ(harbour_row(cp437::to_utf8(town)),
                  cp437::to_utf8(PADTO(town, 8) + "    -    -     -         -  -"))
            << screen();
    }
    EXPECT_EQ(harbour_row("Lübeck"), "(not shown)");

    restart();
    Dice session(0);
    venda::Voyages trade(first_game_dice("Dora", session));
    std::array<int32_t, venda::good_count> lubeck{};
    for (std::size_t good = 0; good < venda::good_count; ++good) lubeck[good] = trade.price(good);
    const venda::Voyage voyage = trade.sail_to(1);  // Brügge
    begin_as("Dora");
    key(down, 2);  // Reisen
    key(enter);
    key(enter);  // Brügge
    if (voyage.event != venda::Voyage::Event::calm) key(enter);
    EXPECT_EQ(run(venda::play_venda), -1);
    std::string expected = PADTO("Lübeck"_cp437, 8);
    const std::size_t widths[] = {5, 5, 6, 10};
    for (std::size_t good = 0; good < venda::good_count; ++good)
        expected += right_aligned(amount_text(lubeck[good]), widths[good]);
    expected += "  vor " + amount_text(voyage.days) + " Tagen";
    EXPECT_EQ(harbour_row("Lübeck"), cp437::to_utf8(expected)) << screen();
    EXPECT_EQ(harbour_row("Brügge"), "(not shown)");
    EXPECT_EQ(trade.seen_on(0), 1);
    EXPECT_EQ(trade.seen_on(1), trade.day());
}

TEST_F(GameRun, VendaRefusesMoreThanTheHoldTakes) {
    begin_as("Emil");
    key(enter);  // Kaufen
    key(enter);  // Salz
    type("61");
    key(enter);
    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_TRUE(screen_shows("So viel passt nicht mehr in den Laderaum.")) << screen();
}

// The voyage that passes day 60 ends the trading, but the ship comes in with
// its cargo: the trader sells it there before the reckoning. The final board
// keeps its heading and its money apart.
TEST_F(GameRun, VendaSellsTheCargoOnTheLastArrivalAndShowsAClearFinalBoard) {
    Dice session(0);
    venda::Voyages trade(first_game_dice("Dora", session));
    begin_as("Dora");
    key(enter);  // Kaufen
    key(enter);  // Salz
    type("10");
    key(enter);
    ASSERT_EQ(trade.buy(0, 10), venda::TradeResult::done);
    key(down, 2);  // Reisen, where the bar then stays
    while (!trade.over()) {
        std::size_t to = 0;
        while (to == trade.here()) ++to;
        key(enter);
        key(enter);                                                             // the first other town
        if (trade.sail_to(to).event != venda::Voyage::Event::calm) key(enter);  // its news
    }
    const int32_t left = trade.cargo(0);
    ASSERT_GT(left, 0) << "the storms took everything: pick another player";
    key(enter);  // Verkaufen, in the last harbour
    key(enter);  // Salz
    type(amount_text(left));
    key(enter);
    ASSERT_EQ(trade.sell(0, left), venda::TradeResult::done);

    EXPECT_EQ(run(venda::play_venda), -1);
    EXPECT_TRUE(screen_shows("[ Abrechnung ]")) << screen();
    const std::string town = cp437::to_utf8(venda::town(trade.here()).name);
    // Line 1 of the board holds the heading, the money apart from it.
    const std::string heading = "Die Reise endet in " + town;
    const std::string line_1 = row_text(*machine, board_line_1, 6, 52);
    EXPECT_EQ(line_1.substr(0, heading.size()), heading);
    const std::size_t money = line_1.find(cp437::to_utf8("Geld: " + taler(trade.money())));
    ASSERT_NE(money, std::string::npos) << screen();
    EXPECT_EQ(line_1.find_first_not_of(' ', heading.size()), money) << line_1;
    EXPECT_GT(money, heading.size()) << line_1;
    EXPECT_EQ(trade.cargo_total(), 0);
    EXPECT_EQ(row_text(*machine, 7, 6, 41),
              PADTO("Salz", 14) + right_aligned(amount_text(trade.price(0)), 8) + right_aligned("0", 14));
}

}  // namespace
}  // namespace kombi::games
