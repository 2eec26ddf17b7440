// The console as the BIOS teletype draws it: text at the cursor, straight into
// the first page of video memory, a line break moving to the next row and the
// screen scrolling up at the bottom. Used by the machines that have no real
// console of their own.
#pragma once

#include <cstdint>
#include <string_view>

namespace kombi {

// The first display page as the teletype sees it: cell words by byte offset
// (0 to 3998). A machine gives it direct access, outside any recording.
class TeletypeScreen {
public:
    virtual ~TeletypeScreen() = default;
    virtual uint16_t read_cell(uint16_t offset) = 0;
    virtual void write_cell(uint16_t offset, uint16_t word) = 0;
};

class Teletype {
public:
    explicit Teletype(TeletypeScreen& screen) : screen_(screen) {}

    void write_line(std::string_view text);
    void place(int16_t row, int16_t col);  // counted from 1, kept on the screen
    int16_t row() const { return row_; }
    int16_t col() const { return col_; }
    void set_attribute(uint8_t attr) { attr_ = attr; }
    uint8_t attribute() const { return attr_; }

private:
    void put(uint8_t ch);
    void line_break();
    void scroll_up();

    TeletypeScreen& screen_;
    int16_t row_ = 1;
    int16_t col_ = 1;
    uint8_t attr_ = 0x07;
};

}  // namespace kombi
