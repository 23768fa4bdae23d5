// The menu style and the display kit: faces chosen by size, panel styles,
// factory and action buttons, framed outlines, edge shading and portraits.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/NullRenderer.h"
#include "engine/ui/Panel.h"
#include "menu/CircleMaskedArt.h"
#include "menu/DisplayKit.h"
#include "menu/EdgeShade.h"
#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"
#include "menu/PolylineControl.h"
#include "ui_kit_fixture.h"

namespace {

using Kit = DisplayKit;

// The arguments after the two colours are corner radius, border width and shadow size, here 12, 3
// and 9. The content margins are not passed in; they come out as 24 at the sides and 18 above and
// below.
TEST(UiKitStyle, PanelShadowTakesTheBorderColourAtFixedOpacity) {
    const StyleBox style = MenuStyle::panel_style(Color::hex("101a2d"), Color::hex("8cb7ff", 0.5), 12, 3, 9);
    EXPECT_FLOAT_EQ(style.shadow.a, 0.34f) << "the border's own opacity does not enter";
    // Raising the alpha back to 1 leaves only red, green and blue to compare with the border
    // colour.
    EXPECT_EQ(style.shadow.with_alpha(1), Color::hex("8cb7ff"));
    EXPECT_DOUBLE_EQ(style.shadow_size, 9);
    EXPECT_DOUBLE_EQ(style.corner_radius, 12);
    EXPECT_DOUBLE_EQ(style.border_width, 3);
    EXPECT_DOUBLE_EQ(style.content_margins.left, 24);
    EXPECT_DOUBLE_EQ(style.content_margins.right, 24);
    EXPECT_DOUBLE_EQ(style.content_margins.top, 18);
    EXPECT_DOUBLE_EQ(style.content_margins.bottom, 18);

    // Leaving out the last three arguments gives the large panel look, so changing a default
    // alters every caller that relies on it.
    const StyleBox defaults = MenuStyle::panel_style(Color::black(), Color::white());
    EXPECT_DOUBLE_EQ(defaults.corner_radius, 30);
    EXPECT_DOUBLE_EQ(defaults.border_width, 5);
    EXPECT_DOUBLE_EQ(defaults.shadow_size, 18);
}

// Equality here means the same face is handed out again, so repeated calls do not build new fonts.
// The helpers are tied to catalogue weights: bold to 900, heading to 750 and body to 500.
TEST(UiKitStyle, FacesAreSharedAndMapToTheCatalogueWeights) {
    EXPECT_EQ(MenuStyle::get_ui_font_bold(), MenuStyle::get_ui_font_bold());
    EXPECT_EQ(MenuStyle::get_ui_font_bold(), FontCatalog::ui_font(900));
    EXPECT_EQ(ExtractionUi::heading_font(), FontCatalog::ui_font(750));
    EXPECT_EQ(ExtractionUi::body_font(), FontCatalog::ui_font(500));
    EXPECT_NE(ExtractionUi::heading_font(), ExtractionUi::body_font());
    EXPECT_EQ(Kit::display_font(), Kit::display_font()) << "the display font is made once";
    EXPECT_TRUE(Kit::display_font()->slanted());
    EXPECT_DOUBLE_EQ(Kit::display_font()->embolden(), 0.6);
    // The slant is a shear: a point 100 units along y moves 8 units towards negative x, while its
    // height is unchanged.
    EXPECT_EQ(Kit::display_font()->glyph_transform().y_axis, (Vec2d{-0.08, 1.0}));
}

struct FaceCase {
    double size;
    const char* face;  // "body", "heading" or "display"
};

TEST(UiKitStyle, CopyChoosesItsFaceBySize) {
    UiKitScene scene;
    // The sizes sit on both sides of each switch: body up to 35, heading from 36 to 61, display
    // from 62. Moving a threshold by one breaks a pair.
    const FaceCase cases[] = {{20, "body"},    {35, "body"},    {36, "heading"},
                              {61, "heading"}, {62, "display"}, {92, "display"}};
    for (const FaceCase& c : cases) {
        Label* label = Kit::copy(scene.root, "决战", {0, 0, 400, 120}, c.size, Color::hex("edf5ff"));
        // Held as a std::string so that == compares the text; comparing two const char pointers
        // would compare addresses.
        const std::string face = c.face;
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        if (face == "display") {
            EXPECT_EQ(label->font(), Kit::display_font());
            // Outline and drop shadow belong to the display face alone; the other branch checks
            // that smaller copy has neither.
            EXPECT_DOUBLE_EQ(label->outline_size(), 7);
            EXPECT_EQ(label->outline_color(), Color::hex("080e29"));
            EXPECT_EQ(label->text_style().shadow_color, Color::hex("6550bc"));
            EXPECT_EQ(label->text_style().shadow_offset, (Vec2d{2, 4}));
        } else {
            EXPECT_EQ(label->font(),
                      face == "heading" ? ExtractionUi::heading_font() : ExtractionUi::body_font());
            EXPECT_DOUBLE_EQ(label->outline_size(), 0);
            EXPECT_FALSE(label->text_style().has_shadow());
        }
        EXPECT_DOUBLE_EQ(label->font_size(), c.size);
        EXPECT_EQ(label->rect(), (Rect2{0, 0, 400, 120}));
        EXPECT_EQ(label->mouse_filter(), MouseFilter::IGNORE);
        EXPECT_TRUE(label->autowrap());
    }
}

TEST(UiKitStyle, ADisplayCopyKeepsTheBrushFontWhenOnlyItsSizeChanges) {
    UiKitScene scene;
    Label* title = Kit::copy(scene.root, "废墟擂台", {0, 0, 900, 140}, 92, Color::white());
    // Copy made at 54 would get the heading face, since 54 lies between 36 and 61. The face is
    // picked once, when the label is made, and a later size change does not pick again.
    title->set_font_size(54);
    EXPECT_EQ(title->font(), Kit::display_font());
}

TEST(UiKitStyle, FactoryButtonStatesFollowTheAccent) {
    const Color accent = Color::hex("84d8ff");
    // The button is never put in a scene: its styles, colours and minimum size are complete as
    // soon as the factory returns.
    auto button = ExtractionUi::button("开始决战", accent);
    EXPECT_EQ(button->font(), MenuStyle::get_ui_font_bold());
    EXPECT_DOUBLE_EQ(button->font_size(), 28);
    EXPECT_DOUBLE_EQ(button->custom_minimum_size().y, 84);

    EXPECT_EQ(button->style(ButtonState::NORMAL).fill, ExtractionUi::PANEL);
    // At rest the border is a faded accent and on hover the full accent, so one colour argument
    // drives both states as well as the caption colour.
    EXPECT_EQ(button->style(ButtonState::NORMAL).border, accent.faded(0.5));
    EXPECT_EQ(button->style(ButtonState::HOVER).fill, ExtractionUi::PANEL.lightened(0.08));
    EXPECT_EQ(button->style(ButtonState::HOVER).border, accent);
    EXPECT_EQ(button->style(ButtonState::PRESSED).fill, ExtractionUi::INK);
    EXPECT_EQ(button->style(ButtonState::DISABLED).border, Color::hex("263247"));
    EXPECT_DOUBLE_EQ(button->style(ButtonState::DISABLED).border_width, 1);
    // The focus style is an outline only. With its fill off, it paints no panel of its own, so the
    // gold border is all it adds.
    EXPECT_FALSE(button->style(ButtonState::FOCUS).draw_fill);
    EXPECT_EQ(button->style(ButtonState::FOCUS).border, ExtractionUi::GOLD);
    EXPECT_DOUBLE_EQ(button->style(ButtonState::FOCUS).border_width, 3);
    for (const ButtonState s :
         {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED, ButtonState::DISABLED}) {
        EXPECT_DOUBLE_EQ(button->style(s).corner_radius, 22);
        EXPECT_DOUBLE_EQ(button->style(s).shadow_size, 0);
    }
    EXPECT_EQ(button->font_color(ButtonState::NORMAL), accent);
    EXPECT_EQ(button->font_color(ButtonState::HOVER), Color::white());
    EXPECT_EQ(button->font_color(ButtonState::DISABLED), Color::hex("66768e"));
}

TEST(UiKitStyle, ButtonsAreAtLeastTheFactoryHeightUntilTheCallerClearsIt) {
    UiKitScene scene;
    Button* low = Kit::action(scene.root, "蓝", {20, 40, 160, 58});
    // The 58 asked for is raised to the minimum, while width and position stay as given, so the
    // button reaches lower than its rectangle says. At least 84 and not exactly 84, because the
    // action caption is larger than the factory's, 36 against 28, and may need more room.
    EXPECT_GE(low->size().y, 84);
    EXPECT_DOUBLE_EQ(low->size().x, 160);
    EXPECT_EQ(low->position(), (Vec2d{20, 40}));

    // A factory-size caption needs less than the minimum, so clearing it lets the button shrink to its text.
    Button* small = scene.root->add(ExtractionUi::button("紫"));
    small->set_rect({20, 200, 160, 58});
    EXPECT_DOUBLE_EQ(small->size().y, 84);
    // The minimum has to go before the new size is set; in the other order the height would be
    // held at 84, as it was just above.
    small->set_custom_minimum_size({});
    small->set_size({160, 58});
    EXPECT_LT(small->size().y, 84);
    // What remains is the larger of the 58 asked for and the height the button's own content
    // needs.
    EXPECT_DOUBLE_EQ(small->size().y, std::max(58.0, small->combined_minimum_size().y));
}

TEST(UiKitStyle, ActionButtonsArePrimaryLightOrDark) {
    UiKitScene scene;
    Button* main = Kit::action(scene.root, "开始对战", {0, 0, 400, 100}, true);
    // Leaving out the last argument gives the dark, secondary look.
    Button* plain = Kit::action(scene.root, "返回", {0, 200, 400, 100});
    for (Button* b : {main, plain}) {
        EXPECT_EQ(b->cursor_shape(), CursorShape::POINTING_HAND);
        EXPECT_DOUBLE_EQ(b->font_size(), 36);
        // Only these three states get the action border. The disabled style is inherited from the
        // factory, so a change there reaches action buttons too.
        for (const ButtonState s : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED}) {
            EXPECT_EQ(b->style(s).border, Color::hex("8cb7ff"));
            EXPECT_DOUBLE_EQ(b->style(s).corner_radius, 4);
            EXPECT_DOUBLE_EQ(b->style(s).border_width, 3);
        }
        EXPECT_EQ(b->font_color(ButtonState::DISABLED), Color::hex("66768e"));
        EXPECT_EQ(b->style(ButtonState::DISABLED).fill, ExtractionUi::INK)
            << "the factory's disabled look stays";
    }
    EXPECT_EQ(main->style(ButtonState::NORMAL).fill, Color::hex("deefff"));
    EXPECT_DOUBLE_EQ(main->style(ButtonState::NORMAL).shadow_size, 12);
    EXPECT_EQ(plain->style(ButtonState::NORMAL).fill, Color::hex("0d1630"));
    EXPECT_DOUBLE_EQ(plain->style(ButtonState::NORMAL).shadow_size, 0);
    // Text colour is set for focus as well, so a focused button does not fall back to the
    // factory's accent. The primary button pairs dark text with its light fill, the plain one the
    // reverse.
    for (const ButtonState s :
         {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED, ButtonState::FOCUS}) {
        EXPECT_EQ(main->font_color(s), Color::hex("07112c"));
        EXPECT_EQ(plain->font_color(s), Color::hex("d1ddff"));
    }
}

