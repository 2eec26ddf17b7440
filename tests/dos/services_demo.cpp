#include "tests/dos/services_demo.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kombi/kombi.h"

namespace kombi::dos_tests {

namespace {

std::string number(std::optional<std::size_t> value) {
    return value ? std::string(decimal(static_cast<int32_t>(*value)).view()) : std::string("-");
}

}  // namespace

void services_demo() {
    STARTUP();
    QFILL(1, 1, 25, 80, 0xB0, scheme_text);  // ░ under every box

    view_text(
        " Rules ",
        wrap_text("Each player in turn rolls three dice and keeps what counts: a one is 100, a five is 50, "
                  "three of a kind is worth a hundred times the face.\n\nThe first to 5000 wins.",
                  28),
        {3, 5, 8, 32});
    const auto harbour =
        choose_from_list(" Harbours ",
                         {"Aberdeen", "Antwerpen", "Bergen", "Bordeaux", "Cádiz"_cp437, "Dublin", "Genova",
                          "Hamburg", "Lisboa", "Marseille", "Napoli", "Porto"},
                         {3, 42, 8, 26});
    const auto options =
        check_list(" Options ", {"Sound", "Colour", "Hints"}, {false, true, false}, {12, 5, 5, 22});
    const auto level = radio_list(" Level ", {"Easy", "Normal", "Hard"}, 1, {12, 30, 5, 20});
    // The gauge stays open through a key wait, for the snapshot. On the
    // memory machine the wait may be the last: the gauge is made on the heap
    // so that the end of the input does not close it on its way out.
    auto* gauge = new Gauge(" Saving ", "Writing the scores", {18, 5, 4, 36});
    for (uint32_t i = 1; i <= 3; ++i) gauge->show(i, 4);
    WAITKEY();
    delete gauge;
    const auto needs_a_name = [](std::span<const std::string> texts) -> FormFault {
        if (texts[0].empty()) return {"A player needs a name.", 0};
        return {};
    };
    const auto player =
        fill_form(" Player ", {{"Name:", 12}, {"Age:", 3, "0123456789"}}, {17, 44, 4, 30}, needs_a_name);

    std::string result = "harbour " + number(harbour) + ", options ";
    if (options)
        for (const bool ticked : *options) result += ticked ? 'x' : '-';
    result += ", level " + number(level) + ", player ";
    result += player ? (*player)[0] + " " + (*player)[1] : std::string("-");
    QPRINT(24, 2, result, scheme_bright);
}

}  // namespace kombi::dos_tests
