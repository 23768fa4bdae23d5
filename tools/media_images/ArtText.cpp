/*
 * Turns a TextLook into the engine's text style and font, with one font choice shared by drawing
 * and measuring so both use the same face.
 */
#include "ArtText.h"

#include "engine/text/FontCatalog.h"
#include "engine/text/TextDrawer.h"

namespace {
// The brush choice wins, and `weight` then has no effect.
std::shared_ptr<const Font> font_of(const TextLook& look) {
    if (look.brush) {
        return FontCatalog::brush_font();
    }
    return FontCatalog::ui_font(look.weight);
}
}  // namespace

void ArtText::draw(Canvas& canvas, std::string_view text, Vec2d anchor, double size, const TextLook& look) {
    TextStyle style;
    style.color = look.color;
    style.outline_width = look.outline;
    style.outline_color = look.outline_color;
    style.shadow_color = look.shadow;
    style.shadow_offset = look.shadow_offset;
    TextDrawer::draw_anchored(canvas, anchor, text, font_of(look), size, style);
}

// Outline and shadow are not counted, so leave room for them beside the returned width.
double ArtText::width(std::string_view text, double size, const TextLook& look) {
    return font_of(look)->string_width(text, size);
}
