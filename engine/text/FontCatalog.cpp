/*
 * Builds fonts on first request and keeps them in function-local statics. A requested weight is
 * snapped to a listed one, which picks the file names given to the locator, and the face opened
 * from there heads a chain that Font searches glyph by glyph. brush_font() puts the brush face in
 * front of the chain of ui_font(700).
 */
#include "engine/text/FontCatalog.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const char* weight_name(int weight) {
    switch (weight) {
        case 100:
            return "Thin";
        case 300:
            return "Light";
        case 350:
            return "DemiLight";
        case 500:
            return "Medium";
        case 700:
            return "Bold";
        case 900:
            return "Black";
        default:
            return "Regular";
    }
}

// The collection Debian ships, then the single-language files a game folder may hold.
std::vector<std::string> ui_file_names(int weight) {
    const std::string w = weight_name(weight);
    return {"NotoSansCJK-" + w + ".ttc", "NotoSansCJKsc-" + w + ".otf", "NotoSansSC-" + w + ".otf",
            "NotoSansCJKsc-" + w + ".ttf", "NotoSansSC-" + w + ".ttf"};
}

}  // namespace

const FontLocator& FontCatalog::locator() {
    static const FontLocator instance = FontLocator::standard();
    return instance;
}

int FontCatalog::nearest_weight(int weight) {
    // Starting at 400 with a strict comparison settles ties: 450 stays at 400, 600 gives 500
    // because 700 is no closer, and 200 gives 100.
    int best = 400;
    for (const int w : UI_WEIGHTS) {
        if (std::abs(w - weight) < std::abs(best - weight)) {
            best = w;
        }
    }
    return best;
}

std::shared_ptr<FontFace> FontCatalog::ui_face(int weight) {
    static std::map<int, std::shared_ptr<FontFace>> faces;
    const int w = nearest_weight(weight);
    if (const auto it = faces.find(w); it != faces.end()) {
        return it->second;
    }
    std::shared_ptr<FontFace> face;
    if (const auto path = locator().find_any(ui_file_names(w))) {
        face = FontFace::open(*path, std::string(UI_FAMILY));
    }
    // A null face is stored too, so a weight without a file is searched for once and not on every
    // call.
    faces.emplace(w, face);
    return face;
}

std::shared_ptr<FontFace> FontCatalog::brush_face() {
    static const std::shared_ptr<FontFace> face = [] {
        const auto path = locator().find_any({"gkai00mp.ttf", "brush.ttf", "brush.otf"});
        return path ? FontFace::open(*path) : nullptr;
    }();
    return face;
}

std::shared_ptr<Font> FontCatalog::ui_font(int weight) {
    static std::map<int, std::shared_ptr<Font>> fonts;
    const int w = nearest_weight(weight);
    if (const auto it = fonts.find(w); it != fonts.end()) {
        return it->second;
    }
    std::vector<std::shared_ptr<FontFace>> chain{ui_face(w)};
    // A missing weight borrows the nearest one that exists rather than drawing nothing.
    for (const int other : {400, 500, 700, 900, 350, 300, 100}) {
        // The order is fixed and starts at 400 whatever `w` is. `w` itself comes round again and
        // missing weights are null; Font's constructor drops both.
        chain.push_back(ui_face(other));
    }
    auto font = std::make_shared<Font>(chain);
    fonts.emplace(w, font);
    return font;
}

std::shared_ptr<Font> FontCatalog::brush_font() {
    static const std::shared_ptr<Font> font = [] {
        std::vector<std::shared_ptr<FontFace>> chain{brush_face()};
        // faces() returns a reference into the font, which outlives the temporary pointer because
        // ui_font() holds the font in its static map.
        for (const auto& face : ui_font(700)->faces()) {
            chain.push_back(face);
        }
        return std::make_shared<Font>(chain);
    }();
    return font;
}
