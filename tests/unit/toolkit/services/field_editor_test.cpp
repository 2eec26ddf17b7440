// The field editor against the memory machine: keys go in through the
// keyboard, the field is read back from video memory and the cursor from the
// machine's record of cursor calls.
#include "kombi/services/field_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"

namespace kombi {
namespace {

using namespace testing::keys;
using CursorCall = memory::MemoryMachine::CursorCall;

// Runs EDITFIELD with scripted keys and checks the text, width and end key it hands back, the
// cells it drew, its beeps and its cursor calls. The edit helper does this for most tests: it
// queues the keys, calls the editor on copies of the setup values, and turns the recorded cursor
// placements into edit positions counted from 1. Tables of cases feed the parameterised tests,
// which add the final Enter themselves where editing has to be ended by it. WORDPOS and
// CHARALLOWED are also tested directly, and the cursor shapes have a fixture that starts up after
// the display type is set.
constexpr int16_t field_row = 5;
constexpr int16_t field_col = 10;
constexpr int16_t field_attr = 0x1E;
// Dots in attribute 7 over the whole page make the limits of the field visible: in a row such as
// ".abcde.." a dot is a cell the editor left alone, while a blank would be one it wrote.
constexpr uint16_t background = 0x0700 | '.';

struct FieldSetup {
    std::string text;
    int16_t width = 10;
    // Nonzero lets the function, paging and similar keys of the exit key cases end the editing;
    // with 0 they do nothing. The editor writes the code of the ending key over the value passed
    // in, 13 for Enter.
    int16_t endkey = 0;
    // Zero keeps the cursor inside the field. The tests switch leaving on with 1 and with -1, so
    // the sign does not matter.
    int16_t autoleave = 0;
    bool numeric = false;  // the start-up's numeric_chars as the character set
    int16_t col = field_col;
};

struct Outcome {
    std::string text;
    int16_t width;
    int16_t endkey;
    std::vector<int> positions;  // the edit position after each key that did not end editing
};

class EditField : public testing::StartedRun {
protected:
    EditField() { machine.fill_page(background); }

    Outcome edit(const FieldSetup& setup, KeyList keys) {
        script(machine, keys);
        // Text, width and endkey are passed by reference and may come back changed, so the editor
        // works on the fields of the outcome and the setup stays as the test wrote it.
        Outcome out{setup.text, setup.width, setup.endkey, {}};
        EDITFIELD(field_row, setup.col, out.text, setup.numeric ? numeric_chars : "", out.width, field_attr,
                  out.endkey, setup.autoleave);
        bool entry = true;
        for (const CursorCall& call : machine.cursor_calls()) {
            if (call.kind != CursorCall::Kind::place) continue;
            // The first placement belongs to the entry, before a key was read, and is skipped.
            // Later ones turn from screen column to edit position: with the field at column 10, a
            // cursor at column 12 is position 3. A key that moves nothing still places the cursor,
            // so its position appears again. Calls that show or hide the cursor do not count.
            if (!entry) out.positions.push_back(call.b - setup.col + 1);
            entry = false;
        }
        return out;
    }

