#include "toolkit/services/scroll_box.h"

#include <array>
#include <optional>

#include "kombi/base/bios_keys.h"
#include "kombi/base/cp437.h"
#include "kombi/base/the_machine.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/screen/qsave.h"
#include "kombi/startup/startup.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"
#include "toolkit/interaction/mouse_choice.h"

namespace kombi {

namespace {

constexpr int16_t arrow_up = 0x1E;    // ▲
constexpr int16_t arrow_down = 0x1F;  // ▼
constexpr int16_t track = 0xB1;       // ▒
constexpr int16_t thumb = 0xDB;       // █

// The special keys the services know.
struct KeyCommand {
    BiosKey key;
    Command command;
};

constexpr std::array<KeyCommand, 10> key_commands{{
    {bios_keys::up, Command::up},
    {bios_keys::down, Command::down},
    {bios_keys::pgup, Command::page_up},
    {bios_keys::pgdn, Command::page_down},
    {bios_keys::home, Command::home},
    {bios_keys::end, Command::end},
    {bios_keys::enter, Command::enter},
    {bios_keys::esc, Command::esc},
    {bios_keys::tab, Command::tab},
    {bios_keys::back_tab, Command::back_tab},
}};

}  // namespace

std::size_t ScrollBox::item_at(int16_t row) const {
    if (row <= top || row >= top + height - 1) return count;
    const std::size_t item = first + static_cast<std::size_t>(row - top - 1);
    return item < count ? item : count;
}

void ScrollBox::show_row(int16_t row, std::string_view text) const {
    const auto inside = static_cast<std::size_t>(inner_width());
    std::string shown(text.substr(0, inside));
    shown.resize(inside, ' ');
    QPRINT(row, static_cast<int16_t>(left + 1), shown, attr);
}

void ScrollBox::highlight(int16_t row, bool on) const {
    QATTR(row, static_cast<int16_t>(left + 1), 1, inner_width(), on ? bar_attr : attr);
}

void ScrollBox::show_scroll_bar() const {
    if (!scrolls() || rows() < 2) return;
    const auto col = static_cast<int16_t>(left + width - 1);
    const auto first_row = static_cast<int16_t>(top + 1);
    const auto last_row = static_cast<int16_t>(top + rows());
    QFILL(first_row, col, 1, 1, arrow_up, attr);
    QFILL(last_row, col, 1, 1, arrow_down, attr);
    const auto cells = static_cast<int16_t>(rows() - 2);
    if (cells < 1) return;
    QFILL(static_cast<int16_t>(first_row + 1), col, cells, 1, track, attr);
    QFILL(thumb_row(), col, 1, 1, thumb, attr);
}

int16_t ScrollBox::thumb_row() const {
    // The thumb runs from the track's first cell (at the top) to its last
    // (at the end); a track of one cell holds the thumb alone.
    const auto cells = static_cast<uint32_t>(rows() - 2);
    const auto at =
        cells < 2 ? 0u : static_cast<uint32_t>(first) * (cells - 1) / static_cast<uint32_t>(last_first());
    return static_cast<int16_t>(top + 2 + at);
}

void ScrollBox::show_bottom_text(std::string_view text) const {
    const auto bottom = static_cast<int16_t>(top + height - 1);
    QFILL(bottom, static_cast<int16_t>(left + 1), 1, inner_width(), static_cast<int16_t>(bottom_edge & 0xFF),
          static_cast<int16_t>(bottom_edge >> 8));
    if (text.size() + 4 <= static_cast<std::size_t>(width)) WPRINT(place_bottom_right, text);
}

void ScrollBox::close() const { WCLOSE(); }

ScrollBox open_scroll_box(Cp437Text title, BoxArea area, BoxLook look, std::size_t count) {
    const int16_t attr = look.attr != 0 ? look.attr : scheme_window;
    const int16_t bar_attr = look.bar_attr != 0 ? look.bar_attr : scheme_bright;
    WOPEN(area.row, area.col, area.height, area.width, attr, look.frame, look.shadow, look.zoom);
    if (!title.empty()) WPRINT(place_top_center, title);
    std::array<uint16_t, 1> edge{};
    QSAVE(static_cast<int16_t>(area.row + area.height - 1), static_cast<int16_t>(area.col + 1), 1, 1, edge);
    return {area.row, area.col, area.height, area.width, attr, bar_attr, edge[0], count};
}

MouseState mouse_now() {
    MouseState mouse;
    if (MousePresent != TRUE) return mouse;
    mouse.has_wheel = ask_for_wheel();
    const MouseReading now = read_mouse();  // and a turn from before is no step
    mouse.buttons = now.buttons;
    mouse.row = now.row;
    mouse.col = now.col;
    return mouse;
}

namespace {

// What a key asks for.
Input key_input(const BiosKey& key) {
    if (key.kind == BiosKey::Kind::character) {
        if (key.code == ' ') return {Command::space};
        if (key.code >= 32) return {Command::character, static_cast<char>(key.code)};
    }
    for (const KeyCommand& entry : key_commands)
        if (key == entry.key) return {entry.command};
    return {Command::other_key};
}

// What one read of the mouse brings, if anything: a change of the buttons,
// a move while one is held, or wheel steps (kept for the next wait when
// they came with a change of the buttons).
std::optional<Input> mouse_input(MouseState& mouse) {
    const MouseReading now = read_mouse();
    const int16_t wheel = mouse.has_wheel ? now.wheel : int16_t{0};
    const bool changed = now.buttons != mouse.buttons;
    const bool moved = now.buttons != button_none && (now.row != mouse.row || now.col != mouse.col);
    if (!changed && !moved) {
        if (wheel == 0) return std::nullopt;
        return Input{Command::wheel, 0, now.row, now.col, false, wheel};
    }
    mouse.buttons = now.buttons;
    mouse.row = now.row;
    mouse.col = now.col;
    mouse.wheel_owed = wheel;
    Input input{Command::release, 0, now.row, now.col, changed};
    if (now.buttons == button_none) return input;
    const MouseChoice choice = mouse_choice_of(now.buttons);
    input.command = choice == MouseChoice::take     ? Command::take
                    : choice == MouseChoice::cancel ? Command::cancel
                                                    : Command::point;
    return input;
}

}  // namespace

Input next_input(MouseState& mouse) {
    // Like WAITINPUT, but a mouse wait ends on every change of the buttons,
    // a release too, and on a move while a button is held, so that a press
    // is told from a button held down.
    const bool with_mouse = MousePresent == TRUE;
    if (mouse.wheel_owed != 0) {
        const Input owed{Command::wheel, 0, mouse.row, mouse.col, false, mouse.wheel_owed};
        mouse.wheel_owed = 0;
        return owed;
    }
    for (;;) {
        const BiosKey key = machine().read_key();
        if (key.kind != BiosKey::Kind::none) return key_input(key);
        if (with_mouse) {
            if (const std::optional<Input> input = mouse_input(mouse)) return *input;
        }
        machine().release_time_slice();
    }
}

int scroll_bar_step(const ScrollBox& box, int16_t row, int16_t col) {
    if (!box.scrolls() || col != box.left + box.width - 1) return 0;
    const auto first_row = static_cast<int16_t>(box.top + 1);
    const auto last_row = static_cast<int16_t>(box.top + box.rows());
    if (row == first_row) return -1;
    if (row == last_row) return 1;
    if (row < first_row || row > last_row) return 0;
    // On the track: a page towards the click, seen from the thumb.
    if (row < box.thumb_row()) return -box.rows();
    if (row > box.thumb_row()) return box.rows();
    return 0;
}

}  // namespace kombi
