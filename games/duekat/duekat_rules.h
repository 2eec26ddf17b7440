// DÜKAT 7000's rules, as F1 shows them. A no-break space (U+00A0, code 255)
// keeps each number with its "%".
#pragma once

#include <string_view>

#include "kombi/base/text.h"

namespace kombi::games::duekat {

using namespace kombi::literals;

inline constexpr std::string_view rules_title = "[ Spielregeln DÜKAT 7000 ]"_cp437;

// The numbers repeat what the market rolls and sets, and nothing ties the two together: a change
// to the monthly range of -12 to 14, the news ranges, the floor of 5, the share names, the twelve
// months or starting_cash has to be made here too. The pieces join into one string, so each that
// ends inside a paragraph carries its own trailing blank. No line breaks stand within a paragraph,
// because show_rules wraps the text to 72 - 2 - 2 - 1 = 67 characters.
inline constexpr std::string_view rules =
    "Ein Jahr an der Börse: Du handelst mit den Aktien von fünf Firmen, "_cp437
    "Kohle AG, Stahlwerk Süd, Bahn & Söhne, Zucker KG und Funkhaus. Du "_cp437
    "beginnst mit 7.000 Taler in der Kasse und ohne Aktien.\n"_cp437
    "\n"_cp437
    "Handeln: Eine Aktie kostet ihren Kurs. Du kaufst, so viele die Kasse "_cp437
    "bezahlt, und verkaufst, so viele du im Depot hast, zum Kurs des "_cp437
    "Monats. Gebühren gibt es keine.\n"_cp437
    "\n"_cp437
    "Die Kurse: Mit jedem Monat ändert sich jeder Kurs zufällig, um bis zu "_cp437
    "12\u00a0% nach unten oder 14\u00a0% nach oben. Manchmal macht eine Firma "_cp437
    "Nachrichten: Ein Großauftrag hebt ihren Kurs um 25 bis 60\u00a0%, schlechte "_cp437
    "Nachrichten senken ihn um 20 bis 45\u00a0%. Kein Kurs fällt unter 5 Taler. "_cp437
    "Der Trend zeigt, wie sich der Kurs seit dem letzten Monat geändert hat.\n"_cp437
    "\n"_cp437
    "Das Ende: Das Jahr endet nach dem zwölften Monat. Mit <Ende> beendest "_cp437
    "du es früher.\n"_cp437
    "\n"_cp437
    "Die Abrechnung: Dein Vermögen ist die Kasse und jede Aktie im Depot zu "_cp437
    "ihrem letzten Kurs; es wird mit den 7.000 Taler des Anfangs verglichen. "_cp437
    "Die zehn besten Ergebnisse hält die Bestenliste fest.\n"_cp437
    "\n"_cp437
    "Die Tasten: Pfeile und Enter wählen, Esc bricht ab, F1 zeigt diese "_cp437
    "Regeln. Hier blättern die Pfeile und Bild auf, Bild ab; Esc oder Enter "_cp437
    "schließt sie."_cp437;

}  // namespace kombi::games::duekat
