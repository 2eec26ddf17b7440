// VENDA's rules, as F1 shows them. A no-break space (U+00A0, code 255) keeps
// each number with its "%".
#pragma once

#include <string_view>

#include "kombi/base/text.h"

namespace kombi::games::venda {

using namespace kombi::literals;

inline constexpr std::string_view rules_title = "[ Spielregeln VENDA ]";

inline constexpr std::string_view rules =
    "Sechzig Tage Handel zwischen vier Häfen: Lübeck, Brügge, Bergen und "
    "Danzig. Du beginnst in Lübeck mit 800 Taler und einem leeren Laderaum, "
    "der 60 Einheiten fasst.\n"
    "\n"
    "Die Waren: Salz, Tuch, Fisch und Bernstein. Jeder Hafen hat für jede "
    "Ware seinen eigenen Preis; was hier billig ist, ist anderswo teuer.\n"
    "\n"
    "Handeln: Du kaufst und verkaufst zum Preis des Hafens, in dem du "
    "liegst, so viel das Geld und der Laderaum erlauben.\n"
    "\n"
    "Die Preise: Bei jeder Ankunft liegen die Preise des Hafens neu, bis zu "
    "20\u00a0% über oder unter ihrem gewohnten Wert. Die Preise der anderen Häfen "
    "zeigt der Hafen so, wie du sie zuletzt gesehen hast.\n"
    "\n"
    "Reisen: Jede Fahrt dauert einige Tage. Unterwegs kann ein Sturm ein "
    "Viertel jeder Ware über Bord spülen, Piraten können ein Zehntel des "
    "Geldes nehmen, und ein guter Wind spart einen Tag.\n"
    "\n"
    "Das Ende: Die Reise endet mit der ersten Ankunft nach Tag 60; dort "
    "verkaufst du noch die Ladung. Mit <Ende> beendest du sie früher.\n"
    "\n"
    "Die Abrechnung: Dein Vermögen ist das Geld und die Ladung zu den "
    "Preisen des letzten Hafens; es wird mit den 800 Taler des Anfangs "
    "verglichen. Die zehn besten Ergebnisse hält die Bestenliste fest.\n"
    "\n"
    "Die Tasten: Pfeile und Enter wählen, Esc bricht ab, F1 zeigt diese "
    "Regeln. Hier blättern die Pfeile und Bild auf, Bild ab; Esc oder Enter "
    "schließt sie."_cp437;

}  // namespace kombi::games::venda
