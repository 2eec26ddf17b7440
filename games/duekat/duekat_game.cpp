#include "games/duekat/duekat_game.h"

#include <string>
#include <vector>

#include "games/common/amounts.h"
#include "games/common/dialogs.h"
#include "games/duekat/market.h"
#include "kombi/box.h"
#include "kombi/startup.h"
#include "kombi/string_helpers.h"
#include "kombi/text.h"
#include "kombi/the_machine.h"
#include "kombi/window.h"
#include "kombi/window_helpers.h"
#include "kombi/wprint.h"

namespace kombi::games::duekat {

using namespace kombi::literals;

namespace {

constexpr int16_t board_row = 3, board_col = 4, board_height = 13, board_width = 50;
constexpr int16_t menu_row_at = 4, menu_col_at = 58;

std::string taler(int32_t amount) { return amount_text(amount) + " Taler"; }

std::string trend_text(int16_t percent) {
    return percent == 0 ? std::string("±0%"_cp437) : (percent > 0 ? "+" : "") + amount_text(percent) + "%";
}

// The board: the month, the cash, every share with its price, trend and the
// player's holding, and the player's wealth.
void draw_board(const Market& market, const std::string& player) {
    WCLEAR();
    WPRINTAT(1, 2, market.over() ? std::string("Ende des Jahres")
                                 : "Monat " + amount_text(market.month()) + " von " + amount_text(months_to_play));
    const std::string cash = "Kasse: " + taler(market.cash());
    WPRINTAT(1, static_cast<int16_t>(board_width - 2 - cash.size()), cash);
    WPRINTAT(3, 2, PADTO("Aktie", 18) + right_aligned("Kurs", 7) + right_aligned("Trend", 8) +
                       right_aligned("Bestand", 10));
    int16_t line = 4;
    for (const Share& share : market.shares()) {
        WPRINTAT(line++, 2, PADTO(share.name, 18) + right_aligned(amount_text(share.price), 7) +
                                right_aligned(trend_text(share.trend), 8) +
                                right_aligned(amount_text(share.held), 10));
    }
    WPRINTAT(10, 2, std::string("Vermögen: "_cp437) + taler(market.wealth()));
    WPRINTAT(11, 2, "Anleger: " + player);
}

std::vector<std::string> share_items(const Market& market) {
    std::vector<std::string> items;
    for (const Share& share : market.shares())
        items.push_back(PADTO(share.name, 15) + right_aligned(amount_text(share.price), 6));
    return items;
}

void trade(Market& market, bool buying) {
    const std::string_view title = buying ? "[ Kaufen ]"_cp437 : "[ Verkaufen ]"_cp437;
    const int16_t choice = choose(menu_row_at + 2, menu_col_at - 8, title, share_items(market));
    if (choice == 0) return;
    const auto index = static_cast<std::size_t>(choice - 1);
    const Share& share = market.shares()[index];
    const int32_t most = buying ? market.affordable(index) : share.held;
    const std::string question = std::string(share.name) + std::string(": höchstens "_cp437) + amount_text(most) + std::string(" Stück"_cp437);
    const auto count = ask_amount(title, question, " Anzahl:");
    if (!count) return;
    switch (buying ? market.buy(index, *count) : market.sell(index, *count)) {
        case TradeResult::done:
        case TradeResult::nothing_to_trade:
            break;
        case TradeResult::not_enough_cash:
            tell("[ Kasse ]", {std::string("Dafür reicht das Geld nicht."_cp437)});
            break;
        case TradeResult::not_enough_shares:
            tell("[ Depot ]", {"So viele Aktien hast du nicht."});
            break;
    }
}

void report_news(const Market& market, const MonthNews& news) {
    if (!news.any) return;
    const std::string name(market.shares()[news.share].name);
    if (news.change < 0) {
        tell("[ Börsennachricht ]"_cp437, {"Schlechte Nachrichten von " + name + ":", std::string("der Kurs fällt um "_cp437) +
                                                                                   amount_text(-news.change) + "%."});
    } else {
        tell("[ Börsennachricht ]"_cp437, {std::string("Großauftrag für "_cp437) + name + "!",
                                           "Der Kurs steigt um " + amount_text(news.change) + "%."});
    }
}

std::string verdict(int32_t wealth) {
    if (wealth >= 2 * starting_cash) return std::string("Ein Meister der Börse!"_cp437);
    if (wealth > starting_cash) return "Gut gemacht: ein Gewinn.";
    if (wealth == starting_cash) return "Nichts gewonnen, nichts verloren.";
    return std::string("Die Börse war heute nicht dein Freund."_cp437);
}

// One game: twelve months at the market, or fewer if the player leaves.
void play_one_game(const std::string& player) {
    Market market(Dice::seeded_by(player));
    WOPEN(board_row, board_col, board_height, board_width, scheme_window, frame_double, shadow_lower_left, zoom_from_centre);
    WPRINT(place_top_centre, "[ Depot ]");
    while (!market.over()) {
        draw_board(market, player);
        const int16_t action =
            choose(menu_row_at, menu_col_at, "[ Börse ]"_cp437, {"Kaufen", "Verkaufen", std::string("Nächster Monat"_cp437), "<Ende>"});
        if (action == 1 || action == 2) {
            trade(market, action == 1);
        } else if (action == 3) {
            report_news(market, market.next_month());
        } else if (confirm("[ DÜKAT 7000 ]"_cp437, "Das Spiel beenden?")) {
            break;
        }
    }
    draw_board(market, player);
    tell("[ Abrechnung ]", {std::string("Dein Vermögen: "_cp437) + taler(market.wealth()), verdict(market.wealth())});
    WCLOSE();
}

}  // namespace

void play_duekat() {
    STARTUP();
    paint_backdrop("DÜKAT 7000 : Ein Aktienspiel"_cp437);
    std::string player = ask_text("[ DÜKAT 7000 ]"_cp437, "Willkommen an der Börse!"_cp437, " Dein Name:", 16);
    if (player.empty()) player = "Anleger";
    do {
        play_one_game(player);
    } while (confirm("[ DÜKAT 7000 ]"_cp437, "Noch ein Spiel?"));
    end_program(0);
}

}  // namespace kombi::games::duekat
