// Wrapping a label into lines: worked out once per text, size, weight and width, and kept
// while the label is drawn, as the lines' textures are.
#include "engine/render/font_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One call that differs from the first in a single argument; what names it in a failure message.
struct Wrap {
    const char* what;
    std::string text;
    float width;
    int size;
    bool bold;
};

TEST(FontCache, WrapsEachTextOnceForItsSizeWeightAndWidth) {
    engine::FontCache fonts;
    if (!fonts.available()) GTEST_SKIP() << "no DejaVu font on this machine";
    const std::string text = "The door is open and the night is long";
    const auto& lines = fonts.wrapped(text, 160.f, 20, false);
    // The same wrapping done directly, with the cache lending only its measure(), which must not
    // add to layouts().
    const auto expected =
        engine::wrapText(text, 160.f, [&](std::string_view s) { return fonts.measure(s, 20, false); });
    // The width has to force a break, or a cache that never wraps would pass too.
    ASSERT_GT(expected.size(), 1u);
    // Fatal on a mismatch, since the loop indexes expected by the count of lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].text);
        EXPECT_EQ(lines[i].width, expected[i].width);
    }
    EXPECT_EQ(fonts.layouts(), 1);
    fonts.wrapped(text, 160.f, 20, false);
    EXPECT_EQ(fonts.layouts(), 1) << "the same label again is not measured again";
    const Wrap changes[] = {
        {"another width", text, 300.f, 20, false},
        {"another size", text, 160.f, 30, false},
        {"bold", text, 160.f, 20, true},
        {"another text (a language switched)", "Дверь открыта, а ночь длинна", 160.f, 20, false},
    };
    // Starts from the one layout above; the four changes take it to 2, 3, 4 and 5.
    std::int64_t layouts = 1;
    for (const Wrap& w : changes) {
        fonts.wrapped(w.text, w.width, w.size, w.bold);
        EXPECT_EQ(fonts.layouts(), ++layouts) << w.what;
    }
    EXPECT_TRUE(fonts.wrapped("", 160.f, 20, false).empty());
}

TEST(FontCache, KeepsAWrappingWhileItIsUsedAndForgetsItWhenUnused) {
    engine::FontCache fonts;
    if (!fonts.available()) GTEST_SKIP() << "no DejaVu font on this machine";
    for (int frame = 0; frame < 600; ++frame) {
        // Asked for before each endFrame(), so no frame ends without a use.
        fonts.wrapped("Shown every frame", 100.f, 18, false);
        fonts.endFrame();
    }
    EXPECT_EQ(fonts.layouts(), 1);
    // 600 frames without a use, about 10 s at 60 a second; the exact limit is left open.
    for (int frame = 0; frame < 600; ++frame) fonts.endFrame();
    fonts.wrapped("Shown every frame", 100.f, 18, false);
    // The count is a running total: forgetting a wrapping does not lower it.
    EXPECT_EQ(fonts.layouts(), 2) << "a label gone for seconds is laid out again when it comes back";
}

}  // namespace
