// DÜKAT 7000's rules, as F1 shows them. A no-break space (U+00A0, code 255)
// keeps each number with its "%".
#pragma once

#include <string_view>

#include "kombi/base/text.h"

namespace kombi::games::duekat {

using namespace kombi::literals;

inline constexpr std::string_view rules_title = "[ Spielregeln DÜKAT 7000 ]"_cp437;

inline constexpr std::string_view rules =
    "Ein Jahr an der Börse: Du handelst mit den Aktien von fünf Firmen, "
    "Kohle AG, Stahlwerk Süd, Bahn & Söhne, Zucker KG und Funkhaus. Du "
    "beginnst mit 7.000 Taler in der Kasse und ohne Aktien.\n"
    "\n"
    "Handeln: Eine Aktie kostet ihren Kurs. Du kaufst, so viele die Kasse "
    "bezahlt, und verkaufst, so viele du im Depot hast, zum Kurs des "
    "Monats. Gebühren gibt es keine.\n"
    "\n"
    "Die Kurse: Mit jedem Monat ändert sich jeder Kurs zufällig, um bis zu "
    "12\u00a0% nach unten oder 14\u00a0% nach oben. Manchmal macht eine Firma "
    "Nachrichten: Ein Großauftrag hebt ihren Kurs um 25 bis 60\u00a0%, schlechte "
    "Nachrichten senken ihn um 20 bis 45\u00a0%. Kein Kurs fällt unter 5 Taler. "
    "Der Trend zeigt, wie sich der Kurs seit dem letzten Monat geändert hat.\n"
    "\n"
    "Das Ende: Das Jahr endet nach dem zwölften Monat. Mit <Ende> beendest "
    "du es früher.\n"
    "\n"
    "Die Abrechnung: Dein Vermögen ist die Kasse und jede Aktie im Depot zu "
    "ihrem letzten Kurs; es wird mit den 7.000 Taler des Anfangs verglichen. "
    "Die zehn besten Ergebnisse hält die Bestenliste fest.\n"
    "\n"
    "Die Tasten: Pfeile und Enter wählen, Esc bricht ab, F1 zeigt diese "
    "Regeln. Hier blättern die Pfeile und Bild auf, Bild ab; Esc oder Enter "
    "schließt sie."_cp437;

}  // namespace kombi::games::duekat
