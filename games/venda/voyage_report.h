// What the trader is told on arrival after a voyage with an event.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "games/venda/trade.h"

namespace kombi::games::venda {

// The lines of the message box for the voyage, ending with the arrival line;
// nothing for a calm voyage.
std::vector<std::string> voyage_report(const Voyage& voyage, std::string_view arrival);

// "1 Einheit", "5 Einheiten".
std::string units(int32_t count);

}  // namespace kombi::games::venda
