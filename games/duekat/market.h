// DÜKAT 7000's stock market: five shares whose prices move month by month, a
// player's cash and holdings, buying and selling at the current price.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "games/common/dice.h"

namespace kombi::games::duekat {

inline constexpr int32_t starting_cash = 7000;
inline constexpr int16_t months_to_play = 12;
inline constexpr std::size_t share_count = 5;

struct Share {
    std::string_view name;  // code page 437
    int32_t price;
    int32_t held;
    int16_t trend;  // the last month's change in percent
};

// What happened in a month, for the news.
struct MonthNews {
    bool any = false;
    std::size_t share = 0;
    int16_t change = 0;  // percent
};

enum class TradeResult { done, not_enough_cash, not_enough_shares, nothing_to_trade };

class Market {
public:
    explicit Market(Dice dice);

    const std::array<Share, share_count>& shares() const { return shares_; }
    int32_t cash() const { return cash_; }
    int16_t month() const { return month_; }
    bool over() const { return month_ > months_to_play; }
    int32_t wealth() const;  // cash and every holding at today's price

    TradeResult buy(std::size_t share, int32_t count);
    TradeResult sell(std::size_t share, int32_t count);
    // The largest number of a share that the cash pays for.
    int32_t affordable(std::size_t share) const;

    // The month passes: every price moves, one share perhaps by much more.
    MonthNews next_month();

private:
    Dice dice_;
    std::array<Share, share_count> shares_;
    int32_t cash_ = starting_cash;
    int16_t month_ = 1;
};

}  // namespace kombi::games::duekat
