// The screen primitives against the memory machine: the cells they write, the
// spans of held-off interrupts, and the retrace wait before every transfer.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kombi/base/text.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/screen/qsave.h"
#include "kombi/screen/screen.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/screen_picture.h"

namespace kombi {
namespace {

using namespace kombi::literals;
using Kind = memory::MemoryMachine::Transfer::Kind;

using testing::repeat;

class Primitives : public testing::FreshRun {
protected:
    // Blanks in attribute 0x07, so a cell written in another attribute stands out for
    // columns_with.
    Primitives() { machine.fill_page(0x0720); }

    // The columns of a row whose attribute is attr, as "first-last".
    std::string columns_with(int row, uint8_t attr) {
        // Gives the outermost matches without looking for gaps between them, and 0-0 when the row
        // has no match.
        int first = 0, last = 0;
        for (int col = 1; col <= 80; ++col) {
            if (machine.attr_at(row, col) != attr) continue;
            if (first == 0) first = col;
            last = col;
        }
        return std::to_string(first) + "-" + std::to_string(last);
    }

    // Every cell transfer began right after a retrace started, and nothing was
    // moved with interrupts enabled.
    void expect_synchronised(int transfers_per_wait) {
        EXPECT_EQ(machine.transfers_outside_spans(), 0);
        const auto& all = machine.transfers();
        // With two transfers per wait, numbers 0, 2, 4 have one retrace before them and 1, 3, 5
        // none: QPRINT writes character and attribute after a single wait, while a fill waits for
        // every word.
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i].retraces_before, i % transfers_per_wait == 0 ? 1 : 0) << "transfer " << i;
    }
};

TEST_F(Primitives, QprintWritesEachByteAsACellInOneSpan) {
    // The carriage return is no control code here: it is stored as a cell and shows as ♪.
    QPRINT(5, 10, "Hi\r"_cp437, 0x1F);
    EXPECT_EQ(row_text(machine, 5, 9, 13), " Hi♪ ");
    EXPECT_EQ(columns_with(5, 0x1F), "10-12");
    ASSERT_EQ(machine.spans().size(), 1u);
    const auto& span = machine.spans()[0].transfers;
    ASSERT_EQ(span.size(), 6u);
    // character byte then attribute byte, after one retrace wait per cell
    EXPECT_EQ(span[0].kind, Kind::write_byte);
    // Row 5, column 10 with two bytes to a cell: (4 * 80 + 9) * 2 = 658.
    EXPECT_EQ(span[0].offset, ((5 - 1) * 80 + 9) * 2);
    EXPECT_EQ(span[1].offset, span[0].offset + 1);
    expect_synchronised(2);
    // Two reads of the status port for each of the three cells.
    EXPECT_EQ(machine.port_reads().at(0x3DA), 6);
    EXPECT_EQ(machine.video_mode_calls(), 1);
}

TEST_F(Primitives, EmptyTextTouchesNothing) {
    // Empty text has to return before the video mode is asked for, which the zero count of calls
    // below shows.
    QPRINT(1, 1, "", 0x70);
    QPRINTC(1, 1, 80, "", 0x70);
    EXPECT_EQ(machine.total_port_reads(), 0);
    EXPECT_EQ(machine.video_mode_calls(), 0);
    EXPECT_TRUE(machine.spans().empty());
    EXPECT_TRUE(machine.transfers().empty());
}

TEST_F(Primitives, QprintUsesOnlyTheLowByteOfTheAttribute) {
    QPRINT(1, 1, "x", 0x170);
    EXPECT_EQ(machine.attr_at(1, 1), 0x70);
}

TEST_F(Primitives, TextPastColumn80GoesOnInTheNextRow) {
    // Columns 75 to 80 take six letters; the cells follow each other in memory, so the other four
    // start row 2.
    QPRINT(1, 75, "ABCDEFGHIJ", 0x4E);
    EXPECT_EQ(row_text(machine, 1, 75, 80), "ABCDEF");
    EXPECT_EQ(row_text(machine, 2, 1, 5), "GHIJ ");
    EXPECT_EQ(columns_with(2, 0x4E), "1-4");
}

