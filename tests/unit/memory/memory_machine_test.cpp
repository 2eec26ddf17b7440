// The memory machine stands for the PC the other machines emulate: it holds
// the same video memory and the same mouse driver, so what it witnesses is
// what they do.
#include "kombi/memory/memory_machine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kombi/base/pc.h"

namespace kombi::memory {
namespace {

TEST(MemoryMachine, VideoMemoryStartsAsLightGreyBlanksInBothSegments) {
    MemoryMachine machine;
    for (const uint16_t segment : {pc::color_segment, pc::mono_segment})
        for (const uint16_t offset : {uint16_t{0}, uint16_t{pc::page_bytes - 2}, uint16_t{0x7FFE}})
            EXPECT_EQ(machine.read_word(segment, offset), 0x0720) << std::hex << segment << ':' << offset;
}

// The pointer is shown at level 0 and hidden below it; a show never counts
// past shown (the driver's own table of cases is its test's).
TEST(MemoryMachine, ThePointerIsShownAsTheDriverCountsShowAndHide) {
    struct Case {
        std::vector<int16_t> functions;
        bool shown;
    };
    for (const Case& c :
         std::vector<Case>{{{0}, false}, {{0, 1}, true}, {{0, 1, 1, 2}, false}, {{0, 2, 1, 1}, true}}) {
        MemoryMachine machine;
        machine.install_mouse_driver(true);
        for (const int16_t function : c.functions) machine.mouse_request({function, 0, 0, 0});
        EXPECT_EQ(machine.mouse_cursor_shown(), c.shown) << ::testing::PrintToString(c.functions);
    }
}

}  // namespace
}  // namespace kombi::memory
