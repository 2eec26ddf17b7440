#include "platform/vt/presenter_painter.h"

#include <cstddef>
#include <string_view>

#include "kombi/base/pc.h"

namespace kombi::terminal {

namespace {

const GlyphSet utf8_glyphs;

// Where bytes go: the output, or only counted while two ways are weighed.
// The output is written through a buffer of the sink's own, so that a glyph
// of a few bytes costs a few stores, not an append.
class StringSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    StringSink(const StringSink&) = delete;
    StringSink& operator=(const StringSink&) = delete;
    ~StringSink() { flush(); }

    void put(const char* bytes, std::size_t size) {
        if (used_ + size > buffer_.size()) flush();
        for (std::size_t i = 0; i < size; ++i) buffer_[used_ + i] = bytes[i];
        used_ += size;
    }

private:
    void flush() {
        out_.append(buffer_.data(), used_);
        used_ = 0;
    }

    std::string& out_;
    std::array<char, 512> buffer_;  // larger than anything put at once
    std::size_t used_ = 0;
};
struct CountingSink {
    std::size_t size = 0;
    void put(const char*, std::size_t n) { size += n; }
};

constexpr int digit_count(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// Length of CSI n final, the count left out where it is 1.
constexpr std::size_t csi_size(int n) { return 3 + (n == 1 ? 0 : digit_count(n)); }

template <typename Sink>
void put_csi(Sink& sink, int n, char final) {
    char text[8] = {'\x1b', '['};
    std::size_t size = 2;
    if (n != 1) {
        if (n >= 100) text[size++] = static_cast<char>('0' + n / 100);
        if (n >= 10) text[size++] = static_cast<char>('0' + n / 10 % 10);
        text[size++] = static_cast<char>('0' + n % 10);
    }
    text[size++] = final;
    sink.put(text, size);
}

std::size_t index_of(int row, int col) {
    return static_cast<std::size_t>(row - 1) * pc::text_columns + static_cast<std::size_t>(col - 1);
}

class RowPainter {
public:
    RowPainter(const pc::PageCells& wanted, int row, const PaintRules& rules)
        : wanted_(wanted), row_(row), rules_(rules) {}

    uint16_t look(int col) const { return wanted_[index_of(row_, col)]; }

    template <typename Sink>
    void move(Pen& pen, int col, Sink& sink) const {
        MoveText text;
        cursor_move(pen.spot, row_, col, text, rules_.origin);
        sink.put(text.bytes.data(), text.size);
        pen.spot = {row_, col};
    }

    template <typename Sink>
    void set_style(Pen& pen, const Style& style, Sink& sink) const {
        SgrText text;
        pen.rendition =
            sgr_for(pen.rendition_known ? &pen.rendition : nullptr, style, rules_.true_color, text);
        pen.rendition_known = true;
        sink.put(text.bytes.data(), text.size);
    }

    // Cells from..to (columns, inclusive), the cursor at from. final: nothing
    // follows in this run, so an erase need not step over what it erased.
    template <typename Sink>
    void cells(Pen& pen, int from, int to, bool final, Sink& sink) const {
        for (int col = from; col <= to;) {
            int end = col;
            while (end < to && look(end + 1) == look(col)) ++end;
            Style style = style_of(look(col), rules_.meaning);
            const bool pen_changes = !pen.rendition_known || !fits(pen.rendition, style);
            if (pen_changes && end < to) style = borrowing(style, style_of(look(end + 1), rules_.meaning));
            group(pen, look(col), style, end - col + 1, final && end == to, sink);
            col = end + 1;
        }
    }

    // Sends the changed cells of the row.
    void paint(const pc::PageCells& shown, Pen& pen, std::string& out) const {
        StringSink sink(out);
        auto changed = [&](int col) { return shown[index_of(row_, col)] != look(col); };
        auto next_changed = [&](int col) {
            while (col <= pc::text_columns && !changed(col)) ++col;
            return col;
        };
        auto stretch_end = [&](int col) {
            while (col < pc::text_columns && changed(col + 1)) ++col;
            return col;
        };
        int start = next_changed(1);
        while (start <= pc::text_columns) {
            move(pen, start, sink);
            int end = stretch_end(start);
            for (;;) {
                const int next = next_changed(end + 1);
                if (next > pc::text_columns) {
                    cells(pen, start, end, true, sink);
                    start = next;
                    break;
                }
                // Send all but the last group now; how that one goes out
                // depends on whether the run goes on over the gap.
                int last = end;
                while (last > start && look(last - 1) == look(end)) --last;
                if (last > start) cells(pen, start, last - 1, false, sink);
                start = last;
                if (cheaper_to_resend(pen, start, end, next)) {
                    end = stretch_end(next);
                    continue;
                }
                cells(pen, start, end, true, sink);
                start = next;
                break;
            }
        }
    }

private:
    // With the run's uncommitted part at from..end and the next stretch at
    // next: is sending the gap again cheaper than moving over it?
    bool cheaper_to_resend(const Pen& pen, int from, int end, int next) const {
        const Style next_style = style_of(look(next), rules_.meaning);

        Pen moved = pen;
        CountingSink move_cost;
        cells(moved, from, end, true, move_cost);
        move(moved, next, move_cost);
        set_style(moved, next_style, move_cost);

        Pen resent = pen;
        CountingSink resend_cost;
        cells(resent, from, next - 1, false, resend_cost);
        set_style(resent, next_style, resend_cost);

        return resend_cost.size < move_cost.size;
    }

    bool repeats(const Glyph& glyph) const {
        if (rules_.repeat_character) return true;
        return rules_.repeat_ascii && glyph.size == 1 && static_cast<unsigned char>(glyph.bytes[0]) < 0x80;
    }

    bool erasable(const Style& style, uint8_t code) const {
        if (!rules_.erase_characters || code != 0x20) return false;
        // The erase gives the background only: no underline, no reverse.
        return rules_.meaning == AttributeMeaning::colors || (!style.pen.underline && !style.pen.reverse);
    }

    // A group that changes the pen and is free in some part of it (blanks
    // have no text colour) sets that part as the next group wants it: one
    // SGR then serves both.
    static Style borrowing(Style style, const Style& next) {
        const uint8_t free = static_cast<uint8_t>(next.care & ~style.care);
        if (free & care_fg) style.pen.fg = next.pen.fg;
        if (free & care_bg) style.pen.bg = next.pen.bg;
        if (free & care_bold) style.pen.bold = next.pen.bold;
        if (free & care_underline) style.pen.underline = next.pen.underline;
        if (free & care_blink) style.pen.blink = next.pen.blink;
        if (free & care_reverse) style.pen.reverse = next.pen.reverse;
        style.care |= free;
        return style;
    }

    template <typename Sink>
    void group(Pen& pen, uint16_t look, const Style& style, int count, bool final, Sink& sink) const {
        set_style(pen, style, sink);
        const uint8_t code = static_cast<uint8_t>(look);
        const Glyph& glyph = glyphs()[code];

        enum class Way { print, repeat, erase } way = Way::print;
        std::size_t best = static_cast<std::size_t>(count) * glyph.size;
        if (count >= 2 && repeats(glyph)) {
            const std::size_t repeat = glyph.size + csi_size(count - 1);
            if (repeat < best) {
                best = repeat;
                way = Way::repeat;
            }
        }
        if (erasable(style, code)) {
            const std::size_t erase = csi_size(count) + (final ? 0 : csi_size(count));
            if (erase < best) way = Way::erase;
        }

        if (way != Way::erase && glyph.line_drawing != pen.line_drawing) {
            // The character set the glyph comes from, chosen into G0.
            const std::string_view choose = glyph.line_drawing ? line_drawing_on : line_drawing_off;
            sink.put(choose.data(), choose.size());
            pen.line_drawing = glyph.line_drawing;
        }
        switch (way) {
            case Way::print:
                for (int i = 0; i < count; ++i) sink.put(glyph.bytes.data(), glyph.size);
                advance(pen, count);
                break;
            case Way::repeat:
                sink.put(glyph.bytes.data(), glyph.size);
                put_csi(sink, count - 1, 'b');
                advance(pen, count);
                break;
            case Way::erase:
                put_csi(sink, count, 'X');
                if (!final) {
                    put_csi(sink, count, 'C');
                    advance(pen, count);
                }
                break;
        }
    }

    // Printing into the last column leaves the cursor's column unknown.
    static void advance(Pen& pen, int count) {
        const int col = pen.spot.col + count;
        pen.spot.col = col > pc::text_columns ? 0 : col;
    }

    const GlyphSet& glyphs() const { return rules_.glyphs ? *rules_.glyphs : utf8_glyphs; }

    const pc::PageCells& wanted_;
    int row_;
    const PaintRules& rules_;
};

}  // namespace

void paint_row(const pc::PageCells& shown, const pc::PageCells& wanted, int row, const PaintRules& rules,
               Pen& pen, std::string& out) {
    RowPainter(wanted, row, rules).paint(shown, pen, out);
}

}  // namespace kombi::terminal
