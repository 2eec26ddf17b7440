// Attributes as a terminal shows them: the DOS colour order against the ANSI
// one, the VGA palette for true colour, the monochrome display's attributes,
// and the select-graphic-rendition (SGR) text that changes the terminal's
// pen from one look to another.
//
// A cell's look is its code (every blank code as 20h) and a style byte that
// holds only what can be seen: cells with equal looks show the same. The
// style byte means one of three things:
//
//   colours              a colour frame on a colour terminal: the attribute
//                        itself; for a blank only the background counts.
//   monochrome           a monochrome frame (mode 7), shown as the monochrome
//                        display shows it: 00h, 08h, 80h and 88h invisible;
//                        70h and 78h reverse (the intensity of black text on
//                        the light background shows nothing, so 78h is plain
//                        reverse), F0h and F8h reverse and blinking; x1h with
//                        background 0 underlined; otherwise normal; bit 3
//                        bold and bit 7 blink wherever the cell is visible.
//   colours_as_monochrome a colour frame on a terminal without colour. A cell
//                        whose text and background are the same colour is
//                        invisible; a background lighter than the text (by
//                        the VGA palette's luminance) becomes reverse, so a
//                        light-grey window or a cyan menu stands out from a
//                        blue or black desktop; a bright text colour (9-15)
//                        is bold (dark grey, 8, is not); bit 7 blinks. There
//                        is no underline: a colour display has none.
//
// On a monochrome output no colour code is ever sent: the terminal's own
// colours carry bold, underline, blink and reverse.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kombi::terminal {

enum class AttributeMeaning : uint8_t { colors, monochrome, colors_as_monochrome };

// A monochrome frame, or any frame on a terminal without colour, is shown
// without colour codes.
constexpr AttributeMeaning attribute_meaning(bool monochrome_frame, bool monochrome_terminal) {
    if (monochrome_frame) return AttributeMeaning::monochrome;
    return monochrome_terminal ? AttributeMeaning::colors_as_monochrome : AttributeMeaning::colors;
}

// DOS colour 0-7 (black, blue, green, cyan, red, magenta, brown, light grey)
// to the ANSI colour number that shows it (black, red, green, yellow, blue,
// magenta, cyan, white).
inline constexpr std::array<uint8_t, 8> ansi_of_dos = {0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
    uint8_t r, g, b;
};

// The VGA text palette, in DOS colour order.
// clang-format off
inline constexpr std::array<Rgb, 16> vga_palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// The terminal's pen: what the next printed or erased cell gets.
struct Rendition {
    int8_t fg = -1;  // DOS colour 0-15; -1 the terminal's default
    int8_t bg = -1;  // DOS colour 0-7; -1 the terminal's default
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Rendition&) const = default;
};

// Which parts of the pen a cell's look depends on.
enum CareBits : uint8_t {
    care_fg = 1,
    care_bg = 2,
    care_bold = 4,
    care_underline = 8,
    care_blink = 16,
    care_reverse = 32,
    care_all = 63,
};

// What a cell needs of the pen: the parts it cares about, and their values.
struct Style {
    Rendition pen;
    uint8_t care = care_all;
};

// The monochrome style byte of a look.
enum MonoBits : uint8_t {
    mono_bold = 1,
    mono_underline = 2,
    mono_blink = 4,
    mono_reverse = 8,
};

constexpr bool is_blank_code(uint8_t code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

// The look of a cell word (character + 256 x attribute). under_mouse draws
// the text mouse cursor over it: in colour the text and background colours
// change places (blink kept; the background has no intensity, so that of the
// text is lost), and where that would leave the background as it was (text
// and background of one colour) the colours are inverted instead, so the
// pointer never vanishes; on a monochrome output reverse is switched over.
uint16_t look_of(uint16_t cell, AttributeMeaning meaning, bool under_mouse);

// look_of for every cell of a frame, from tables made once per meaning.
class LookTable {
public:
    explicit LookTable(AttributeMeaning meaning);
    AttributeMeaning meaning() const { return meaning_; }
    uint16_t look(uint16_t cell) const {
        const uint8_t attribute = static_cast<uint8_t>(cell >> 8);
        const uint8_t code = static_cast<uint8_t>(cell);
        if (is_blank_code(code) || hidden_[attribute]) return blank_look_[attribute];
        return static_cast<uint16_t>(code | text_style_[attribute]);
    }

private:
    AttributeMeaning meaning_;
    std::array<uint16_t, 256> text_style_{};  // the style byte of a visible text, shifted into place
    std::array<uint16_t, 256> blank_look_{};  // the whole look of a blank
    std::array<bool, 256> hidden_{};
};

// The attribute the mouse cursor shows a colour cell in.
uint8_t mouse_inverted(uint8_t attribute);

// The monochrome style byte of an attribute (what look_of keeps of a
// visible, non-blank cell), and whether the attribute hides its cell.
uint8_t monochrome_style(uint8_t attribute, AttributeMeaning meaning);
bool invisible(uint8_t attribute, AttributeMeaning meaning);

// What a look needs of the pen.
Style style_of(uint16_t look, AttributeMeaning meaning);

// A look that no cell has: what the presenter remembers for a cell whose
// contents on the terminal are unknown.
inline constexpr uint16_t unknown_look = 0xFFFF;

// Whether the pen already shows a cell of this style.
bool fits(const Rendition& pen, const Style& style);

// SGR text, built in place.
struct SgrText {
    std::array<char, 80> bytes{};
    std::size_t size = 0;
};

// The shortest SGR sequence that makes the pen meet style: only the parts
// that differ, or a reset followed by what is needed where that is shorter.
// current is null when the pen is unknown. Returns the pen afterwards; the
// text is empty when the pen already fits.
Rendition sgr_for(const Rendition* current, const Style& style, bool true_color, SgrText& text);

}  // namespace kombi::terminal
