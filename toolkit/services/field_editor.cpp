// The field editor. One call edits one field: the text is shown padded to the
// field's width, the hardware cursor stands on the edit position, and every
// key is taken through WAITINPUT. Special keys act through the key table,
// ordinary characters are typed if the character set admits them. Editing
// ends on Enter, on an exit key when the caller asked for them (so that a
// form can chain its fields), or on passing the last cell with auto-leave.
#include "kombi/services/field_editor.h"

#include <array>

#include "kombi/base/bios_keys.h"
#include "kombi/base/the_machine.h"
#include "kombi/interaction/input_wait.h"
#include "kombi/screen/qprint.h"
#include "kombi/screen/screen.h"
#include "kombi/services/string_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/mouse.h"
#include "toolkit/interaction/mouse_choice.h"
#include "toolkit/services/form_field.h"

namespace kombi {

namespace {

// The characters a word move stops at. The order counts: WORDPOS takes the
// first of them that occurs at all, not the nearest one.
constexpr std::string_view separators = " ,.-;:!+";

// What an edit in progress knows between two keys.
struct Field {
    int16_t row;
    int16_t col;
    std::string& text;
    std::string_view charset;
    int16_t width;
    int16_t attr;
    int16_t pos = 1;
    int16_t insert_mode = FALSE;

    int16_t len() const { return static_cast<int16_t>(text.size()); }

    void show(std::string_view shown) const { QPRINT(row, col, shown, attr); }
    void show_padded() const { show(PADTO(text, width)); }
    void show_cursor_shape() const {
        if (insert_mode == TRUE) {
            machine().cursor_show(cursor_ins_show, cursor_ins_start);
        } else {
            machine().cursor_show(cursor_over_show, cursor_over_start);
        }
    }

    // The actions of the key table. len is the length when the key came.
    void cursor_left() { --pos; }
    void cursor_right() {
        ++pos;
        if (pos > len()) text += ' ';
    }
    void home() { pos = 1; }
    void end() { pos = static_cast<int16_t>(len() + 1); }
    void del() { STRDELETE(text, pos, 1, 0); }
    void backspace() {
        STRDELETE(text, static_cast<int16_t>(pos - 1), 1, 0);
        --pos;
    }
    void toggle_insert() {
        insert_mode = insert_mode == TRUE ? FALSE : TRUE;
        show_cursor_shape();
    }
    void delete_to_end() {
        if (pos <= len()) STRDELETE(text, pos, len(), 0);
    }
    void clear() {
        text.clear();
        pos = 1;
    }
    void word_left() { pos = WORDPOS(text, static_cast<int16_t>(pos - 1), TRUE); }
    void word_right() { pos = WORDPOS(text, static_cast<int16_t>(pos + 1), FALSE); }

