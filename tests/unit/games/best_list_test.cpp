// The best lists: their file, and each game played into its list on the
// memory machine, whose files a test fills, damages and makes fail.
#include "games/common/best_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/common/amounts.h"
#include "games/common/dice.h"
#include "games/duekat/duekat_game.h"
#include "games/duekat/market.h"
#include "games/venda/venda_game.h"
#include "kombi/base/cp437.h"
#include "kombi/base/text.h"
#include "kombi/base/the_machine.h"
#include "kombi/services/program_state.h"
#include "kombi/startup/startup.h"
#include "kombi/testing/fixtures.h"
#include "kombi/testing/keys.h"
#include "kombi/window/window.h"

namespace kombi::games {
namespace {

using namespace kombi::literals;
using namespace kombi::testing::keys;

const Date new_year{2027, 1, 2};

BestList list_of(std::initializer_list<BestEntry> entries) {
    BestList list;
    for (const BestEntry& entry : entries) list.entries[list.count++] = entry;
    return list;
}

TEST(BestListFile, ReadsBackWhatItWrites) {
    const BestList list = list_of({{"Anna", 9412, {2027, 1, 2}},
                                   {"M\x81ller", 7000, {2026, 12, 31}},  // "Müller"
                                   {"Bert", -5, {2024, 2, 29}}});
    const std::string file = best_list_file(list);
    EXPECT_EQ(file,
              "kombi-bestenliste 1\n"
              "9412 2027-01-02 Anna\n"
              "7000 2026-12-31 Müller\n"
              "-5 2024-02-29 Bert\n"
              "ende\n");
    BestList read;
    ASSERT_TRUE(read_best_list(file, read));
    ASSERT_EQ(read.count, 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.entries[i], list.entries[i]) << i;
    // Every byte a name can hold comes back, the glyphs of the control range
    // among them.
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    for (std::size_t at = 0; at < all.size(); at += longest_player_name) {
        const BestList one = list_of({{all.substr(at, longest_player_name), 1, new_year}});
        ASSERT_TRUE(read_best_list(best_list_file(one), read)) << at;
        EXPECT_EQ(read.entries[0].name, one.entries[0].name) << at;
    }
    EXPECT_TRUE(read_best_list("kombi-bestenliste 1\nende\n", read));
    EXPECT_EQ(read.count, 0u);
}

// Every kind of file that no game wrote whole is refused.
TEST(BestListFile, RefusesWhatNoGameWrites) {
    const std::string head = "kombi-bestenliste 1\n";
    const std::string ten_names = [] {
        std::string lines;
        for (int i = 0; i < 11; ++i) lines += "100 2027-01-02 Anna\n";
        return lines;
    }();
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"another heading", "kombi-bestenliste 2\nende\n"},
        {"cut short", head + "9412 2027-01-02 Anna\n"},
        {"cut in a line", head + "9412 2027-01"},
        {"letters for a number", head + "9x12 2027-01-02 Anna\nende\n"},
        {"a number too large", head + "1000000000 2027-01-02 Anna\nende\n"},
        {"no day", head + "9412 Anna\nende\n"},
        {"day 32", head + "9412 2027-01-32 Anna\nende\n"},
        {"29 February of a common year", head + "9412 2027-02-29 Anna\nende\n"},
        {"month 13", head + "9412 2027-13-02 Anna\nende\n"},
        {"not best first", head + "100 2027-01-02 Anna\n200 2027-01-02 Bert\nende\n"},
        {"eleven entries", head + ten_names + "ende\n"},
        {"no name", head + "9412 2027-01-02 \nende\n"},
        {"a name of 10,000 bytes", head + "9412 2027-01-02 " + std::string(10000, 'A') + "\nende\n"},
        {"a name of 17 characters", head + "9412 2027-01-02 " + std::string(17, 'A') + "\nende\n"},
        {"Esc in a name", head + "9412 2027-01-02 A\x1b[2Jna\nende\n"},
        {"a tab in a name", head + "9412 2027-01-02 A\tna\nende\n"},
        {"a carriage return", head + "9412 2027-01-02 Anna\r\nende\n"},
        {"the euro sign, which code page 437 lacks", head + "9412 2027-01-02 5\u20ac\nende\n"},
        {"bytes that are no UTF-8", head + "9412 2027-01-02 A\xff\xfe\nende\n"},
        {"something after the end", head + "ende\nmore\n"},
    };
    for (const auto& c : cases) {
        BestList list;
        EXPECT_FALSE(read_best_list(c.file, list)) << c.what;
    }
}

