// The technique duel's battle view. It shows the large world through a fixed
// window of the canvas, with a camera that follows the player's fighter,
// leans toward the enemy or the aim and zooms out as the fighters part, and
// turns the match's impact feedback into shake, vibration, a dimmed arena, a
// focus on domain clashes and a centre stamp. Around the window it draws the
// HUD, the title band, banners, the chant words and a marker for an enemy out
// of sight; inside it the world layer: stage, the base attack layer with this
// view's techniques and effect catalogue, charges, orbs, fighters and the aim.
//
// It reads the match through the base view's two sources and the technique
// duel's own (`DuelV2ViewSource`); what belongs to one fighter (its summon,
// the marks of its domain, its telegraphs and aim) is drawn by that fighter's
// drawing, found through the roster table, so the view tests no fighter's
// id. The drawing operations the arena's shared effects layer reuses read
// only the effect source, so an adapter can stand in for the match there.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "duel/DuelFighterPose.h"
#include "duel/ui/DuelView.h"
#include "duel/v2/AimPreview.h"
#include "duel/v2/BlueFlight.h"
#include "duel/v2/DuelV2ViewSource.h"
#include "duel/v2/FusionPull.h"
#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Vec2d.h"

class DuelTechniqueData;
class Haptics;
struct ImpactFeedback;

class DuelV2View : public DuelView {
  public:
    // The canvas rectangle that shows the world; its centre is (540, 1065).
    static constexpr Rect2 WINDOW{40.0, 430.0, 1000.0, 1270.0};
    static constexpr Vec2d START_CAMERA{1200.0, 1600.0};
    static constexpr double START_ZOOM = 0.82;
    static constexpr Color BACKGROUND = Color::hex("070b15");

    // The images this view adds, under V2_ART_FOLDER.
    static constexpr const char* V2_ART_FOLDER = "assets/duel/v2/";
    static constexpr const char* ART_QUORVATH = "quorvath";
    static constexpr const char* ART_ADAPTATION_WHEEL = "adaptation_wheel";
    static constexpr const char* ART_ADAPTATION_SLASH = "adaptation_slash";
    // One sheet of the summon's poses, cut into POSE_FRAMES strips: sweep, rush, stomp.
    static constexpr const char* POSE_SHEET = "quorvath_actions";
    static constexpr const char* ART_POSE_PREFIX = "quova_";
    static constexpr int POSE_FRAMES = 3;

    static constexpr const char* MODE_TITLE = "沃斯特决战";
    static constexpr const char* MODE_SUBTITLE = "澄瞳寂穹 · 维尔　对决　血庖殿主 · 莫拉克";
    static constexpr const char* STAMP_DOMAIN = "领域展开";
    static constexpr const char* STAMP_CLASH = "领域对冲";
    static constexpr const char* DANGER_TEXT = "即将命中 · 闪避";
    // The off-screen enemy marker: "敌方 · " and the distance in units, and its wind-up cue.
    static constexpr const char* MARKER_DISTANCE = "敌方 · ";
    static constexpr const char* MARKER_UNIT = "码";
    static constexpr const char* MARKER_WINDUP = "蓄力！";
    // A hit this close in time shows the danger cue.
    static constexpr double DANGER_LOOKAHEAD = 0.16;

