// The base battle view: the art table, the drawing primitives, the fighter
// disc with its state rings and labels, fields, projectiles, the effect
// catalogue, the enemy's telegraph, the domain ambience and the HUD panels.
// It covers the design canvas, ignores the pointer and only reads the match,
// through two sources: the effect source, which the arena's shared effects
// layer also offers, and the view source, which only a match offers. Every
// animated phase is a function of the source's clocks, so drawing a frame
// twice gives the same picture. The technique-duel view composes its frame
// from these operations under its camera; this class composes none itself.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "duel/DuelEffect.h"
#include "duel/DuelEffectSource.h"
#include "duel/DuelField.h"
#include "duel/DuelProjectile.h"
#include "duel/DuelViewSource.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/ui/DuelWarningCue.h"
#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Transform2D.h"
#include "engine/base/Vec2d.h"
#include "engine/render/Texture.h"
#include "engine/ui/Control.h"

class Canvas;
class DuelFighter;
class FighterDrawing;
class Renderer;
class ResourcePaths;

class DuelView : public Control {
  public:
    using ArtTable = std::map<std::string, TexturePtr, std::less<>>;

    static constexpr Color BLUE = Color::hex("6bcaff");  // side 0, the first fixed fighter
    static constexpr Color RED = Color::hex("ff597a");   // side 1, the second fixed fighter

    // One image per key under ART_FOLDER.
    static constexpr const char* ART_FOLDER = "assets/duel/";
    static constexpr const char* ART_VEYL = "veyl";
    static constexpr const char* ART_MORRAK = "morrak";
    static constexpr const char* ART_BLUE = "blue";
    static constexpr const char* ART_RED = "red";
    static constexpr const char* ART_PURPLE = "purple";
    static constexpr const char* ART_BLACK_FLASH = "black_flash";
    static constexpr const char* ART_WORLD_CUT = "world_cut";
    static constexpr const char* ART_FIRE_ARROW = "fire_arrow";
    static constexpr const char* ART_ARENA = "arena";
    static constexpr const char* ART_VOID_DOMAIN = "void_domain";
    static constexpr const char* ART_SHRINE_DOMAIN = "shrine_domain";
    // Added by the technique-duel view; the base reads it when it is there.
    static constexpr const char* ART_MORRAK_TRUE_FORM = "morrak_true_form";
    static constexpr std::array<const char*, 11> ART_KEYS = {
        ART_VEYL,      ART_MORRAK,     ART_BLUE,  ART_RED,         ART_PURPLE,       ART_BLACK_FLASH,
        ART_WORLD_CUT, ART_FIRE_ARROW, ART_ARENA, ART_VOID_DOMAIN, ART_SHRINE_DOMAIN};

    // The fixed world point of side 1's domain name and the fixed field of the
    // domain ambience: the base arena's, whatever the arena's size.
    static constexpr Vec2d SHRINE_NAME_POINT{500.0, 190.0};
    static constexpr Vec2d AMBIENCE_FIELD{1000.0, 1400.0};

    // The texts a frame may show, for a warm-up that rasterises their glyphs
    // before the fight needs them: each with the size it is drawn at, by the
    // HUD kit's plain text, by `_text` in canvas pixels or by `_text` in the
    // world under a zoom.
    struct WarmTexts {
        struct Entry {
            std::string text;
            int size = 0;
        };
        std::vector<Entry> plain;
        std::vector<Entry> canvas;
        std::vector<Entry> world;
        // The match's and the fighters' words, each drawn where its kind of effect is.
        std::vector<ShownWord> shown;
    };
    // The size of an effect's caption and of the melee cue over a fighter.
    static constexpr int CAPTION_SIZE = 32;
    static constexpr int PROMPT_SIZE = 30;
    // The digits and signs numbers are written with.
    static constexpr const char* NUMBER_GLYPHS = DuelHudStyle::NUMBER_GLYPHS;