TEST_F(Primitives, QprintcCentresWithTheTextLeftOfAnExactMiddle) {
    // The first column is (left + right) / 2 - length / 2 with both halves rounded down: for 10,
    // 75 and 29 that is 42 - 14 = 28. The bounds do not clip: 15 characters in 10 to 20 take
    // columns 8 to 22.
    struct Case {
        int16_t left, right;
        int length;
        const char* columns;
    };
    // clang-format off
    const Case cases[] = {
        {1, 80, 10, "35-44"}, {1, 80, 11, "35-45"}, {1, 80, 1, "40-40"},
        {2, 79, 50, "15-64"}, {10, 20, 15, "8-22"},  {10, 75, 29, "28-56"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Clears the previous case's text, whose attribute in row 3 would otherwise widen the span
        // that is found.
        machine.fill_page(0x0720);
        QPRINTC(3, c.left, c.right, std::string(static_cast<std::size_t>(c.length), '#'), 0x2F);
        EXPECT_EQ(columns_with(3, 0x2F), c.columns) << c.left << ".." << c.right << " len " << c.length;
    }
}

TEST_F(Primitives, QprintcFormsTheCentringSumInEightBits) {
    // 200 + 100 = 300, which is 44 in eight bits: the centre is column 22.
    QPRINTC(4, 200, 100, "ab", 0x2F);
    // 22 less half of the two characters is the first column, 21.
    EXPECT_EQ(columns_with(4, 0x2F), "21-22");
}

TEST_F(Primitives, QfillCoversTheWholeScreenOneSpanPerRow) {
    QFILL(1, 1, screen_rows, screen_columns, 0xB0, 0x30);
    EXPECT_EQ(screen_text(machine), repeat(repeat("░", 80) + "\n", 25));
    EXPECT_EQ(attribute_map(machine), repeat(repeat("30", 80) + "\n", 25));
    ASSERT_EQ(machine.spans().size(), 25u);
    for (const auto& span : machine.spans()) EXPECT_EQ(span.transfers.size(), 80u);
    EXPECT_EQ(machine.transfers()[0].kind, Kind::write_word);
    // The attribute is the high byte and the character the low byte, written together as a word.
    EXPECT_EQ(machine.transfers()[0].value, 0x30B0);
    expect_synchronised(1);
    EXPECT_EQ(machine.port_reads().at(0x3DA), 2 * 2000);
}

TEST_F(Primitives, QfillOfOneCellChangesExactlyThatCell) {
    machine.fill_page_with_pattern();
    const std::string before = screen_text(machine);
    QFILL(7, 9, 1, 1, '*', 0x4F);
    EXPECT_EQ(machine.char_at(7, 9), '*');
    EXPECT_EQ(machine.attr_at(7, 9), 0x4F);
    EXPECT_EQ(machine.transfers().size(), 1u);
    // A row of the dump is 80 characters and a line end, so row 7 starts at 6 * 81 and column 8 is
    // 7 further on.
    EXPECT_EQ(machine.char_at(7, 8), before[(6 * 81) + 7]);  // neighbours untouched
    EXPECT_EQ(machine.char_at(7, 10), before[(6 * 81) + 9]);
}

TEST_F(Primitives, RectangleRowsAre160BytesApartWhateverTheColumnCount) {
    machine.set_video_mode(3, 40);
    QFILL(2, 3, 2, 2, 'x', 0x1E);
    const auto& t = machine.transfers();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].offset, (1 * 40 + 2) * 2);  // the first cell with the reported 40 columns
    // With 40 columns the first cell is at 84 and the row below at 244: the start follows the
    // reported width, the step from row to row does not.
    EXPECT_EQ(t[2].offset, t[0].offset + 160);
}

