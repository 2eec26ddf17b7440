/*
 * Puts the games' questions on the toolkit's boxes. ask_amount repeats its input box until
 * read_amount finds an amount or nothing typed, while both yes-or-no questions share their buttons
 * and differ in the one they open on.
 */
#include "games/common/dialogs.h"

#include <string>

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
    for (;;) {
        std::string typed;
        INPUTBOX(row, col, {question, leave_note, label}, title, typed, numeric_chars, int16_t{amount_width});
        const AmountReading reading = read_amount(typed);
        // Nothing typed ends the loop just as a good amount does. Other text gets its problem
        // told, and the next round starts with typed empty again.
        if (reading.empty() || reading.value) return reading.value;
        dialogs::tell(title, {reading.problem});
    }
}

bool yes_to(std::string_view title, std::string_view question) {
    return dialogs::confirm(title, question, " Ja "_cp437, " Nein "_cp437);
}

bool yes_to_losing(std::string_view title, std::string_view question) {
    return dialogs::confirm(title, question, " Ja "_cp437, " Nein "_cp437, dialogs::Opening::on_no);
}

}  // namespace kombi::games
