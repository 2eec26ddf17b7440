/*
 * Plays one trading game against a Voyages object, which holds the whole state: money, cargo,
 * prices, day and harbour. play_venda hands play_one_game to run_game; each game then loops
 * through drawing the board, taking a menu choice and passing it to deal or sail, until the voyage
 * is over or the player gives up. The drawing functions read the trade without changing it, so the
 * board is redrawn after each action to show the result. A voyage that runs its full time goes
 * through last_harbour before the final worth is returned with its verdict.
 */
#include "games/venda/venda_game.h"

#include <span>
#include <string>
#include <vector>

#include "games/common/amounts.h"
#include "games/common/board.h"
#include "games/common/dialogs.h"
#include "games/common/extras.h"
#include "games/common/game_shell.h"
#include "games/common/rules.h"
#include "games/venda/trade.h"
#include "games/venda/venda_rules.h"
#include "games/venda/voyage_report.h"
#include "kombi/base/text.h"
#include "kombi/services/dialogs.h"
#include "kombi/services/string_helpers.h"
#include "kombi/services/window_helpers.h"
#include "kombi/window/window.h"

namespace kombi::games::venda {

using namespace kombi::literals;

namespace {

// The board's columns: the good, its price here, the units in the hold.
constexpr std::size_t good_column = 14, price_column = 8, cargo_column = 14;
constexpr int16_t first_good_line = 4;  // the board's line of the first good

// Below, the other harbours' prices as the trader last saw them there.
constexpr int16_t harbours_line = 13;
constexpr std::size_t town_column = 8;
constexpr std::size_t seen_columns[good_count] = {5, 5, 6, 10};  // each good's name and a blank
// Where the games have no extras (extras.h), the board has no room for them.
constexpr int16_t venda_board_height = games_have_extras ? 18 : board_height;

// Prints one line for each town but the current one, under a heading padded to the same column
// widths.
void draw_other_harbours(const Voyages& trade) {
    std::string heading = PADTO("Hafen", town_column);
    for (std::size_t good = 0; good < good_count; ++good)
        heading += right_aligned(good_name(good), seen_columns[good]);
    WPRINTAT(harbours_line, 2, heading + "  gesehen");
    // Moves on only when a town is printed, so skipping the current harbour leaves no gap in the
    // table.
    auto line = static_cast<int16_t>(harbours_line + 1);
    for (std::size_t other = 0; other < town_count; ++other) {
        if (other == trade.here()) continue;
        // Day 0 stands for a harbour not yet seen; its prices and its age then show as "-".
        const bool seen = trade.seen_on(other) > 0;
        std::string text = PADTO(town(other).name, town_column);
        for (std::size_t good = 0; good < good_count; ++good)
            text += right_aligned(seen ? amount_text(trade.seen_price(other, good)) : std::string_view("-"),
                                  seen_columns[good]);
        text += "  ";
        // On day 12, a harbour last seen on day 9 reads "vor 3 Tagen".
        text += seen ? "vor " + count_of(trade.day() - trade.seen_on(other), "Tag", "Tagen")
                     : std::string_view("-");
        WPRINTAT(line++, 2, text);
    }
}

// The board: where and when, the money, the prices here and the cargo.
void draw_board(const Voyages& trade, const std::string& trader) {
    // The whole board is written afresh, so no digits of a longer old number stay behind a shorter
    // new one.
    WCLEAR();
    // The last arrival can fall after the final day, so a finished voyage shows words here instead
    // of a day count beyond its limit.
    const std::string when = trade.over()
                                 ? std::string("Die Reise endet")
                                 : "Tag " + amount_text(trade.day()) + " von " + amount_text(days_to_play);
    board_heading(when + " in " + std::string(town(trade.here()).name), "Geld: " + taler(trade.money()));
    WPRINTAT(3, 2,
             PADTO("Ware", good_column) + right_aligned("Preis", price_column) +
                 right_aligned("im Laderaum", cargo_column));
    for (std::size_t good = 0; good < good_count; ++good) {
        WPRINTAT(static_cast<int16_t>(first_good_line + good), 2,
                 PADTO(good_name(good), good_column) +
                     right_aligned(amount_text(trade.price(good)), price_column) +
                     right_aligned(amount_text(trade.cargo(good)), cargo_column));
    }
    WPRINTAT(9, 2, "Laderaum: " + amount_text(trade.cargo_total()) + " von " + amount_text(hold_size));
    WPRINTAT(10, 2, std::string("Vermögen: "_cp437) + taler(trade.worth()));
    WPRINTAT(11, 2, std::string("Händler: "_cp437) + trader);
    if (games_have_extras) draw_other_harbours(trade);
}

// The items keep the order of the goods, which lets deal turn a choice back into a good by
// subtracting 1.
std::vector<std::string> good_items(const Voyages& trade) {
    std::vector<std::string> items;
    for (std::size_t good = 0; good < good_count; ++good)
        items.push_back(PADTO(good_name(good), 12) + right_aligned(amount_text(trade.price(good)), 6));
    return items;
}

// Buys or sells one good: choose the good, ask for the amount, let the trade decide, and explain a
// refusal. Leaving the list or the amount box returns with the trade unchanged.
void deal(Voyages& trade, bool buying) {
    const std::string_view title = buying ? "[ Kaufen ]"_cp437 : "[ Verkaufen ]"_cp437;
    const int16_t choice = dialogs::choose(action_menu_row + 2, list_menu_col, title, good_items(trade));
    if (choice == 0) return;
    const auto good = static_cast<std::size_t>(choice - 1);
    // The limit is the purchase that most_to_buy allows, or when selling, all that is aboard of
    // this good.
    const int32_t most = buying ? trade.most_to_buy(good) : trade.cargo(good);
    const std::string question =
        std::string(good_name(good)) + std::string(": höchstens "_cp437) + units(most);
    if (most == 0) {
        // No amount box that only an empty Enter leaves: say why at once.
        if (!buying) {
            dialogs::tell(title, {"Du hast kein " + std::string(good_name(good)) + " geladen."});
        } else if (trade.cargo_total() >= hold_size) {
            // The full hold is tested before the money, so a trader short of both hears about the
            // hold; with room left, the money must be the reason.
            dialogs::tell(title, {"Der Laderaum ist voll."});
        } else {
            dialogs::tell(title, {"Das Geld reicht nicht einmal für eine Einheit."_cp437});
        }
        return;
    }
    // The box beside the good's price, its question on the good's line.
    const auto row = static_cast<int16_t>(board_row + first_good_line + good - 1);
    // The name and price take 14 + 8 columns from column 2, so the box starts at board_col + 25
    // and leaves the price readable.
    const auto col = static_cast<int16_t>(board_col + 2 + good_column + price_column + 1);
    const auto count = ask_amount(row, col, title, question, " Menge: ");
    if (!count) return;
    // The limit appears in the question but is not passed to ask_amount, so a larger number can
    // arrive here. The trade's own result decides, and each refusal gets its message.
    switch (buying ? trade.buy(good, *count) : trade.sell(good, *count)) {
        case TradeResult::done:
        case TradeResult::nothing_to_trade: break;
        case TradeResult::not_enough_money:
            dialogs::tell("[ Geld ]", {"Dafür reicht das Geld nicht."_cp437});
            break;
        case TradeResult::hold_full:
            dialogs::tell("[ Laderaum ]", {"So viel passt nicht mehr in den Laderaum."});
            break;
        case TradeResult::not_enough_cargo:
            dialogs::tell("[ Laderaum ]", {"So viel hast du nicht geladen."});
            break;
    }
}

// Offers the other towns with their sailing days, makes the voyage and reports what happened on
// the way. Cancelling the list returns before sail_to, so no time passes.
void sail(Voyages& trade) {
    // Every town but this one, in their order.
    std::vector<std::string> items;
    for (std::size_t to = 0; to < town_count; ++to) {
        if (to == trade.here()) continue;
        items.push_back(PADTO(town(to).name, 10) +
                        right_aligned(amount_text(sailing_days(trade.here(), to)), 3) + " Tage");
    }
    const int16_t choice = dialogs::choose(action_menu_row + 2, list_menu_col, "[ Reisen ]", items);
    if (choice == 0) return;
    auto destination = static_cast<std::size_t>(choice - 1);
    // The list leaves out the current town, so positions from there on are one short. In town 1,
    // choice 2 gives index 1, which becomes town 2; choice 1 gives index 0 and stays town 0.
    if (destination >= trade.here()) ++destination;
    const Voyage voyage = trade.sail_to(destination);
    // After sail_to, here() is already the town of arrival.
    const std::string arrival =
        "Nach " + amount_text(voyage.days) + " Tagen in " + std::string(town(trade.here()).name) + ".";
    const std::vector<std::string> report = voyage_report(voyage, arrival);
    if (report.empty()) return;
    // Indexed by the event's numeric value, so the titles must stay in the order of Voyage::Event.
    // A calm voyage has an empty report and has returned above.
    const std::string_view titles[] = {"", "[ Sturm ]", "[ Piraten ]", "[ Guter Wind ]"};
    dialogs::tell(titles[static_cast<std::size_t>(voyage.event)], report);
}

// The sixty days are over, but the ship has come in with its cargo: the
// trader sells here before the reckoning.
void last_harbour(Voyages& trade, const std::string& trader) {
    int16_t last = 1;
    // An empty hold skips this harbour altogether, and selling the last unit ends it without a
    // question.
    while (trade.cargo_total() > 0) {
        draw_board(trade, trader);
        const int16_t action = dialogs::choose(action_menu_row, action_menu_col, "[ Letzter Hafen ]",
                                               {"Verkaufen", "<Ende>"}, last);
        // Esc gives 0, which is no item, so the bar keeps its place; like <Ende>, it leads to the
        // question below. Answering no goes round the loop again.
        if (action != 0) last = action;
        if (action == 1) {
            deal(trade, false);
        } else if (yes_to_losing("[ VENDA ]", "Die Ladung nicht mehr verkaufen?")) {
            return;
        }
    }
}

// Both limits follow the starting money. With 800 Taler, 2400 or more earns the first verdict and
// 801 to 2399 the second; exactly 800 is no gain and gets the last.
std::string_view verdict(int32_t worth) {
    if (worth >= 3 * starting_money) return "Die Hanse verneigt sich vor dir!";
    if (worth > starting_money) return "Ein guter Handel: Du bist reicher geworden.";
    return "Das Meer war dir auf dieser Reise nicht freundlich.";
}

// Shared by the harbour menu and run_game, so both work with the same list.
constexpr BestListPlace best_list{"venda.lst", "venda.bad", "[ Bestenliste VENDA ]"};

// The actions in the harbour: "Bestenliste" only where the games have their
// extras, the list then one shorter.
constexpr std::string_view all_actions[] = {"Kaufen", "Verkaufen", "Reisen",
                                            games_have_extras ? "Bestenliste" : "<Ende>", "<Ende>"};
// Without the extras the fourth entry is already "<Ende>", and the length 4 cuts off the second
// one.
constexpr std::span<const std::string_view> actions(all_actions, games_have_extras ? 5 : 4);

Outcome play_one_game(const std::string& trader, Dice& dice) {
    // Each game starts with its own Voyages, so nothing carries over from the game before.
    Voyages trade(dice.another());
    open_board("[ Kontor ]", venda_board_height);
    // The bar stays on the last choice, as in every game of the pack.
    int16_t last = 1;
    while (!trade.over()) {
        draw_board(trade, trader);
        const int16_t action = dialogs::choose(action_menu_row, action_menu_col, "[ Hafen ]", actions, last);
        if (action != 0) last = action;
        if (action == 1 || action == 2) {
            deal(trade, action == 1);
        } else if (action == 3) {
            sail(trade);
        } else if (games_have_extras && action == 4) {
            // The test for the extras matters: without them action 4 is "<Ende>" and must fall
            // through to the question.
            show_best_list(best_list);
        } else if (yes_to_losing("[ VENDA ]", "Das Spiel beenden?")) {
            break;
        }
    }
    // Giving up breaks out while over() is still false, so the last sale is offered only after a
    // voyage that ran its full time.
    if (trade.over()) last_harbour(trade, trader);
    // Shows the final money and cargo, since last_harbour returns after its last sale without
    // drawing again.
    draw_board(trade, trader);
    return {trade.worth(), verdict(trade.worth())};
}

void show_venda_rules() { show_rules(rules_title, rules); }

}  // namespace

// Declared [[noreturn]], so run_game must not come back here.
void play_venda() {
    run_game({"VENDA: Ein Händlerspiel"_cp437, "[ VENDA ]", "Willkommen im Kontor!", "ohne Namen",
              starting_money, best_list, games_have_extras ? show_venda_rules : nullptr, play_one_game});
}

}  // namespace kombi::games::venda
