// VENDA, the trading game of the pack: sixty days of buying cheap in one
// harbour and selling dear in another.
#pragma once

namespace kombi::games::venda {

[[noreturn]] void play_venda();

}  // namespace kombi::games::venda
