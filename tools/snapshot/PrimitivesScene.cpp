// The "primitives" scene: every drawing call of the canvas on the design canvas,
// labelled by position in a grid, for checking drawing by eye.
#include <numbers>
#include <vector>

#include "ShippedArt.h"
#include "SnapshotRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Control.h"

namespace {

constexpr double PI = std::numbers::pi;

// Draws the grid in fixed design coordinates, row by row. The texture may be null, in which case
// row 5 stays empty and the other rows are drawn as usual.
class PrimitivesBoard : public Control {
  public:
    explicit PrimitivesBoard(TexturePtr texture) : Control("PrimitivesBoard"), _texture(std::move(texture)) {
        set_size({1080, 2340});
        set_mouse_filter(MouseFilter::IGNORE);
    }

  protected:
    void draw(Canvas& c) override {
        c.draw_rect({0, 0, 1080, 2340}, Color::hex("070b15"));
        // Row 1: rectangles.
        c.draw_rect({40, 40, 300, 160}, Color::hex("6bcaff"));
        c.draw_rect_outline({380, 40, 300, 160}, Color::hex("ff597a"), 6);
        c.draw_rect({720, 40, 320, 160}, Color::hex("ffd27b", 0.5));
        // Row 2: discs, rings, arcs.
        c.draw_disc({140, 340}, 90, Color::hex("62f1ca"));
        c.draw_disc({340, 340}, 3, Color::white());
        // A radius of 0.3 is less than a pixel at design scale, which shows how the canvas treats
        // shapes that small.
        c.draw_disc({400, 340}, 0.3, Color::white());
        c.draw_ring({560, 340}, 90, Color::hex("cfacff"), 5);
        c.draw_ring({560, 340}, 60, Color::hex("cfacff"), 1, 6);  // a hexagon: point count 6
        // Starts at the top and runs through the right and the bottom to the left, three quarters
        // of a turn.
        c.draw_arc({860, 340}, 90, -PI / 2, PI, 48, Color::hex("fff0a9"), 12);
        c.draw_arc({860, 340}, 50, 0, 1.25, 16, Color::hex("ff859a"), 3);
        // Row 3: lines of every width and open and closed polylines.
        for (int i = 0; i < 8; ++i) {
            // Widths go from 0.5 to 14.5 in steps of 2.
            const double w = 0.5 + i * 2.0;
            c.draw_line({40.0 + i * 40, 480}, {80.0 + i * 40, 640}, Color::white(), w);
        }
        const std::vector<Vec2d> zigzag = {{400, 640}, {460, 480}, {520, 640}, {580, 480}, {640, 640}};
        c.draw_polyline(zigzag, Color::hex("84d8ff"), 10);
        const std::vector<Vec2d> star = star_points({860, 560}, 90, 40, 5);
        // star_points does not repeat its first point, so the closing flag draws the last edge.
        // The zigzag above leaves the flag out and stays open.
        c.draw_polyline(star, Color::hex("ffd27b"), 4, true);
        // Row 4: filled polygons: concave, per-vertex colours, and a star.
        const std::vector<Vec2d> ell = {{40, 700}, {300, 700}, {300, 780}, {120, 780}, {120, 920}, {40, 920}};
        c.draw_polygon(ell, Color::hex("ff9538"));
        const std::vector<Vec2d> quad = {{360, 700}, {660, 720}, {620, 920}, {380, 900}};
        // Colours pair with the quad's corners by index, so the corner at (380, 900) is the one
        // that fades to an alpha of 0.2.
        const std::vector<Color> corners = {Color::hex("ff0000"), Color::hex("00ff00"), Color::hex("0000ff"),
                                            Color::hex("ffffff", 0.2)};
        c.draw_polygon_colors(quad, corners);
        c.draw_polygon(star_points({860, 810}, 110, 45, 7), Color::hex("bc83ff"));
        // Row 5: textures: a portrait disc, a plain rectangle, rotated sprites, a region.
        if (_texture) {
            std::vector<Vec2d> disc, uvs;
            for (int i = 0; i < 64; ++i) {
                // The same direction places the vertex and its texture coordinate, so the picture
                // is not twisted. At i = 16 it is (0, 1), giving the vertex (140, 1180) and the
                // coordinate (0.5, 0.74). The sampled circle stays inside the image, between 0.02
                // and 0.74 vertically.
                const Vec2d u = Vec2d::from_angle(i / 64.0 * 2 * PI);
                disc.push_back(Vec2d{140, 1080} + u * 100);
                uvs.push_back(Vec2d{0.5, 0.38} + u * 0.36);
            }
            c.draw_textured_polygon(_texture, disc, uvs);
            c.draw_ring({140, 1080}, 100, Color::hex("6bcaff"), 4, 64);
            c.draw_texture_rect(_texture, {280, 980, 200, 200});
            c.draw_sprite(_texture, {620, 1080}, {180, 120}, 0.5);
            // Shares the centre of the sprite before it but turns the other way at half opacity,
            // so both rotation and blending show.
            c.draw_sprite(_texture, {620, 1080}, {60, 60}, -0.3, Color::white().with_alpha(0.5));
            auto face = Texture::make_region(_texture, {144, 112, 224, 224});
            c.draw_texture_rect(face, {760, 980, 200, 200});
            // A 128 by 512 piece goes into 80 by 200, so it is squeezed more in height than in
            // width.
            c.draw_texture_region(_texture, {970, 980, 80, 200}, {0, 0, 128, 512});
        }
        // Row 6: the transform stack and opacity.
        c.save();
        // Moves the origin to the middle of the fan, so the rotations below turn around that
        // point.
        c.translate({270, 1420});
        for (int i = 0; i < 12; ++i) {
            // Saving for each spoke keeps the rotations from adding up. Without it the third spoke
            // would stand at 0 + 30 + 60 = 90 degrees instead of 60.
            c.save();
            c.rotate(i * PI / 6);
            // Scaling after the rotation works along the spoke's own axes: the 40 high rectangle
            // becomes 16 thick at every angle.
            c.scale(Vec2d{1.0, 0.4});
            c.draw_rect({60, -20, 120, 40}, Color::hex("73caff", 0.35 + i * 0.05));
            c.restore();
        }
        c.restore();
        c.save();
        c.translate({800, 1420});
        c.scale(6.0);  // a small shape drawn large keeps a one-pixel fringe
        c.draw_disc({0, 0}, 20, Color::hex("ff597a"));
        // Comes after the disc, so of the two shapes only the ring is halved.
        c.multiply_opacity(0.5);
        c.draw_ring({0, 0}, 28, Color::white(), 2);
        c.restore();
        // Row 7: additive light and clipping.
        c.draw_rect({40, 1650, 1000, 300}, Color::hex("101a2d"));
        // The mode stays in force for the calls that follow, so it is set back to ALPHA before the
        // clipping sample.
        c.set_blend_mode(BlendMode::ADD);
        for (int i = 0; i < 3; ++i) {
            const Vec2d at{250.0 + i * 120, 1800};
            const Color tint = i == 0   ? Color::hex("6bcaff")
                               : i == 1 ? Color::hex("ff597a")
                                        : Color::hex("bc83ff");
            // Halo radii are 141, 114 and 87, each adding an alpha of 0.11, so the glow steps up
            // towards the centre. Centres are 120 apart, so the halos of neighbours overlap while
            // the discs of 60 just touch.
            for (const double k : {2.35, 1.9, 1.45}) {
                c.draw_disc(at, 60 * k, tint.with_alpha(0.055 * 2));
            }
            c.draw_disc(at, 60, tint.with_alpha(0.45));
            c.draw_disc(at, 18, Color(1.0f, 0.96f, 1.0f, 0.85f));
        }
        c.set_blend_mode(BlendMode::ALPHA);
        c.push_clip_rect({700, 1680, 300, 240});
        // Spans 650 to 1050 by 1600 to 2000, past the clip on all four sides, so each clip edge
        // shows.
        c.draw_disc({850, 1800}, 200, Color::hex("62f1ca"));
        c.draw_ring({850, 1800}, 100, Color::hex("070b15"), 20);
        // Popped before the frame is drawn, so the outline on the clip's border is not cut.
        c.pop_clip_rect();
        c.draw_rect_outline({700, 1680, 300, 240}, Color::hex("829ed1"), 2);
        // Row 8: rounded panels.
        const auto panel = Canvas::rounded_rect_points({40, 2020, 480, 260}, 32);
        c.draw_polygon(panel, Color::hex("101a2d"));
        c.draw_polyline(panel, Color::hex("829ed1"), 2, true);
        // The radius of 60 is half the height of 120, so the ends become half circles.
        const auto pill = Canvas::rounded_rect_points({580, 2060, 460, 120}, 60, 16);
        c.draw_polygon(pill, Color::hex("deefff"));
    }

  private:
    // Alternates outer and inner points, starting with a tip at the top. Five tips give 10 points
    // 36 degrees apart; zero tips give an empty list.
    static std::vector<Vec2d> star_points(Vec2d center, double outer, double inner, int tips) {
        std::vector<Vec2d> out;
        for (int i = 0; i < tips * 2; ++i) {
            const double a = -PI / 2 + i * PI / tips;
            out.push_back(center + Vec2d::from_angle(a) * (i % 2 == 0 ? outer : inner));
        }
        return out;
    }

    TexturePtr _texture;
};

SnapshotPlan build_primitives(SceneTree& tree) {
    // The design canvas fitted into whatever window the snapshot was asked for.
    auto* canvas = tree.root().make_child<Control>("DuelCanvas");
    canvas->set_size({1080, 2340});
    const CanvasFit fit = tree.canvas_fit();
    canvas->set_scale({fit.scale, fit.scale});
    canvas->set_position(fit.offset);
    // Without a renderer or an image the load answers null, and the board is still built.
    canvas->add(std::make_unique<PrimitivesBoard>(ShippedArt::load(tree.renderer(), "assets/duel/veyl")));
    return {};
}

const bool registered = SnapshotRegistry::add("primitives", &build_primitives);

}  // namespace
