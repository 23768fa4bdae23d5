#include "ImageCatalogue.h"

#include "FighterLooks.h"
#include "PortraitArt.h"
#include "TechniqueArt.h"

namespace {
using Paint = std::function<PixelBuffer(Studio&, Rng&)>;

ImageCatalogue::Entry indexed(const std::string& path, int w, int h, const std::string& shows, Paint paint) {
    return {path, w, h, PngKind::INDEXED, shows, std::move(paint)};
}

ImageCatalogue::Entry portrait(const std::string& path, const std::string& id) {
    return indexed(path, PortraitArt::SIZE, PortraitArt::SIZE, "头像 " + FighterLooks::of(id).name,
                   [id](Studio& s, Rng& r) { return PortraitArt::paint(s, r, FighterLooks::of(id)); });
}

std::vector<ImageCatalogue::Entry> build() {
    const std::string duel = "assets/duel/", v2 = "assets/duel/v2/", roster = "assets/duel/roster/";
    std::vector<ImageCatalogue::Entry> out{
        // Portraits of the roster, in menu order, and the alternate forms.
        portrait(duel + "veyl.png", "veyl"),
        portrait(duel + "morrak.png", "morrak"),
        portrait(v2 + "quorvath.png", "quorvath"),
        portrait(duel + "dovren.png", "dovren"),
        portrait(duel + "ilvane/portrait.png", "ilvane"),
        portrait(roster + "kestrin.png", "kestrin"),
        portrait(roster + "holvard.png", "holvard"),
        portrait(roster + "brennik.png", "brennik"),
        portrait(roster + "garvo.png", "garvo"),
        portrait(roster + "rennoa.png", "rennoa"),
        portrait(roster + "kadrel.png", "kadrel"),
        portrait(roster + "wendrik.png", "wendrik"),
        portrait(roster + "bruml.png", "bruml"),
        portrait(roster + "lioren.png", "lioren"),
        portrait(duel + "jaxtel.png", "jaxtel"),
        portrait(roster + "lioren_prequel.png", "lioren_prequel"),
        portrait(v2 + "morrak_true_form.png", "morrak_true_form"),
        portrait(roster + "bruml_gorilla.png", "bruml_gorilla"),
        portrait(roster + "bruml_sister.png", "bruml_sister"),
        portrait(roster + "sevra.png", "sevra"),
        // Technique sprites.
        indexed(duel + "blue.png", 256, 256, "苍", TechniqueArt::blue),
        indexed(duel + "red.png", 256, 256, "赫", TechniqueArt::red),
        indexed(duel + "purple.png", 256, 256, "茈", TechniqueArt::purple),
        indexed(duel + "black_flash.png", 384, 384, "黑闪", TechniqueArt::black_flash),
        indexed(duel + "world_cut.png", 512, 220, "空间斩", TechniqueArt::world_cut),
        indexed(duel + "fire_arrow.png", 256, 256, "火矢", TechniqueArt::fire_arrow),
        indexed(v2 + "adaptation_wheel.png", 256, 256, "适应法轮", TechniqueArt::adaptation_wheel),
        indexed(v2 + "adaptation_slash.png", 768, 256, "适应斩击", TechniqueArt::adaptation_slash),
    };
    return out;
}
}  // namespace

const std::vector<ImageCatalogue::Entry>& ImageCatalogue::entries() {
    static const std::vector<Entry> list = build();
    return list;
}

uint64_t ImageCatalogue::seed_for(const std::string& path) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
