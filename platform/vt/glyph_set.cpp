#include "platform/vt/glyph_set.h"

#include <array>
#include <string_view>

#include "kombi/base/cp437.h"
#include "kombi/base/utf8.h"

namespace kombi::terminal {

namespace {

struct Drawn {
    char32_t cp;
    char dec;  // the character that shows it in the line-drawing set
};

// The box lines (single and double alike), the shades and the symbols that
// the line-drawing set has.
// clang-format off
constexpr Drawn line_drawing_glyphs[] = {
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'},
    {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'}, {U'╓', 'l'},
    {U'┐', 'k'}, {U'╗', 'k'}, {U'╕', 'k'}, {U'╖', 'k'},
    {U'└', 'm'}, {U'╚', 'm'}, {U'╘', 'm'}, {U'╙', 'm'},
    {U'┘', 'j'}, {U'╝', 'j'}, {U'╛', 'j'}, {U'╜', 'j'},
    {U'├', 't'}, {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'},
    {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'}, {U'╢', 'u'},
    {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'},
    {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'}, {U'╨', 'v'},
    {U'┼', 'n'}, {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'},
    {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'♦', '`'},
    {U'°', 'f'}, {U'±', 'g'}, {U'≤', 'y'}, {U'≥', 'z'},
    {U'π', '{'}, {U'£', '}'}, {U'·', '~'}, {U'∙', '~'},
};
// clang-format on

struct StandIn {
    char32_t cp;
    char ascii;
};

// Plain ASCII for what neither the locale's set nor the line-drawing set
// shows. Lines become - | +; the line-drawing characters' own stand-ins
// follow from them.
// clang-format off
constexpr StandIn stand_ins[] = {
    // letters without their accents
    {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'}, {U'ä', 'a'}, {U'à', 'a'}, {U'å', 'a'}, {U'ç', 'c'},
    {U'ê', 'e'}, {U'ë', 'e'}, {U'è', 'e'}, {U'ï', 'i'}, {U'î', 'i'}, {U'ì', 'i'}, {U'Ä', 'A'}, {U'Å', 'A'},
    {U'É', 'E'}, {U'æ', 'e'}, {U'Æ', 'E'}, {U'ô', 'o'}, {U'ö', 'o'}, {U'ò', 'o'}, {U'û', 'u'}, {U'ù', 'u'},
    {U'ÿ', 'y'}, {U'Ö', 'O'}, {U'Ü', 'U'}, {U'á', 'a'}, {U'í', 'i'}, {U'ó', 'o'}, {U'ú', 'u'}, {U'ñ', 'n'},
    {U'Ñ', 'N'}, {U'ß', 's'}, {U'ª', 'a'}, {U'º', 'o'},
    // signs
    {U'¢', 'c'}, {U'£', 'L'}, {U'¥', 'Y'}, {U'ƒ', 'f'}, {U'¿', '?'}, {U'¡', '!'}, {U'«', '<'}, {U'»', '>'},
    {U'°', 'o'}, {U'±', '+'}, {U'·', '.'}, {U'∙', '.'}, {U'÷', '/'}, {U'≤', '<'}, {U'≥', '>'}, {U'≈', '~'},
    {U'≡', '='}, {U'²', '2'}, {U'ⁿ', 'n'}, {U'µ', 'u'}, {U'¬', '-'}, {U'\u00A0', ' '},
    // shades and blocks
    {U'░', '.'}, {U'▒', ':'}, {U'▓', '#'}, {U'█', '#'}, {U'▄', '#'}, {U'▀', '#'}, {U'▌', '#'}, {U'▐', '#'},
    {U'■', '#'},
    // arrows, pointers and bullets
    {U'►', '>'}, {U'◄', '<'}, {U'▲', '^'}, {U'▼', 'v'}, {U'→', '>'}, {U'←', '<'}, {U'↑', '^'}, {U'↓', 'v'},
    {U'↕', '|'}, {U'↔', '-'}, {U'↨', '|'}, {U'•', '*'}, {U'○', 'o'}, {U'◘', '#'}, {U'◙', 'o'}, {U'♦', '*'},
    {U'⌂', '^'},
};
// clang-format on

// A corner, tee or cross of the line-drawing set is + in ASCII.
constexpr std::string_view crossings = "lkmjtuvwn";

constexpr char stand_in_for_line(char dec) {
    if (dec == 'q') return '-';
    if (dec == 'x') return '|';
    return crossings.find(dec) != std::string_view::npos ? '+' : '?';
}

char ascii_stand_in(char32_t cp) {
    for (const StandIn& s : stand_ins)
        if (s.cp == cp) return s.ascii;
    for (const Drawn& d : line_drawing_glyphs)
        if (d.cp == cp) return stand_in_for_line(d.dec);
    return '?';
}

constexpr Glyph utf8_glyph(char32_t cp) {
    const utf8::Encoded encoded = utf8::encode(cp);
    Glyph g;
    for (uint8_t k = 0; k < encoded.size && k < g.bytes.size(); ++k) g.bytes[k] = encoded.bytes[k];
    g.size = static_cast<uint8_t>(encoded.size < g.bytes.size() ? encoded.size : g.bytes.size());
    return g;
}

// Under UTF-8 every code is its own glyph: the table is made once, at
// compile time, and only copied at start.
constexpr std::array<Glyph, 256> utf8_glyphs = [] {
    std::array<Glyph, 256> glyphs{};
    for (int code = 0; code < 256; ++code)
        glyphs[code] = utf8_glyph(cp437::glyph(static_cast<uint8_t>(code)));
    return glyphs;
}();

Glyph one_byte(char byte, bool line_drawing) {
    Glyph g;
    g.bytes[0] = byte;
    g.size = 1;
    g.line_drawing = line_drawing;
    return g;
}

Glyph eight_bit_glyph(char32_t cp, LocaleCharset charset, bool line_drawing) {
    if (const uint8_t byte = byte_of_code_point(charset, cp)) return one_byte(static_cast<char>(byte), false);
    if (line_drawing)
        for (const Drawn& d : line_drawing_glyphs)
            if (d.cp == cp) return one_byte(d.dec, true);
    return one_byte(ascii_stand_in(cp), false);
}

}  // namespace

GlyphSet::GlyphSet(LocaleCharset charset, bool line_drawing) {
    if (charset == LocaleCharset::utf8) {
        glyphs_ = utf8_glyphs;
        return;
    }
    for (int code = 0; code < 256; ++code)
        glyphs_[code] = eight_bit_glyph(cp437::glyph(static_cast<uint8_t>(code)), charset, line_drawing);
}

}  // namespace kombi::terminal
