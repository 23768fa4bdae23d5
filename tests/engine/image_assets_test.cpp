// Every picture the game loads ships under the root and decodes: the battle
// art, portraits, posters, floors, menu art, trial art and training and meme
// pictures, named as the screens name them (without an extension). Pictures
// that the game lays over others must have clear surroundings, and those
// it stretches or cuts must have the proportions that make that work.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/TextureRect.h"
#include "menu/TitleLayout.h"

namespace {

std::string root() {
    return TESSARIL_ROOT_DIR;
}

// The art keys of the battle views, the portraits and posters of the
// roster, the floors, the front end's pictures and the training and meme art.
const std::vector<std::string>& named_pictures() {
    static const std::vector<std::string> paths{
        // Battle art of the technique duel and its summoned combatant.
        "assets/duel/veyl", "assets/duel/morrak", "assets/duel/blue", "assets/duel/red", "assets/duel/purple",
        "assets/duel/black_flash", "assets/duel/world_cut", "assets/duel/fire_arrow", "assets/duel/arena",
        "assets/duel/void_domain", "assets/duel/shrine_domain", "assets/duel/v2/quorvath",
        "assets/duel/v2/adaptation_wheel", "assets/duel/v2/adaptation_slash",
        "assets/duel/v2/quorvath_actions", "assets/duel/v2/morrak_true_form", "assets/duel/v2/ruins_arena",
        // Victory posters of the technique duel.
        "assets/duel/veyl_victory", "assets/duel/morrak_victory",
        // Roster portraits and hero cards.
        "assets/duel/dovren", "assets/duel/ilvane/portrait", "assets/duel/roster/kestrin",
        "assets/duel/roster/holvard", "assets/duel/roster/brennik", "assets/duel/roster/garvo",
        "assets/duel/roster/rennoa", "assets/duel/roster/kadrel", "assets/duel/roster/wendrik",
        "assets/duel/roster/bruml", "assets/duel/roster/lioren", "assets/duel/jaxtel",
        "assets/duel/roster/lioren_prequel", "assets/duel/veyl_card", "assets/menu/arena_jaxtel",
        // Forms, companions and shikigami of the arena fighters.
        "assets/duel/roster/bruml_gorilla", "assets/duel/roster/bruml_sister", "assets/duel/roster/sevra",
        "assets/duel/roster/sevra_prequel_spirit", "assets/duel/ilvane/dog", "assets/duel/ilvane/nue",
        "assets/duel/ilvane/toad", "assets/duel/ilvane/serpent", "assets/duel/ilvane/rabbits",
        "assets/duel/ilvane/elephant",
        // The arena's victory posters.
        "assets/results/arena/veyl_victory_v3", "assets/results/arena/morrak_victory_v1",
        "assets/results/arena/quorvath_victory_v4", "assets/results/arena/dovren_victory_v2",
        "assets/results/arena/ilvane_victory_v1", "assets/results/arena/kestrin_victory_v1",
        "assets/results/arena/holvard_victory_v1", "assets/results/arena/brennik_victory_v1",
        "assets/results/arena/garvo_victory_v1", "assets/results/arena/rennoa_victory_v1",
        "assets/results/arena/kadrel_victory_v1", "assets/results/arena/wendrik_victory_v1",
        "assets/results/arena/bruml_victory_v1", "assets/results/arena/lioren_victory_v1",
        "assets/results/arena/jaxtel_victory_v1",
        // Front end.
        "assets/menu/title_moonlit", "assets/menu/mode_selection_poster",
        "assets/menu/vostrel_entrance_anime", "assets/menu/arena_entrance_anime",
        "assets/menu/training_entrance_anime", "assets/menu/meme_brawl_entrance_anime",
        // One picture per trial id.
        "assets/menu/trials/limitless", "assets/menu/trials/forces", "assets/menu/trials/fusion",
        "assets/menu/trials/domain", "assets/menu/trials/alone", "assets/menu/trials/infinite_fist",
        "assets/menu/trials/world", "assets/menu/trials/fists", "assets/menu/trials/reverse",
        "assets/menu/trials/last", "assets/menu/trials/challenger", "assets/menu/trials/dead_line",
        // Training floors and floor bosses, the meme floor.
        "assets/training/forest", "assets/training/station", "assets/training/volcano",
        "assets/training/verdis", "assets/training/vesk", "assets/training/tormac",
        "assets/meme_brawl/arena_floor",
        // The meme characters' pictures, which their data resources point at.
        "assets/meme_brawl/half_veyl", "assets/meme_brawl/half_veyl_intro", "assets/meme_brawl/morrak_blob",
        "assets/meme_brawl/morrak_blob_intro", "assets/meme_brawl/garvo_vibraslap",
        "assets/meme_brawl/garvo_vibraslap_intro", "assets/meme_brawl/falkun",
        "assets/meme_brawl/falkun_intro", "assets/meme_brawl/ostrand", "assets/meme_brawl/ostrand_intro",
        "assets/meme_brawl/ostrand_awakened", "assets/meme_brawl/sevra_blob",
        "assets/meme_brawl/sevra_blob_intro"};
    return paths;
}

// A decoded picture as straight RGBA rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    std::array<uint8_t, 4> at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

std::optional<Picture> decode(const std::string& name) {
    const auto file = ImageFile::resolve(root() + "/" + name);
    if (!file) {
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load(file->c_str());
    if (!loaded) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return std::nullopt;
    }
    Picture out{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
                  out.rgba.begin() + static_cast<long>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

Picture must_decode(const std::string& name) {
    std::optional<Picture> p = decode(name);
    EXPECT_TRUE(p.has_value()) << name << " is missing or cannot be decoded";
    return p.value_or(Picture{});
}

double aspect(const Picture& p) {
    return p.height > 0 ? static_cast<double>(p.width) / p.height : 0.0;
}

TEST(ImageAssets, EveryNamedPictureShipsAndLoadsAsATexture) {
    auto renderer = SdlRenderer::create_offscreen(8, 8);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    for (const std::string& name : named_pictures()) {
        SCOPED_TRACE(name);
        const auto file = ImageFile::resolve(root() + "/" + name);
        ASSERT_TRUE(file.has_value()) << "no .png, .jpg, .jpeg or .webp for " << name;
        const TexturePtr texture = renderer->load_texture(root() + "/" + name);
        ASSERT_NE(texture, nullptr) << *file << " does not decode";
        EXPECT_GE(texture->width(), 64);
        EXPECT_GE(texture->height(), 64);
    }
}

TEST(ImageAssets, PortraitsAreSquareSoDiscsAndRoundFramesDoNotStretchThem) {
    for (const char* name :
         {"assets/duel/veyl", "assets/duel/morrak", "assets/duel/v2/quorvath",
          "assets/duel/v2/morrak_true_form", "assets/duel/dovren", "assets/duel/ilvane/portrait",
          "assets/duel/roster/kestrin", "assets/duel/jaxtel", "assets/duel/roster/lioren_prequel",
          "assets/duel/roster/bruml_gorilla", "assets/duel/roster/sevra"}) {
        SCOPED_TRACE(name);
        const Picture p = must_decode(name);
        EXPECT_EQ(p.width, p.height);
    }
}

TEST(ImageAssets, PicturesLaidOverTheFieldHaveClearCorners) {
    // Sprites, shikigami, badges and spirits are drawn over floors and fighters: an
    // opaque corner would show as a box around them.
    for (const char* name : {"assets/duel/blue",
                             "assets/duel/red",
                             "assets/duel/purple",
                             "assets/duel/black_flash",
                             "assets/duel/world_cut",
                             "assets/duel/fire_arrow",
                             "assets/duel/v2/adaptation_wheel",
                             "assets/duel/v2/adaptation_slash",
                             "assets/duel/v2/quorvath_actions",
                             "assets/duel/ilvane/dog",
                             "assets/duel/ilvane/nue",
                             "assets/duel/ilvane/toad",
                             "assets/duel/ilvane/serpent",
                             "assets/duel/ilvane/rabbits",
                             "assets/duel/ilvane/elephant",
                             "assets/duel/roster/sevra_prequel_spirit",
                             "assets/training/verdis",
                             "assets/training/vesk",
                             "assets/training/tormac",
                             "assets/meme_brawl/half_veyl",
                             "assets/meme_brawl/morrak_blob",
                             "assets/meme_brawl/ostrand",
                             "assets/meme_brawl/ostrand_awakened",
                             "assets/meme_brawl/sevra_blob"}) {
        SCOPED_TRACE(name);
        const Picture p = must_decode(name);
        ASSERT_GT(p.width, 0);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}}) {
            EXPECT_LT(p.at(x, y)[3], 8) << "corner " << x << "," << y;
        }
    }
}

