// Mouse reports in the three encodings: the buttons held after each report
// and the cell under the pointer; never a key.
#include <gtest/gtest.h>

#include <functional>

#include "decoder_harness.h"
#include "kombi/base/bios_keys.h"

namespace kombi::terminal {
namespace {

// A report in each encoding. `code` is the button code of the X10 encoding
// without its offset of 32: 0 left, 1 middle, 2 right, 3 release, +32 motion,
// +64 wheel.
std::string sgr(int code, int col, int row, bool release = false) {
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" + std::to_string(row) +
           (release ? "m" : "M");
}

std::string x10(int code, int col, int row) {
    return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(32 + col) +
           static_cast<char>(32 + row);
}

std::string urxvt(int code, int col, int row) {
    return "\x1b[" + std::to_string(32 + code) + ";" + std::to_string(col) + ";" + std::to_string(row) + "M";
}

struct Report {
    std::string bytes;
    InputEvent event;
};

// One script of reports against one decoder: each report gives exactly its
// event, whole and byte by byte.
void expect_script(const std::vector<Report>& script) {
    KeyDecoder whole(TerminalFamily::xterm);
    KeyDecoder bytewise(TerminalFamily::xterm);
    for (const Report& report : script) {
        SCOPED_TRACE(shown(report.bytes));
        EXPECT_EQ(feed(whole, report.bytes), Events{report.event});
        Events events;
        for (char c : report.bytes) {
            const Events some = feed(bytewise, std::string_view(&c, 1));
            events.insert(events.end(), some.begin(), some.end());
        }
        EXPECT_EQ(events, Events{report.event});
        EXPECT_FALSE(whole.pending());
    }
}

TEST(KeyDecoderMouse, SgrPressDragRelease) {
    expect_script({
        {sgr(0, 10, 5), mouse(1, 10, 5)},   // left pressed
        {sgr(32, 11, 5), mouse(1, 11, 5)},  // dragged
        {sgr(32, 12, 6), mouse(1, 12, 6)},
        {sgr(2, 12, 6), mouse(3, 12, 6)},        // right pressed too
        {sgr(2, 12, 6, true), mouse(1, 12, 6)},  // right released
        {sgr(0, 13, 7, true), mouse(0, 13, 7)},  // left released
        {sgr(1, 40, 20), mouse(4, 40, 20)},      // middle
        {sgr(1, 40, 20, true), mouse(0, 40, 20)},
        {sgr(35, 41, 20), mouse(0, 41, 20)},  // moved with nothing held
    });
}

TEST(KeyDecoderMouse, X10PressDragRelease) {
    expect_script({
        {x10(0, 10, 5), mouse(1, 10, 5)},
        {x10(32, 11, 5), mouse(1, 11, 5)},
        {x10(2, 11, 5), mouse(3, 11, 5)},
        {x10(3, 12, 5), mouse(0, 12, 5)},        // a release releases all
        {x10(2, 200, 100), mouse(2, 200, 100)},  // high bytes are coordinates, not UTF-8
        {x10(3, 200, 100), mouse(0, 200, 100)},
    });
}

TEST(KeyDecoderMouse, UrxvtPressDragRelease) {
    expect_script({
        {urxvt(0, 10, 5), mouse(1, 10, 5)},
        {urxvt(32, 11, 6), mouse(1, 11, 6)},
        {urxvt(1, 11, 6), mouse(5, 11, 6)},
        {urxvt(3, 300, 120), mouse(0, 300, 120)},
    });
}

// The wheel turns by steps, up (64) or down (65), and is no button of the
// PC's mouse; nor are the sideways wheel (66, 67) and the extra buttons: the
// held state stays as it was, the position follows.
TEST(KeyDecoderMouse, WheelStepsChangeNoButtons) {
    using Encoding = std::function<std::string(int, int, int)>;
    const Encoding encodings[] = {
        [](int code, int col, int row) { return sgr(code, col, row); },
        x10,
        urxvt,
    };
    for (const Encoding& encode : encodings) {
        expect_script({
            {encode(0, 3, 3), mouse(1, 3, 3)},
            {encode(64, 4, 3), mouse(1, 4, 3, -1)},      // wheel up
            {encode(65, 4, 4), mouse(1, 4, 4, 1)},       // wheel down
            {encode(64 + 4, 4, 4), mouse(1, 4, 4, -1)},  // with Shift
            {encode(65 + 16, 4, 4), mouse(1, 4, 4, 1)},  // with Ctrl
            {encode(66, 4, 4), mouse(1, 4, 4)},          // sideways
            {encode(67, 4, 4), mouse(1, 4, 4)},
            {encode(128, 5, 4), mouse(1, 5, 4)},  // an extra button
            {encode(3, 5, 5), mouse(0, 5, 5)},
            {encode(65, 6, 7), mouse(0, 6, 7, 1)},  // nothing held
        });
    }
    expect_script({{sgr(65, 8, 9, true), mouse(0, 8, 9)}});  // no terminal releases a wheel step
}

TEST(KeyDecoderMouse, PositionsNeverBelowTheFirstCell) {
    expect_script({
        {sgr(0, 0, 0), mouse(1, 1, 1)},
        {x10(3, -32, -20), mouse(0, 1, 1)},  // bytes below the offset
        {urxvt(0, 0, 7), mouse(1, 1, 7)},
        {sgr(3, 99999, 5, true), mouse(0, 0x7FFF, 5)},  // and no overflow beyond 16 bits
    });
}

TEST(KeyDecoderMouse, ReportsBetweenKeysStayReports) {
    const std::string bytes = "a" + sgr(0, 2, 3) + "\x1b[A" + x10(3, 4, 5) +
                              "\x1b"
                              "b" +
                              urxvt(2, 6, 7) + "c";
    const Events events = {character('a'),           mouse(1, 2, 3), key(bios_keys::up), mouse(0, 4, 5),
                           key(bios_keys::alt('b')), mouse(2, 6, 7), character('c')};
    EXPECT_EQ(decode(bytes), events);
    EXPECT_EQ(decode_bytewise(bytes), events);
    EXPECT_EQ(decode("\x1b" + sgr(0, 8, 9)), Events{mouse(1, 8, 9)}) << "Alt with a click is a click";
}

}  // namespace
}  // namespace kombi::terminal
