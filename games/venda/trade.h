// VENDA's trade: four harbour towns, four goods whose prices differ from town
// to town, a ship's hold, and sixty days to grow rich between them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "games/common/dice.h"

namespace kombi::games::venda {

inline constexpr std::size_t town_count = 4;
inline constexpr std::size_t good_count = 4;
inline constexpr int32_t starting_money = 800;
inline constexpr int32_t hold_size = 60;
inline constexpr int16_t days_to_play = 60;

struct Town {
    std::string_view name;                       // code page 437
    std::array<int32_t, good_count> base_price;  // what a unit costs here in a quiet year
};

std::string_view good_name(std::size_t good);
const Town& town(std::size_t index);
int16_t sailing_days(std::size_t from, std::size_t to);

// What befell the ship on a voyage.
struct Voyage {
    enum class Event { calm, storm, pirates, fair_wind };
    Event event = Event::calm;
    int32_t lost = 0;          // units of cargo or Taler lost
    int32_t cargo_aboard = 0;  // units in the hold when the ship set sail
    int16_t days = 0;          // days the voyage took
};

enum class TradeResult { done, not_enough_money, hold_full, not_enough_cargo, nothing_to_trade };

class Voyages {
public:
    explicit Voyages(Dice dice);

    std::size_t here() const { return here_; }
    int16_t day() const { return day_; }
    bool over() const { return day_ > days_to_play; }
    int32_t money() const { return money_; }
    int32_t cargo(std::size_t good) const { return cargo_.at(good); }
    int32_t cargo_total() const;
    int32_t price(std::size_t good) const { return prices_.at(good); }
    // Money and cargo at today's price here: what the trader would have on
    // selling everything now.
    int32_t worth() const;
    // How many of a good the money and the room in the hold allow.
    int32_t most_to_buy(std::size_t good) const;

    // The prices of a town as the trader last saw them there, and the day
    // they were seen: 0 for a town never visited. The town the ship lies in
    // is seen today.
    int32_t seen_price(std::size_t town, std::size_t good) const { return seen_.at(town).at(good); }
    int16_t seen_on(std::size_t town) const { return seen_on_.at(town); }

    TradeResult buy(std::size_t good, int32_t count);
    TradeResult sell(std::size_t good, int32_t count);
    Voyage sail_to(std::size_t town);

private:
    void set_prices();

    Dice dice_;
    std::size_t here_ = 0;
    int16_t day_ = 1;
    int32_t money_ = starting_money;
    std::array<int32_t, good_count> cargo_{};
    std::array<int32_t, good_count> prices_{};
    std::array<std::array<int32_t, good_count>, town_count> seen_{};
    std::array<int16_t, town_count> seen_on_{};
};

}  // namespace kombi::games::venda
