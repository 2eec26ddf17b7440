/*
 * Runs a trader's voyages as one state of town, day, money, cargo and prices. The constructor and
 * each arrival roll new prices through set_prices, which also notes them as last seen in that
 * town; buying and selling in between leave them unchanged. sail_to draws one event, applies it,
 * then moves day and town on. Neither trading nor sailing looks at over(); that is up to the
 * caller.
 */
#include "games/venda/trade.h"

#include <algorithm>

#include "kombi/base/text.h"

namespace kombi::games::venda {

using namespace kombi::literals;

namespace {

constexpr std::array<std::string_view, good_count> goods = {"Salz", "Tuch", "Fisch", "Bernstein"};

// A town's index here is also its row and column in distances, and its prices follow the order of
// goods. The first town is where the trader starts.
const std::array<Town, town_count> towns = {{
    {"Lübeck"_cp437, {20, 90, 40, 160}},
    {"Brügge"_cp437, {35, 60, 55, 210}},
    {"Bergen", {45, 110, 15, 190}},
    {"Danzig", {30, 100, 45, 110}},
}};

// Days under sail between two towns.
constexpr int16_t distances[town_count][town_count] = {
    {0, 6, 5, 4},
    {6, 0, 7, 9},
    {5, 7, 0, 7},
    {4, 9, 7, 0},
};

}  // namespace

std::string_view good_name(std::size_t good) { return goods.at(good); }
const Town& town(std::size_t index) { return towns.at(index); }
int16_t sailing_days(std::size_t from, std::size_t to) { return distances[from][to]; }

Voyages::Voyages(Dice dice) : dice_(dice) { set_prices(); }

void Voyages::set_prices() {
    for (std::size_t good = 0; good < good_count; ++good) {
        const int32_t base = towns[here_].base_price[good];
        // Multiplied before dividing, as roll / 100 alone would be 0 in whole numbers: Salz at 20
        // with a roll of -13 gives 20 - 2 = 18. The floor of 1 matters because prices serve as
        // divisors.
        prices_[good] = std::max<int32_t>(1, base + base * dice_.roll(-20, 20) / 100);
    }
    seen_[here_] = prices_;
    seen_on_[here_] = day_;
}

int32_t Voyages::cargo_total() const {
    int32_t total = 0;
    for (const int32_t units : cargo_) total += units;
    return total;
}

int32_t Voyages::worth() const {
    int32_t total = money_;
    for (std::size_t good = 0; good < good_count; ++good) total += cargo_[good] * prices_[good];
    return total;
}

int32_t Voyages::most_to_buy(std::size_t good) const {
    return std::min(money_ / prices_.at(good), hold_size - cargo_total());
}

TradeResult Voyages::buy(std::size_t good, int32_t count) {
    if (count <= 0) return TradeResult::nothing_to_trade;
    // Room is tested first, so hold_full is the answer even when the money is short too.
    if (count > hold_size - cargo_total()) return TradeResult::hold_full;
    if (count > money_ / prices_.at(good)) return TradeResult::not_enough_money;
    money_ -= count * prices_[good];
    cargo_[good] += count;
    return TradeResult::done;
}

TradeResult Voyages::sell(std::size_t good, int32_t count) {
    if (count <= 0) return TradeResult::nothing_to_trade;
    if (count > cargo_.at(good)) return TradeResult::not_enough_cargo;
    money_ += count * prices_[good];
    cargo_[good] -= count;
    return TradeResult::done;
}

Voyage Voyages::sail_to(std::size_t destination) {
    seen_on_[here_] = day_;  // the prices as they stand on leaving
    Voyage voyage;
    voyage.days = sailing_days(here_, destination);
    voyage.cargo_aboard = cargo_total();
    switch (dice_.roll(1, 6)) {
        case 1: {  // a storm washes part of the cargo overboard
            voyage.event = Voyage::Event::storm;
            for (int32_t& units : cargo_) {
                const int32_t lost = units / 4;
                // Rounded down for each good: 10 units lose 2, 3 lose none.
                units -= lost;
                voyage.lost += lost;
            }
            break;
        }
        case 2:  // pirates take a tenth of the money
            voyage.event = Voyage::Event::pirates;
            voyage.lost = money_ / 10;
            money_ -= voyage.lost;
            break;
        case 3:  // a fair wind saves a day
            voyage.event = Voyage::Event::fair_wind;
            voyage.days = static_cast<int16_t>(std::max(1, voyage.days - 1));
            break;
        default: break;
    }
    // Day and town change before set_prices, which reads both to pick the base prices and to date
    // the seen ones.
    day_ = static_cast<int16_t>(day_ + voyage.days);
    here_ = destination;
    set_prices();
    return voyage;
}

}  // namespace kombi::games::venda