TEST_F(Primitives, QattrChangesOnlyAttributesInsideTheRectangle) {
    machine.fill_page_with_pattern();
    const std::string text_before = screen_text(machine);
    QATTR(3, 10, 2, 5, 0x0F);
    EXPECT_EQ(screen_text(machine), text_before);
    EXPECT_EQ(columns_with(3, 0x0F), "10-14");
    EXPECT_EQ(columns_with(4, 0x0F), "10-14");
    EXPECT_NE(machine.attr_at(3, 9), 0x0F);
    EXPECT_NE(machine.attr_at(3, 15), 0x0F);
    ASSERT_EQ(machine.spans().size(), 2u);
    for (const auto& transfer : machine.transfers()) {
        EXPECT_EQ(transfer.kind, Kind::write_byte);
        // The character is at the even offset of a cell and the attribute at the odd one.
        EXPECT_EQ(transfer.offset % 2, 1) << "only attribute bytes";
    }
    expect_synchronised(1);
}

TEST_F(Primitives, RecolorSwapsExactMatchesInOnePassOverTheScreen) {
    machine.fill_page(0x0720);
    QFILL(1, 1, 1, 3, 'a', 0x70);
    QFILL(2, 1, 1, 3, 'b', 0xF0);  // same colours, blinking: not a match
    // Leaves the two fills out of the counts below.
    machine.clear_traffic();
    // Both values carry a high part that must be dropped: 0x370 looks for 0x70, and 0x11F writes
    // 0x1F.
    recolor(0x370, 0x11F);
    EXPECT_EQ(columns_with(1, 0x1F), "1-3");
    EXPECT_EQ(columns_with(2, 0xF0), "1-3");
    EXPECT_EQ(machine.char_at(1, 1), 'a');
    ASSERT_EQ(machine.spans().size(), 1u);
    EXPECT_EQ(machine.port_reads().at(0x3DA), 2 * 2000);  // one wait per cell, match or not
    // One read for every cell of the screen and a write for the three that matched.
    EXPECT_EQ(machine.spans()[0].transfers.size(), 2000u + 3u);

    const std::string before = attribute_map(machine);
    recolor(0x1F, 0x1F);
    EXPECT_EQ(attribute_map(machine), before);
}

TEST_F(Primitives, SaveAndRestoreRoundTripBlinkBitsIncluded) {
    machine.fill_page_with_pattern();
    QFILL(4, 6, 1, 1, 'A', 0x1F);
    QFILL(5, 7, 1, 1, 'z', 0x9C);  // blinking
    const std::string text = screen_text(machine), attrs = attribute_map(machine);
    // The marker value shows where the save stops: 3 rows of 4 cells fill 12 of the 40 words.
    std::vector<uint16_t> block(40, 0xDEAD);
    machine.clear_traffic();
    QSAVE(4, 6, 3, 4, block);
    EXPECT_EQ(block[0], 0x1F41);
    // rows follow each other, cells left to right, nothing after the 12th word
    EXPECT_EQ(block[4], machine.cell(5, 6));
    // Row 5, column 7 is the second cell of the second row, so it is word 4 + 1; the 0x9C keeps
    // its top bit, which makes it blink.
    EXPECT_EQ(block[5], 0x9C00 | 'z');
    EXPECT_EQ(block[11], machine.cell(6, 9));
    EXPECT_EQ(block[12], 0xDEAD);
    EXPECT_EQ(machine.spans().size(), 3u);

    QFILL(1, 1, screen_rows, screen_columns, ' ', 0x00);
    QREST(4, 6, 3, 4, block);
    EXPECT_EQ(row_text(machine, 4, 6, 9), text.substr(3 * 81 + 5, 4));
    QREST(1, 1, 3, 4, block);  // the same picture at another place
    EXPECT_EQ(machine.cell(1, 1), 0x1F41);
    EXPECT_EQ(machine.cell(2, 2), 0x9C00 | 'z');

    // The screen was wiped above, so the first picture is built again before the whole page is
    // compared.
    machine.fill_page_with_pattern();
    QFILL(4, 6, 1, 1, 'A', 0x1F);
    QFILL(5, 7, 1, 1, 'z', 0x9C);
    QSAVE(4, 6, 3, 4, block);
    QFILL(4, 6, 3, 4, '#', 0x4E);
    QREST(4, 6, 3, 4, block);
    EXPECT_EQ(screen_text(machine), text);
    EXPECT_EQ(attribute_map(machine), attrs);
}