    // Every literal place of the frame, in canvas pixels.
    struct Layout {
        static constexpr Rect2 CANVAS{0.0, 0.0, 1080.0, 2340.0};
        // What is painted over the world outside the window.
        static constexpr std::array<Rect2, 4> MASKS{
            Rect2{0.0, 0.0, 1080.0, 430.0}, Rect2{0.0, 1700.0, 1080.0, 640.0},
            Rect2{0.0, 430.0, 40.0, 1270.0}, Rect2{1040.0, 430.0, 40.0, 1270.0}};
        static constexpr Rect2 TITLE_BAND{100.0, 18.0, 710.0, 112.0};
        static constexpr Vec2d SUBTITLE{430.0, 62.0};
        static constexpr int SUBTITLE_SIZE = 23;
        static constexpr Vec2d TITLE{430.0, 113.0};
        static constexpr int TITLE_SIZE = 38;
        static constexpr Rect2 INFO_BAND{0.0, 1705.0, 1080.0, 74.0};
        static constexpr Rect2 SUMMON_STRIP{42.0, 1706.0, 996.0, 72.0};
        static constexpr Vec2d SUMMON_TEXT{540.0, 1738.0};
        static constexpr int SUMMON_TEXT_SIZE = 24;
        static constexpr Rect2 SUMMON_HEALTH_BAR{75.0, 1751.0, 400.0, 7.0};
        static constexpr Rect2 ADAPTATION_BAR{605.0, 1751.0, 400.0, 7.0};
        static constexpr Vec2d VOID_LOCK_BANNER{540.0, 397.0};
        static constexpr int VOID_LOCK_SIZE = 28;
        static constexpr Rect2 STAMP{310.0, 540.0, 460.0, 100.0};
        static constexpr Vec2d STAMP_TEXT{540.0, 606.0};
        static constexpr int STAMP_SIZE = 48;
        static constexpr Rect2 NOTICE{135.0, 1604.0, 810.0, 66.0};
        static constexpr Vec2d NOTICE_TEXT{540.0, 1648.0};
        static constexpr int NOTICE_SIZE = DuelHudStyle::NOTICE_SIZE;
        // The enemy marker: none while the enemy is this far inside the window,
        // else kept within these corners.
        static constexpr double MARKER_INSET = 50.0;
        static constexpr Vec2d MARKER_MIN{105.0, 515.0};
        static constexpr Vec2d MARKER_MAX{975.0, 1600.0};
        static constexpr int MARKER_SIZE = 24;
        static constexpr int MARKER_WINDUP_SIZE = 34;
    };

    explicit DuelV2View(std::string name = "DuelV2View");
    ~DuelV2View() override;

    // --- camera and feedback, as the Part of the game that shows them names them ---
    Vec2d camera_center = START_CAMERA;
    double zoom = START_ZOOM;
    bool camera_ready = false;
    double wheel_rotation = 0.0;  // eased turn of the adaptation wheel, radians
    int feedback_seen = 0;
    double shake_left = 0.0;
    double shake_duration = 0.1;
    double shake_strength = 0.0;
    Vec2d shake_direction{1.0, 0.0};
    Vec2d shake_offset;
    double visual_clock = 0.0;  // view time that ran while the match was not paused
    double focus_left = 0.0;    // arena dimming
    double clash_focus = 0.0;   // camera on the midpoint of a domain clash
    double stamp_left = 0.0;
    std::string stamp_text;
    std::string mode_title = MODE_TITLE;
    std::string mode_subtitle = MODE_SUBTITLE;

    // The match: both base sources, and the technique duel's own when the match offers it.
    void set_battle(const DuelViewSource* battle) override;
    void set_effect_source(const DuelEffectSource* source) override;
    const DuelV2ViewSource* v2_battle() const { return _v2; }
    // Where vibration goes; the platform's haptics by default. Null: none.
    void set_haptics(Haptics* haptics) { _haptics = haptics; }

    // The base art, then this view's images (the summon's poses cut from their sheet).
    void load_v2_art(Renderer* renderer, const ResourcePaths& paths);

    // The camera: a world point on the canvas.
    Vec2d world_to_screen(Vec2d point) const;
    // The view clock, the feedback timers and the reaction to a new impact feedback.
    void update_impact_feedback(double dt);
    // One frame: the finish beat's slow motion, the wheel, the feedback, the
    // camera and its zoom. Does nothing without a match.
    void update_frame(double frame_seconds);
    // Where the camera and the zoom are heading this frame (before the clamp of the centre).
    Vec2d camera_target() const;
    double zoom_target() const;
    // The camera target kept far enough from the arena's edges for the window
    // to show only the arena, or the arena's centre on an axis it cannot fill.
    Vec2d clamped_camera(Vec2d target, double at_zoom) const;

