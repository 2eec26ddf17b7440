#include "games/common/dialogs.h"

#include <string>
#include <vector>

#include "games/common/amounts.h"
#include "kombi/base/text.h"
#include "kombi/services/dialogs.h"
#include "kombi/services/message_box.h"
#include "kombi/startup/startup.h"

namespace kombi::games {

using namespace kombi::literals;

namespace {

constexpr int16_t amount_width = 11;  // "999.999.999"
constexpr std::string_view leave_note = "(Enter ohne Zahl: nichts)";

}  // namespace

std::optional<int32_t> ask_amount(int16_t row, int16_t col, std::string_view title, std::string_view question,
                                  std::string_view label) {
    const std::vector<std::string> lines = {std::string(question), std::string(leave_note),
                                            std::string(label)};
    for (;;) {
        std::string typed;
        int16_t width = amount_width;
        INPUTBOX(row, col, lines, title, typed, numeric_chars, width);
        const AmountReading reading = read_amount(typed);
        if (reading.empty() || reading.value) return reading.value;
        dialogs::tell(title, {std::string(reading.problem)});
    }
}

bool yes_to(std::string_view title, std::string_view question) {
    return dialogs::confirm(title, question, " Ja "_cp437, " Nein "_cp437);
}

bool yes_to_losing(std::string_view title, std::string_view question) {
    return dialogs::confirm(title, question, " Ja "_cp437, " Nein "_cp437, dialogs::Opening::on_no);
}

}  // namespace kombi::games
