// The toolkit on any calls: a program built on it may pass positions off the
// screen, sizes below 1, too many windows, menus of any size and any keys.
// Whatever it does, nothing outside video memory and the toolkit's tables is
// touched (the sanitizers watch), a failure ends the program through the
// system's fatal error, and opening a window and closing it again gives back
// every cell it covered.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "kombi/base/the_machine.h"
#include "kombi/interaction/menu.h"
#include "kombi/memory/memory_machine.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/screen/qsave.h"
#include "kombi/services/choice_box.h"
#include "kombi/services/field_editor.h"
#include "kombi/services/message_box.h"
#include "kombi/services/program_state.h"
#include "kombi/services/string_helpers.h"
#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/box.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"

namespace {

using kombi::BiosKey;
using kombi::memory::MemoryMachine;

using kombi::fuzz::require;

// The fuzzer's bytes, read as the arguments of one call after another; past
// the end every read gives 0.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A number from low to high.
    int16_t in(int low, int high) {
        return static_cast<int16_t>(low + (byte() | byte() << 8) % (high - low + 1));
    }
    // A position: mostly on the screen, now and then far off it.
    int16_t position(int last) {
        return byte() % 8 == 0 ? static_cast<int16_t>(byte() | byte() << 8) : in(-3, last + 3);
    }
    std::string text() {
        std::string t(byte() % 24, ' ');
        for (char& c : t) c = static_cast<char>(byte());
        return t;
    }
    void script_keys(MemoryMachine& machine) {
        for (int n = byte() % 12; n > 0; --n) {
            const uint8_t code = byte();
            machine.script_key(code % 3 == 0 ? BiosKey::extended(byte()) : BiosKey::character(code));
        }
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

std::vector<uint8_t> first_page(const MemoryMachine& machine) {
    std::vector<uint8_t> page(4000);
    for (uint16_t i = 0; i < page.size(); ++i) page[i] = machine.peek(machine.page_segment(), i);
    return page;
}

// One call of the toolkit, chosen and filled in by the next bytes.
void one_call(Reader& in, MemoryMachine& machine) {
    switch (in.byte() % 16) {
        case 0: kombi::QPRINT(in.position(25), in.position(80), in.text(), in.byte()); break;
        case 1:
            kombi::QPRINTC(in.position(25), in.position(80), in.position(80), in.text(), in.byte());
            break;
        case 2:
            kombi::QFILL(in.position(25), in.position(80), in.in(-4, 30), in.in(-4, 90), in.byte(),
                         in.byte());
            break;
        case 3:
            kombi::QATTR(in.position(25), in.position(80), in.in(-4, 30), in.in(-4, 90), in.byte());
            break;
        case 4: {
            std::vector<uint16_t> block(in.byte());
            kombi::QSAVE(in.position(25), in.position(80), in.in(-4, 30), in.in(-4, 90), block);
            kombi::QREST(in.position(25), in.position(80), in.in(-4, 30), in.in(-4, 90), block);
            break;
        }
        case 5:
            kombi::BOX(in.position(25), in.position(80), in.in(-4, 30), in.in(-4, 90), in.byte(),
                       in.in(-1, 7));
            break;
        case 6: {
            // A window opened and closed at once leaves the screen as it was.
            const auto before = first_page(machine);
            const int16_t count = kombi::WinCount;
            kombi::WOPEN(in.position(25), in.position(80), in.in(-4, 30), in.in(-4, 90), in.byte(),
                         in.in(-1, 7), in.in(-1, 3), in.in(0, 2));
            kombi::WCLOSE();
            require(kombi::WinCount == count, "a window opened and closed leaves the count as it was");
            require(first_page(machine) == before, "a window opened and closed leaves the screen as it was");
            break;
        }
        case 7:
            kombi::WOPEN(in.position(25), in.position(80), in.in(-4, 30), in.in(-4, 90), in.byte(),
                         in.in(-1, 7), in.in(-1, 3), in.in(0, 2));
            break;
        case 8: kombi::WCLOSE(); break;
        case 9:
            kombi::WPRINT(in.in(-1, 8), in.text());
            kombi::WPRINTAT(in.position(25), in.position(80), in.text());
            kombi::WCENTER(in.position(25), in.text());
            break;
        case 10: {
            kombi::menu_count = in.in(0, 23);
            for (int i = 1; i <= kombi::menu_count && i <= kombi::MaxMenuItems; ++i)
                kombi::menu_items(i) = in.text();
            kombi::menu_title = in.text();
            kombi::menu_row = in.position(25);
            kombi::menu_col = in.position(80);
            kombi::menu_width = in.in(-2, 90);
            kombi::menu_choice = in.in(-2, 25);
            kombi::menu_shadow = in.in(0, 3);
            kombi::menu_zoom = in.in(0, 1);
            in.script_keys(machine);
            kombi::MENU();
            break;
        }
        case 11: {
            std::string text = in.text();
            int16_t width = in.in(-2, 85);
            int16_t endkey = in.in(0, 1);
            const std::string charset = in.byte() % 2 ? kombi::numeric_chars : "";
            in.script_keys(machine);
            const int16_t col = in.position(80);
            kombi::EDITFIELD(in.position(25), col, text, charset, width, in.byte(), endkey, in.in(0, 1));
            if (width >= 0)
                require(text.size() <= static_cast<size_t>(width),
                        "an edited field is no longer than its width");
            break;
        }
        case 12: {
            std::string text = in.text();
            const int16_t pos = in.in(-40, 40), count = in.in(-40, 40), keep = in.in(0, 1);
            const size_t before = text.size();
            if (in.byte() % 2) {
                kombi::STRINSERT(text, in.text(), pos, keep);
            } else {
                kombi::STRDELETE(text, pos, count, keep);
            }
            if (keep) require(text.size() == before, "an insert or delete that keeps the length keeps it");
            require(kombi::PADTO(text, count).size() == static_cast<size_t>(count < 0 ? 0 : count),
                    "a padded text is as long as asked");
            break;
        }
        case 13: {
            in.script_keys(machine);
            const std::vector<std::string> lines = {in.text(), in.text(), in.text()};
            if (in.byte() % 2) {
                kombi::MESSAGEBOX(in.position(25), in.position(80), in.text(), lines, in.in(0, 4), in.byte());
            } else {
                std::string text = in.text();
                int16_t width = in.in(-2, 60);
                kombi::INPUTBOX(in.position(25), in.position(80), lines, in.text(), text, "", width);
            }
            break;
        }
        case 14: {
            in.script_keys(machine);
            const int16_t chosen =
                kombi::CHOICEBOX(in.position(25), in.position(80), in.text(), in.text(), in.text(), in.text(),
                                 in.text(), in.byte() % 2 ? in.text() : "", in.byte(), in.byte());
            require(chosen >= 1 && chosen <= 3, "a choice box answers one of its buttons");
            break;
        }
        default: {
            int16_t h = 0, v = 0, b = 0;
            machine.set_mouse(in.in(0, 7), in.in(0, 639), in.in(0, 199));
            kombi::MOUSEPOS(h, v, b, in.in(-1, 2));
            kombi::MOUSECURSOR(in.in(0, 1));
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    MemoryMachine machine;
    kombi::reset_program_state();
    kombi::install_machine(machine);
    machine.install_mouse_driver(in.byte() % 2 == 0);
    if (in.byte() % 8 != 0) kombi::STARTUP();  // now and then a program that forgot its start-up
    try {
        for (int calls = 0; calls < 24 && !in.done(); ++calls) one_call(in, machine);
    } catch (const kombi::memory::ProgramEnded&) {
        // A fatal error ended the program, as the system defines.
        require(!machine.console_lines().empty() && machine.console_lines().back().rfind("Error ", 0) == 0,
                "a program ended by the system ends with its error report");
    } catch (const kombi::memory::InputExhausted&) {
        // The program waits for more keys than the input holds.
    }
    return 0;
}
