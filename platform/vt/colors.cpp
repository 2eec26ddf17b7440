/*
 * Turns cell words into looks, and looks into the SGR text that makes the terminal's pen show
 * them. look_of folds cells that appear alike into one value, LookTable holds its results per
 * attribute, and style_of names the parts of the pen a look depends on. sgr_for then picks the
 * shorter way to a fitting pen. The pen it returns must be handed in as current next time, or the
 * differences are taken from the wrong state.
 */
#include "platform/vt/colors.h"

#include "kombi/base/decimal.h"

namespace kombi::terminal {

namespace {

constexpr uint8_t fg_of(uint8_t attribute) { return attribute & 0x0F; }
// Bit 7 is blink, so only three bits are background: F0h gives 7, not 15.
constexpr uint8_t bg_of(uint8_t attribute) { return (attribute >> 4) & 0x07; }
constexpr bool blinks(uint8_t attribute) { return (attribute & 0x80) != 0; }

// Perceived brightness of a palette colour, for telling light from dark.
constexpr int luminance(int color) {
    const Rgb c = vga_palette[color];
    // The weights add up to 100 and the sum is only compared, so it is not divided: light grey
    // gives 17000, blue 1870.
    return 30 * c.r + 59 * c.g + 11 * c.b;
}

// The monochrome display's reading of an attribute.
uint8_t display_style(uint8_t attribute) {
    const uint8_t text = attribute & 0x07;
    const uint8_t background = bg_of(attribute);
    const uint8_t blink = blinks(attribute) ? mono_blink : 0;
    if (text == 0 && background == 7) return mono_reverse | blink;
    uint8_t style = blink;
    if (attribute & 0x08) style |= mono_bold;
    // Intensity does not stop the underline: 09h gives bold and underline, while 19h, with
    // background 1, gives bold alone.
    if (text == 1 && background == 0) style |= mono_underline;
    return style;
}

// A colour attribute read by a terminal without colour.
uint8_t color_style(uint8_t attribute) {
    const int text = fg_of(attribute);
    const int background = bg_of(attribute);
    uint8_t style = blinks(attribute) ? mono_blink : 0;
    // Black on cyan (30h) compares 11900 with 0 and is reversed; light grey on blue (17h) compares
    // 1870 with 17000 and is not.
    if (luminance(background) > luminance(text)) style |= mono_reverse;
    if (text >= 9) style |= mono_bold;
    return style;
}

// Appends parameters straight into an SgrText. The first one brings Esc [ with it, later ones a
// semicolon, and finish adds the m only if something was written, so no change leaves the text
// empty. put counts on the 80 bytes being enough: the longest change, four two-digit codes and two
// true colours, takes 48.
class ParamWriter {
public:
    explicit ParamWriter(SgrText& text) : text_(text) {}

    void number(int value) {
        separate();
        for (const char digit : decimal(value)) put(digit);
    }
    void color(bool foreground, int color, bool true_color) {
        // The default colour, -1, must be dealt with before the palette is indexed.
        if (color < 0) return number(foreground ? 39 : 49);
        if (true_color) {
            const Rgb c = vga_palette[color];
            number(foreground ? 38 : 48);
            number(2);
            number(c.r);
            number(c.g);
            number(c.b);
            return;
        }
        // Light red, 12, has the low bits 4, which map to ANSI 1: as text it becomes 91, while
        // plain red, 4, becomes 31.
        const int ansi = ansi_of_dos[color & 7];
        if (!foreground) return number(40 + ansi);
        number((color >= 8 ? 90 : 30) + ansi);
    }
    void finish() {
        if (params_ == 0) return;
        put('m');
    }

private:
    void separate() {
        if (params_++ == 0) {
            put('\x1b');
            put('[');
        } else {
            put(';');
        }
    }
    void put(char c) { text_.bytes[text_.size++] = c; }