    std::string field_cells(int16_t first, int16_t last) const {
        return row_text(machine, field_row, first, last);
    }
};

TEST_F(EditField, EntryShowsThePaddedTextAndPlacesTheCursorOnItsFirstCell) {
    const Outcome out = edit({.text = ""}, {enter});
    EXPECT_EQ(out.text, "");
    EXPECT_EQ(out.endkey, 13);
    // The empty text is padded to ten blanks on the screen, columns 10 to 19, although it comes
    // back empty. The dots at 9 and 20 show that nothing beside the field was written.
    EXPECT_EQ(field_cells(9, 20), ".          .");
    for (int col = 10; col <= 19; ++col) EXPECT_EQ(machine.attr_at(field_row, col), field_attr) << col;
    EXPECT_EQ(machine.attr_at(field_row, 20), 0x07);
    ASSERT_GE(machine.cursor_calls().size(), 2u);
    EXPECT_EQ(machine.cursor_calls()[0], (CursorCall{CursorCall::Kind::place, field_row, field_col}));
}

TEST_F(EditField, ALongerTextIsCutToTheWidthAtOnce) {
    const Outcome out = edit({.text = "abcdefgh", .width = 5}, {enter});
    EXPECT_EQ(out.text, "abcde");
    EXPECT_EQ(field_cells(9, 16), ".abcde..");
}

TEST_F(EditField, AFieldPastColumn80IsNarrowedInTheCallersVariable) {
    const Outcome out = edit({.text = "abcdefgh", .width = 10, .col = 75}, {enter});
    // The width comes back as 80 - 75 = 5, so the field covers columns 75 to 79 and column 80
    // keeps its dot. The text is then cut to the new width, not to the 10 asked for.
    EXPECT_EQ(out.width, 5);
    EXPECT_EQ(out.text, "abcde");
    EXPECT_EQ(field_cells(74, 80), ".abcde.");
}

// One run of the editor: setup.text is what goes in, text is what must come out. The positions
// hold one entry for each key listed, and none for the Enter added later, because that key ends
// the editing.
struct KeyCase {
    const char* what;
    FieldSetup setup;
    KeyList keys;  // Enter follows
    std::string text;
    std::vector<int> positions;
    // One beep is expected for each character refused; keys that merely do nothing stay silent.
    int beeps = 0;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }
};

class EditFieldKeys : public EditField, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditFieldKeys, EditTheTextAndMoveTheCursor) {
    const KeyCase& c = GetParam();
    // GetParam returns a const object, so the list is copied before Enter is added.
    KeyList keys = c.keys;
    keys.list.push_back(enter);
    const Outcome out = edit(c.setup, keys);
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.positions, c.positions);
    EXPECT_EQ(out.endkey, 13);
    EXPECT_EQ(machine.beeps(), c.beeps);
}