    // The whole frame, and the world layer alone (in world units, under the camera).
    // The first frame drawn also rasterises the glyphs of every text the
    // frame may show (`warm_texts`), in canvas pixels and at every zoom the
    // camera can reach, so no glyph waits to be rasterised in mid-fight.
    void draw_frame(Canvas& c);
    void warm_texts(WarmTexts& texts) const override;
    void draw_world_layer(Canvas& c);

    // --- drawing operations the arena's shared effects layer reuses ---
    void draw_charge_visual(Canvas& c, const DuelFighterPose& fighter, const DuelTechniqueData* data,
                            bool is_veyl);
    void draw_super_charge(Canvas& c, const DuelFighterPose& fighter, bool is_veyl);
    void draw_simple_domain(Canvas& c, Vec2d point);
    void draw_projectile_trail(Canvas& c, const DuelProjectile& p);
    void draw_projectile_visual(Canvas& c, const DuelProjectile& p) override;
    void draw_energy_trail(Canvas& c, Vec2d point, Vec2d direction, std::string_view kind, double speed);
    void draw_blue_flight(Canvas& c, const BlueFlight& flight);
    void draw_fusion_pull(Canvas& c, const FusionPull& pull);
    void _effect(Canvas& c, const DuelEffect& effect) override;

    // --- replaced parts of the base ---
    Transform2D body_visual_basis(const DuelFighter& fighter, int side) const override;
    DuelWarningCue warning_state() const override;

    // --- what the fighters' drawings draw with ---
    using DuelView::_bar;
    using DuelView::_clock;
    using DuelView::_glow;
    using DuelView::_image;
    using DuelView::_sprite;
    using DuelView::_text;
    // The side the player controls, 0 or 1.
    int player_side() const;
    // The shared aim guide of a preview: snapped to its technique's range.
    void draw_aim_guide(Canvas& c, const AimPreview& preview);
    // A band `half_width` either side of the line from `origin` along `direction`
    // for `length`, with its two edges.
    static void draw_corridor(Canvas& c, Vec2d origin, Vec2d direction, double length, double half_width,
                              const Color& fill, const Color& edge, double edge_width);
    // A flat panel box, without a shadow.
    static void panel(Canvas& c, const Rect2& rect, const Color& fill, const Color& border, double radius,
                      double border_width);

  protected:
    void enter_tree() override;
    void process(double delta) override;
    void draw(Canvas& c) override;
    void _attack_warning(Canvas& c, int side) override;

    void _draw_charge_bloom(Canvas& c);
    void _draw_energy_trails(Canvas& c);
    void _draw_purple_orb(Canvas& c, Vec2d point, double radius, Vec2d direction, bool flying);
    void _draw_dismantle(Canvas& c, const DuelProjectile& p);
    void _draw_aim(Canvas& c);
    void _draw_damage_number(Canvas& c, const DuelEffect& e);
    void _draw_impact_accent(Canvas& c, const DuelEffect& e);
    void _draw_space_cut(Canvas& c, const DuelEffect& e);

  private:
    void _apply_feedback(const ImpactFeedback& event);
    void _warm_glyphs(Canvas& c);
    void _draw_stage(Canvas& c);
    void _draw_fighters(Canvas& c);
    void _draw_masks_and_bands(Canvas& c);
    void _draw_stamp(Canvas& c);
    void _draw_notices(Canvas& c);
    void _draw_offscreen_marker(Canvas& c);
    // The catalogue's own entries.
    void _thrown_fist(Canvas& c, const DuelEffect& e, double alpha, double progress);
    void _summon_family(Canvas& c, const DuelEffect& e, double progress);
    void _spark_overlay(Canvas& c, const DuelEffect& e, double progress);
    void _punch_windup_glow(Canvas& c, const DuelEffect& e, double alpha);

    const DuelV2ViewSource* _v2 = nullptr;
    Haptics* _haptics = nullptr;
    bool _glyphs_warm = false;
};