    SgrText& text_;
    int params_ = 0;
};

// Parts the style does not care about keep their value from base, so write_changes later spends no
// codes on them.
Rendition merged(Rendition base, const Style& style) {
    const Rendition& want = style.pen;
    if (style.care & care_fg) base.fg = want.fg;
    if (style.care & care_bg) base.bg = want.bg;
    if (style.care & care_bold) base.bold = want.bold;
    if (style.care & care_underline) base.underline = want.underline;
    if (style.care & care_blink) base.blink = want.blink;
    if (style.care & care_reverse) base.reverse = want.reverse;
    return base;
}

// The parameters that change from into to.
void write_changes(const Rendition& from, const Rendition& to, bool true_color, ParamWriter& out) {
    if (from.bold != to.bold) out.number(to.bold ? 1 : 22);
    if (from.underline != to.underline) out.number(to.underline ? 4 : 24);
    if (from.blink != to.blink) out.number(to.blink ? 5 : 25);
    if (from.reverse != to.reverse) out.number(to.reverse ? 7 : 27);
    if (from.fg != to.fg) out.color(true, to.fg, true_color);
    if (from.bg != to.bg) out.color(false, to.bg, true_color);
}

}  // namespace

uint8_t mouse_inverted(uint8_t attribute) {
    const uint8_t text = fg_of(attribute);
    const uint8_t background = bg_of(attribute);
    // Compared without the text's intensity, since a swap would lose it: 19h would get background
    // 1 again, so it is inverted to 6Eh. 1Fh swaps to 71h.
    if ((text & 0x07) == background) return attribute ^ 0x77;
    return static_cast<uint8_t>((attribute & 0x80) | ((text & 0x07) << 4) | background);
}

bool invisible(uint8_t attribute, AttributeMeaning meaning) {
    switch (meaning) {
        // The mask leaves out intensity and blink, which cannot make black on black visible on
        // this display.
        case AttributeMeaning::monochrome: return (attribute & 0x77) == 0;
        // All four text bits count here, so dark grey on black (08h) stays visible.
        case AttributeMeaning::colors_as_monochrome: return fg_of(attribute) == bg_of(attribute);
        case AttributeMeaning::colors: break;
    }
    return false;
}

uint8_t monochrome_style(uint8_t attribute, AttributeMeaning meaning) {
    return meaning == AttributeMeaning::monochrome ? display_style(attribute) : color_style(attribute);
}

uint16_t look_of(uint16_t cell, AttributeMeaning meaning, bool under_mouse) {
    uint8_t code = static_cast<uint8_t>(cell);
    uint8_t attribute = static_cast<uint8_t>(cell >> 8);
    if (meaning == AttributeMeaning::colors) {
        if (under_mouse) attribute = mouse_inverted(attribute);
        // Blink and text colour are dropped, so blanks on one background share a look: 1F00h and
        // 9720h both become 1020h.
        if (is_blank_code(code)) return static_cast<uint16_t>(0x20 | (attribute & 0x70) << 8);
        return static_cast<uint16_t>(code | attribute << 8);
    }
    uint8_t style = 0;
    if (invisible(attribute, meaning))
        code = 0x20;
    else
        style = monochrome_style(attribute, meaning);
    // Done after the invisible test, so the pointer still shows over a hidden cell, as a reversed
    // blank.
    if (under_mouse) style ^= mono_reverse;
    if (is_blank_code(code)) {
        code = 0x20;
        style &= mono_underline | mono_reverse;  // bold and blink show nothing on a blank
    }
    return static_cast<uint16_t>(code | style << 8);
}

LookTable::LookTable(AttributeMeaning meaning) : meaning_(meaning) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        // 'A' stands for every non-blank code, as look_of only asks whether a code is blank. If it
        // does not come back, the attribute hides its text.
        const uint16_t text = look_of(static_cast<uint16_t>('A' | attribute << 8), meaning, false);
        hidden_[attribute] = static_cast<uint8_t>(text) != 'A';
        text_style_[attribute] = text & 0xFF00;
        blank_look_[attribute] = look_of(static_cast<uint16_t>(0x20 | attribute << 8), meaning, false);
    }
}

Style style_of(uint16_t look, AttributeMeaning meaning) {
    const uint8_t code = static_cast<uint8_t>(look);
    const uint8_t byte = static_cast<uint8_t>(look >> 8);
    const bool blank = code == 0x20;
    // Care starts as care_all with every attribute off, so a colour text does not fit a pen still
    // bold, underlined or reversed.
    Style style;
    if (meaning == AttributeMeaning::colors) {
        style.pen.fg = static_cast<int8_t>(fg_of(byte));
        style.pen.bg = static_cast<int8_t>(bg_of(byte));
        style.pen.blink = blinks(byte);
        // A blank shows its background only; its text colour and blink are free.
        if (blank) style.care = care_bg | care_underline | care_reverse;
        return style;
    }
    style.pen.bold = (byte & mono_bold) != 0;
    style.pen.underline = (byte & mono_underline) != 0;
    style.pen.blink = (byte & mono_blink) != 0;
    style.pen.reverse = (byte & mono_reverse) != 0;
    // The text colour matters even for a blank, because reverse fills the cell with it.
    if (blank) style.care = care_fg | care_bg | care_underline | care_reverse;
    return style;
}

bool fits(const Rendition& pen, const Style& style) { return merged(pen, style) == pen; }

Rendition sgr_for(const Rendition* current, const Style& style, bool true_color, SgrText& text) {
    text.size = 0;
    if (current != nullptr && fits(*current, style)) return *current;
    // Starts from the default pen, as parameter 0 leaves it, so parts the style does not care
    // about end at their defaults.
    const Rendition reset_pen = merged(Rendition{}, style);
    SgrText reset_text;
    {
        ParamWriter out(reset_text);
        out.number(0);
        write_changes(Rendition{}, reset_pen, true_color, out);
        out.finish();
    }
    // With the pen unknown there is nothing to take differences from, and only a reset leads to a
    // known state.
    if (current == nullptr) {
        text = reset_text;
        return reset_pen;
    }
    const Rendition changed_pen = merged(*current, style);
    ParamWriter out(text);
    write_changes(*current, changed_pen, true_color, out);
    out.finish();
    // Bold and underline to plain takes 8 bytes as 22;24 but 4 as a reset. Background 1 to 2 under
    // text colour 7 takes 5 bytes as 42, against 10 for 0;37;42. On a tie the change is kept.
    if (reset_text.size < text.size) {
        text = reset_text;
        return reset_pen;
    }
    return changed_pen;
}

}  // namespace kombi::terminal
