#include "games/common/best_list_keeping.h"

#include <algorithm>
#include <vector>

#include "games/common/amounts.h"
#include "games/common/best_list.h"
#include "kombi/base/text.h"
#include "kombi/base/the_machine.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/screen.h"
#include "kombi/services/dialogs.h"
#include "kombi/services/string_helpers.h"
#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"

namespace kombi::games {

using namespace kombi::literals;

namespace {

constexpr std::size_t no_place = best_list_places;

// What the file was found to be.
enum class Found : uint8_t {
    list,          // a list, or no file yet
    set_aside,     // damaged, and now set aside
    kept_damaged,  // damaged, and it could not be set aside: it stays, unwritten
};

// The list as the file holds it. A file that is no list of ours is set
// aside, never written over.
Found load(Storage& storage, const BestListPlace& place, BestList& list) {
    std::string file;
    const StorageResult read = storage.read_file(place.file, file);
    list.count = 0;
    if (read == StorageResult::not_found || (read == StorageResult::ok && read_best_list(file, list)))
        return Found::list;
    list.count = 0;
    return storage.set_aside(place.file, place.aside) == StorageResult::ok ? Found::set_aside
                                                                           : Found::kept_damaged;
}

// Tells once what was found, when it was no list.
void tell_found(const BestListPlace& place, Found found) {
    if (found == Found::set_aside) {
        dialogs::tell(place.title, {std::string("Die Bestenliste war beschädigt."_cp437),
                                    "Sie liegt nun als " + std::string(place.aside) + " beiseite,",
                                    "und eine neue beginnt."});
    } else if (found == Found::kept_damaged) {
        dialogs::tell(place.title, {std::string("Die Bestenliste ist beschädigt und ließ"_cp437),
                                    std::string("sich nicht beiseitelegen. Dein Ergebnis"_cp437),
                                    "bleibt ungespeichert."});
    }
}

std::string_view why_not_written(StorageResult result) {
    switch (result) {
        case StorageResult::full: return "Der Datenträger ist voll."_cp437;
        case StorageResult::read_only: return "Der Ordner ist schreibgeschützt."_cp437;
        default: return "Das System ließ es nicht zu."_cp437;
    }
}

// A name the file keeps as it is: cut to what the name box takes, and no
// byte that the file would refuse.
std::string name_for_list(std::string_view player) {
    std::string name(player.substr(0, longest_player_name));
    for (char& c : name)
        if (c == '\0') c = '?';
    return name.empty() ? std::string("?") : name;
}

void show(const BestListPlace& place, const BestList& list, std::size_t highlighted, bool entered) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.count; ++i) {
        const BestEntry& entry = list.entries[i];
        lines.push_back(right_aligned(amount_text(static_cast<int32_t>(i + 1)), 2) + ". " +
                        PADTO(entry.name, longest_player_name) + right_aligned(taler(entry.result), 19) +
                        "  " + date_text(entry.date));
    }
    if (list.count == 0) lines.emplace_back("Noch steht niemand auf der Liste.");
    if (entered && highlighted == no_place)
        lines.push_back(std::string("Dein Ergebnis reicht diesmal nicht für die Liste."_cp437));
    std::size_t width = place.title.size() + 4;
    for (const std::string& line : lines) width = std::max(width, line.size() + 4);
    const auto height = static_cast<int16_t>(lines.size() + 2);
    const auto row = static_cast<int16_t>((screen_rows - height) / 2 + 1);
    const auto col = static_cast<int16_t>((screen_columns - static_cast<int>(width)) / 2 + 1);
    WOPEN(row, col, height, static_cast<int16_t>(width), scheme_window, frame_double, shadow_lower_left,
          zoom_from_center);
    WPRINT(place_top_center, place.title);
    for (std::size_t i = 0; i < lines.size(); ++i) WPRINTAT(static_cast<int16_t>(i + 1), 2, lines[i]);
    if (highlighted != no_place) {
        QATTR(static_cast<int16_t>(row + 1 + highlighted), static_cast<int16_t>(col + 1), 1,
              static_cast<int16_t>(width - 2), scheme_bright);
    }
    WAITKEY();
    WCLOSE();
}

}  // namespace

void show_best_list(const BestListPlace& place) {
    BestList list;
    tell_found(place, load(machine().storage(), place, list));
    show(place, list, no_place, false);
}

void keep_result(const BestListPlace& place, const std::string& player, int32_t result) {
    Storage& storage = machine().storage();
    BestList list;
    Found found = Found::list;
    std::size_t entered = no_place;
    StorageResult written = StorageResult::ok;
    {
        // The read, the entry and the write as one step: a game that ends
        // meanwhile in another program waits, and both entries stay.
        const StorageHeld held(storage);
        found = load(storage, place, list);
        entered = enter_result(list, {name_for_list(player), result, machine().today()});
        if (entered != no_place && found != Found::kept_damaged)
            written = storage.write_file(place.file, best_list_file(list));
    }
    tell_found(place, found);
    if (written != StorageResult::ok) {
        dialogs::tell(place.title, {std::string("Die Bestenliste ließ sich nicht speichern."_cp437),
                                    std::string(why_not_written(written))});
    }
    show(place, list, entered, true);
}

}  // namespace kombi::games