TEST(ImageAssets, ProportionsSuitHowTheScreensStretchAndCutThem) {
    // Stretched over the whole 1080 x 2340 canvas, aspect not kept.
    for (const char* name : {"assets/duel/veyl_victory", "assets/duel/morrak_victory"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(aspect(must_decode(name)), 1080.0 / 2340.0, 0.005);
    }
    // The title cover is scaled to cover its rectangle; a matching shape loses nothing to the crop.
    EXPECT_NEAR(aspect(must_decode("assets/menu/title_moonlit")),
                TitleLayout::COVER.size.x / TitleLayout::COVER.size.y, 0.005);
    // Floors are stretched over the 2400 x 3200 world.
    for (const char* name : {"assets/duel/arena", "assets/duel/void_domain", "assets/duel/shrine_domain",
                             "assets/duel/v2/ruins_arena", "assets/training/forest",
                             "assets/training/station", "assets/training/volcano"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(aspect(must_decode(name)), 2400.0 / 3200.0, 0.01);
    }
    // The roster screen borrows the region (430, 0) 290 x 300 of the mode poster.
    const Picture poster = must_decode("assets/menu/mode_selection_poster");
    EXPECT_GE(poster.width, 720);
    EXPECT_GE(poster.height, 300);
    // The pose sheet is cut into three equal strips.
    const Picture sheet = must_decode("assets/duel/v2/quorvath_actions");
    EXPECT_EQ(sheet.width % 3, 0);
    EXPECT_EQ(sheet.width / 3, sheet.height);
}

// How many pixels of the band `margin` wide inside the rectangle's edge are not clear.
int opaque_in_border(const Picture& p, int x0, int y0, int w, int h, int margin) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const bool inside =
                x >= x0 + margin && x < x0 + w - margin && y >= y0 + margin && y < y0 + h - margin;
            if (!inside && p.at(x, y)[3] >= 8) {
                ++count;
            }
        }
    }
    return count;
}

