/*
 * Text is wrapped into lines that carry their own width, and each line is then placed inside a
 * rectangle. The wrapper learns widths only through the measuring function it is handed, so a fake
 * with fixed-width glyphs makes the breaks predictable without a font.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Ten units per code point: Cyrillic letters are two bytes but one glyph.
float fakeMeasure(std::string_view s) {
    return 10.f * static_cast<float>(codePointCount(s));
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    // The whole text measures 180, so it breaks at the double space, and neither space counts
    // towards a line's width.
    const auto lines = wrapText("New game  Continue", 100.f, fakeMeasure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "New game");
    EXPECT_EQ(lines[1].text, "Continue");
    EXPECT_FLOAT_EQ(lines[1].width, 80.f);
}

TEST(TextLayout, CountsCyrillicByCodePoints) {
    // Ten letters measure exactly 100, and a line as wide as the limit still fits.
    const auto lines = wrapText("Новая игра", 100.f, fakeMeasure);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].width, 100.f);
    EXPECT_EQ(codePointCount("Ночь 5"), 6);
}

TEST(TextLayout, LongWordsKeepTheirLineAndNewlinesBreak) {
    // The long word measures 260 against 60 but is not split. The second newline yields an empty
    // line.
    const auto lines = wrapText("a verylongwordthatdoesnotfit\n\nend", 60.f, fakeMeasure);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[1].text, "verylongwordthatdoesnotfit");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].text, "end");
    EXPECT_TRUE(wrapText("", 60.f, fakeMeasure).size() == 1u &&
                wrapText("", 60.f, fakeMeasure)[0].text.empty());
}

TEST(TextLayout, LinesAreAlignedAndTheBlockCentredVertically) {
    const Rect r{{100.f, 0.f}, {300.f, 100.f}};
    struct Case {
        TextAlign align;
        float x;
    } cases[] = {{TextAlign::Left, 100.f}, {TextAlign::Center, 170.f}, {TextAlign::Right, 240.f}};
    // The free width is 200 - 60 = 140: centring adds half of it to 100, right alignment all of
    // it.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(linePosition(r, c.align, 60.f, 20.f, 0, 1).x, c.x);
    // Two lines of 20 around the centre (50): the first from 50 to 70, the second from 30 to 50.
    EXPECT_FLOAT_EQ(linePosition(r, TextAlign::Left, 60.f, 20.f, 0, 2).y, 50.f);
    EXPECT_FLOAT_EQ(linePosition(r, TextAlign::Left, 60.f, 20.f, 1, 2).y, 30.f);
}

}  // namespace
}  // namespace engine
