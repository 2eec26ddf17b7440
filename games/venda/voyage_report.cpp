#include "games/venda/voyage_report.h"

#include "games/common/amounts.h"
#include "kombi/base/text.h"

namespace kombi::games::venda {

using namespace kombi::literals;

std::string units(int32_t count) { return count_of(count, "Einheit", "Einheiten"); }

std::vector<std::string> voyage_report(const Voyage& voyage, std::string_view arrival) {
    const std::string at(arrival);
    switch (voyage.event) {
        case Voyage::Event::storm:
            // A storm takes a quarter of each good: an empty hold, or too
            // little of every good, loses nothing.
            if (voyage.cargo_aboard == 0)
                return {std::string("Ein Sturm! Zum Glück war der Laderaum leer."_cp437), at};
            if (voyage.lost == 0) return {"Ein Sturm! Die Ladung blieb heil.", at};
            return {"Ein Sturm! " + units(voyage.lost) +
                        std::string(voyage.lost == 1 ? " ging über Bord."_cp437 : " gingen über Bord."_cp437),
                    at};
        case Voyage::Event::pirates:
            // A tenth of less than 10 Taler is nothing: they find nothing.
            if (voyage.lost == 0) return {"Piraten! Sie fanden nichts zu holen.", at};
            return {"Piraten! Sie nahmen " + taler(voyage.lost) + ".", at};
        case Voyage::Event::fair_wind: return {"Ein guter Wind hat einen Tag gespart.", at};
        case Voyage::Event::calm: break;
    }
    return {};
}

}  // namespace kombi::games::venda