// Positions may run one past the text and further. In "ab", End goes to 3 and right to 4, which
// puts a blank at 3; "c" then lands at 4 and gives "ab c", while without it the trailing blank is
// cut on return. In a full field of 5 the cursor stays at 5, so "X" and "Y" both overwrite the
// last cell and leave "abcdY". The character set is applied to single characters, not to the form
// of a number: "-5.0+" passes.
const KeyCase key_cases[] = {
    {"cursor right behind the text appends a blank", {.text = "ab"}, {end, right}, "ab", {3, 4}},
    {"a character after the appended blank", {.text = "ab"}, {end, right, "c"}, "ab c", {3, 4, 5}},
    {"cursor left stops at position 1", {.text = "abc"}, {left, "X"}, "Xbc", {1, 2}},
    {"Backspace on position 1 deletes the character under the cursor",
     {.text = "abc"},
     {backspace},
     "bc",
     {1}},
    {"Backspace deletes left of the cursor", {.text = "abc"}, {end, backspace}, "ab", {4, 3}},
    {"Del deletes under the cursor", {.text = "abc"}, {right, del}, "ac", {2, 2}},
    {"Del behind the text does nothing", {.text = "abc"}, {end, del}, "abc", {4, 4}},
    {"Ctrl+Y on the last character", {.text = "abc"}, {end, left, ctrl_y}, "ab", {4, 3, 3}},
    {"Ctrl+Y on position 1 empties the text", {.text = "abc"}, {ctrl_y}, "", {1}},
    {"Ctrl+C clears the text", {.text = "abc"}, {end, ctrl_c, "x"}, "x", {4, 1, 2}},
    {"Home and End", {.text = "abc"}, {end, "d", home, "X"}, "Xbcd", {4, 5, 1, 2}},
    {"overwrite replaces the character", {.text = "abc"}, {right, right, "X"}, "abX", {2, 3, 4}},
    {"insert goes before the character", {.text = "abc"}, {ins, right, right, "X"}, "abXc", {1, 2, 3, 4}},
    {"insert in a full field pushes the last character out",
     {.text = "abcde", .width = 5},
     {ins, right, "X"},
     "aXbcd",
     {1, 2, 3}},
    {"overwrite on the last cell of a full field",
     {.text = "abcde", .width = 5},
     {end, "X", "Y"},
     "abcdY",
     {5, 5, 5}},
    {"End in a full field stays on the last cell", {.text = "abcde", .width = 5}, {end}, "abcde", {5}},
    {"Esc and Tab are ignored", {.text = "abc"}, {esc, tab, "X"}, "Xbc", {1, 1, 2}},
    {"an extended key acts by its code alone", {.text = "abc"}, {end, BiosKey::extended(8)}, "ab", {4, 3}},
    {"unknown special keys do nothing", {.text = "abc"}, {BiosKey::extended(69), f1}, "abc", {1, 1}},
    {"trailing blanks go at the end", {.text = "ab   "}, {}, "ab", {}},
    {"width 0 refuses every character", {.text = "abc", .width = 0}, {"x", right, "y"}, "", {1, 1, 1}, 2},
    {"a refused character leaves text and cursor",
     {.text = "12", .numeric = true},
     {end, "a"},
     "12",
     {3, 3},
     1},
    {"the numeric set admits digits and signs",
     {.text = "", .numeric = true},
     {"-5.0+a"},
     "-5.0+",
     {2, 3, 4, 5, 6, 6},
     1},
    {"an empty set admits every character, also code 132",
     {.text = ""},
     {BiosKey::character(132)},
     "\x84",
     {2}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditFieldKeys, ::testing::ValuesIn(key_cases));

// The test kit types a text as written in the source: each UTF-8 character
// as its code-page-437 key, "Äpfel" as five keys. A character code page 437
// lacks is refused loudly rather than typed as something else.
TEST_F(EditField, TheKitTypesTextsAsTheSourceWritesThem) {
    const Outcome out = edit({.text = ""}, {"Äpfel ½", enter});
    // The returned text holds code page 437 bytes, one for each character, whereas row_text gives
    // UTF-8 and can be compared with the literal as written. The seven characters fill columns 10
    // to 16.
    EXPECT_EQ(out.text, std::string("Äpfel ½"_cp437));
    EXPECT_EQ(field_cells(field_col, field_col + 6), "Äpfel ½");
    EXPECT_THROW(Keys("5 €"), std::invalid_argument);
    EXPECT_THROW(Keys("\xC3"), std::invalid_argument);  // cut off
}

TEST_F(EditField, TheFieldShowsTheTextAsTheLastKeyLeftIt) {
    // Inserting "XY" makes "XYabc" with the cursor at 3; right moves to 4, where Del takes out the
    // "b". The four characters left are followed by six blanks, so no old character remains behind
    // the shortened text.
    edit({.text = "abc"}, {ins, "XY", right, del, enter});
    EXPECT_EQ(field_cells(9, 20), ".XYac      .");
}

struct WordMoveCase {
    const char* what;
    std::string text;
    KeyList keys;  // Enter follows
    std::vector<int> positions;
    friend void PrintTo(const WordMoveCase& c, std::ostream* os) { *os << c.what; }
};

class EditFieldWordMoves : public EditField, public ::testing::WithParamInterface<WordMoveCase> {};

TEST_P(EditFieldWordMoves, StopOnSeparators) {
    KeyList keys = GetParam().keys;
    keys.list.push_back(enter);
    const Outcome out = edit({.text = GetParam().text, .width = 20}, keys);
    EXPECT_EQ(out.positions, GetParam().positions);
    EXPECT_EQ(out.text, GetParam().text);
}

// In "alpha beta gamma" the blanks are at 6 and 11, so the word moves stop on the separators, not
// on the first letters, and at 16 and 1 where no blank is left. In "ab,cd ef" the blank is at 6
// and the comma at 3: going left from 5 finds no blank and runs to 1, past the comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditFieldWordMoves,
    ::testing::Values(WordMoveCase{"three words right and back left",
                                   "alpha beta gamma",
                                   {ctrl_right, ctrl_right, ctrl_right, ctrl_left, ctrl_left, ctrl_left},
                                   {6, 11, 16, 11, 6, 1}},
                      // The blank comes before the comma in the separator set.
                      WordMoveCase{"right passes the comma for the blank", "ab,cd ef", {ctrl_right}, {6}},
                      WordMoveCase{"left from 5 never tries the comma",
                                   "ab,cd ef",
                                   {right, right, right, right, ctrl_left},
                                   {2, 3, 4, 5, 1}},
                      WordMoveCase{
                          "left from 8 stops on the blank", "ab,cd ef", {end, left, ctrl_left}, {9, 8, 6}},
                      WordMoveCase{"one character", "a", {ctrl_right, ctrl_left}, {1, 1}}));

using WordPos = testing::StartedRun;