TEST(BestListFile, AResultTakesItsPlaceAfterThoseWithAsMuch) {
    BestList list;
    for (int32_t result : {500, 900, 700, 700}) enter_result(list, {"A", result, new_year});
    EXPECT_EQ(enter_result(list, {"New", 700, new_year}), 3u);  // after the two 700s
    ASSERT_EQ(list.count, 5u);
    EXPECT_EQ(list.entries[3].name, "New");
    for (int i = 0; i < 6; ++i) enter_result(list, {"B", 1000, new_year});
    EXPECT_EQ(list.count, best_list_places);
    EXPECT_EQ(list.entries[9].name, "New");  // the 500 fell off
    EXPECT_EQ(enter_result(list, {"Low", 100, new_year}), best_list_places);
    EXPECT_EQ(list.entries[9].result, 700);
    EXPECT_EQ(date_text({2027, 1, 2}), "02.01.2027");
}

// Whole games on the memory machine, ended with their files as they are.
class BestListRun : public ::testing::Test {
protected:
    BestListRun() { restart(); }

    // A new run, as when the program is started again: the files stay.
    void restart() {
        std::map<std::string, std::string, std::less<>> kept;
        if (machine) kept = machine->files().files;
        reset_program_state();
        machine = std::make_unique<memory::MemoryMachine>();
        machine->files().files = kept;
        machine->set_today(new_year);
        install_machine(*machine);
    }
    void key(BiosKey k, int times = 1) {
        for (int i = 0; i < times; ++i) machine->script_key(k);
    }
    void begin_as(std::string_view player) {
        key(enter);
        machine->script_text(player);
        key(enter);
    }
    // <Ende>, "Ja", and the reckoning: the game then reads and writes its list.
    void end_at_once() {
        key(up);
        key(enter);
        key(left);
        key(enter);
        key(enter);
    }
    void run(void (*game)()) {
        try {
            game();
        } catch (const memory::InputExhausted&) {
        }
    }
    std::string screen() const { return screen_text(*machine); }
    bool screen_shows(std::string_view utf8) const { return screen().find(utf8) != std::string::npos; }
    std::string file(std::string_view name) const {
        const auto found = machine->files().files.find(name);
        return found == machine->files().files.end() ? "(none)" : found->second;
    }
    // The row of the screen that shows text, 0 if none.
    int row_showing(std::string_view utf8) const {
        for (int r = 1; r <= 25; ++r)
            if (row_text(*machine, r).find(utf8) != std::string::npos) return r;
        return 0;
    }

    std::unique_ptr<memory::MemoryMachine> machine;
};

// DÜKAT's year played to its end: the reckoning gives the result against the
// start, the list shows the player's entry highlighted, the file keeps it, and
// a new run shows it from the menu.
TEST_F(BestListRun, DuekatPlaysIntoItsBestList) {
    Dice session = Dice::seeded_by("Clara", 1);
    duekat::Market market(session.another());
    begin_as("Clara");
    key(enter);  // Kaufen
    key(enter);  // Kohle AG
    machine->script_text("20");
    key(enter);
    market.buy(0, 20);
    key(down, 2);  // Nächster Monat
    while (!market.over()) {
        key(enter);
        if (market.next_month().any) key(enter);
    }
    key(enter);  // the reckoning
    run(duekat::play_duekat);
    const std::string result = cp437::to_utf8(taler(market.wealth()));
    EXPECT_TRUE(screen_shows("[ Bestenliste DÜKAT 7000 ]")) << screen();
    const int row = row_showing(" 1. Clara");
    ASSERT_NE(row, 0) << screen();
    EXPECT_NE(row_text(*machine, row).find(result + "  02.01.2027"), std::string::npos) << screen();
    EXPECT_EQ(machine->attr_at(row, 40), scheme_bright) << screen();  // the new entry, highlighted
    EXPECT_EQ(file("duekat.lst"),
              "kombi-bestenliste 1\n" + std::to_string(market.wealth()) + " 2027-01-02 Clara\nende\n");
    // Read and written while held, so that another game ending meanwhile waits.
    EXPECT_EQ(machine->files().reads_unheld, 0);
    EXPECT_EQ(machine->files().writes_held, 1);
    EXPECT_FALSE(machine->files().held());

    restart();
    begin_as("Dora");
    key(down, 3);  // Bestenliste
    key(enter);
    run(duekat::play_duekat);
    const int shown = row_showing(" 1. Clara");
    ASSERT_NE(shown, 0) << screen();
    EXPECT_NE(machine->attr_at(shown, 40), scheme_bright) << screen();  // nothing new there
}

// VENDA ended at once: 800 Taler against 800; a second player with as much
// stands below the first, highlighted.
TEST_F(BestListRun, VendaPlaysIntoItsBestListAndAPoorerResultStandsBelow) {
    begin_as("Emil");
    end_at_once();
    run(venda::play_venda);
    EXPECT_TRUE(screen_shows("[ Bestenliste VENDA ]")) << screen();
    EXPECT_EQ(file("venda.lst"), "kombi-bestenliste 1\n800 2027-01-02 Emil\nende\n");

    restart();
    key(enter);
    machine->script_text("Fritz");
    key(enter);
    key(enter);    // Kaufen
    key(down, 3);  // Bernstein, worth here what it cost
    key(enter);
    machine->script_text("1");
    key(enter);
    key(up);
    key(enter);
    key(left);
    key(enter);
    key(enter);  // the reckoning
    run(venda::play_venda);
    const int fritz = row_showing(" 2. Fritz");
    ASSERT_NE(fritz, 0) << screen();
    EXPECT_EQ(machine->attr_at(fritz, 40), scheme_bright) << screen();
    EXPECT_EQ(file("venda.lst"), "kombi-bestenliste 1\n800 2027-01-02 Emil\n800 2027-01-02 Fritz\nende\n");
}

