// The launcher's title screen: shaded background, framed title box, title and
// credit line.
#pragma once

#include <string_view>

#include "kombi/base/text.h"

namespace kombi {

// The pack's title; its blanks belong to it, so it shows as a bar.
inline constexpr std::string_view title_text = "      DÜKAT 7000 und VENDA-Spiel  Kombi-Pack      "_cp437;
// The line under the title, centred on column 40 like the title.
inline constexpr std::string_view credit_line =
    "Zwei Spiele für Börse und Handel - Auswahl mit den Pfeilen."_cp437;

void TITLESCREEN();

}  // namespace kombi