TEST_F(WordPos, FindsTheFirstSeparatorOfTheSetNotTheNearest) {
    // The order of the set decides before the distance does: in "a+b!c" the answer is 4, the "!",
    // although "+" stands nearer at 2. Where the search finds nothing, forward gives the last
    // position and backward gives 1. Texts of fewer than two characters give 0. A start outside
    // the text is accepted, down to the lowest 16-bit value.
    const struct {
        std::string text;
        int16_t start;
        bool backward;
        int16_t expected;
    } cases[] = {
        {"alpha beta gamma", 2, false, 6},
        {"alpha beta gamma", 12, false, 16},
        {"alpha beta gamma", 15, true, 11},
        {"alpha beta gamma", 5, true, 1},
        {"ab,cd ef", 2, false, 6},
        {"ab,cd ef", 4, true, 1},
        {"ab,cd ef", 7, true, 6},
        {"ab,cd ef", 7, false, 8},
        {"ab,cd", 1, false, 3},
        {"a+b!c", 1, false, 4},
        {"ab", 1, false, 2},
        {"ab", 9, false, 2},
        {"ab", 1, true, 1},
        {"a", 1, false, 0},
        {"", 1, true, 0},
        {"a b", -32768, true, 1},
        {"a b", -5, false, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WORDPOS(c.text, c.start, c.backward ? TRUE : FALSE), c.expected)
            << "'" << c.text << "' from " << c.start << (c.backward ? " backward" : " forward");
    }
}

using CharAllowed = testing::StartedRun;

