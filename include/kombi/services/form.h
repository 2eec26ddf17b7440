// A form: labelled fields of the field editor in one box, moved between by
// Tab and the cursor keys, checked as a whole before it closes.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "kombi/base/text.h"
#include "kombi/services/box_look.h"

namespace kombi {

// One field: its label, its width in cells, the characters that may be
// typed into it ("" any, as for EDITFIELD) and the text it starts with.
struct FormField {
    Cp437Text label;
    int16_t width;
    Cp437Text charset = "";
    Cp437Text text = "";
};

// What the check of a form finds: nothing (an empty message), or the fault
// to show and the field (counted from 0) to go back to.
struct FormFault {
    std::string message;
    std::size_t field = 0;
};

// The check, any callable that takes the texts (std::span<const
// std::string>, one for each field) and gives a FormFault: a lambda, a
// function. It refers to the callable, which lives as long as the call.
class FormCheck {
public:
    FormCheck() = default;
    template <class Check>
    requires(!std::same_as<std::remove_cvref_t<Check>, FormCheck> &&
             std::is_invocable_r_v<FormFault, const Check&, std::span<const std::string>>)
        FormCheck(const Check& check)
        : check_(&check), call_([](const void* object, std::span<const std::string> texts) -> FormFault {
              return (*static_cast<const Check*>(object))(texts);
          }) {}

    FormFault operator()(std::span<const std::string> texts) const {
        return call_ != nullptr ? call_(check_, texts) : FormFault{};
    }

private:
    const void* check_ = nullptr;
    FormFault (*call_)(const void*, std::span<const std::string>) = nullptr;
};

// Opens a box of the window stack at area.row, area.col, at least as large
// as area and as large as the fields need: a row for each field, its label
// and the field (in scheme_text) beside it, the labels flush left in one
// column. The user edits each field with the field editor; Tab, cursor down
// and Enter go to the next field (Tab from the last to the first), Shift+Tab
// and cursor up to the one before (Shift+Tab from the first to the last),
// and Enter in the last field asks to close. Esc cancels. With a mouse
// present a left click on a field goes there, a right click asks to close,
// both buttons cancel. Asked to close, the form checks the texts: a fault's
// message is shown in a message box (title as the form's), and the form
// stays open on the field the fault names. The texts, without trailing
// blanks, when the check found nothing; nothing when the user cancelled.
// The box closes again.
std::optional<std::vector<std::string>> fill_form(Cp437Text title, std::span<const FormField> fields,
                                                  BoxArea area, FormCheck check = {}, BoxLook look = {});
inline std::optional<std::vector<std::string>> fill_form(Cp437Text title,
                                                         std::initializer_list<FormField> fields,
                                                         BoxArea area, FormCheck check = {},
                                                         BoxLook look = {}) {
    return fill_form(title, std::span<const FormField>(fields.begin(), fields.size()), area, check, look);
}

}  // namespace kombi
