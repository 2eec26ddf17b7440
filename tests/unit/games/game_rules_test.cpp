// The rules of the demo games, apart from their screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/common/amounts.h"
#include "games/common/dice.h"
#include "games/duekat/market.h"
#include "games/venda/trade.h"
#include "games/venda/voyage_report.h"
#include "kombi/base/cp437.h"

namespace kombi::games {
namespace {

// Tests the rules by direct calls, with no screen or scripted keys: first the reading and writing
// of amounts and the seeded dice, then the two game models, Market and Voyages. Each model gets
// Dice with a fixed number, so its prices and events repeat from run to run. Tests that need a
// chance event step the model with next_month or sail_to until over() is true, and fail if the
// event never came. Reports are checked apart from the models, on Voyage records filled in by
// hand.
TEST(Amounts, ShowThousandsWithStopsAndReadThemBack) {
    struct Case {
        int32_t value;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{7000, "7.000"}, Case{-1234567, "-1.234.567"},
                         Case{1000000, "1.000.000"}}) {
        EXPECT_EQ(amount_text(c.value), c.text);
        // Negative amounts are only written, not read back: read_amount refuses a minus sign, as
        // the next test shows with "-5".
        if (c.value >= 0) {
            EXPECT_EQ(read_amount(c.text).value, c.value);
        }
    }
    EXPECT_EQ(read_amount(" 42  ").value, 42);
    EXPECT_EQ(read_amount("12.500").value, 12500);
    EXPECT_EQ(taler(1183), "1.183 Taler");
}

// An amount the game cannot take comes back with the reason, in words the
// player reads; an empty one with neither value nor reason.
TEST(Amounts, SayWhyAnAmountCannotBeTaken) {
    struct Case {
        const char* text;
        const char* reason;  // a word of the reason
    };
    // clang-format off
    const Case cases[] = {
        {"5.8", "Tausender"},   {"1.00", "Tausender"},  {"1000.000", "Tausender"}, {".5", "Tausender"},
        {"5.", "Tausender"},    {"1..000", "Tausender"}, {"-5", "negative Zahl"},  {"+5", "Vorzeichen"},
        {"12a", "Ziffern"},     {"1,5", "Ziffern"},      {"5-", "Ziffern"},        {"9999999999", "nicht zu haben"},
        {"1.000.000.000", "nicht zu haben"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AmountReading reading = read_amount(c.text);
        // A refused text gives no value at all, not the part that could be read: "12a" must not
        // come back as 12.
        EXPECT_EQ(reading.value, std::nullopt);
        EXPECT_FALSE(reading.empty());
        // Only a part of the reason is looked for, so its wording may change as long as that part
        // stays.
        EXPECT_NE(reading.problem.find(c.reason), std::string_view::npos) << reading.problem;
    }
    for (const char* nothing : {"", "   "}) {
        EXPECT_TRUE(read_amount(nothing).empty()) << '"' << nothing << '"';
        EXPECT_EQ(read_amount(nothing).value, std::nullopt);
    }
}

// Only exactly 1 takes the singular, 0 takes the plural, and the number itself is written with its
// stops.
TEST(Amounts, CountTheirNounInTheRightNumber) {
    EXPECT_EQ(venda::units(0), "0 Einheiten");
    EXPECT_EQ(venda::units(1), "1 Einheit");
    EXPECT_EQ(venda::units(2), "2 Einheiten");
    EXPECT_EQ(venda::units(1000), "1.000 Einheiten");
}

TEST(Dice, RollsWithinItsBoundsAndRepeatsForTheSameSeed) {
    // a and b share a seed and must be rolled equally often, or their rolls no longer correspond.
    Dice a = Dice::seeded_by("Anna"), b = Dice::seeded_by("Anna"), c = Dice::seeded_by("Bert");
    bool differs = false, low_seen = false, high_seen = false;
    for (int i = 0; i < 1000; ++i) {
        const int32_t roll = a.roll(-3, 3);
        ASSERT_GE(roll, -3);
        ASSERT_LE(roll, 3);
        EXPECT_EQ(roll, b.roll(-3, 3));
        // The |= does not short-circuit, so c rolls in each pass even after a difference was
        // found.
        differs |= roll != c.roll(-3, 3);
        low_seen |= roll == -3;
        high_seen |= roll == 3;
    }
    EXPECT_TRUE(differs);
    // Seeing both -3 and 3 shows that both bounds belong to the range.
    EXPECT_TRUE(low_seen && high_seen);
}

// The seed takes in how long the player took, and each game's dice come new
// from the last: the same player never plays the same game twice running.
TEST(Dice, DifferWithThePlayersTimeAndFromGameToGame) {
    // Eight rolls out of 1001 values stand for a whole game: equal lists mean the same dice, and a
    // chance match is very unlikely.
    const auto first_rolls = [](Dice dice) {
        std::vector<int32_t> rolls;
        for (int i = 0; i < 8; ++i) rolls.push_back(dice.roll(0, 1000));
        return rolls;
    };
    EXPECT_EQ(first_rolls(Dice::seeded_by("Anna", 250)), first_rolls(Dice::seeded_by("Anna", 250)));
    EXPECT_NE(first_rolls(Dice::seeded_by("Anna", 250)), first_rolls(Dice::seeded_by("Anna", 251)));
    // One session hands out the dice of all five games, so each call of another() must also move
    // the session on.
    Dice session = Dice::seeded_by("Anna", 250);
    std::vector<std::vector<int32_t>> games;
    for (int game = 0; game < 5; ++game) games.push_back(first_rolls(session.another()));
    for (std::size_t a = 0; a < games.size(); ++a)
        for (std::size_t b = a + 1; b < games.size(); ++b) EXPECT_NE(games[a], games[b]) << a << " and " << b;
    // Nor does a game run one roll behind the one before it.
    for (std::size_t g = 1; g < games.size(); ++g)
        EXPECT_FALSE(std::equal(games[g].begin(), games[g].end() - 1, games[g - 1].begin() + 1)) << g;
}

TEST(Market, BuysAndSellsOnlyWhatCashAndHoldingsAllow) {
    duekat::Market market(Dice(1));
    const int32_t price = market.shares()[0].price;
    const int32_t most = market.affordable(0);
    // The division rounds down: 7000 Taler at a price of 120 reach for 58 shares (6960), and a
    // 59th would need 7080.
    EXPECT_EQ(most, duekat::starting_cash / price);
    EXPECT_EQ(market.buy(0, most + 1), duekat::TradeResult::not_enough_cash);
    EXPECT_EQ(market.buy(0, 0), duekat::TradeResult::nothing_to_trade);
    EXPECT_EQ(market.buy(0, 10), duekat::TradeResult::done);
    // Counted from the full starting cash, so this also shows that the two refused purchases above
    // cost nothing.
    EXPECT_EQ(market.cash(), duekat::starting_cash - 10 * price);
    // Wealth counts held shares at their present price, so buying only turns cash into shares.
    EXPECT_EQ(market.wealth(), duekat::starting_cash);
    EXPECT_EQ(market.sell(0, 11), duekat::TradeResult::not_enough_shares);
    EXPECT_EQ(market.sell(0, 4), duekat::TradeResult::done);
    // 10 bought less 4 sold; the refused sale of 11 must have taken none.
    EXPECT_EQ(market.shares()[0].held, 6);
}

TEST(Market, TwelveMonthsEndTheGameAndPricesStayPositive) {
    duekat::Market market(Dice(7));
    int months = 0;
    while (!market.over()) {
        market.next_month();
        ++months;
        // Checked after each month, not just at the end, since a price could dip below 5 and
        // recover.
        for (const auto& share : market.shares()) ASSERT_GE(share.price, 5);
    }
    EXPECT_EQ(months, duekat::months_to_play);
}

// The trend is the change the player sees, from last month's shown price to
// this month's, and so is the news: 45 to 50 is +11 %, not the +13 % rolled.
TEST(Market, TheTrendIsTheChangeOfTheShownPrices) {
    EXPECT_EQ(percent_change(45, 50), 11);
    EXPECT_EQ(percent_change(80, 80), 0);
    EXPECT_EQ(percent_change(8, 9), 13);  // 12.5 away from 0
    // Halves round away from 0 on both sides: -12.5 becomes -13, not -12.
    EXPECT_EQ(percent_change(8, 7), -13);
    EXPECT_EQ(percent_change(3, 2), -33);
    duekat::Market market(Dice(7));
    int news_seen = 0;
    while (!market.over()) {
        // Fetched before next_month sets new prices, because the trend is measured from these.
        const auto before = market.shares();
        const duekat::MonthNews news = market.next_month();
        for (std::size_t i = 0; i < duekat::share_count; ++i)
            EXPECT_EQ(market.shares()[i].trend, percent_change(before[i].price, market.shares()[i].price));
        // A month may pass without news; share and change are compared only when there is some.
        if (news.any) {
            ++news_seen;
            EXPECT_EQ(news.change, market.shares()[news.share].trend);
            EXPECT_NE(news.change, 0);
        }
    }
    // Without this, a seed that brings no news would let the test pass with its news checks never
    // run.
    EXPECT_GT(news_seen, 0) << "pick a seed that brings news";
}

TEST(Voyages, TheHoldAndTheMoneyLimitBuying) {
    venda::Voyages trade(Dice(3));
    const int32_t price = trade.price(0);
    // The smaller limit wins: at 20 Taler a unit, 800 Taler reach for 40 units, however much more
    // the hold could take.
    EXPECT_EQ(trade.most_to_buy(0), std::min(venda::starting_money / price, venda::hold_size));
    // The hold is the reason expected here even if the money would not reach either, so buy must
    // check the hold first.
    EXPECT_EQ(trade.buy(0, venda::hold_size + 1), venda::TradeResult::hold_full);
    // Needs a good dear enough that the money runs out before the hold is full.
    EXPECT_EQ(trade.buy(3, trade.most_to_buy(3) + 1), venda::TradeResult::not_enough_money);
    EXPECT_EQ(trade.buy(0, 5), venda::TradeResult::done);
    EXPECT_EQ(trade.cargo_total(), 5);
    EXPECT_EQ(trade.sell(0, 6), venda::TradeResult::not_enough_cargo);
    EXPECT_EQ(trade.sell(0, 5), venda::TradeResult::done);
    // Buying and selling in the same harbour use one price, so the round trip costs nothing.
    EXPECT_EQ(trade.money(), venda::starting_money);
}

// A storm takes a quarter of each good. With an empty hold, or too little of
// every good, it takes nothing, and the report says so instead of counting
// "0 Einheiten" overboard; one unit is "1 Einheit".
TEST(Voyages, AStormReportsWhatItReallyTook) {
    venda::Voyages trade(Dice(5));
    int storms = 0;
    while (!trade.over()) {
        // The remainder leads from the last town back to town 0, so the ship is never sent to
        // where it lies.
        const venda::Voyage voyage = trade.sail_to((trade.here() + 1) % venda::town_count);
        if (voyage.event != venda::Voyage::Event::storm) continue;
        ++storms;
        // Nothing was bought, so any storm on this trip must find the hold empty.
        EXPECT_EQ(voyage.cargo_aboard, 0);
        EXPECT_EQ(voyage.lost, 0);
    }
    ASSERT_GT(storms, 0) << "pick a seed that brings a storm";

    const std::string arrival = "Nach 6 Tagen in Bergen.";
    // voyage_report only puts these numbers into words. They follow the quarter cut to whole
    // units: 3 aboard lose 0, 4 lose 1, 40 lose 10.
    const struct {
        int32_t aboard, lost;
        const char* first_line;
    } cases[] = {
        {0, 0, "Ein Sturm! Zum Glück war der Laderaum leer."},
        {3, 0, "Ein Sturm! Die Ladung blieb heil."},
        {4, 1, "Ein Sturm! 1 Einheit ging über Bord."},
        {40, 10, "Ein Sturm! 10 Einheiten gingen über Bord."},
    };
    for (const auto& c : cases) {
        venda::Voyage storm;
        storm.event = venda::Voyage::Event::storm;
        storm.cargo_aboard = c.aboard;
        storm.lost = c.lost;
        // The report is in code page 437, so the expected line is converted from UTF-8; the event
        // comes first, the arrival after it.
        EXPECT_EQ(venda::voyage_report(storm, arrival),
                  (std::vector<std::string>{cp437::from_utf8(c.first_line), arrival}));
    }
    // A voyage without an event gives no lines, not even the arrival.
    EXPECT_TRUE(venda::voyage_report(venda::Voyage{}, arrival).empty());
}

// Pirates who find less than 10 Taler take nothing and are not said to
// have taken "0 Taler".
TEST(Voyages, PiratesSayWhatTheyTook) {
    const std::string arrival = "Nach 6 Tagen in Bergen.";
    venda::Voyage raid;
    raid.event = venda::Voyage::Event::pirates;
    raid.lost = 0;
    const std::vector<std::string> nothing = venda::voyage_report(raid, arrival);
    // Stops the test here if a line is missing, before nothing[0] is read.
    ASSERT_EQ(nothing.size(), 2u);
    EXPECT_EQ(nothing[0].find("0 Taler"), std::string::npos) << nothing[0];
    EXPECT_NE(nothing[0].find("nichts"), std::string::npos) << nothing[0];
    raid.lost = 80;
    EXPECT_EQ(venda::voyage_report(raid, arrival)[0], "Piraten! Sie nahmen 80 Taler.");
}

TEST(Voyages, SailingTakesDaysAndMovesTheShip) {
    venda::Voyages trade(Dice(11));
    int16_t day = trade.day();
    while (!trade.over()) {
        const std::size_t to = (trade.here() + 1) % venda::town_count;
        // Must be asked before sail_to, which changes here().
        const int16_t planned = venda::sailing_days(trade.here(), to);
        const venda::Voyage voyage = trade.sail_to(to);
        EXPECT_EQ(trade.here(), to);
        // A fair wind saves one day, so a 6-day passage takes 5; no other event changes the
        // length.
        EXPECT_EQ(voyage.days, voyage.event == venda::Voyage::Event::fair_wind ? planned - 1 : planned);
        EXPECT_EQ(trade.day(), day + voyage.days);
        day = trade.day();
    }
    // Covers each ordered pair, a town with itself included, so sailing_days must accept equal
    // arguments.
    for (std::size_t from = 0; from < venda::town_count; ++from)
        for (std::size_t to = 0; to < venda::town_count; ++to)
            EXPECT_EQ(venda::sailing_days(from, to), venda::sailing_days(to, from));
}

}  // namespace
}  // namespace kombi::games