TEST(UiKitStyle, FrameIsThreeOctagonStrokesWithCutCorners) {
    UiKitScene scene;
    Kit::frame(scene.root, {100, 200, 300, 180}, Color::hex("80caff"));
    std::vector<PolylineControl*> strokes;
    // The strokes are collected from the parent's children, and the cast passes over anything that
    // is not a polyline.
    for (Node* n : scene.root->children()) {
        if (auto* p = dynamic_cast<PolylineControl*>(n)) {
            strokes.push_back(p);
        }
    }
    // An assertion that stops the test, since the loop below indexes three strokes.
    ASSERT_EQ(strokes.size(), 3u);
    // Order matters in these two lists: the widest and faintest stroke is the first child and the
    // thin, fully opaque line the last, which makes a glow around a sharp edge.
    const double widths[] = {16, 5, 1.5};
    const double opacities[] = {0.13, 0.55, 1.0};
    // The rectangle runs from (100, 200) to (400, 380) and each corner is cut by 26: 100 + 26 =
    // 126, 400 - 26 = 374, 200 + 26 = 226, 380 - 26 = 354. The list starts at the top left and
    // goes round; being closed, the stroke itself joins (100, 226) to (126, 200).
    const std::vector<Vec2d> octagon = {{126, 200}, {374, 200}, {400, 226}, {400, 354},
                                        {374, 380}, {126, 380}, {100, 354}, {100, 226}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(strokes[i]->width(), widths[i]);
        EXPECT_NEAR(strokes[i]->color().a, opacities[i], 1e-6);
        EXPECT_TRUE(strokes[i]->closed());
        EXPECT_EQ(strokes[i]->points(), octagon);
        EXPECT_EQ(strokes[i]->mouse_filter(), MouseFilter::IGNORE);
        // No frame is run in this test, so the picture is built by hand before its commands are
        // counted.
        strokes[i]->update_picture();
        EXPECT_EQ(strokes[i]->picture().count(DrawKind::POLYLINE), 1u);
    }
}

