#include "games/duekat/market.h"

#include <algorithm>

#include "games/common/amounts.h"
#include "kombi/base/text.h"

namespace kombi::games::duekat {

using namespace kombi::literals;

Market::Market(Dice dice)
    : dice_(dice),
      shares_{{
          {"Kohle AG"_cp437, 120, 0, 0},
          {"Stahlwerk Süd"_cp437, 250, 0, 0},
          {"Bahn & Söhne"_cp437, 80, 0, 0},
          {"Zucker KG"_cp437, 45, 0, 0},
          {"Funkhaus"_cp437, 310, 0, 0},
      }} {}

int32_t Market::wealth() const {
    int32_t total = cash_;
    for (const Share& share : shares_) total += share.held * share.price;
    return total;
}

int32_t Market::affordable(std::size_t share) const { return cash_ / shares_.at(share).price; }

TradeResult Market::buy(std::size_t share, int32_t count) {
    if (count <= 0) return TradeResult::nothing_to_trade;
    Share& s = shares_.at(share);
    // Compares counts, not costs: count * price could overflow for a large typed number.
    if (count > affordable(share)) return TradeResult::not_enough_cash;
    cash_ -= count * s.price;
    s.held += count;
    return TradeResult::done;
}

TradeResult Market::sell(std::size_t share, int32_t count) {
    if (count <= 0) return TradeResult::nothing_to_trade;
    Share& s = shares_.at(share);
    if (count > s.held) return TradeResult::not_enough_shares;
    cash_ += count * s.price;
    s.held -= count;
    return TradeResult::done;
}

MonthNews Market::next_month() {
    MonthNews news;
    std::array<int32_t, share_count> rolled{};
    for (int32_t& change : rolled) change = dice_.roll(-12, 14);
    if (dice_.roll(1, 3) == 1) {  // now and then a share makes the news
        news.any = true;
        news.share = static_cast<std::size_t>(dice_.roll(0, share_count - 1));
        rolled[news.share] = dice_.roll(0, 1) == 0 ? dice_.roll(-45, -20) : dice_.roll(25, 60);
    }
    // The price is whole Taler: the trend and the news tell the change the
    // player sees, from the price shown last month to the one shown now.
    for (std::size_t i = 0; i < share_count; ++i) {
        Share& share = shares_[i];
        const int32_t before = share.price;
        share.price = std::max<int32_t>(5, before + before * rolled[i] / 100);
        share.trend = static_cast<int16_t>(percent_change(before, share.price));
    }
    if (news.any) news.change = shares_[news.share].trend;
    if (news.change == 0) news.any = false;  // a price at its floor makes no news
    ++month_;
    return news;
}

}  // namespace kombi::games::duekat