TEST(ImageAssets, CreaturesAndPoseCellsStandClearOfEveryEdge) {
    // The shikigami are drawn mirrored, turned and rising out of the ground, and
    // the pose sheet is cut into cells: an edge that cuts a wing, an ear, the
    // halo or the sweep's arc shows as a straight cut in the game.
    constexpr int MARGIN = 8;
    for (const char* name :
         {"assets/duel/ilvane/dog", "assets/duel/ilvane/nue", "assets/duel/ilvane/toad",
          "assets/duel/ilvane/serpent", "assets/duel/ilvane/rabbits", "assets/duel/ilvane/elephant"}) {
        SCOPED_TRACE(name);
        const Picture p = must_decode(name);
        ASSERT_GT(p.width, 2 * MARGIN);
        EXPECT_EQ(opaque_in_border(p, 0, 0, p.width, p.height, MARGIN), 0);
    }
    const Picture sheet = must_decode("assets/duel/v2/quorvath_actions");
    ASSERT_GT(sheet.width, 0);
    const int cell = sheet.width / 3;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(opaque_in_border(sheet, k * cell, 0, cell, sheet.height, MARGIN), 0);
    }
}

TEST(ImageAssets, PoseSheetHasAFigureInEveryStripStandingAtTwoThirdsDown) {
    const Picture sheet = must_decode("assets/duel/v2/quorvath_actions");
    ASSERT_GT(sheet.width, 0);
    const int cell = sheet.width / 3;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        int lowest = -1;
        for (int y = 0; y < sheet.height; ++y) {
            for (int x = k * cell + cell / 4; x < k * cell + cell * 3 / 4; ++x) {
                if (sheet.at(x, y)[3] > 200) {
                    lowest = y;
                }
            }
        }
        // Feet near 65 % of the height (the views hang the figure from there).
        EXPECT_NEAR(lowest, 0.65 * sheet.height, 0.06 * sheet.height);
    }
}

