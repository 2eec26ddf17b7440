#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/cp437.h"
#include "kombi/base/text.h"

namespace kombi {
namespace {

using namespace kombi::literals;

TEST(Cp437Text, SourceTextsBecomeTheirCodePage437Bytes) {
    EXPECT_EQ("DÜKAT 7000 : Ein Aktienspiel "_cp437,
              "D\x9A"
              "KAT 7000 : Ein Aktienspiel ");
    EXPECT_EQ("dükat"_cp437, "d\x81kat");
    EXPECT_EQ("VENDA      : Ein Händlerspiel"_cp437.size(), 29u);
    EXPECT_EQ("░║╔◄ß"_cp437, "\xB0\xBA\xC9\x11\xE1");
    EXPECT_EQ(""_cp437, "");
}

TEST(Cp437Text, EveryCodeRoundTripsThroughUtf8) {
    for (int code = 1; code < 256; ++code) {
        const std::string text(1, static_cast<char>(code));
        EXPECT_EQ(cp437::from_utf8(cp437::to_utf8(text)), text) << code;
    }
    EXPECT_EQ(cp437::to_utf8("d\x81kat"), "dükat");
    EXPECT_EQ(cp437::from_utf8("€"), "?");
    EXPECT_EQ(cp437::glyph(0), U' ');
    EXPECT_EQ(cp437::glyph(255), U' ');
    EXPECT_EQ(cp437::glyph(13), U'♪');
}

// The run-time doors: UTF-8 from the host in, code page 437 out to it.
TEST(Cp437Text, RunTimeTextsConvertBothWays) {
    EXPECT_EQ(to_cp437("Größe"),
              "Gr\x94\xE1"
              "e");
    EXPECT_EQ(to_cp437("Größe"), std::string("Größe"_cp437));
    EXPECT_EQ(to_utf8("Gr\x94\xE1"
                      "e"),
              "Größe");
    EXPECT_EQ(to_cp437("€ and \xC3"), "? and ?");  // no euro sign; a cut-off character
}

// What the toolkit's calls take: a literal of ASCII, a "…"_cp437 literal and
// the texts a program builds, all as the same bytes.
TEST(Cp437Text, TakesAsciiLiteralsCp437LiteralsAndBuiltTexts) {
    constexpr Cp437Text plain = "[ Spiele ]";
    static_assert(plain.view() == "[ Spiele ]");
    const std::string built = "Monat " + std::string("Größe"_cp437);
    const Cp437Text from_string = built;
    const Cp437Text from_literal = "Größe"_cp437;
    EXPECT_EQ(from_string.view(), built);
    EXPECT_EQ(from_string.size(), 11u);
    EXPECT_EQ(from_literal.view(),
              "Gr\x94\xE1"
              "e");
    EXPECT_EQ(std::string(from_literal.begin(), from_literal.end()),
              "Gr\x94\xE1"
              "e");
}

// Texts a program has only at run time: a const char* (code page 437 like
// a std::string, empty for a null pointer) and literals chosen at run time;
// a "…"_cp437 literal joins a std::string on either side.
TEST(Cp437Text, TakesRunTimeTextsAndJoinsLiteralsWithStrings) {
    const char* pointer =
        "Gr\x94\xE1"
        "e";
    EXPECT_EQ(Cp437Text(pointer).view(),
              "Gr\x94\xE1"
              "e");
    const char* nothing = nullptr;
    EXPECT_TRUE(Cp437Text(nothing).empty());
    for (const bool c : {true, false}) EXPECT_EQ(Cp437Text(c ? "C" : "").size(), c ? 1u : 0u);

    const std::string name = "Ute";
    EXPECT_EQ("Grüße, "_cp437 + name,
              "Gr\x81\xE1"
              "e, Ute");
    EXPECT_EQ(name + "!"_cp437, "Ute!");
    EXPECT_EQ(name + name, "UteUte");  // the standard's own join, as before
}

// A list of texts reads the same bytes whatever holds them: a braced list of
// literals and built texts, or a program's vector or array of any text type.
TEST(Cp437List, ReadsEveryKindOfListAsItsTexts) {
    const std::string name = "Ute";
    const auto texts_of = [](Cp437List list) {
        std::vector<std::string> texts;
        for (const Cp437Text text : list) texts.emplace_back(text.view());
        EXPECT_EQ(texts.size(), list.size());
        return texts;
    };
    const std::vector<std::string> expected = {
        "Gr\x94\xE1"
        "e",
        "Ute", ""};
    EXPECT_EQ(texts_of({"Größe"_cp437, name, ""}), expected);
    EXPECT_EQ(texts_of(expected), expected);
    const std::array<std::string_view, 3> views = {"Größe"_cp437, name, ""};
    EXPECT_EQ(texts_of(views), expected);
    const Cp437Text array[] = {"Größe"_cp437, name, ""};
    EXPECT_EQ(texts_of(array), expected);
    std::vector<Cp437String> kept(3);
    kept[0] = "Größe"_cp437;
    kept[1] = name;
    EXPECT_EQ(texts_of(kept), expected);
    EXPECT_TRUE(texts_of({}).empty());
}

// A kept text takes its own view, and what it is given is copied.
TEST(Cp437String, KeepsACopyOfWhatItIsGiven) {
    std::string built = "Ute";
    Cp437String kept;
    kept = built;
    built += "!";
    EXPECT_EQ(kept.view(), "Ute");
    kept = Cp437Text(kept.view().substr(1));
    EXPECT_EQ(kept.view(), "te");
    EXPECT_EQ(Cp437Text(kept).view(), "te");
}

}  // namespace
}  // namespace kombi