TEST_F(CharAllowed, AppliesTheCharacterSet) {
    // The empty set is decided first and admits even an empty ch. With a set given, an empty ch
    // must be refused, though a plain substring search would find it in each set.
    const struct {
        std::string ch;
        std::string charset;
        bool allowed;
    } cases[] = {
        {"a", "", true},
        {"", "", true},
        {"", "0123", false},
        {"5", "0123456789.-+", true},
        {"a", "0123456789.-+", false},
        {"+", "0123456789.-+", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHARALLOWED(c.ch, c.charset), c.allowed ? TRUE : FALSE)
            << "'" << c.ch << "' in '" << c.charset << "'";
}

TEST_F(EditField, AutoLeaveEndsWhenTheCursorPassesTheLastCell) {
    const Outcome typed = edit({.text = "", .width = 3, .autoleave = 1}, {"abc"});
    EXPECT_EQ(typed.text, "abc");
    EXPECT_EQ(typed.endkey, 13);
    // The third character moves the cursor to 4, past the width of 3, and ends the editing without
    // an Enter being scripted. It therefore has no placement of its own, and the last cursor call
    // hides the cursor.
    EXPECT_EQ(typed.positions, (std::vector<int>{2, 3}));
    EXPECT_EQ(machine.cursor_calls().back().kind, CursorCall::Kind::hide);
}

TEST_F(EditField, AutoLeaveByCursorRightWritesABlankRightOfTheField) {
    const Outcome out =
        edit({.text = "abcde", .width = 5, .autoleave = -1}, {right, right, right, right, right});
    EXPECT_EQ(out.text, "abcde");
    EXPECT_EQ(out.endkey, 13);
    // Four times right reaches the last cell at column 14; the fifth passes it and puts a blank at
    // column 15 in the field's attribute. A field with auto-leave thus writes one cell beyond its
    // width, though the text returned keeps five characters.
    EXPECT_EQ(field_cells(9, 16), ".abcde .");
    EXPECT_EQ(machine.attr_at(field_row, 15), field_attr);
}

// Inserting on the last cell of a full field leaves it: the character pushed
// out is dropped as it is without auto-leave, and the screen shows what the
// caller gets.
TEST_F(EditField, AutoLeaveAfterAnInsertKeepsTheTextToTheWidth) {
    // The insert at position 3 makes "abXc" and moves the cursor to 4, past the width of 3. The
    // "c" must be gone both from the text and from column 13, which shows a blank.
    const Outcome out = edit({.text = "abc", .width = 3, .autoleave = 1}, {ins, right, right, "X"});
    EXPECT_EQ(out.text, "abX");
    EXPECT_EQ(field_cells(9, 14), ".abX .");
}

// In a field of width 0 the cursor already stands past the last cell: the
// first key that leaves it there ends editing; cursor left does not.
TEST_F(EditField, WidthZeroWithAutoLeaveEndsAfterTheFirstKeyThatKeepsTheCursor) {
    const Outcome out = edit({.text = "abc", .width = 0, .autoleave = 1}, {left, "x"});
    EXPECT_EQ(out.text, "");
    EXPECT_EQ(out.endkey, 13);
    // The one entry comes from cursor left, after which editing went on. The "x" was refused, as
    // the beep shows, and still ended the editing with 13.
    EXPECT_EQ(out.positions, (std::vector<int>{1}));
    EXPECT_EQ(machine.beeps(), 1);
}

struct ExitKeyCase {
    BiosKey key;
    int16_t code;
    friend void PrintTo(const ExitKeyCase& c, std::ostream* os) { *os << "code " << c.code; }
};

class EditFieldExitKeys : public EditField, public ::testing::WithParamInterface<ExitKeyCase> {};

TEST_P(EditFieldExitKeys, EndEditingWithEndkeyNonzero) {
    // "X" and Enter are queued behind the exit key as a check: had the key not ended the editing
    // at once, the text would be "Xb" and the code 13. Trailing blanks are cut on this way out
    // too.
    const Outcome out = edit({.text = "ab ", .endkey = 1}, {GetParam().key, "X", enter});
    EXPECT_EQ(out.endkey, GetParam().code);
    EXPECT_EQ(out.text, "ab");
    EXPECT_EQ(machine.cursor_calls().back().kind, CursorCall::Kind::hide);
}

TEST_P(EditFieldExitKeys, DoNothingWithEndkeyZero) {
    // The same keys with endkey 0: the exit key is passed over without a beep, so "X" overwrites
    // position 1 and Enter ends the editing.
    const Outcome out = edit({.text = "ab ", .endkey = 0}, {GetParam().key, "X", enter});
    EXPECT_EQ(out.endkey, 13);
    EXPECT_EQ(out.text, "Xb");
    EXPECT_EQ(machine.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditFieldExitKeys,
    ::testing::Values(ExitKeyCase{f1, 59}, ExitKeyCase{f5, 63}, ExitKeyCase{f10, 68},
                      ExitKeyCase{shift_f1, 84}, ExitKeyCase{kombi::bios_keys::ctrl_f7, 100},
                      ExitKeyCase{alt_f10, 113}, ExitKeyCase{up, 72}, ExitKeyCase{down, 80},
                      ExitKeyCase{pgup, 73}, ExitKeyCase{pgdn, 81}, ExitKeyCase{ctrl_pgup, 132},
                      ExitKeyCase{ctrl_pgdn, 118}, ExitKeyCase{ctrl_home, 119}, ExitKeyCase{ctrl_end, 117}));

TEST_F(EditField, EscIsNoExitKey) {
    // Esc and Tab stay without effect even though exit keys are switched on, so the "X" still
    // lands on position 1.
    const Outcome out = edit({.text = "ab", .endkey = 1}, {esc, tab, "X", enter});
    EXPECT_EQ(out.endkey, 13);
    EXPECT_EQ(out.text, "Xb");
}

struct CursorShape {
    const char* display;
    uint16_t equipment_word;
    CursorCall overwrite;
    CursorCall insert;
    friend void PrintTo(const CursorShape& c, std::ostream* os) { *os << c.display; }
};

// Builds on FreshRun rather than StartedRun because the equipment word must be set before STARTUP
// runs.
class EditFieldCursor : public testing::FreshRun, public ::testing::WithParamInterface<CursorShape> {};

TEST_P(EditFieldCursor, OverwriteAndInsertShapesFollowTheDisplayType) {
    const CursorShape& shape = GetParam();
    machine.set_equipment_word(shape.equipment_word);
    STARTUP();
    script(machine, {ins, ins, enter});
    std::string text = "ab";
    int16_t width = 10, endkey = 0;
    EDITFIELD(3, 4, text, "", width, 0x07, endkey, 0);
    // The order matters as well as the shapes. On entry the cursor is placed first and then given
    // its overwrite shape; each Ins changes the shape first and then places the cursor again where
    // it was. The second Ins returns to overwrite, and Enter hides the cursor.
    const std::vector<CursorCall> expected = {
        {CursorCall::Kind::place, 3, 4}, shape.overwrite, shape.insert,
        {CursorCall::Kind::place, 3, 4}, shape.overwrite, {CursorCall::Kind::place, 3, 4},
        {CursorCall::Kind::hide},
    };
    EXPECT_EQ(machine.cursor_calls(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayTypes, EditFieldCursor,
    ::testing::Values(
        // colour: the bottom scan line, then the whole cell
        CursorShape{"color", 0x0020, {CursorCall::Kind::show, 7, 7}, {CursorCall::Kind::show, 7, 0}},
        // monochrome: the same cursor in both modes
        CursorShape{
            "monochrome", 0x0030, {CursorCall::Kind::show, 11, 12}, {CursorCall::Kind::show, 7, 12}}));

}  // namespace
}  // namespace kombi
