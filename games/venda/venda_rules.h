// VENDA's rules, as F1 shows them. A no-break space (U+00A0, code 255) keeps
// each number with its "%".
#pragma once

#include <string_view>

#include "kombi/base/text.h"

namespace kombi::games::venda {

using namespace kombi::literals;

// Handed to show_rules together with the text below.
inline constexpr std::string_view rules_title = "[ Spielregeln VENDA ]";

// The figures here are plain text, not taken from the constants the game uses: a change to the
// days, the starting money, the hold, the price range or the losses must be made here too. The
// pieces join into one string, so a piece that ends inside a paragraph needs its trailing blank,
// or two words run together. Line breaks stand only at the end of a paragraph and for the empty
// line after it. Each piece carries the same _cp437 suffix, as joined literals may not mix
// different ones.
inline constexpr std::string_view rules =
    "Sechzig Tage Handel zwischen vier Häfen: Lübeck, Brügge, Bergen und "_cp437
    "Danzig. Du beginnst in Lübeck mit 800 Taler und einem leeren Laderaum, "_cp437
    "der 60 Einheiten fasst.\n"_cp437
    "\n"_cp437
    "Die Waren: Salz, Tuch, Fisch und Bernstein. Jeder Hafen hat für jede "_cp437
    "Ware seinen eigenen Preis; was hier billig ist, ist anderswo teuer.\n"_cp437
    "\n"_cp437
    "Handeln: Du kaufst und verkaufst zum Preis des Hafens, in dem du "_cp437
    "liegst, so viel das Geld und der Laderaum erlauben.\n"_cp437
    "\n"_cp437
    "Die Preise: Bei jeder Ankunft liegen die Preise des Hafens neu, bis zu "_cp437
    "20\u00a0% über oder unter ihrem gewohnten Wert. Die Preise der anderen Häfen "_cp437
    "zeigt der Hafen so, wie du sie zuletzt gesehen hast.\n"_cp437
    "\n"_cp437
    "Reisen: Jede Fahrt dauert einige Tage. Unterwegs kann ein Sturm ein "_cp437
    "Viertel jeder Ware über Bord spülen, Piraten können ein Zehntel des "_cp437
    "Geldes nehmen, und ein guter Wind spart einen Tag.\n"_cp437
    "\n"_cp437
    "Das Ende: Die Reise endet mit der ersten Ankunft nach Tag 60; dort "_cp437
    "verkaufst du noch die Ladung. Mit <Ende> beendest du sie früher.\n"_cp437
    "\n"_cp437
    "Die Abrechnung: Dein Vermögen ist das Geld und die Ladung zu den "_cp437
    "Preisen des letzten Hafens; es wird mit den 800 Taler des Anfangs "_cp437
    "verglichen. Die zehn besten Ergebnisse hält die Bestenliste fest.\n"_cp437
    "\n"_cp437
    "Die Tasten: Pfeile und Enter wählen, Esc bricht ab, F1 zeigt diese "_cp437
    "Regeln. Hier blättern die Pfeile und Bild auf, Bild ab; Esc oder Enter "_cp437
    "schließt sie."_cp437;

}  // namespace kombi::games::venda
