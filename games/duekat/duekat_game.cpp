#include "games/duekat/duekat_game.h"

#include <span>
#include <string>
#include <vector>

#include "games/common/amounts.h"
#include "games/common/board.h"
#include "games/common/dialogs.h"
#include "games/common/extras.h"
#include "games/common/game_shell.h"
#include "games/common/rules.h"
#include "games/duekat/duekat_rules.h"
#include "games/duekat/market.h"
#include "kombi/base/text.h"
#include "kombi/services/dialogs.h"
#include "kombi/services/string_helpers.h"
#include "kombi/services/window_helpers.h"
#include "kombi/window/window.h"

namespace kombi::games::duekat {

using namespace kombi::literals;

namespace {

// The board's columns: the share's name, its price, the trend, the holding.
constexpr std::size_t name_column = 18, price_column = 7, trend_column = 8, held_column = 10;
constexpr int16_t first_share_line = 4;  // the board's line of the first share

// A percentage as German sets it, a blank before the sign: "+5 %".
std::string percent_text(int32_t percent) { return amount_text(percent) + " %"; }

// The board: the month, the cash, every share with its price, trend and the
// player's holding, and the player's wealth.
void draw_board(const Market& market, const std::string& player) {
    WCLEAR();
    board_heading(market.over()
                      ? std::string("Ende des Jahres")
                      : "Monat " + amount_text(market.month()) + " von " + amount_text(months_to_play),
                  "Kasse: " + taler(market.cash()));
    WPRINTAT(3, 2,
             PADTO("Aktie", name_column) + right_aligned("Kurs", price_column) +
                 right_aligned("Trend", trend_column) + right_aligned("Bestand", held_column));
    int16_t line = first_share_line;
    for (const Share& share : market.shares()) {
        WPRINTAT(line++, 2,
                 PADTO(share.name, name_column) + right_aligned(amount_text(share.price), price_column) +
                     right_aligned(signed_percent_text(share.trend), trend_column) +
                     right_aligned(amount_text(share.held), held_column));
    }
    WPRINTAT(10, 2, std::string("Vermögen: "_cp437) + taler(market.wealth()));
    WPRINTAT(11, 2, "Anleger: " + player);
}

// The longest share name: with the price the item fits the list's column.
constexpr std::size_t share_name_width = 13;

// Keeps the order of shares(), because trade() turns the number of the chosen item back into an
// index. 13 columns for the name and 5 for a price such as "1.183" make the 18 that the list has
// room for.
std::vector<std::string> share_items(const Market& market) {
    std::vector<std::string> items;
    for (const Share& share : market.shares())
        items.push_back(PADTO(share.name, share_name_width) + right_aligned(amount_text(share.price), 5));
    return items;
}

void trade(Market& market, bool buying) {
    const std::string_view title = buying ? "[ Kaufen ]"_cp437 : "[ Verkaufen ]"_cp437;
    const int16_t choice = dialogs::choose(action_menu_row + 2, list_menu_col, title, share_items(market));
    if (choice == 0) return;
    const auto index = static_cast<std::size_t>(choice - 1);
    const Share& share = market.shares()[index];
    const int32_t most = buying ? market.affordable(index) : share.held;
    if (most == 0) {
        // No amount box that only an empty Enter leaves: say why at once.
        if (buying) {
            dialogs::tell("[ Kasse ]", {std::string("Für eine Aktie von "_cp437) + std::string(share.name) +
                                        std::string(" reicht das Geld nicht."_cp437)});
        } else {
            dialogs::tell("[ Depot ]", {"Von " + std::string(share.name) + " hast du nichts zu verkaufen."});
        }
        return;
    }
    const std::string question = std::string(share.name) + std::string(": höchstens "_cp437) +
                                 amount_text(most) + std::string(" Stück"_cp437);
    // The box beside the share's price, its question on the share's line.
    const auto row = static_cast<int16_t>(board_row + first_share_line + index - 1);
    const auto col = static_cast<int16_t>(board_col + 2 + name_column + price_column + 1);
    const auto count = ask_amount(row, col, title, question, " Anzahl: ");
    if (!count) return;
    switch (buying ? market.buy(index, *count) : market.sell(index, *count)) {
        case TradeResult::done:
        case TradeResult::nothing_to_trade: break;
        case TradeResult::not_enough_cash:
            dialogs::tell("[ Kasse ]", {"Dafür reicht das Geld nicht."_cp437});
            break;
        case TradeResult::not_enough_shares:
            dialogs::tell("[ Depot ]", {"So viele Aktien hast du nicht."});
            break;
    }
}

void report_news(const Market& market, const MonthNews& news) {
    // In a quiet month share and change still hold their defaults, which would name the first
    // share with a change of 0.
    if (!news.any) return;
    const std::string name(market.shares()[news.share].name);
    // The sentence already says that the price falls, so the change is turned positive: -30 reads
    // "um 30 %". With news the change is never 0, as both ranges in next_month() leave it out.
    if (news.change < 0) {
        dialogs::tell("[ Börsennachricht ]"_cp437,
                      {"Schlechte Nachrichten von " + name + ".",
                       std::string("Der Kurs fällt um "_cp437) + percent_text(-news.change) + "."});
    } else {
        dialogs::tell("[ Börsennachricht ]"_cp437, {std::string("Großauftrag für "_cp437) + name + "!",
                                                    "Der Kurs steigt um " + percent_text(news.change) + "."});
    }
}

std::string_view verdict(int32_t wealth) {
    if (wealth >= 2 * starting_cash) return "Ein Meister der Börse!"_cp437;
    if (wealth > starting_cash) return "Gut gemacht: ein Gewinn.";
    if (wealth == starting_cash) return "Nichts gewonnen, nichts verloren.";
    return "Die Börse war dieses Jahr nicht dein Freund."_cp437;
}

constexpr BestListPlace best_list{"duekat.lst", "duekat.bad", "[ Bestenliste DÜKAT 7000 ]"_cp437};

// The actions at the stock exchange: "Bestenliste" only where the games have
// their extras, the list then one shorter.
constexpr std::string_view all_actions[] = {"Kaufen", "Verkaufen", "Nächster Monat"_cp437,
                                            games_have_extras ? "Bestenliste" : "<Ende>", "<Ende>"};
constexpr std::span<const std::string_view> actions(all_actions, games_have_extras ? 5 : 4);

// One game: twelve months at the market, or fewer if the player leaves.
Outcome play_one_game(const std::string& player, Dice& dice) {
    Market market(dice.another());
    open_board("[ Depot ]");
    // The bar stays on the last choice: twelve months are twelve Enters.
    int16_t last = 1;
    while (!market.over()) {
        draw_board(market, player);
        const int16_t action =
            dialogs::choose(action_menu_row, action_menu_col, "[ Börse ]"_cp437, actions, last);
        if (action != 0) last = action;
        if (action == 1 || action == 2) {
            trade(market, action == 1);
        } else if (action == 3) {
            report_news(market, market.next_month());
        } else if (games_have_extras && action == 4) {
            show_best_list(best_list);
        } else if (yes_to_losing("[ DÜKAT 7000 ]"_cp437,
                                 "Das Jahr jetzt beenden? Noch " +
                                     count_of(months_to_play - market.month() + 1, "Monat", "Monate") +
                                     ".")) {
            break;
        }
    }
    draw_board(market, player);
    return {market.wealth(), verdict(market.wealth())};
}

void show_duekat_rules() { show_rules(rules_title, rules); }

}  // namespace

void play_duekat() {
    run_game({"DÜKAT 7000: Ein Aktienspiel"_cp437, "[ DÜKAT 7000 ]"_cp437, "Willkommen an der Börse!"_cp437,
              "ohne Namen", starting_cash, best_list, games_have_extras ? show_duekat_rules : nullptr,
              play_one_game});
}

}  // namespace kombi::games::duekat