// Positions are fractions of the area, with (0, 0) at the top left and (1, 1) at the bottom right,
// so the same shading fits any size.
TEST(UiKitStyle, ShadeIsDarkestAtTheLeftAndFadesByItsBands) {
    // Corners: the left band wins on the left, the top and bottom bands on the right.
    EXPECT_NEAR(EdgeShade::opacity_at(0, 0), 0.84, 1e-9);
    EXPECT_NEAR(EdgeShade::opacity_at(0, 1), 0.84, 1e-9);
    // The left band has run out at the right edge, so these two corners show the peaks of the
    // other bands: 0.55 at the top and 0.78 at the bottom.
    EXPECT_NEAR(EdgeShade::opacity_at(1, 0), 0.55, 1e-9);
    EXPECT_NEAR(EdgeShade::opacity_at(1, 1), 0.78, 1e-9);
    // The clear middle of the right side: past the left band, between the top and bottom bands.
    EXPECT_NEAR(EdgeShade::opacity_at(0.9, 0.45), 0.0, 1e-9);
    // Half of the left band's peak: 0.84 / 2 = 0.42.
    EXPECT_NEAR(EdgeShade::opacity_at(0.47, 0.45), 0.42, 1e-9) << "halfway through the left band";

    const int n = 64;
    const std::vector<uint8_t> px = EdgeShade::gradient_pixels(n, n);
    ASSERT_EQ(px.size(), static_cast<size_t>(n * n * 4));
    // Rows follow one another with four bytes a pixel, alpha last. For x = 63, y = 0 the index is
    // 63 * 4 + 3 = 255. Dividing by 255 brings the byte back to 0..1, in steps of about 0.004,
    // which the tolerances below must allow for.
    const auto alpha = [&](int x, int y) { return px[(y * n + x) * 4 + 3] / 255.0; };
    EXPECT_NEAR(alpha(0, 0), 0.84, 0.01);
    EXPECT_NEAR(alpha(n - 1, 0), 0.55, 0.02);
    EXPECT_NEAR(alpha(n - 1, n - 1), 0.78, 0.01);
    // Row 64 / 2 - 4 = 28 is about 0.44 of the way down, inside the clear gap between the top and
    // bottom bands.
    EXPECT_NEAR(alpha(n - 1, n / 2 - 4), 0.0, 0.01);
    // A zero side gives an empty buffer instead of an error.
    EXPECT_TRUE(EdgeShade::gradient_pixels(0, 10).empty());
}

