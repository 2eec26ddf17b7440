// DÜKAT 7000, the stock-market game of the pack: twelve months to make the
// most of 7.000 Taler.
#pragma once

namespace kombi::games::duekat {

[[noreturn]] void play_duekat();

}  // namespace kombi::games::duekat
