/*
 * Builds the list of pictures once and hands it out by reference, along with a hash that turns a
 * picture's path into its seed. Small helpers fill in the folder, size and label that a family of
 * pictures shares, and build() strings their results together, first from a written list and then
 * from loops over the trials and the memes. Nothing is painted here: an entry holds a callable
 * that paints when it is run with a Studio and an Rng. The path is both the destination and the
 * seed's source, so renaming a picture also changes its random details.
 */
#include "ImageCatalogue.h"

#include "BossArt.h"
#include "CreatureArt.h"
#include "FighterLooks.h"
#include "MemeArt.h"
#include "MenuArt.h"
#include "PortraitArt.h"
#include "PosterArt.h"
#include "QuorvathPoses.h"
#include "StageArt.h"
#include "TechniqueArt.h"
#include "TrialArt.h"

namespace {
using Paint = std::function<PixelBuffer(Studio&, Rng&)>;

// The other helpers and build() make their entries through here, so the whole catalogue is stored
// as INDEXED. The braces fill Entry by position, so reordering the fields of Entry means
// reordering this line.
ImageCatalogue::Entry indexed(const std::string& path, int w, int h, const std::string& shows, Paint paint) {
    return {path, w, h, PngKind::INDEXED, shows, std::move(paint)};
}

// For floors of the standard StageArt size. The meme ring gives its own 720 by 820 and so calls
// indexed() directly.
ImageCatalogue::Entry stage(const std::string& path, const std::string& shows, Paint paint) {
    return indexed(path, StageArt::WIDTH, StageArt::HEIGHT, shows, std::move(paint));
}

// The name and the id are separate because the file name carries a version suffix, as in
// "veyl_victory_v3" for "veyl". The lambda captures the id by value, since it runs long after this
// call's arguments are gone, and looks the fighter up again when it paints.
ImageCatalogue::Entry poster(const std::string& name, const std::string& id) {
    return indexed("assets/results/arena/" + name + ".png", PosterArt::ARENA_WIDTH, PosterArt::ARENA_HEIGHT,
                   "擂台胜利 " + FighterLooks::of(id).name,
                   [id](Studio& s, Rng& r) { return PosterArt::arena(s, r, FighterLooks::of(id)); });
}

// With "arena_entrance_anime" and "废墟擂台" this gives assets/menu/arena_entrance_anime.png, labelled
// "玩法 废墟擂台".
ImageCatalogue::Entry mode(const std::string& name, const std::string& shows, Paint paint) {
    return indexed("assets/menu/" + name + ".png", MenuArt::MODE_WIDTH, MenuArt::MODE_HEIGHT, "玩法 " + shows,
                   std::move(paint));
}

// Takes a whole path, not a name, because portraits are spread over several folders and the file
// name need not match the id: "ilvane" is stored as ilvane/portrait.png. The id must be one
// FighterLooks knows, as it is looked up here for the label and again when painting.
ImageCatalogue::Entry portrait(const std::string& path, const std::string& id) {
    return indexed(path, PortraitArt::SIZE, PortraitArt::SIZE, "头像 " + FighterLooks::of(id).name,
                   [id](Studio& s, Rng& r) { return PortraitArt::paint(s, r, FighterLooks::of(id)); });
}

// Keep the paths unique: two entries with the same path would share a seed and overwrite each
// other's file. Sizes written as plain numbers must agree with what the named painter produces,
// since they are stated here and not taken from it.
std::vector<ImageCatalogue::Entry> build() {
    // The prefixes end in a slash because the file names are appended to them directly.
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
        indexed(roster + "sevra_prequel_spirit.png", 540, 480, "塞芙拉 守护灵", BossArt::guardian_spirit),
        // Technique sprites.
        indexed(duel + "blue.png", 256, 256, "苍", TechniqueArt::blue),
        indexed(duel + "red.png", 256, 256, "赫", TechniqueArt::red),
        indexed(duel + "purple.png", 256, 256, "茈", TechniqueArt::purple),
        indexed(duel + "black_flash.png", 384, 384, "黑闪", TechniqueArt::black_flash),
        indexed(duel + "world_cut.png", 512, 220, "空间斩", TechniqueArt::world_cut),
        indexed(duel + "fire_arrow.png", 256, 256, "火矢", TechniqueArt::fire_arrow),
        indexed(v2 + "adaptation_wheel.png", 256, 256, "适应法轮", TechniqueArt::adaptation_wheel),
        indexed(v2 + "adaptation_slash.png", 768, 256, "适应斩击", TechniqueArt::adaptation_slash),
        indexed(v2 + "quorvath_actions.png", QuorvathPoses::CELL * 3, QuorvathPoses::CELL, "奎尔瓦 斩 冲 踏",
                QuorvathPoses::sheet),
        // The shikigami, side on.
        indexed(duel + "ilvane/dog.png", 420, 300, "式神 犬", CreatureArt::dog),
        indexed(duel + "ilvane/nue.png", 460, 340, "式神 鵺", CreatureArt::nue),
        indexed(duel + "ilvane/toad.png", 380, 300, "式神 蟾", CreatureArt::toad),
        indexed(duel + "ilvane/serpent.png", 440, 360, "式神 蛇", CreatureArt::serpent),
        indexed(duel + "ilvane/rabbits.png", 360, 240, "式神 兔群", CreatureArt::rabbits),
        indexed(duel + "ilvane/elephant.png", 460, 360, "式神 象", CreatureArt::elephant),
        // Floors.
        stage(duel + "arena.png", "决战庭院", StageArt::courtyard),
        stage(duel + "void_domain.png", "维尔领域", StageArt::void_domain),
        stage(duel + "shrine_domain.png", "莫拉克领域", StageArt::shrine_domain),
        stage(v2 + "ruins_arena.png", "废墟擂台", StageArt::ruins),
        stage("assets/training/forest.png", "林间结界", StageArt::forest),
        stage("assets/training/station.png", "地下车站", StageArt::station),
        stage("assets/training/volcano.png", "熔岩深处", StageArt::volcano),
        // Victory posters.
        indexed(duel + "veyl_victory.png", PosterArt::DUEL_WIDTH, PosterArt::DUEL_HEIGHT, "决战胜利 维尔",
                PosterArt::duel_veyl),
        indexed(duel + "morrak_victory.png", PosterArt::DUEL_WIDTH, PosterArt::DUEL_HEIGHT, "决战胜利 莫拉克",
                PosterArt::duel_morrak),
        poster("veyl_victory_v3", "veyl"),
        poster("morrak_victory_v1", "morrak"),
        poster("quorvath_victory_v4", "quorvath"),
        poster("dovren_victory_v2", "dovren"),
        poster("ilvane_victory_v1", "ilvane"),
        poster("kestrin_victory_v1", "kestrin"),
        poster("holvard_victory_v1", "holvard"),
        poster("brennik_victory_v1", "brennik"),
        poster("garvo_victory_v1", "garvo"),
        poster("rennoa_victory_v1", "rennoa"),
        poster("kadrel_victory_v1", "kadrel"),
        poster("wendrik_victory_v1", "wendrik"),
        poster("bruml_victory_v1", "bruml"),
        poster("lioren_victory_v1", "lioren"),
        poster("jaxtel_victory_v1", "jaxtel"),
        indexed("assets/training/verdis.png", BossArt::SIZE, BossArt::SIZE, "首领 维迪斯", BossArt::verdis),
        indexed("assets/training/vesk.png", BossArt::SIZE, BossArt::SIZE, "首领 维斯克", BossArt::vesk),
        indexed("assets/training/tormac.png", BossArt::SIZE, BossArt::SIZE, "首领 托马克", BossArt::tormac),
        indexed("assets/meme_brawl/arena_floor.png", 720, 820, "斗蛐蛐擂台", StageArt::meme_ring),
        // The front end.
        indexed("assets/menu/title_moonlit.png", MenuArt::COVER_WIDTH, MenuArt::COVER_HEIGHT, "标题封面",
                MenuArt::title_cover),
        mode("vostrel_entrance_anime", "沃斯特决战", MenuArt::vostrel_entrance),
        mode("arena_entrance_anime", "废墟擂台", MenuArt::arena_entrance),
        mode("training_entrance_anime", "缇岚研修", MenuArt::training_entrance),
        mode("meme_brawl_entrance_anime", "缇岚斗蛐蛐", MenuArt::meme_entrance),
        indexed("assets/menu/mode_selection_poster.png", 720, 960, "玩法海报", MenuArt::mode_poster),
        indexed(duel + "veyl_card.png", MenuArt::CARD_WIDTH, MenuArt::CARD_HEIGHT, "角色卡 维尔",
                MenuArt::veyl_card),
        indexed("assets/menu/arena_jaxtel.png", MenuArt::CARD_WIDTH, MenuArt::CARD_HEIGHT, "角色卡 贾克泰",
                MenuArt::jaxtel_card),
    };
    // The id is copied into a local string so that the lambda owns its text and does not depend on
    // the loop's reference when it is run later.
    for (const TrialArt::Trial& trial : TrialArt::trials()) {
        const std::string id = trial.id;
        out.push_back(indexed("assets/menu/trials/" + id + ".png", TrialArt::WIDTH, TrialArt::HEIGHT,
                              "试炼 " + trial.name,
                              [id](Studio& s, Rng& r) { return TrialArt::paint(s, r, id); }));
    }
    // Each meme yields two entries, a sprite and a card. Index 0 gives half_veyl.png at 290 by 340
    // and half_veyl_intro.png at the card size. The lambdas capture i by value, because a
    // reference to the loop counter would dangle once the loop ends.
    for (int i = 0; i < MemeArt::COUNT; ++i) {
        const std::string key = MemeArt::key(i);
        const Vec2d size = MemeArt::sprite_size(i);
        out.push_back(indexed("assets/meme_brawl/" + key + ".png", static_cast<int>(size.x),
                              static_cast<int>(size.y), "斗蛐蛐 " + key,
                              [i](Studio& s, Rng& r) { return MemeArt::sprite(s, r, i); }));
        // The card has a different path and so a different seed, which means random details, such
        // as the strands of sevra_blob, need not match the sprite's.
        out.push_back(indexed("assets/meme_brawl/" + key + "_intro.png", MemeArt::CARD_WIDTH,
                              MemeArt::CARD_HEIGHT, "斗蛐蛐卡 " + key,
                              [i](Studio& s, Rng& r) { return MemeArt::card(s, r, i); }));
    }
    // The awakened form has no index of its own, so it is added outside the loop. Its 256 by 384
    // equals sprite_size(4), the plain form of the same figure.
    out.push_back(
        indexed("assets/meme_brawl/ostrand_awakened.png", 256, 384, "斗蛐蛐 执剑", MemeArt::awakened));
    return out;
}
}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Building it on demand also keeps build(), which reads tables from other classes, clear of
// the order in which global objects are constructed.
const std::vector<ImageCatalogue::Entry>& ImageCatalogue::entries() {
    static const std::vector<Entry> list = build();
    return list;
}

// This is 64-bit FNV-1a: xor a byte in, then multiply. It is written out because std::hash may
// differ between standard libraries, which would change the pictures. An empty path returns the
// starting constant.
uint64_t ImageCatalogue::seed_for(const std::string& path) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    // Reading bytes as unsigned matters for non-ASCII paths: a signed char above 127 would be
    // sign-extended and flip the upper bits of the hash too.
    for (unsigned char c : path) {
        hash ^= c;
        // The product wraps modulo 2^64, which is well defined for unsigned integers and part of
        // the algorithm.
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