TEST(UiKitStyle, ShadeIsANavyCoverThatLetsPressesThrough) {
    UiKitScene scene;
    NullRenderer renderer;
    scene.tree.set_renderer(&renderer);
    Kit::shade(scene.root, {0, 0, 1080, 900}, 0.6);
    auto* cover = dynamic_cast<EdgeShade*>(scene.root->child(0));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->mouse_filter(), MouseFilter::IGNORE);
    // The strength passed in becomes the control's opacity, apart from the alpha held in the
    // gradient itself.
    EXPECT_DOUBLE_EQ(cover->opacity(), 0.6);
    EXPECT_EQ(cover->rect(), (Rect2{0, 0, 1080, 900}));
    cover->update_picture();
    // The whole cover is one textured rectangle tinted navy, stretched over the control whatever
    // its size.
    const auto textured = cover->picture().of_kind(DrawKind::TEXTURE_RECT);
    ASSERT_EQ(textured.size(), 1u);
    EXPECT_EQ(textured[0]->rect, (Rect2{0, 0, 1080, 900}));
    EXPECT_EQ(textured[0]->color, EdgeShade::NAVY);
}

TEST(UiKitStyle, PortraitWithoutArtShowsAQuestionMarkAndGivesNothing) {
    UiKitScene scene;
    // A null texture is a valid argument, but the result is then null too, so callers must check
    // it before use. The last argument picks the ring's border: 3 when true, 1 when false.
    TextureRect* art = Kit::portrait(scene.root, nullptr, {10, 20, 150, 150}, Color::hex("80caff"), true);
    EXPECT_EQ(art, nullptr);
    ASSERT_EQ(scene.root->child_count(), 2u);
    auto* ring = dynamic_cast<Panel*>(scene.root->child(0));
    ASSERT_NE(ring, nullptr);
    // Half of the 150 side, which turns the square panel into a circle.
    EXPECT_DOUBLE_EQ(ring->style().corner_radius, 75);
    EXPECT_DOUBLE_EQ(ring->style().border_width, 3);
    EXPECT_EQ(ring->style().fill, Color::hex("0a1227"));
    EXPECT_EQ(ring->mouse_filter(), MouseFilter::IGNORE);
    auto* mark = dynamic_cast<Label*>(scene.root->child(1));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), "?");
    EXPECT_DOUBLE_EQ(mark->font_size(), 72);
    EXPECT_EQ(mark->horizontal_alignment(), HorizontalAlignment::CENTER);
    EXPECT_EQ(mark->vertical_alignment(), VerticalAlignment::CENTER);
}

