// The form: the fields drawn once, then edited one at a time with the field
// editor; what ends an edit decides where the form goes next.
#include "kombi/services/form.h"

#include <algorithm>

#include "kombi/base/bios_keys.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/services/dialogs.h"
#include "kombi/services/string_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"
#include "toolkit/interaction/mouse_choice.h"
#include "toolkit/services/form_field.h"

namespace kombi {

namespace {

constexpr int16_t back_tab_code = bios_keys::back_tab.code;

// The buttons held now: a press seen by the last edit may have ended since.
int16_t buttons_now() {
    int16_t col = 0, row = 0, buttons = button_none;
    MOUSEPOS(col, row, buttons, 1);
    return buttons;
}

// Where the fields stand.
struct FormLayout {
    int16_t top, left, label_width;
    int16_t row_of(std::size_t field) const {
        return static_cast<int16_t>(top + 1 + static_cast<int16_t>(field));
    }
    int16_t field_col() const { return static_cast<int16_t>(left + 2 + label_width + 1); }
};

// What the form does after one edit.
enum class Step { stay, next, previous, next_or_close, close, cancel, go_to };

Step step_after(const FieldEnd& end) {
    if (end.buttons != button_none) {
        switch (mouse_choice_of(end.buttons)) {
            case MouseChoice::take: return Step::close;
            case MouseChoice::cancel: return Step::cancel;
            default: return Step::go_to;
        }
    }
    if (end.key_code == key_esc) return Step::cancel;
    if (end.key_code == key_enter) return Step::next_or_close;
    if (end.key_code == key_tab || end.key_code == key_down) return Step::next;
    if (end.key_code == back_tab_code || end.key_code == key_up) return Step::previous;
    return Step::stay;
}

// Opens the box and draws the labels and the fields with their texts.
FormLayout open_form(Cp437Text title, std::span<const FormField> fields, BoxArea area, const BoxLook& look,
                     const std::vector<std::string>& texts) {
    std::size_t label_width = 0, field_width = 0;
    for (const FormField& field : fields) {
        label_width = std::max(label_width, field.label.size());
        field_width = std::max(field_width, static_cast<std::size_t>(std::max<int16_t>(field.width, 1)));
    }
    const auto height = std::max<int16_t>(area.height, static_cast<int16_t>(fields.size() + 2));
    const auto width = std::max<int16_t>(area.width, static_cast<int16_t>(label_width + field_width + 5));
    const int16_t attr = look.attr != 0 ? look.attr : scheme_window;
    WOPEN(area.row, area.col, height, width, attr, look.frame, look.shadow, look.zoom);
    if (!title.empty()) WPRINT(place_top_center, title);

    const FormLayout layout{area.row, area.col, static_cast<int16_t>(label_width)};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QPRINT(layout.row_of(i), static_cast<int16_t>(area.col + 2), fields[i].label, attr);
        QPRINT(layout.row_of(i), layout.field_col(), PADTO(texts[i], fields[i].width), scheme_text);
    }
    return layout;
}

// The step after an edit, a button still held from the last one counting
// as no click: only the pointer's place is taken from it.
Step step_after(const FieldEnd& end, int16_t& buttons_before) {
    const bool held = end.buttons != button_none && end.buttons == buttons_before;
    buttons_before = end.buttons;
    const Step step = step_after(end);
    if (!held) return step;
    // Between two looks at a button held down, the machine's turn.
    yield_while_pointing();
    return step == Step::go_to ? step : Step::stay;
}

}  // namespace

std::optional<std::vector<std::string>> fill_form(Cp437Text title, std::span<const FormField> fields,
                                                  BoxArea area, FormCheck check, BoxLook look) {
    if (fields.empty()) return std::vector<std::string>{};
    std::vector<std::string> texts;
    for (const FormField& field : fields) texts.emplace_back(field.text);
    const FormLayout layout = open_form(title, fields, area, look, texts);

    const std::size_t last = fields.size() - 1;
    std::size_t current = 0;
    // A button held as the form opens is no click on it.
    int16_t buttons_before = MousePresent == TRUE ? buttons_now() : button_none;
    for (;;) {
        if (buttons_before != button_none) buttons_before = buttons_now();
        const FormField& field = fields[current];
        const FieldEnd end = edit_form_field(layout.row_of(current), layout.field_col(), texts[current],
                                             field.charset, field.width, scheme_text);
        Step step = step_after(end, buttons_before);
        if (step == Step::next_or_close) step = current == last ? Step::close : Step::next;
        switch (step) {
            case Step::next: current = current == last ? 0 : current + 1; break;
            case Step::previous: current = current == 0 ? last : current - 1; break;
            case Step::close: {
                const FormFault fault = check(texts);
                if (fault.message.empty()) {
                    if (end.buttons != button_none) pause_before_mouse_close();
                    WCLOSE();
                    return texts;
                }
                dialogs::tell(title, {fault.message});
                if (fault.field <= last) current = fault.field;
                break;
            }
            case Step::cancel:
                if (end.buttons != button_none) pause_before_mouse_close();
                WCLOSE();
                return std::nullopt;
            case Step::go_to:
                for (std::size_t i = 0; i <= last; ++i)
                    if (layout.row_of(i) == end.row) current = i;
                break;
            default: break;
        }
    }
}

}  // namespace kombi
