/*
 * Shows a list of names in a window beside a menu and carries out the service picked there until
 * the program is ended. A single Roster, local to run(), holds the data; the services change it,
 * or leave it alone when their dialog gives nothing back. The loop then draws the list afresh from
 * it, so no service redraws the list itself. Sorting and hiding phone numbers touch only the lines
 * built for display, so the entries keep the order they were added in.
 */
#include "roster.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "kombi/kombi.h"

namespace roster {

using namespace kombi;

namespace {

struct Entry {
    std::string name, phone;
};

struct Roster {
    std::vector<Entry> entries = {{"mira", "0761 22 41"}, {"Ole", ""}, {"jana", "030 88 10"}};
    std::vector<bool> options = {true, true};  // ask before deleting, show phone numbers
    std::size_t order = 0;                     // as added, A to Z, Z to A
};

const char* const help =
    "Roster keeps a list of names.\n\n"
    "Add a name asks for the name and a phone number; Tab moves between the two, Enter in the last "
    "field adds the name. A name may be on the list once only.\n\n"
    "Delete a name shows the list: move the bar with the cursor keys or type the first letter.\n\n"
    "Options and Order change how the list is shown. Tidy up begins every name with a capital.";

// The names as the options and the order show them.
std::vector<std::string> shown(const Roster& roster) {
    std::vector<std::string> lines;
    for (const Entry& entry : roster.entries) {
        std::string line = entry.name;
        // Phone numbers start at offset 22: "mira" has 4 letters and gets 18 spaces. The min keeps
        // the subtraction from wrapping and leaves one space after a name of 21 letters or more.
        if (roster.options[1] && !entry.phone.empty())
            line += std::string(22 - std::min<std::size_t>(line.size(), 21), ' ') + entry.phone;
        lines.push_back(line);
    }
    // Lines compare by byte value, so capitals come before small letters: "Ole" sorts ahead of
    // "jana" until the names are tidied.
    if (roster.order != 0) std::sort(lines.begin(), lines.end());
    if (roster.order == 2) std::reverse(lines.begin(), lines.end());
    return lines;
}

void show_list(const Roster& roster) {
    WCLEAR();
    const std::vector<std::string> lines = shown(roster);
    // Eighteen lines fill the window of height 20 inside its frame; later names are not drawn but
    // still count in the total below.
    for (std::size_t i = 0; i < lines.size() && i < 18; ++i)
        WPRINTAT(static_cast<int16_t>(i + 1), 2, lines[i]);
    WPRINT(place_bottom_right,
           " " + std::string(decimal(static_cast<int32_t>(roster.entries.size())).view()) + " names ");
}

void add(Roster& roster) {
    const auto check = [&](std::span<const std::string> texts) -> FormFault {
        if (texts[0].empty()) return {"A name is needed.", 0};
        for (const Entry& entry : roster.entries)
            if (entry.name == texts[0]) return {"That name is on the list already.", 0};
        return {};
    };
    const auto texts =
        fill_form(" Add a name ", {{"Name:", 20}, {"Phone:", 14, "0123456789 +-/"}}, {8, 24, 4, 32}, check);
    if (texts) roster.entries.push_back({(*texts)[0], (*texts)[1]});
}

void remove(Roster& roster) {
    // Taken in entry order, not through shown(), so the chosen index fits entries whatever order
    // is displayed.
    std::vector<std::string> names;
    for (const Entry& entry : roster.entries) names.push_back(entry.name);
    const auto chosen = choose_from_list(" Delete which? ", names, {5, 30, 10, 26});
    if (!chosen) return;
    if (roster.options[0] && !dialogs::confirm(" Delete ", "Delete " + names[*chosen] + "?", "Yes", "No"))
        return;
    roster.entries.erase(roster.entries.begin() + static_cast<std::ptrdiff_t>(*chosen));
}

void tidy(Roster& roster) {
    Gauge gauge(" Tidy up ", "Capitals for every name", {10, 22, 4, 38});
    const auto total = static_cast<uint32_t>(roster.entries.size());
    for (uint32_t i = 0; i < total; ++i) {
        std::string& name = roster.entries[i].name;
        if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
        gauge.show(i + 1, total);
    }
}

}  // namespace

void run() {
    STARTUP();
    // The screen as it was, given back at the end; a shaded desktop meanwhile.
    std::vector<uint16_t> screen(25 * 80);
    QSAVE(1, 1, 25, 80, screen);
    QFILL(1, 1, 25, 80, 0xB0, scheme_text);
    Roster roster;
    WOPEN(2, 4, 20, 40, scheme_window, frame_double, shadow_lower_right, zoom_none);
    WPRINT(place_top_center, " Roster ");
    // The menu gets its previous answer back, so its bar starts on the service used last.
    int16_t last = 1;
    for (;;) {
        show_list(roster);
        last = dialogs::choose(4, 48, " Menu ",
                               {"Add a name", "Delete a name", "Options", "Order", "Tidy up", "Help", "End"},
                               last);
        switch (last) {
            case 1: add(roster); break;
            case 2: remove(roster); break;
            case 3:
                if (auto ticked = check_list(" Options ", {"Ask before deleting", "Show phone numbers"},
                                             roster.options, {8, 30, 4, 28}))
                    roster.options = *ticked;
                break;
            case 4:
                // The condition tests whether a choice came back, not its value, so index 0, "As
                // added", is stored too.
                if (auto order =
                        radio_list(" Order ", {"As added", "A to Z", "Z to A"}, roster.order, {8, 34, 5, 20}))
                    roster.order = *order;
                break;
            case 5: tidy(roster); break;
            case 6: view_text(" Help ", wrap_text(help, 44), {4, 16, 12, 48}); break;
            // End, the seventh item, comes here, as does any other value outside 1 to 6. The
            // window is closed before the saved screen is put back over everything.
            default:
                WCLOSE();
                QREST(1, 1, 25, 80, screen);
                return;
        }
    }
}

}  // namespace roster
