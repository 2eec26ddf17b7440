#include "games/venda/venda_game.h"

#include <string>
#include <vector>

#include "games/common/amounts.h"
#include "games/common/dialogs.h"
#include "games/venda/trade.h"
#include "kombi/box.h"
#include "kombi/startup.h"
#include "kombi/string_helpers.h"
#include "kombi/text.h"
#include "kombi/the_machine.h"
#include "kombi/window.h"
#include "kombi/window_helpers.h"
#include "kombi/wprint.h"

namespace kombi::games::venda {

using namespace kombi::literals;

namespace {

constexpr int16_t board_row = 3, board_col = 4, board_height = 13, board_width = 50;
constexpr int16_t menu_row_at = 4, menu_col_at = 58;

std::string taler(int32_t amount) { return amount_text(amount) + " Taler"; }

// The board: where and when, the money, the prices here and the cargo.
void draw_board(const Voyages& trade, const std::string& trader) {
    WCLEAR();
    const std::string when = trade.over() ? std::string("Die Reise ist zu Ende")
                                          : "Tag " + amount_text(trade.day()) + " von " + amount_text(days_to_play);
    WPRINTAT(1, 2, when + " in " + std::string(town(trade.here()).name));
    const std::string money = "Geld: " + taler(trade.money());
    WPRINTAT(1, static_cast<int16_t>(board_width - 2 - money.size()), money);
    WPRINTAT(3, 2, PADTO("Ware", 14) + right_aligned("Preis", 8) + right_aligned("im Laderaum", 14));
    for (std::size_t good = 0; good < good_count; ++good) {
        WPRINTAT(static_cast<int16_t>(4 + good), 2,
                 PADTO(good_name(good), 14) + right_aligned(amount_text(trade.price(good)), 8) +
                     right_aligned(amount_text(trade.cargo(good)), 14));
    }
    WPRINTAT(9, 2, "Laderaum: " + amount_text(trade.cargo_total()) + " von " + amount_text(hold_size));
    WPRINTAT(10, 2, std::string("Vermögen: "_cp437) + taler(trade.worth()));
    WPRINTAT(11, 2, std::string("Händler: "_cp437) + trader);
}

std::vector<std::string> good_items(const Voyages& trade) {
    std::vector<std::string> items;
    for (std::size_t good = 0; good < good_count; ++good)
        items.push_back(PADTO(good_name(good), 12) + right_aligned(amount_text(trade.price(good)), 6));
    return items;
}

void deal(Voyages& trade, bool buying) {
    const std::string_view title = buying ? "[ Kaufen ]"_cp437 : "[ Verkaufen ]"_cp437;
    const int16_t choice = choose(menu_row_at + 2, menu_col_at - 6, title, good_items(trade));
    if (choice == 0) return;
    const auto good = static_cast<std::size_t>(choice - 1);
    const int32_t most = buying ? trade.most_to_buy(good) : trade.cargo(good);
    const std::string question =
        std::string(good_name(good)) + std::string(": höchstens "_cp437) + amount_text(most) + " Einheiten";
    const auto count = ask_amount(title, question, " Menge:");
    if (!count) return;
    switch (buying ? trade.buy(good, *count) : trade.sell(good, *count)) {
        case TradeResult::done:
        case TradeResult::nothing_to_trade:
            break;
        case TradeResult::not_enough_money:
            tell("[ Geld ]", {std::string("Dafür reicht das Geld nicht."_cp437)});
            break;
        case TradeResult::hold_full:
            tell("[ Laderaum ]", {"So viel passt nicht mehr in den Laderaum."});
            break;
        case TradeResult::not_enough_cargo:
            tell("[ Laderaum ]", {"So viel hast du nicht geladen."});
            break;
    }
}

void sail(Voyages& trade) {
    std::vector<std::string> items;
    std::vector<std::size_t> destinations;
    for (std::size_t to = 0; to < town_count; ++to) {
        if (to == trade.here()) continue;
        items.push_back(PADTO(town(to).name, 10) + right_aligned(amount_text(sailing_days(trade.here(), to)), 3) +
                        " Tage");
        destinations.push_back(to);
    }
    const int16_t choice = choose(menu_row_at + 2, menu_col_at - 6, "[ Reisen ]", items);
    if (choice == 0) return;
    const Voyage voyage = trade.sail_to(destinations[static_cast<std::size_t>(choice - 1)]);
    const std::string arrival = "Nach " + amount_text(voyage.days) + " Tagen in " + std::string(town(trade.here()).name) + ".";
    switch (voyage.event) {
        case Voyage::Event::storm:
            tell("[ Sturm ]", {std::string("Ein Sturm! ") + amount_text(voyage.lost) + std::string(" Einheiten gingen über Bord."_cp437), arrival});
            break;
        case Voyage::Event::pirates:
            tell("[ Piraten ]", {"Piraten! Sie nahmen " + taler(voyage.lost) + ".", arrival});
            break;
        case Voyage::Event::fair_wind:
            tell("[ Guter Wind ]", {"Ein guter Wind hat einen Tag gespart.", arrival});
            break;
        case Voyage::Event::calm:
            break;
    }
}

std::string verdict(int32_t worth) {
    if (worth >= 3 * starting_money) return std::string("Die Hanse verneigt sich vor dir!");
    if (worth > starting_money) return std::string("Ein guter Handel: du bist reicher geworden.");
    return std::string("Das Meer war heute nicht dein Freund.");
}

void play_one_game(const std::string& trader) {
    Voyages trade(Dice::seeded_by(trader));
    WOPEN(board_row, board_col, board_height, board_width, scheme_window, frame_double, shadow_lower_left, zoom_from_centre);
    WPRINT(place_top_centre, "[ Kontor ]");
    while (!trade.over()) {
        draw_board(trade, trader);
        const int16_t action = choose(menu_row_at, menu_col_at, "[ Hafen ]", {"Kaufen", "Verkaufen", "Reisen", "<Ende>"});
        if (action == 1 || action == 2) {
            deal(trade, action == 1);
        } else if (action == 3) {
            sail(trade);
        } else if (confirm("[ VENDA ]", "Das Spiel beenden?")) {
            break;
        }
    }
    draw_board(trade, trader);
    tell("[ Abrechnung ]", {std::string("Dein Vermögen: "_cp437) + taler(trade.worth()), verdict(trade.worth())});
    WCLOSE();
}

}  // namespace

void play_venda() {
    STARTUP();
    paint_backdrop(std::string("VENDA      : Ein Händlerspiel"_cp437));
    std::string trader = ask_text("[ VENDA ]", "Willkommen im Kontor!", " Dein Name:", 16);
    if (trader.empty()) trader = std::string("Händler"_cp437);
    do {
        play_one_game(trader);
    } while (confirm("[ VENDA ]", "Noch ein Spiel?"));
    end_program(0);
}

}  // namespace kombi::games::venda
