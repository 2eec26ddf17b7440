// How each of the 256 codes of the PC's character set is written to the
// terminal, for the character set of the user's locale.
//
// Under UTF-8 every code is its Unicode glyph. Under an 8-bit locale nothing
// is written as UTF-8: a glyph that the locale's set has (ISO 8859-1 and -15
// hold the accented letters, £, °, ± and ·) is its byte there; the frames,
// the shades and a few symbols are drawn with the terminal's line-drawing set
// (DEC special graphics, chosen into G0 with Esc ( 0 and left with Esc ( B)
// where the terminal has one; whatever is left gets a plain ASCII stand-in:
// the letter without its accent, - | + for the lines, a shade of dots and
// colons, ? for the rest. A double line has no line-drawing form of its own
// and is drawn single.
#pragma once

#include <array>
#include <cstdint>

#include "platform/vt/locale_charset.h"

namespace kombi::terminal {

struct Glyph {
    std::array<char, 3> bytes{};
    uint8_t size = 0;
    bool line_drawing = false;  // a character of the line-drawing set, not of the text set
};

class GlyphSet {
public:
    // line_drawing: the terminal has the line-drawing set.
    explicit GlyphSet(LocaleCharset charset = LocaleCharset::utf8, bool line_drawing = false);
    const Glyph& operator[](uint8_t code) const { return glyphs_[code]; }

private:
    std::array<Glyph, 256> glyphs_{};
};

// The sequences that choose the line-drawing set and the text set into G0.
inline constexpr char line_drawing_on[] = "\x1b(0";
inline constexpr char line_drawing_off[] = "\x1b(B";

}  // namespace kombi::terminal
