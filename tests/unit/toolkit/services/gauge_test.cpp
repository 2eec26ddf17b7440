// The gauge: its box, its bar and per cent as the work goes on, that it
// writes only what changes, and that it gives the screen back as it goes.
#include "kombi/services/gauge.h"

#include <gtest/gtest.h>

#include <string>

#include "kombi/memory/screen_dump.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/screen_picture.h"
#include "kombi/window/window.h"

namespace kombi {
namespace {

using memory::row_text;
using testing::picture_of;

constexpr BoxArea area{5, 10, 4, 24};  // a bar of 15 cells

class GaugeTest : public testing::StartedRun {
protected:
    GaugeTest() { machine.fill_page_with_pattern(); }
    std::string bar_row() const { return row_text(machine, 7, 10, 33); }
};

TEST_F(GaugeTest, ShowsTheCaptionTheBarAndThePerCent) {
    Gauge gauge(" Saving ", "Writing the scores", area);
    EXPECT_EQ(row_text(machine, 5, 10, 33), "╔══════ Saving ════════╗");
    EXPECT_EQ(row_text(machine, 6, 10, 33), "║  Writing the scores  ║");
    EXPECT_EQ(bar_row(), "║ ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒   0% ║");
    EXPECT_EQ(row_text(machine, 8, 10, 33), "╚══════════════════════╝");
    const struct {
        uint32_t done, total;
        const char* row;
        int16_t percent;
    } steps[] = {
        {1, 3, "║ █████▒▒▒▒▒▒▒▒▒▒  33% ║", 33},  {2, 3, "║ ██████████▒▒▒▒▒  66% ║", 66},
        {1, 10, "║ █▒▒▒▒▒▒▒▒▒▒▒▒▒▒  10% ║", 10},  // back: the bar shrinks
        {3, 3, "║ ███████████████ 100% ║", 100}, {7, 3, "║ ███████████████ 100% ║", 100},  // more than all
        {0, 0, "║ ███████████████ 100% ║", 100},  // nothing to do: all done
        {0, 5, "║ ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒   0% ║", 0},
    };
    for (const auto& step : steps) {
        gauge.show(step.done, step.total);
        EXPECT_EQ(bar_row(), step.row) << step.done << " of " << step.total;
        EXPECT_EQ(gauge.percent(), step.percent);
    }
    gauge.say("Done");
    EXPECT_EQ(row_text(machine, 6, 10, 33), "║         Done         ║");
}

// Long work calls show far more often than the gauge changes: an unchanged
// share writes nothing at all, a new per cent alone only its digits.
TEST_F(GaugeTest, WritesOnlyWhatChanges) {
    Gauge gauge(" Saving ", "Writing", area);
    gauge.show(10, 100);
    const std::size_t spans = machine.spans().size();
    gauge.show(10, 100);
    gauge.say("Writing");
    EXPECT_EQ(machine.spans().size(), spans);
    gauge.show(11, 100);  // 11%: the same cells of the bar
    ASSERT_EQ(machine.spans().size(), spans + 1);
    // " 11%": four cells, a glyph and an attribute each.
    EXPECT_EQ(machine.spans().back().transfers.size(), 8u);
}

TEST_F(GaugeTest, ClosingGivesTheScreenBack) {
    const auto before = picture_of(machine);
    {
        Gauge gauge(" Saving ", "Writing", area);
        gauge.show(1, 2);
        EXPECT_EQ(WinCount, 1);
    }
    EXPECT_EQ(WinCount, 0);
    EXPECT_EQ(picture_of(machine), before);
}

}  // namespace
}  // namespace kombi
