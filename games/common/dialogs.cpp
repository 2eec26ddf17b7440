/*
 * Puts the games' two questions on the toolkit's text and confirm boxes: an amount, asked for
 * again until it can be read or is left empty, and a yes or no.
 */
#include "games/common/dialogs.h"

#include <string>

#include "games/common/amounts.h"
#include "kombi/base/text.h"
#include "kombi/services/dialogs.h"
#include "kombi/startup/startup.h"

namespace kombi::games {

using namespace kombi::literals;

namespace {

constexpr int16_t amount_width = 11;  // "999.999.999"
constexpr std::string_view leave_note = "(Enter ohne Zahl: nichts)";

}  // namespace

std::optional<int32_t> ask_amount(std::string_view title, std::string_view question, std::string_view label) {
    for (;;) {
        const AmountReading reading =
            read_amount(dialogs::ask_text(title, question, label, amount_width, numeric_chars, leave_note));
        // Tests whether a value is there, not its size, so a typed 0 ends the loop too; for an
        // empty reading the value handed back is nothing.
        if (reading.empty() || reading.value) return reading.value;
        dialogs::tell(title, {std::string(reading.problem)});
    }
}

bool yes_to(std::string_view title, std::string_view question) {
    return dialogs::confirm(title, question, " Ja "_cp437, " Nein "_cp437);
}

}  // namespace kombi::games
