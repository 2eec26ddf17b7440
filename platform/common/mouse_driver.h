// The mouse driver as a program sees it through its software interrupt:
// function 0 resets it and reports a mouse, 1 and 2 show and hide the text
// mouse cursor, 3 reports the buttons held and the position in driver points
// (8 per text cell), 4 puts the pointer at a position, 5 and 6 tell how often
// a button was pressed or released since they last asked for it and where,
// and 7 and 8 keep the pointer between two columns or rows (in points; the
// reset gives it the whole screen again). The host's mouse reports (a
// terminal's, the console's, a test's) feed its state, kept inside those
// bounds; a machine turns the host's mouse reporting on at the first reset,
// not before.
//
// The wheel, as wheel-aware drivers extend the interface: function 11h tells
// whether the driver knows the wheel (AX 574Dh, "WM") and whether the mouse
// has one (CX bit 0; BX 0), and from then on function 3 gives in BH the wheel
// steps since its last call, a signed byte, positive towards the user (down),
// held at -128 and 127; BL keeps the buttons. The reset answers as before
// (AX -1, BX 3: a program that knows no wheel sees the same driver), clears
// the count and switches the wheel off until function 11h asks again, so that
// BH stays 0 for every program that never asked: a wheel turn is no button.
//
// Every press is seen once, by the wait that runs when it happens. A press
// whose release came in the same read is still reported to the next poll of
// the buttons, once. And a wait loop gives the machine its turn between two
// polls: a poll that reported a button and was not followed by such a turn
// ended its wait, so a later wait that finds the button still held does not
// take it for a new press (a right click that chose in a menu must not also
// answer the next box); it counts again once it is released and pressed anew.
#pragma once

#include <cstdint>
#include <optional>

#include "kombi/base/machine.h"
#include "kombi/base/pc.h"

namespace kombi {

// The mouse after one report from the host: buttons held (bit 0 left, 1
// right, 2 middle), the cell under the pointer, counted from 1, and the
// wheel's steps in this report, positive towards the user (down).
struct MouseReport {
    int16_t buttons = 0;
    int16_t col = 1;
    int16_t row = 1;
    int16_t wheel = 0;
    bool operator==(const MouseReport&) const = default;
};

class MouseDriver {
public:
    static constexpr int16_t buttons_reported = pc::mouse_buttons;  // left, right and middle
    static constexpr int16_t points_per_cell = pc::mouse_points_per_cell;

    // A driver is there when the terminal can report a mouse (it is interactive).
    explicit MouseDriver(bool mouse_available) : available_(mouse_available) {}

    // One request. Unknown functions hand the registers back unchanged.
    MouseRegisters request(MouseRegisters in);

    // A report from the terminal: buttons held and the cell under the pointer.
    void report(const MouseReport& report);

    // The program gave the machine its turn: the wait that polled last goes on.
    void time_slice_released() { wait_goes_on_ = true; }

    // True once a reset asked for the terminal's mouse reporting.
    bool reporting_wanted() const { return reset_done_; }

    // The cell (row, col) of the text mouse cursor while it is shown.
    std::optional<pc::CellPosition> cursor_cell() const;

private:
    void reset();

    bool available_;
    bool reset_done_ = false;
    // Like a real driver: hidden at -1 and below, shown at 0; show counts up
    // to 0 and no further, hide counts down.
    int16_t cursor_level_ = -1;
    // The buttons one poll reports.
    int16_t poll_buttons();
    int16_t buttons_ = 0;   // held, as the terminal last reported
    int16_t pressed_ = 0;   // pressed since the last poll, released or not
    int16_t taken_ = 0;     // held presses that a wait has ended with
    int16_t reported_ = 0;  // what the last poll reported
    bool wait_goes_on_ = true;
    // Functions 5 and 6: presses and releases of each button since asked.
    struct ButtonCounts {
        int16_t presses = 0;
        int16_t releases = 0;
        pc::CellPosition pressed_at{};
        pc::CellPosition released_at{};
    };
    MouseRegisters button_counts(MouseRegisters in, bool presses);
    // A report's presses and releases, against the buttons held before it.
    void count_buttons(int16_t held);
    void set_bounds(int16_t from_points, int16_t to_points, int16_t most, int16_t& low, int16_t& high);
    ButtonCounts counts_[buttons_reported]{};
    int16_t lowest_col_ = 1, highest_col_ = pc::text_columns;
    int16_t lowest_row_ = 1, highest_row_ = pc::text_rows;
    bool wheel_asked_ = false;  // function 11h since the last reset
    int16_t wheel_ = 0;         // steps since the last poll, while asked
    int16_t col_ = 41;          // the pointer starts in the middle of the screen
    int16_t row_ = 13;
};

}  // namespace kombi
