// A whole screen as a picture: its glyphs and its attribute map, compared in
// one piece, so that a failing test shows the screen it expected and the one
// it got.
#pragma once

#include <ostream>
#include <string>

#include "kombi/memory/memory_machine.h"
#include "kombi/memory/screen_dump.h"

namespace kombi::testing {

struct ScreenPicture {
    std::string text;
    std::string attributes;
    bool operator==(const ScreenPicture&) const = default;
    friend void PrintTo(const ScreenPicture& p, std::ostream* out) { *out << "\n" << p.text << p.attributes; }
};

inline ScreenPicture picture_of(const memory::MemoryMachine& m) { return {screen_text(m), attribute_map(m)}; }

// A glyph (in UTF-8) n times, for writing expected rows.
inline std::string repeat(const std::string& glyph, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += glyph;
    return out;
}

}  // namespace kombi::testing