    // A word the view writes, with its size.
    struct Label {
        const char* text;
        int size;
    };
    // Over the world.
    static constexpr Label AMPLIFICATION_LABEL{"领域展延", 27};
    static constexpr Label INSIGHT_LOCKED{"澄瞳 · 方向锁定", 26};
    static constexpr Label INSIGHT_GATHERING{"澄瞳 · 咒力聚集", 26};
    static constexpr Label ZONE_LABEL{"ZONE", 25};
    static constexpr Label LINE_WARNING{"斩击预警", 25};
    static constexpr Label CLEAVE_LABEL{"捌", 30};
    static constexpr Label SHRINE_NAME{"血庖殿", 52};
    static constexpr Label PUNCH_SWING{"出拳", 30};
    static constexpr Label FUSION_GATHERING{"苍 · 赫  合流", 30};
    static constexpr Label FUSION_DONE{"无限制茈", 30};
    static constexpr Label FIRE_LOCKED{"火矢 · 方向锁定", 29};
    static constexpr Label FIRE_AIMING{"火矢 · 蓄力瞄准", 29};
    static constexpr Label PUNCH_WARNING{"出拳！", 40};
    static constexpr Label BAND_WARNING{"!!", 36};
    static constexpr Label DOMAIN_NAMING{"领域展开", 30};
    static constexpr std::array<Label, 15> WORLD_LABELS{
        AMPLIFICATION_LABEL, INSIGHT_LOCKED, INSIGHT_GATHERING, ZONE_LABEL,       LINE_WARNING,
        CLEAVE_LABEL,        SHRINE_NAME,    PUNCH_SWING,       FUSION_GATHERING, FUSION_DONE,
        FIRE_LOCKED,         FIRE_AIMING,    PUNCH_WARNING,     BAND_WARNING,     DOMAIN_NAMING};
    // The status lines under the HUD panels (size 24); the clash panel.
    static constexpr const char* STATUS_NAMING = "领域咏唱 · 时缓";
    static constexpr const char* STATUS_SWITCHING = "展延切换中";
    static constexpr const char* STATUS_UPKEEP = "领域展延 · 每秒消耗";
    static constexpr const char* STATUS_BURNOUT = "术式熔断 · 自然恢复 %.1fs";
    static constexpr const char* STATUS_STUN = "震慑";
    static constexpr const char* STATUS_CASTING = "正在施法";
    static constexpr std::array<const char*, 6> STATUS_LINES{
        STATUS_NAMING, STATUS_SWITCHING, STATUS_UPKEEP, STATUS_BURNOUT, STATUS_STUN, STATUS_CASTING};
    static constexpr Label CLASH_TITLE{"领域对撞 · 必中相抵", 32};
    static constexpr Label CLASH_LINE{"结界耐久 %lld%%   /   莫拉克承伤 %lld%%", 25};

    explicit DuelView(std::string name = "DuelView");

    // The match: both sources. Set before the view enters the tree; null clears them.
    // A generation that reads more of the match takes its own source here too.
    virtual void set_battle(const DuelViewSource* battle);
    // An effect source alone (the arena's shared effects layer): the effect
    // drawings work, the frame-level ones (fighters, attack layer, HUD) draw nothing.
    virtual void set_effect_source(const DuelEffectSource* source);
    const DuelViewSource* battle() const { return _battle; }
    const DuelEffectSource* effect_source() const { return _effects; }

    // Key -> image. A key whose image is missing stays with a null image, and every draw of it is skipped.
    ArtTable art;
    // Read from the project setting on entering the tree; freezes every animated phase.
    bool reduced_motion = false;

    // The base keys from ART_FOLDER (null renderer: keys without images).
    void load_art(Renderer* renderer, const ResourcePaths& paths);
    // One image under a key; the key is kept when the image is missing or will not load.
    void add_art(std::string_view key, std::string_view resource, Renderer* renderer,
                 const ResourcePaths& paths);
    // A match is set and the art table has been filled.
    bool ready_to_draw() const { return _battle != nullptr && _art_loaded; }

