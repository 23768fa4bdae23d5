/*
 * Lays the catalogue's images out as labelled thumbnails on one large sheet and writes it as a
 * PNG. Entries are filtered first, since their number fixes the sheet's height; each is then
 * loaded from disk, fitted into its cell and captioned. An image that can't be shown becomes a red
 * cell and the run goes on, so the result reports the writing of the sheet and not the state of
 * the images.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "ArtPalette.h"
#include "ArtText.h"
#include "PixelEffects.h"
#include "PixelTexture.h"

namespace {
constexpr int COLUMNS = 8;
constexpr int CELL = 232;
constexpr int LABEL = 46;
constexpr int PAD = 10;

// The pattern is counted from the sheet's corner, not the rectangle's, so the squares line up from
// cell to cell. Pixels are set directly, so the rectangle must lie within the sheet.
void checkerboard(PixelBuffer& sheet, const Rect2& r) {
    for (int y = static_cast<int>(r.position.y); y < static_cast<int>(r.end().y); ++y) {
        for (int x = static_cast<int>(r.position.x); x < static_cast<int>(r.end().x); ++x) {
            const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
            sheet.at(x, y) = Premul::of(dark ? Color{0.22f, 0.24f, 0.3f} : Color{0.32f, 0.34f, 0.4f});
        }
    }
}
}  // namespace

bool ContactSheet::write(Studio& studio, const std::filesystem::path& root, const std::filesystem::path& out,
                         const std::string& only, std::string& error) {
    std::vector<ImageCatalogue::Entry> entries;
    for (const auto& e : ImageCatalogue::entries()) {
        // `only` matches anywhere in the path, and an empty one keeps every entry.
        if (only.empty() || e.path.find(only) != std::string::npos) {
            entries.push_back(e);
        }
    }
    // Rounds up: 17 entries give (17 + 7) / 8 = 3 rows. With no match there are 0 rows and just
    // the heading strip remains.
    const int rows = static_cast<int>((entries.size() + COLUMNS - 1) / COLUMNS);
    PixelBuffer sheet(COLUMNS * (CELL + PAD) + PAD, rows * (CELL + LABEL + PAD) + PAD + 60);
    sheet.fill(ArtPalette::NIGHT);
    studio.begin_picture();
    studio.draw(sheet, [&](Canvas& c) {
        TextLook look;
        look.color = ArtPalette::GOLD;
        ArtText::draw(c, "TESSARIL · 图像总览", {sheet.width() * 0.5, 44.0}, 30.0, look);
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // Cells fill row by row. Entry 9 falls in column 1 of row 1, at x = 10 + 242 = 252 and y =
        // 70 + 288 = 358.
        const double x = PAD + static_cast<double>(i % COLUMNS) * (CELL + PAD);
        const double y = 60.0 + PAD + static_cast<double>(i / COLUMNS) * (CELL + LABEL + PAD);
        const Rect2 cell{x, y, static_cast<double>(CELL), static_cast<double>(CELL)};
        const TexturePtr texture = studio.renderer().load_texture((root / e.path).string());
        // The cast gives null for a null texture as well as for another texture type, so both end
        // in the red cell. `held` borrows from `texture`, which has to outlive it.
        const auto* held = dynamic_cast<const PixelTexture*>(texture.get());
        if (!held) {
            studio.draw(sheet, [&](Canvas& c) { c.draw_rect(cell, Color{0.6f, 0.08f, 0.12f}); });
        } else {
            const PixelBuffer& img = held->pixels();
            // The smaller ratio makes the whole image fit, and small images are enlarged: 464 x
            // 232 gives 0.5 and a thumbnail of 232 x 116. The minimum of 1 below keeps a very thin
            // image from shrinking to nothing.
            const double k =
                std::min(CELL / static_cast<double>(img.width()), CELL / static_cast<double>(img.height()));
            const int w = std::max(1, static_cast<int>(img.width() * k)),
                      h = std::max(1, static_cast<int>(img.height() * k));
            const Rect2 fit{x + (CELL - w) * 0.5, y + (CELL - h) * 0.5, static_cast<double>(w),
                            static_cast<double>(h)};
            // Checks go under images stored with more than plain RGB, and before the thumbnail is
            // blended so they show through its clear parts.
            if (e.kind != PngKind::RGB) {
                checkerboard(sheet, fit);
            }
            const PixelBuffer thumb = PixelEffects::resized(img, w, h);
            for (int ty = 0; ty < h; ++ty) {
                for (int tx = 0; tx < w; ++tx) {
                    sheet.over(static_cast<int>(fit.position.x) + tx, static_cast<int>(fit.position.y) + ty,
                               thumb.at(tx, ty));
                }
            }
        }
        char size[64];
        // These are the catalogue's dimensions, not those of the loaded file, so they can be
        // printed under a red cell too.
        std::snprintf(size, sizeof size, "%d×%d", e.width, e.height);
        studio.draw(sheet, [&](Canvas& c) {
            TextLook name;
            name.color = ArtPalette::CYAN_PALE;
            name.weight = 500;
            std::string label = e.path;
            if (label.rfind("assets/", 0) == 0) {
                label = label.substr(7);
            }
            ArtText::draw(c, label, {x + CELL * 0.5, y + CELL + 18.0}, 13.0, name);
            name.color = Color{0.6f, 0.66f, 0.78f};
            ArtText::draw(c, std::string(size) + "  " + e.shows, {x + CELL * 0.5, y + CELL + 38.0}, 13.0,
                          name);
        });
    }
    return ImageFileWriter::write_png(out, sheet, PngKind::RGB, error);
}