TEST(UiKitStyle, PortraitMasksItsArtToAFeatheredCircle) {
    UiKitScene scene;
    NullRenderer renderer;
    // Four bytes for each of 40 by 20 pixels, all opaque white, so any alpha in the result comes
    // from the mask and not from the image.
    const std::vector<uint8_t> pixels(40 * 20 * 4, 255);
    TexturePtr wide = renderer.create_texture(40, 20, pixels);
    TextureRect* art = Kit::portrait(scene.root, wide, {0, 0, 101, 101}, Color::hex("ff829d"), false);
    ASSERT_NE(art, nullptr);
    EXPECT_NE(dynamic_cast<CircleMaskedArt*>(art), nullptr);
    // Four units are left free on each side for the ring: 101 - 2 * 4 = 93.
    EXPECT_EQ(art->rect(), (Rect2{4, 4, 93, 93}));
    EXPECT_EQ(art->stretch(), TextureStretch::COVER);
    EXPECT_EQ(art->mouse_filter(), MouseFilter::IGNORE);
    // 101 / 2 is 50.5, and the radius is cut to 50.
    EXPECT_DOUBLE_EQ(static_cast<Panel*>(scene.root->child(0))->style().corner_radius, 50)
        << "fraction dropped";
    EXPECT_DOUBLE_EQ(static_cast<Panel*>(scene.root->child(0))->style().border_width, 1);

    EXPECT_DOUBLE_EQ(CircleMaskedArt::mask_at(0.0), 1.0);
    EXPECT_DOUBLE_EQ(CircleMaskedArt::mask_at(0.47), 1.0);
    // The mask takes the distance from the centre as a fraction of the art's side. It falls from 1
    // at 0.47 to 0 at 0.5, so 0.485 is midway: 0.015 / 0.03 = 0.5.
    EXPECT_NEAR(CircleMaskedArt::mask_at(0.485), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(CircleMaskedArt::mask_at(0.5), 0.0);

    art->update_picture();
    const auto meshes = art->picture().of_kind(DrawKind::MESH);
    ASSERT_EQ(meshes.size(), 1u);
    const auto& verts = meshes[0]->vertices;
    // Half of 93: vertex positions are relative to the art, not to the ring or the window.
    const Vec2d centre{46.5, 46.5};
    for (const MeshVertex& v : verts) {
        // Dividing by the side gives the unit that mask_at expects, so vertex alpha and mask can
        // be compared directly.
        const double d = v.position.distance_to(centre) / 93.0;
        EXPECT_LE(d, 0.5 + 1e-9);
        EXPECT_NEAR(v.color.a, CircleMaskedArt::mask_at(d), 1e-5);
        // Covering a square with a 2:1 image shows its middle half.
        EXPECT_GE(v.uv.x, 0.25 - 1e-9);
        // Of the 40 pixels across, 20 are shown, from 10 to 30: 10 / 40 = 0.25 and 30 / 40 = 0.75.
        EXPECT_LE(v.uv.x, 0.75 + 1e-9);
        EXPECT_GE(v.uv.y, -1e-9);
        EXPECT_LE(v.uv.y, 1 + 1e-9);
    }
    // The comparison with zero is exact on purpose: a rim vertex must be fully clear. The count
    // also proves that the mesh was not empty, in which case the loop above would have checked
    // nothing.
    const auto rim =
        std::count_if(verts.begin(), verts.end(), [](const MeshVertex& v) { return v.color.a == 0.0f; });
    EXPECT_GE(rim, 32) << "the outer ring fades to nothing";
}

TEST(UiKitStyle, ArtCoversItsRectangleTintedAndIgnoresTheMouse) {
    UiKitScene scene;
    NullRenderer renderer;
    const std::vector<uint8_t> pixels(40 * 20 * 4, 255);
    TextureRect* art = Kit::art(scene.root, renderer.create_texture(40, 20, pixels), {0, 0, 100, 100},
                                Color::hex("ffffff", 0.5));
    EXPECT_EQ(art->stretch(), TextureStretch::COVER);
    EXPECT_FLOAT_EQ(art->tint().a, 0.5f);
    EXPECT_EQ(art->mouse_filter(), MouseFilter::IGNORE);
    const auto place = art->placement();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->dest, (Rect2{0, 0, 100, 100}));
    // To cover 100 by 100, the image is scaled by the larger of 100 / 40 and 100 / 20, which is 5.
    // That shows 100 / 5 = 20 pixels each way, centred at (40 - 20) / 2 = 10 from the left.
    EXPECT_EQ(place->source, (Rect2{10, 0, 20, 20}));
}

TEST(UiKitStyle, InsetFillsItsParentWithEqualMargins) {
    UiKitScene scene;
    auto* panel = scene.root->make_child<Control>();
    panel->set_rect({0, 0, 500, 300});
    MarginContainer* margin = ExtractionUi::inset(panel, 40);
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->parent(), panel);
    // The container gets its parent's size during layout, so a frame has to pass before the size
    // is read.
    scene.frame();
    EXPECT_EQ(margin->size(), (Vec2d{500, 300}));
    EXPECT_DOUBLE_EQ(margin->margins().left, 40);
    EXPECT_DOUBLE_EQ(margin->margins().bottom, 40);
    // Without an argument the margin is 30 on the side read here.
    EXPECT_DOUBLE_EQ(ExtractionUi::inset(panel)->margins().top, 30);
}

}  // namespace
