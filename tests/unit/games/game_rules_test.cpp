// The rules of the demo games, apart from their screens.
#include <gtest/gtest.h>

#include "games/common/amounts.h"
#include "games/common/dice.h"
#include "games/duekat/market.h"
#include "games/venda/trade.h"

namespace kombi::games {
namespace {

TEST(Amounts, ShowThousandsWithStopsAndReadThemBack) {
    struct Case {
        int32_t value;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{7000, "7.000"}, Case{-1234567, "-1.234.567"},
                         Case{1000000, "1.000.000"}}) {
        EXPECT_EQ(amount_text(c.value), c.text);
        if (c.value >= 0) {
            EXPECT_EQ(parse_amount(c.text), c.value);
        }
    }
    for (const char* bad : {"", "   ", "-5", "1,5", "12a", ".5", "5.", "+3", "9999999999"})
        EXPECT_EQ(parse_amount(bad), std::nullopt) << bad;
    EXPECT_EQ(parse_amount(" 42  "), 42);
}

TEST(Dice, RollsWithinItsBoundsAndRepeatsForTheSameSeed) {
    Dice a = Dice::seeded_by("Anna"), b = Dice::seeded_by("Anna"), c = Dice::seeded_by("Bert");
    bool differs = false, low_seen = false, high_seen = false;
    for (int i = 0; i < 1000; ++i) {
        const int32_t roll = a.roll(-3, 3);
        ASSERT_GE(roll, -3);
        ASSERT_LE(roll, 3);
        EXPECT_EQ(roll, b.roll(-3, 3));
        differs |= roll != c.roll(-3, 3);
        low_seen |= roll == -3;
        high_seen |= roll == 3;
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(low_seen && high_seen);
}

TEST(Market, BuysAndSellsOnlyWhatCashAndHoldingsAllow) {
    duekat::Market market(Dice(1));
    const int32_t price = market.shares()[0].price;
    const int32_t most = market.affordable(0);
    EXPECT_EQ(most, duekat::starting_cash / price);
    EXPECT_EQ(market.buy(0, most + 1), duekat::TradeResult::not_enough_cash);
    EXPECT_EQ(market.buy(0, 0), duekat::TradeResult::nothing_to_trade);
    EXPECT_EQ(market.buy(0, 10), duekat::TradeResult::done);
    EXPECT_EQ(market.cash(), duekat::starting_cash - 10 * price);
    EXPECT_EQ(market.wealth(), duekat::starting_cash);
    EXPECT_EQ(market.sell(0, 11), duekat::TradeResult::not_enough_shares);
    EXPECT_EQ(market.sell(0, 4), duekat::TradeResult::done);
    EXPECT_EQ(market.shares()[0].held, 6);
}

TEST(Market, TwelveMonthsEndTheGameAndPricesStayPositive) {
    duekat::Market market(Dice(7));
    int months = 0;
    while (!market.over()) {
        market.next_month();
        ++months;
        for (const auto& share : market.shares()) ASSERT_GE(share.price, 5);
    }
    EXPECT_EQ(months, duekat::months_to_play);
}

TEST(Voyages, TheHoldAndTheMoneyLimitBuying) {
    venda::Voyages trade(Dice(3));
    const int32_t price = trade.price(0);
    EXPECT_EQ(trade.most_to_buy(0), std::min(venda::starting_money / price, venda::hold_size));
    EXPECT_EQ(trade.buy(0, venda::hold_size + 1), venda::TradeResult::hold_full);
    EXPECT_EQ(trade.buy(3, trade.most_to_buy(3) + 1), venda::TradeResult::not_enough_money);
    EXPECT_EQ(trade.buy(0, 5), venda::TradeResult::done);
    EXPECT_EQ(trade.cargo_total(), 5);
    EXPECT_EQ(trade.sell(0, 6), venda::TradeResult::not_enough_cargo);
    EXPECT_EQ(trade.sell(0, 5), venda::TradeResult::done);
    EXPECT_EQ(trade.money(), venda::starting_money);
}

TEST(Voyages, SailingTakesDaysAndMovesTheShip) {
    venda::Voyages trade(Dice(11));
    int16_t day = trade.day();
    while (!trade.over()) {
        const std::size_t to = (trade.here() + 1) % venda::town_count;
        const int16_t planned = venda::sailing_days(trade.here(), to);
        const venda::Voyage voyage = trade.sail_to(to);
        EXPECT_EQ(trade.here(), to);
        EXPECT_EQ(voyage.days, voyage.event == venda::Voyage::Event::fair_wind ? planned - 1 : planned);
        EXPECT_EQ(trade.day(), day + voyage.days);
        day = trade.day();
    }
    for (std::size_t from = 0; from < venda::town_count; ++from)
        for (std::size_t to = 0; to < venda::town_count; ++to)
            EXPECT_EQ(venda::sailing_days(from, to), venda::sailing_days(to, from));
}

}  // namespace
}  // namespace kombi::games