// The bounding box of the cover's gold pixels inside `area` (cover pixels): the
// rim of a drawn control. Gold is bright, its green a little under its red and
// its blue well under both, which the moon, stars and glows all miss.
Rect2 gold_bounds(const Picture& p, const Rect2& area) {
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    const int ax0 = std::max(0, static_cast<int>(area.position.x)),
              ay0 = std::max(0, static_cast<int>(area.position.y));
    const int ax1 = std::min(p.width, static_cast<int>(area.end().x)),
              ay1 = std::min(p.height, static_cast<int>(area.end().y));
    for (int y = ay0; y < ay1; ++y) {
        for (int x = ax0; x < ax1; ++x) {
            const auto c = p.at(x, y);
            const int r = c[0], g = c[1], b = c[2];
            if (r >= 180 && g * 10 >= r * 7 && g * 10 <= r * 9 && b * 10 <= r * 6) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    return x1 < 0 ? Rect2{}
                  : Rect2{static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1 - x0),
                          static_cast<double>(y1 - y0)};
}

TEST(ImageAssets, TitleCoverDrawsItsStartPlateAndSoundDiscUnderTheHotspots) {
    // The title screen scales the cover to cover its rectangle (the engine's own
    // rule, through a TextureRect) and lays two invisible hotspots over it; the
    // picture must show a control under each. Each control's gold rim, carried
    // back to canvas pixels, must match its hotspot.
    const Picture cover = must_decode("assets/menu/title_moonlit");
    ASSERT_GT(cover.width, 0);
    TextureRect rect(std::make_shared<Texture>(cover.width, cover.height));
    rect.set_stretch(TextureStretch::COVER);
    rect.set_size(TitleLayout::COVER.size);
    const auto placed = rect.placement();
    ASSERT_TRUE(placed.has_value());
    const double k = placed->dest.size.x / placed->source.size.x;
    auto to_canvas = [&](const Rect2& r) {
        return Rect2{
            TitleLayout::COVER.position + placed->dest.position + (r.position - placed->source.position) * k,
            r.size * k};
    };
    auto to_cover = [&](const Rect2& r) {
        return Rect2{
            placed->source.position + (r.position - TitleLayout::COVER.position - placed->dest.position) / k,
            r.size / k};
    };
    struct Control {
        const char* name;
        Rect2 hotspot;
    };
    for (const Control& control :
         {Control{"start", TitleLayout::START_HOTSPOT}, Control{"sound", TitleLayout::SOUND_HOTSPOT}}) {
        SCOPED_TRACE(control.name);
        // Look for the rim a little beyond the hotspot, so a plate drawn off its place still shows.
        const Rect2 drawn = to_canvas(gold_bounds(cover, to_cover(control.hotspot.grown(60.0))));
        ASSERT_TRUE(drawn.has_area()) << "no control drawn near the hotspot";
        const Rect2 hotspot = control.hotspot;
        // The control fills its hotspot to within a few pixels on every side and spills nowhere.
        EXPECT_NEAR(drawn.position.x, hotspot.position.x, 14.0);
        EXPECT_NEAR(drawn.position.y, hotspot.position.y, 14.0);
        EXPECT_NEAR(drawn.end().x, hotspot.end().x, 14.0);
        EXPECT_NEAR(drawn.end().y, hotspot.end().y, 14.0);
        EXPECT_TRUE(hotspot.grown(4.0).intersection(drawn) == drawn) << "the control spills past its hotspot";
    }
}

TEST(ImageAssets, DuelPostersCarryOrLeaveClearTheWinnerLine) {
    // The scene writes "VictoryWinner" in canvas (120, 1720, 840, 80) on the second
    // fighter's poster only; the first fighter's poster carries its own line there.
    // So the second poster must be quiet and dark in that place, and the first must
    // show lettering in it.
    struct Poster {
        const char* name;
        bool carries_line;
    };
    for (const Poster& poster :
         {Poster{"assets/duel/veyl_victory", true}, Poster{"assets/duel/morrak_victory", false}}) {
        SCOPED_TRACE(poster.name);
        const Picture p = must_decode(poster.name);
        ASSERT_GT(p.width, 0);
        const double kx = p.width / 1080.0, ky = p.height / 2340.0;
        int bright = 0, busy = 0;
        for (int y = static_cast<int>(1720 * ky); y < static_cast<int>((1720 + 80) * ky); ++y) {
            for (int x = static_cast<int>(120 * kx); x < static_cast<int>((120 + 840) * kx); ++x) {
                const auto c = p.at(x, y);
                const int luma = (c[0] * 3 + c[1] * 6 + c[2]) / 10;
                bright += luma > 150 ? 1 : 0;
                busy += luma > 45 ? 1 : 0;
            }
        }
        if (poster.carries_line) {
            EXPECT_GT(bright, 300) << "no winner line in the art";
        } else {
            EXPECT_EQ(busy, 0) << "art drawn where the game writes the winner line";
        }
    }
}

TEST(ImageAssets, SecondFighterPosterKeepsItsSpeechBubbleUnderTheCover) {
    // The poster is shown at canvas size; a #fdfdfd cover is laid at canvas
    // (843, 209, 185, 158). Around its edge the poster must already be that white,
    // or the cover would show as a patch.
    const Picture p = must_decode("assets/duel/morrak_victory");
    ASSERT_GT(p.width, 0);
    const double kx = p.width / 1080.0, ky = p.height / 2340.0;
    const int x0 = static_cast<int>(std::ceil(843 * kx)) + 1, x1 = static_cast<int>((843 + 185) * kx) - 2;
    const int y0 = static_cast<int>(std::ceil(209 * ky)) + 1, y1 = static_cast<int>((209 + 158) * ky) - 2;
    int off_white = 0, checked = 0;
    auto check = [&](int x, int y) {
        const auto c = p.at(x, y);
        ++checked;
        if (std::abs(c[0] - 0xfd) > 6 || std::abs(c[1] - 0xfd) > 6 || std::abs(c[2] - 0xfd) > 6) {
            ++off_white;
        }
    };
    for (int x = x0; x <= x1; ++x) {
        check(x, y0);
        check(x, y1);
    }
    for (int y = y0; y <= y1; ++y) {
        check(x0, y);
        check(x1, y);
    }
    EXPECT_EQ(off_white, 0) << off_white << " of " << checked << " edge pixels differ from the cover";
}

}  // namespace