    // World layer, in this order: domain ambience, the second fighter's state
    // light, fields, projectiles, effects, then the telegraph of the fighter
    // the player does not control.
    void draw_attack_layer(Canvas& c);
    void draw_field_visual(Canvas& c, const DuelField& field);
    virtual void draw_projectile_visual(Canvas& c, const DuelProjectile& p);
    // The linear transform applied to a fighter's disc (the identity here).
    virtual Transform2D body_visual_basis(const DuelFighter& fighter, int side) const;
    // The cue the player's fighter already shows.
    virtual DuelWarningCue warning_state() const;
    // The domain-naming disc: a filling arc over `duration`.
    void draw_domain_chant(Canvas& c, Vec2d center, int identity, double remaining, double duration);
    // The drawing of the fighter on the side, by its roster family (the neutral one without a match).
    const FighterDrawing& drawing_of(int side) const;
    // Adds the texts this view's fighters, fields, effects, telegraphs and HUD panels show.
    virtual void warm_texts(WarmTexts& texts) const;

  protected:
    void enter_tree() override;

    // The fighter's disc with its state rings and labels (the shattering ball once fallen at the end).
    void _fighter(Canvas& c, const DuelFighter& fighter, int side);
    // Soft light: three wide halos, a body and a hot core.
    void _glow(Canvas& c, Vec2d center, double radius, const Color& tint, double strength);
    // The key's image on a rectangle of `size` centred on center, turned by angle.
    void _sprite(Canvas& c, std::string_view key, Vec2d center, Vec2d size, double opacity,
                 double angle = 0.0);
    // Centred text on its baseline with a 3 px dark outline; on the raster
    // ladder while `_zoomed_text` is set.
    void _text(Canvas& c, std::string_view value, Vec2d center, int size, const Color& color);
    void _label(Canvas& c, const Label& label, Vec2d center, const Color& color);
    void _bar(Canvas& c, const Rect2& rect, double value, const Color& tint);
    // One effect by its kind; the technique-duel view handles its own kinds first.
    virtual void _effect(Canvas& c, const DuelEffect& effect);
    // The wind-up telegraph of the side's fighter.
    virtual void _attack_warning(Canvas& c, int side);
    void _domain_light(Canvas& c);
    void _morrak_state_light(Canvas& c);
    // The two fighter panels, their status lines and the clash panel, in canvas pixels.
    void _hud(Canvas& c, const DuelFighter& player, const DuelFighter& other);
    void _projectile_light(Canvas& c, const DuelProjectile& p);

    // The effect source's game clock (0 without a source).
    double _clock() const;
    // The clock of turning patterns: frozen at 0 under reduced motion.
    double _motion_clock() const;
    // The portrait key of a side: the true form once shown and drawn.
    std::string_view _portrait_key(int side) const;
    TexturePtr _image(std::string_view key) const;
    // The status line under a panel, or "".
    std::string _status_line(const DuelFighter& f, int identity) const;

    // Set while drawing under a zoom that eases (the technique-duel view's
    // camera), so text there reuses a few rasters instead of one per zoom.
    bool _zoomed_text = false;

  private:
    // The catalogue's entries.
    void _cleave_windup(Canvas& c, const DuelEffect& e, double progress);
    void _shrine_opening(Canvas& c, Vec2d center, double radius, double alpha, double progress);
    void _impact(Canvas& c, const DuelEffect& e, double radius, double alpha, double progress);
    void _punch_windup(Canvas& c, const DuelEffect& e, Vec2d& center, double alpha, double progress);
    void _fusion_charge(Canvas& c, const DuelEffect& e, double radius, double progress);
    void _unlimited(Canvas& c, Vec2d center, double radius, double alpha, double progress);
    void _fire_charge(Canvas& c, const DuelEffect& e, Vec2d& center, double progress);
    void _world_charge(Canvas& c, Vec2d center, double progress);
    void _red_blast(Canvas& c, Vec2d center, double radius, double alpha, double progress);
    void _fire_blast(Canvas& c, Vec2d center, double radius, double alpha, double progress);
    void _world_cut(Canvas& c, const DuelEffect& e, Vec2d& center, double alpha, double progress);

    // The telegraph's shapes.
    void _warning_zone(Canvas& c, Vec2d center, double radius, double progress);
    void _fist_marker(Canvas& c, const DuelFighter& f, double progress);
    void _danger_band(Canvas& c, const DuelFighter& f, const Color& tint, double progress);

    const DuelViewSource* _battle = nullptr;
    const DuelEffectSource* _effects = nullptr;
    bool _art_loaded = false;
};