TEST_F(Primitives, TheBlockIsNeverWrittenPastItsEnd) {
    std::array<uint16_t, 8> storage{};
    storage.fill(0xBEEF);
    // The rectangle asks for 2000 words, but the span holds 5: its size sets the limit, not the
    // rows and columns.
    QSAVE(1, 1, 25, 80, std::span<uint16_t>(storage).first(5));
    EXPECT_EQ(machine.transfers().size(), 5u);
    EXPECT_EQ(storage[4], 0x0720);
    EXPECT_EQ(storage[5], 0xBEEF);
    QREST(1, 1, 25, 80, std::span<const uint16_t>(storage).first(3));
    // The transfers are counted on from the save: 5 and then 3.
    EXPECT_EQ(machine.transfers().size(), 8u);
}

TEST_F(Primitives, MonochromeModeUsesItsOwnSegmentAndPort) {
    struct Case {
        uint8_t mode;
        uint16_t segment, port;
    };
    // Mode 7 selects the monochrome segment and port; 0x12 is treated like colour mode 3.
    for (const Case c : {Case{7, 0xB000, 0x3BA}, Case{3, 0xB800, 0x3DA}, Case{0x12, 0xB800, 0x3DA}}) {
        machine.set_video_mode(c.mode);
        machine.clear_traffic();
        QPRINT(1, 1, "a", 7);
        QFILL(1, 1, 1, 1, 'b', 7);
        QATTR(1, 1, 1, 1, 7);
        std::vector<uint16_t> block(1);
        QSAVE(1, 1, 1, 1, block);
        QREST(1, 1, 1, 1, block);
        for (const auto& transfer : machine.transfers()) EXPECT_EQ(transfer.segment, c.segment);
        // The map has one entry per port, so a size of 1 means that no call read another port.
        ASSERT_EQ(machine.port_reads().size(), 1u) << int(c.mode);
        EXPECT_EQ(machine.port_reads().begin()->first, c.port);
        EXPECT_EQ(machine.video_mode_calls(), 5);  // asked anew at every call
    }
}

TEST_F(Primitives, PositionsAndSizesOffTheScreenStayInsideVideoMemory) {
    // Each offset is 16 bits, so every cell lands in the 64 KiB segment; the
    // sanitizers watch that nothing outside it is touched.
    const int16_t awkward[] = {-32768, -300, -1, 0, 26, 81, 300, 32767};
    for (const int16_t row : awkward) {
        for (const int16_t col : awkward) {
            QPRINT(row, col, "xy", 0x07);
            QPRINTC(row, col, col, "xyz", 0x07);
            QFILL(row, col, 2, 3, '#', 0x07);
            QATTR(row, col, 3, 2, 0x07);
        }
    }
    for (const int16_t size : {int16_t(0), int16_t(-1), int16_t(-32768)}) {
        QFILL(1, 1, size, 5, '#', 0x07);
        QFILL(1, 1, 5, size, '#', 0x07);
        QATTR(1, 1, size, size, 0x07);
    }
    std::vector<uint16_t> block(4);
    QSAVE(1, 1, -3, 4, block);
    QREST(1, 1, 4, 0, block);
    for (const auto& transfer : machine.transfers()) EXPECT_EQ(transfer.segment, 0xB800);
    QPRINT(1, 1, std::string(40000, 'q'), 0x07);  // a text longer than 32767 bytes is cut there
    // Two byte transfers for each of the 32767 characters kept.
    EXPECT_EQ(machine.spans().back().transfers.size(), 2u * 32767u);
}

}  // namespace
}  // namespace kombi
