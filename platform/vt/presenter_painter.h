// The presenter's painter: turns the changed cells of one row into bytes,
// given what the terminal shows and where its cursor and pen are.
//
// A row's changed cells form stretches. A stretch is sent as one run; the
// gap to the next stretch is either moved over or sent again, whichever
// costs fewer bytes (counted exactly, pen changes included). Within a run,
// cells of one look form groups: a group is printed, or printed once and
// repeated (REP), or, for blanks, erased (ECH) in the pen's background, and
// the cheapest way is taken. An erase at the end of a run leaves the cursor
// where the erase began; the next move starts from there.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kombi/base/pc.h"
#include "platform/vt/colors.h"
#include "platform/vt/glyph_set.h"
#include "platform/vt/presenter_moves.h"

namespace kombi::terminal {

// What the presenter knows of the terminal between two bytes it sends.
struct Pen {
    CursorSpot spot;      // where the cursor is
    Rendition rendition;  // the SGR state
    bool rendition_known = false;
    bool line_drawing = false;  // G0 holds the line-drawing set
};

struct PaintRules {
    AttributeMeaning meaning = AttributeMeaning::colors;
    bool true_color = false;
    bool erase_characters = false;
    bool repeat_character = false;
    bool repeat_ascii = false;         // REP only after a character of one ASCII byte
    const GlyphSet* glyphs = nullptr;  // null: UTF-8
    MoveOrigin origin{};               // where the picture stands in the window
};

// Sends the cells of row (1-25) whose looks differ between shown and wanted,
// and updates pen. shown is left alone: the caller takes wanted as shown.
void paint_row(const pc::PageCells& shown, const pc::PageCells& wanted, int row, const PaintRules& rules,
               Pen& pen, std::string& out);

}  // namespace kombi::terminal