    void type(std::string_view ch) {
        if (pos > len()) {
            text += ch;
        } else if (insert_mode == TRUE) {
            STRINSERT(text, ch, pos, 0);
        } else {
            STRDELETE(text, pos, 1, 0);
            STRINSERT(text, ch, pos, 0);
        }
        ++pos;
    }
};

// The key table: the code alone decides, so an extended key that shares its
// code with a control character acts like it. The codes are the start-up's
// named key codes, read when the key comes.
struct KeyAction {
    const int16_t* code;
    void (Field::*action)();
};

const std::array<KeyAction, 11> key_table{{
    {&key_left, &Field::cursor_left},
    {&key_right, &Field::cursor_right},
    {&key_home, &Field::home},
    {&key_end, &Field::end},
    {&key_del, &Field::del},
    {&key_backspace, &Field::backspace},
    {&key_ins, &Field::toggle_insert},
    {&key_ctrl_y, &Field::delete_to_end},
    {&key_ctrl_c, &Field::clear},
    {&key_ctrl_left, &Field::word_left},
    {&key_ctrl_right, &Field::word_right},
}};

// The exit keys, as ranges of codes: cursor up and down, the page keys, F1 to
// F10, F1 to F10 with Shift, Ctrl or Alt, Ctrl+Home and Ctrl+End.
struct CodeRange {
    const int16_t* first;
    const int16_t* last;
};

constexpr int16_t shifted_f1 = bios_keys::shift_f1.code;
constexpr int16_t alt_f10 = bios_keys::alt_f10.code;  // the last of the shifted function keys

const std::array<CodeRange, 10> exit_keys{{
    {&key_up, &key_up},
    {&key_down, &key_down},
    {&key_pgup, &key_pgup},
    {&key_pgdn, &key_pgdn},
    {&key_ctrl_pgup, &key_ctrl_pgup},
    {&key_ctrl_pgdn, &key_ctrl_pgdn},
    {&key_f1, &key_f10},
    {&shifted_f1, &alt_f10},
    {&key_ctrl_home, &key_ctrl_home},
    {&key_ctrl_end, &key_ctrl_end},
}};

bool is_exit_key(int16_t code) {
    for (const CodeRange& range : exit_keys)
        if (code >= *range.first && code <= *range.last) return true;
    return false;
}

// The first occurrence of separator in text at or after position from
// (counted from 1); 0 when there is none.
int16_t find_from(std::string_view text, char separator, int16_t from) {
    const std::size_t start = from < 1 ? 0 : static_cast<std::size_t>(from) - 1;
    if (start >= text.size()) return 0;
    const std::size_t found = text.find(separator, start);
    return found == std::string_view::npos ? int16_t{0} : static_cast<int16_t>(found + 1);
}

// The first separator, in the order of the set, that occurs in text at or
// after from; 0 when none does.
int16_t first_separator_from(std::string_view text, int16_t from) {
    for (const char separator : separators) {
        const int16_t found = find_from(text, separator, from);
        if (found != 0) return found;
    }
    return 0;
}

}  // namespace

int16_t WORDPOS(std::string_view text, int16_t start, int16_t backward) {
    if (text.size() <= 1) return 0;
    if (backward == TRUE) {
        // Each probe asks only the first separator found from it; one that
        // lies beyond start ends the probe without trying the others.
        for (int probe = start - 1; probe >= 1; --probe) {
            const int16_t found = first_separator_from(text, static_cast<int16_t>(probe));
            if (found != 0 && found <= start) return found;
        }
        return 1;
    }
    const int16_t found = first_separator_from(text, start);
    return found != 0 ? found : static_cast<int16_t>(text.size());
}

int16_t CHARALLOWED(std::string_view ch, Cp437Text charset) {
    if (charset.empty()) return TRUE;
    if (ch.empty()) return FALSE;
    return charset.view().find(ch) != std::string_view::npos ? TRUE : FALSE;
}

namespace {

// How an edit may end besides Enter: on the exit keys, on leaving the last
// cell, and in a form also on Tab, Shift+Tab, Esc and a mouse button.
struct EditRules {
    bool exit_keys;
    int16_t autoleave;
    bool form;
};

constexpr int16_t back_tab_code = bios_keys::back_tab.code;

bool ends_edit(int16_t code, const EditRules& rules) {
    if (code == key_enter) return true;
    if (rules.exit_keys && is_exit_key(code)) return true;
    return rules.form && (code == key_tab || code == back_tab_code || code == key_esc);
}

// Shows the field and edits it until a key or a button ends it.
FieldEnd edit(Field& field, const EditRules& rules) {
    field.show_padded();
    machine().cursor_place(field.row, field.col);
    field.show_cursor_shape();

    std::string key_text;
    int16_t key_code = 0;
    int16_t special = 0;
    FieldEnd end{};
    for (;;) {
        int16_t wait_mode = rules.form ? choice_wait_mode() : wait_keyboard;
        WAITINPUT(key_text, key_code, special, wait_mode);
        if (wait_mode != button_none) {
            end = {0, wait_mode, key_code, special};
            break;
        }

        if (special == TRUE) {
            if (ends_edit(key_code, rules)) {
                end.key_code = key_code;
                break;
            }
            for (const KeyAction& entry : key_table) {
                if (key_code == *entry.code) {
                    (field.*entry.action)();
                    break;
                }
            }
        } else if (CHARALLOWED(key_text, field.charset) == TRUE && field.pos <= field.width) {
            field.type(key_text);
        } else {
            machine().beep();
        }

        if (rules.autoleave != 0 && field.pos > field.width) {
            // Leaving past the last cell, with the text written unpadded. A
            // character inserted into a full field has pushed the last one
            // beyond the field: it is dropped, as when the field is not left,
            // so the caller never gets more than the field holds and the cell
            // right of the field shows a blank, as after cursor right.
            const int16_t written = field.len();
            if (field.len() > field.width) field.text = PADTO(field.text, field.width);
            field.show(PADTO(field.text, written));
            end.key_code = key_enter;
            break;
        }
        if (field.pos > field.width) field.pos = field.width;
        if (field.pos < 1) field.pos = 1;
        if (field.len() > field.width) field.text = PADTO(field.text, field.width);
        field.show_padded();
        machine().cursor_place(field.row, static_cast<int16_t>(field.col + field.pos - 1));
    }

    field.text = TRIMRIGHT(field.text);
    machine().cursor_hide();
    return end;
}

}  // namespace

void EDITFIELD(int16_t row, int16_t col, std::string& text, Cp437Text charset, int16_t& width, int16_t attr,
               int16_t& endkey, int16_t autoleave) {
    // A field reaching beyond the last column is narrowed.
    if (col + width > screen_columns) width = static_cast<int16_t>(screen_columns - col);
    if (width <= static_cast<int>(text.size())) text = PADTO(text, width);

    Field field{row, col, text, charset, width, attr};
    endkey = edit(field, {endkey != 0, autoleave, false}).key_code;
}

FieldEnd edit_form_field(int16_t row, int16_t col, std::string& text, Cp437Text charset, int16_t width,
                         int16_t attr) {
    if (col + width > screen_columns) width = static_cast<int16_t>(screen_columns - col);
    if (width <= static_cast<int>(text.size())) text = PADTO(text, width);
    Field field{row, col, text, charset, width, attr};
    return edit(field, {true, 0, true});
}

}  // namespace kombi