TEST_F(BestListRun, TheReckoningGivesTheResultAgainstTheStart) {
    begin_as("Emil");
    key(up);
    key(enter);
    key(left);
    key(enter);
    run(venda::play_venda);
    EXPECT_TRUE(screen_shows("800 Taler → 800 Taler: ±0 %")) << screen();
    EXPECT_EQ(result_against_start(7000, 9412), cp437::from_utf8("7.000 Taler → 9.412 Taler: +34 %"));
    EXPECT_EQ(result_against_start(800, 600), cp437::from_utf8("800 Taler → 600 Taler: -25 %"));
}

// A file that no game wrote whole is told once in words, set aside as it was,
// and a fresh list begins with the new entry; the next game finds no fault.
TEST_F(BestListRun, ADamagedListIsToldSetAsideAndBegunAfresh) {
    const std::string head = "kombi-bestenliste 1\n";
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"wrong numbers", head + "12x 2027-99-02 Anna\nende\n"},
        {"cut short", head + "9412 2027-01-02 An"},
        {"a name of 10,000 bytes", head + "9412 2027-01-02 " + std::string(10000, 'A') + "\nende\n"},
        {"control characters", head + "9412 2027-01-02 \x1b[2J\x07\nende\n"},
        {"no code page 437", head + "9412 2027-01-02 \xe2\x82\xac\xff\nende\n"},
        {"too long to be ours", std::string(5000, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool past_the_words : {false, true}) {
            machine.reset();
            restart();
            machine->files().files["venda.lst"] = c.file;
            begin_as("Emil");
            end_at_once();
            if (past_the_words) key(enter);
            run(venda::play_venda);
            if (!past_the_words) {
                EXPECT_TRUE(screen_shows("Die Bestenliste war beschädigt.")) << screen();
                EXPECT_TRUE(screen_shows("Sie liegt nun als venda.bad beiseite,")) << screen();
            } else {
                EXPECT_TRUE(screen_shows("[ Bestenliste VENDA ]")) << screen();
                EXPECT_TRUE(screen_shows(" 1. Emil")) << screen();
            }
            EXPECT_EQ(file("venda.bad"), c.file);
            EXPECT_EQ(file("venda.lst"), head + "800 2027-01-02 Emil\nende\n");
        }

        // Told once: the next run finds the fresh list.
        restart();
        begin_as("Emil");
        end_at_once();
        run(venda::play_venda);
        EXPECT_FALSE(screen_shows("beschädigt")) << screen();
        EXPECT_TRUE(screen_shows(" 2. Emil")) << screen();
    }
}

// A damaged file on a disk where it cannot be set aside stays as it is: the
// game says so and writes nothing over it.
TEST_F(BestListRun, ADamagedListThatCannotBeSetAsideStaysUnwritten) {
    machine->files().files["duekat.lst"] = "Unsinn";
    machine->files().fault = memory::MemoryStorage::Fault::read_only;
    begin_as("Emil");
    end_at_once();
    run(duekat::play_duekat);
    EXPECT_TRUE(screen_shows("ließ")) << screen();
    EXPECT_TRUE(screen_shows("bleibt ungespeichert.")) << screen();
    EXPECT_EQ(file("duekat.lst"), "Unsinn");
    EXPECT_EQ(machine->files().writes_held + machine->files().writes_unheld, 0);
}

// A full or read-only disk is told, the list still shows the result, and the
// game goes on to its question.
TEST_F(BestListRun, AFullOrReadOnlyDiskIsToldAndTheGameGoesOn) {
    const struct {
        memory::MemoryStorage::Fault fault;
        const char* words;
    } cases[] = {{memory::MemoryStorage::Fault::full, "Der Datenträger ist voll."},
                 {memory::MemoryStorage::Fault::read_only, "Der Ordner ist schreibgeschützt."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        machine.reset();
        restart();
        machine->files().fault = c.fault;
        begin_as("Emil");
        end_at_once();
        run(duekat::play_duekat);
        EXPECT_TRUE(screen_shows("Die Bestenliste ließ sich nicht speichern.")) << screen();
        EXPECT_TRUE(screen_shows(c.words)) << screen();

        machine.reset();
        restart();
        machine->files().fault = c.fault;
        begin_as("Emil");
        end_at_once();
        key(enter);  // the words
        key(enter);  // the list
        run(duekat::play_duekat);
        EXPECT_TRUE(screen_shows("Noch ein Spiel?")) << screen();
        EXPECT_EQ(file("duekat.lst"), "(none)");
    }
}

}  // namespace
}  // namespace kombi::games
