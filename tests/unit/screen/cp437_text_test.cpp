/*
 * Checks the conversion between UTF-8 and code page 437 in both directions, for literals and for
 * strings made at run time, and the glyphs of a few special codes.
 */
#include "kombi/text.h"

#include <gtest/gtest.h>

#include "kombi/cp437.h"

namespace kombi {
namespace {

using namespace kombi::literals;

TEST(Cp437Text, SourceTextsBecomeTheirCodePage437Bytes) {
    EXPECT_EQ("DÜKAT 7000 : Ein Aktienspiel "_cp437, "D\x9A" "KAT 7000 : Ein Aktienspiel ");
    EXPECT_EQ("dükat"_cp437, "d\x81kat");
    // The ä counts as one byte; in UTF-8 the same text has 30.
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
    // The euro sign has no place in code page 437.
    EXPECT_EQ(cp437::from_utf8("€"), "?");
    EXPECT_EQ(cp437::glyph(0), U' ');
    EXPECT_EQ(cp437::glyph(255), U' ');
    EXPECT_EQ(cp437::glyph(13), U'♪');
}

}  // namespace
}  // namespace kombi
