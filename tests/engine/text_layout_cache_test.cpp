// A control's cached layout: kept while the text and box width stay, made
// again when either changes or the control clears it.
#include <gtest/gtest.h>

#include "engine/text/FontCatalog.h"
#include "engine/text/TextLayoutCache.h"

namespace {

TextLayoutOptions in_box(double width) {
    TextLayoutOptions options;
    options.box_width = width;
    return options;
}

TEST(TextLayoutCache, KeepsTheLayoutUntilTextOrWidthChangesOrItIsCleared) {
    const auto font = FontCatalog::ui_font(500);
    TextLayoutCache cache;
    EXPECT_EQ(cache.get(font, 20.0, "生命 12", in_box(200)).font_size(), 20.0);
    // Size is not part of the key: the control clears the cache when it changes it.
    EXPECT_EQ(cache.get(font, 30.0, "生命 12", in_box(200)).font_size(), 20.0);

    const TextLayout& retexted = cache.get(font, 30.0, "生命 13", in_box(200));
    EXPECT_EQ(retexted.font_size(), 30.0);
    EXPECT_EQ(retexted.text(), U"生命 13");

    EXPECT_EQ(cache.get(font, 40.0, "生命 13", in_box(320)).box_width(), 320.0);
    EXPECT_EQ(cache.get(font, 40.0, "生命 13", in_box(320)).font_size(), 40.0);

    cache.clear();
    EXPECT_EQ(cache.get(font, 24.0, "生命 13", in_box(320)).font_size(), 24.0);
}

}  // namespace
