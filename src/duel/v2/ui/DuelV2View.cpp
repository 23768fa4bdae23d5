/*
 * Paints one duel as a picture of the arena with the HUD over it, and keeps the state that makes
 * the picture move: camera, zoom, screen shake, dimming, stamp and wheel rotation. process passes
 * the frame time to update_frame, which advances that state from the battle source and asks for a
 * redraw; draw then leads to draw_frame, which paints from it. The world layer is drawn in world
 * units under the camera's transform, and the masks, bands, HUD and marker follow in canvas
 * pixels. What differs between fighters is asked of drawing_of(side), often with a general picture
 * as the fallback. _v2 is null when the battle lacks the v2 interface, and the parts that need it
 * are then skipped.
 */
#include "duel/v2/ui/DuelV2View.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "data/DuelTechniqueData.h"
#include "duel/DuelEvasion.h"
#include "duel/DuelFighter.h"
#include "duel/DuelMatch.h"
#include "duel/ImpactFeedback.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/ui/ViewDrawKit.h"
#include "duel/v2/DuelV2Settings.h"
#include "duel/v2/ui/DuelV2PadProfile.h"
#include "duel/v2/ui/DuelV2Painter.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/ResourcePaths.h"
#include "engine/render/Canvas.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/text/TextDrawer.h"
#include "fighters/ui/FighterDrawing.h"
#include "menu/AuthorCredit.h"
#include "menu/MenuStyle.h"
#include "results/ui/BattleFinish.h"

namespace {

using namespace view_kit;

const Color WHITE = Color::white();
const Color WINDOW_EDGE = Color::hex("425b75");
const Color STAGE_EDGE = Color::hex("617a90");

// Easing rates, per second: the wheel, the zoom and the camera close this
// share of their gap in a frame of dt: 1 - e^(-rate x dt).
// An adaptation turn's caption.
constexpr int ADAPTATION_TURN_SIZE = 27;

// At 60 frames a second (dt = 1/60) the wheel closes about 21% of its gap in a frame, the zoom 8%
// and the camera 14%, so the zoom trails the camera.
constexpr double WHEEL_EASE = 14.0;
constexpr double ZOOM_EASE = 5.0;
constexpr double CAMERA_EASE = 9.0;

// The camera leans toward the enemy, or further toward the aim.
constexpr double ENEMY_LOOK_REACH = 200.0;
// The reach caps the offset before the share is taken, so the lean stops growing at 200 x 0.4 = 80
// world units however far away the enemy is.
constexpr double ENEMY_LOOK_SHARE = 0.4;
constexpr double AIM_LOOK_REACH = 230.0;
// The same rule with larger numbers: at most 230 x 0.6 = 138 world units.
constexpr double AIM_LOOK_SHARE = 0.6;
// Zoom: canvas pixels per world unit from the fighters' distance.
constexpr double ZOOM_SPAN = 1050.0;
constexpr double ZOOM_MARGIN = 360.0;
constexpr double ZOOM_MIN = 0.72;
constexpr double ZOOM_MAX = 0.9;
// The clash and finish factors multiply after the clamp to ZOOM_MIN and ZOOM_MAX, so together they
// can pass the maximum: 0.9 x 1.08 x 1.12 is about 1.089. _warm_glyphs derives its closest zoom
// from the same constants.
constexpr double CLASH_ZOOM = 1.08;
constexpr double FINISH_ZOOM = 0.12;

// Impact feedback.
constexpr double FOCUS_SECONDS = 0.6;
constexpr double STAMP_SECONDS = 0.75;
// The stamp stays at full strength until this many seconds are left, then fades in a straight
// line.
constexpr double STAMP_FADE = 0.2;
// Longer than FOCUS_FADE on purpose of the dimming rule: while a wind-up keeps lifting focus_left
// to this value, the fade term stays capped at 1 and the arena stays fully dimmed.
constexpr double SUPER_FOCUS = 0.2;
constexpr double FOCUS_FADE = 0.15;
// Alpha of the black laid over the arena at full focus.
constexpr double FOCUS_DIM = 0.35;

// One event's feedback: strength is the starting amplitude in canvas pixels, seconds is how long
// it takes to die away, and vibration_ms goes to the haptics.
struct Shake {
    double strength;
    double seconds;
    int vibration_ms;
};

// Starts from the row of the event's tier and lets some kinds replace strength and seconds. A tier
// 1 "purple" shakes by 22 pixels for 0.24 seconds but still vibrates for 30 ms. A tier outside 1
// to 3 with no listed kind gives no strength and no vibration.
Shake shake_of(const ImpactFeedback& event) {
    Shake shake{0.0, 0.1, 0};
    switch (event.tier) {
        case 1:
            shake = {4.0, 0.1, 30};
            break;
        case 2:
            shake = {10.0, 0.18, 60};
            break;
        case 3:
            shake = {20.0, 0.28, 60};
            break;
        default:
            break;
    }
    // The kind rows win over the tier rows; vibration stays the tier's.
    if (one_of(event.kind, {"purple", "unlimited"})) {
        shake.strength = 22.0, shake.seconds = 0.24;
    } else if (one_of(event.kind, {"world", "model"})) {
        shake.strength = 18.0, shake.seconds = 0.15;
    } else if (event.kind == "black_flash") {
        shake.strength = 26.0, shake.seconds = 0.2;
    }
    return shake;
}

// The exponential makes the easing independent of the frame rate: two steps of dt leave the same
// gap as one step of 2 x dt. A negative dt counts as zero and moves nothing.
double ease_share(double rate, double dt) {
    return 1.0 - std::exp(-rate * std::max(0.0, dt));
}

// Keeps the direction and cuts the length down to reach: (300, 400) with a reach of 200 has length
// 500 and becomes (120, 160). Shorter vectors pass unchanged, and one with a NaN or infinite
// length becomes zero.
Vec2d limited(Vec2d v, double reach) {
    const double length = v.length();
    if (!std::isfinite(length)) {
        return {};
    }
    return length > reach ? v * (reach / length) : v;
}

// Stops NaN and infinity at the door. The zoom, camera and wheel are each computed from their own
// last value, so a single NaN let in would stay there in every later frame.
double finite_or(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

// The object is a function-local static, so the pointer a view keeps to it stays valid however
// long that view lives.
Haptics& platform_haptics() {
    // Only phones vibrate; a desktop build has nothing to ask.
    static NullHaptics none;
    return none;
}

// The technique's number, or `fallback` without the technique.
double range_of(const DuelTechniqueData* data, double fallback = 0.0) {
    // Missing data and a cast range that isn't finite both end in the fallback.
    return data != nullptr ? finite_or(data->cast_range, fallback) : fallback;
}

}  // namespace

// _haptics starts at the do-nothing device, which the view points to but doesn't own.
DuelV2View::DuelV2View(std::string name) : DuelView(std::move(name)), _haptics(&platform_haptics()) {}

DuelV2View::~DuelV2View() = default;

// The cast gives null for a null battle and for one without the v2 interface. The rest of the view
// tests _v2 before it reads dashes, aims, flights or the wheel, so such a battle is still drawn,
// with less on it.
void DuelV2View::set_battle(const DuelViewSource* battle) {
    DuelView::set_battle(battle);
    _v2 = dynamic_cast<const DuelV2ViewSource*>(battle);
}

// An effect source alone carries no v2 battle, so the pointer from an earlier set_battle is
// dropped here rather than read later.
void DuelV2View::set_effect_source(const DuelEffectSource* source) {
    DuelView::set_effect_source(source);
    _v2 = nullptr;
}

void DuelV2View::enter_tree() {
    DuelView::enter_tree();
    // The renderer comes from the tree, so the art is loaded on entering it; without a tree the
    // loader is handed null.
    load_v2_art(tree() != nullptr ? tree()->renderer() : nullptr, ResourcePaths());
    set_process(true);
}

void DuelV2View::load_v2_art(Renderer* renderer, const ResourcePaths& paths) {
    // The base art has to go in first: once the additions below are in the map it is no longer
    // empty, and this test would skip the base set.
    if (art.empty()) {
        load_art(renderer, paths);
    }
    const DuelV2Settings* settings =
        effect_source() != nullptr ? effect_source()->effect_settings() : nullptr;
    // No settings, or an empty path in them, means the portrait's key is simply not added.
    const std::string true_form = settings != nullptr ? settings->original_form_portrait : std::string();
    if (!true_form.empty()) {
        add_art(ART_MORRAK_TRUE_FORM, true_form, renderer, paths);
    }
    const std::string folder = V2_ART_FOLDER;
    for (const char* key : {ART_QUORVATH, ART_ADAPTATION_WHEEL, ART_ADAPTATION_SLASH}) {
        add_art(key, folder + key, renderer, paths);
    }
    // The pose sheet's three strips, each the full height, cut on whole
    // pixels so no strip shows a neighbour's edge.
    add_art(POSE_SHEET, folder + POSE_SHEET, renderer, paths);
    // The sheet is loaded under its own key only to be cut up. This copy of the pointer keeps it
    // alive after the erase, and it is null if nothing was loaded, which the loop tests for.
    const TexturePtr sheet = art[POSE_SHEET];
    art.erase(POSE_SHEET);
    for (int frame = 0; frame < POSE_FRAMES; ++frame) {
        TexturePtr strip;
        if (sheet) {
            // Multiplying before dividing makes one strip's right edge the next strip's left edge,
            // and the last one ends at the full width. A sheet 1000 pixels wide cut into 3 gives 0
            // to 333, 333 to 666 and 666 to 1000.
            const int left = sheet->width() * frame / POSE_FRAMES;
            const int right = sheet->width() * (frame + 1) / POSE_FRAMES;
            strip = Texture::make_region(sheet,
                                         {static_cast<double>(left), 0.0, static_cast<double>(right - left),
                                          static_cast<double>(sheet->height())});
        }
        // Overwrites strips from an earlier load. Without a sheet the key is still stored, with an
        // empty pointer.
        art.insert_or_assign(ART_POSE_PREFIX + std::to_string(frame), std::move(strip));
    }
}

void DuelV2View::process(double delta) {
    update_frame(delta);
}

// ---------------------------------------------------------------------------
// The camera and impact feedback

int DuelV2View::player_side() const {
    // Any index other than 1 becomes 0, so the result and 1 minus the result are both valid sides.
    return battle() != nullptr && battle()->view_player_index() == 1 ? 1 : 0;
}

// The camera's centre lands on the middle of the window, moved by the shake. At zoom 0.9 a point
// 100 units right of the camera appears 90 pixels right of the middle. draw_frame builds the same
// mapping as a canvas transform, so the two must change together or the offscreen marker will
// disagree with the picture.
Vec2d DuelV2View::world_to_screen(Vec2d point) const {
    return WINDOW.center() + shake_offset + (point - camera_center) * zoom;
}

// Counts the timers down first and applies a new event afterwards, so a fresh shake or stamp
// starts with its full time. The source hands out one event at a time: if its serial rose by
// several since the last frame, just the one it returns now is shown.
void DuelV2View::update_impact_feedback(double dt) {
    const DuelEffectSource* source = effect_source();
    if (source == nullptr) {
        return;
    }
    dt = finite_or(dt, 0.0);
    const int serial = source->effect_feedback_serial();
    // Without this step a new match's events would be ignored until its serial passed the old one:
    // after 40 events seen, the next match's first 40 would go unshown.
    if (serial < feedback_seen) {
        // The match was reset: its serials start again.
        feedback_seen = 0;
        shake_left = focus_left = clash_focus = stamp_left = 0.0;
    }
    const bool paused = source->effect_paused();
    // A pause freezes the clock and the timers where they are, so the effects carry on from the
    // same point afterwards.
    if (!paused) {
        visual_clock += dt;
        for (double* timer : {&shake_left, &focus_left, &clash_focus, &stamp_left}) {
            *timer = std::max(0.0, *timer - dt);
        }
    }
    if (serial > feedback_seen) {
        // The serial is marked as seen even when the source returns no event, so it isn't asked
        // for again in the next frame.
        feedback_seen = serial;
        if (const std::optional<ImpactFeedback> event = source->effect_feedback()) {
            _apply_feedback(*event);
        }
    }
    // Written as a negated test so that a NaN duration is caught as well as zero; the duration is
    // the divisor below. The offset is cleared, not just left alone, or the picture would stay
    // displaced through a pause.
    if (reduced_motion || paused || !(shake_duration > 0.0)) {
        shake_offset = {};
        return;
    }
    const Vec2d d = shake_direction;
    const Vec2d p = side_of(d);
    const double t = visual_clock;
    // Two waves at different speeds, the sideways one at 35%, keep the motion from looking like a
    // plain back and forth. The last factor falls in a straight line to zero: a tier 2 event of 10
    // pixels over 0.18 seconds has 5 pixels left after 0.09 seconds.
    shake_offset = (d * std::sin(137.0 * t) + p * (std::cos(173.0 * t) * 0.35)) *
                   (shake_strength * shake_left / shake_duration);
}

// The newest event replaces the running shake outright, even when it is the weaker one. The caller
// has already checked that effect_source() isn't null.
void DuelV2View::_apply_feedback(const ImpactFeedback& event) {
    const Shake shake = shake_of(event);
    shake_strength = shake.strength;
    shake_duration = shake.seconds;
    Vec2d direction;
    if (event.direction) {
        direction = *event.direction;
    } else {
        // An event with no direction of its own shakes along the line from its owner to where it
        // happened.
        const Vec2d from = effect_source()->effect_pose(event.owner == 1 ? 1 : 0).pos;
        direction = Vec2d(event.pos) - from;
    }
    const double length = direction.length();
    // An event right on top of its owner has length zero and no direction; it shakes along x
    // instead of dividing by zero.
    shake_direction = length > 0.0 && std::isfinite(length) ? direction / length : Vec2d{1.0, 0.0};
    shake_left = shake_duration;
    // Reduced motion silences the vibration too, here, because the early return in
    // update_impact_feedback covers just the picture's offset.
    if (!reduced_motion && event.tier > 0 && _haptics != nullptr && _haptics->supported()) {
        _haptics->vibrate(shake.vibration_ms);
    }
    if (one_of(event.kind, {"unlimited", "domain", "overload", "clash_end", "domain_clash"})) {
        focus_left = FOCUS_SECONDS;
    }
    // clash_focus is what pulls the camera to the midpoint and, without reduced motion, adds
    // CLASH_ZOOM; focus_left by itself just dims the arena.
    if (event.kind == "domain_clash") {
        clash_focus = FOCUS_SECONDS;
    }
    if (event.kind == "domain" || event.kind == "domain_clash") {
        stamp_left = STAMP_SECONDS;
        stamp_text = event.kind == "domain" ? STAMP_DOMAIN : STAMP_CLASH;
    }
}

// The cases are tested by rank: a domain clash first, then the end of the match, then normal play.
// The result isn't kept inside the arena here; clamped_camera does that.
Vec2d DuelV2View::camera_target() const {
    const DuelViewSource* source = battle();
    if (source == nullptr) {
        return camera_center;
    }
    const Vec2d a = source->view_fighter(0).pos;
    const Vec2d b = source->view_fighter(1).pos;
    const Vec2d midpoint = (a + b) * 0.5;
    if (clash_focus > 0.0) {
        return midpoint;
    }
    if (source->view_ended()) {
        // Without a v2 source, or with a result that is neither side, there is no winner to go by
        // and the midpoint is shown.
        const int winner = _v2 != nullptr ? _v2->view_winner() : -1;
        if (winner == 0 || winner == 1) {
            // The finish looks at the loser, the side opposite the winner.
            return source->view_fighter(1 - winner).pos;
        }
        return midpoint;
    }
    const int player = player_side();
    const Vec2d at = source->view_fighter(player).pos;
    // With the enemy 100 units away the camera leans 40 units toward it; at 200 units or more it
    // leans the full 80.
    Vec2d look =
        limited(Vec2d(source->view_fighter(1 - player).pos) - at, ENEMY_LOOK_REACH) * ENEMY_LOOK_SHARE;
    if (_v2 != nullptr && _v2->view_aim_preview()) {
        // The aim replaces the lean toward the enemy and isn't added to it.
        look = limited(Vec2d(_v2->view_aim_preview()->target) - at, AIM_LOOK_REACH) * AIM_LOOK_SHARE;
    }
    return at + look;
}

double DuelV2View::zoom_target() const {
    const DuelViewSource* source = battle();
    if (source == nullptr) {
        return zoom;
    }
    // A distance that isn't finite counts as zero, which gives the closest normal zoom.
    const double d =
        finite_or(Vec2d(source->view_fighter(0).pos).distance_to(source->view_fighter(1).pos), 0.0);
    // At 600 units apart the ratio is 1050 / 1050 = 1, cut to 0.9. At 900 it is 1050 / 1260, about
    // 0.83. At 1100 it is 1050 / 1460, about 0.719, raised to 0.72; beyond that the view widens no
    // further.
    double next = std::clamp(ZOOM_SPAN / std::max(ZOOM_SPAN, d + ZOOM_MARGIN), ZOOM_MIN, ZOOM_MAX);
    if (clash_focus > 0.0 && !reduced_motion) {
        next *= CLASH_ZOOM;
    }
    if (source->view_ended() && !reduced_motion) {
        next *= 1.0 + FINISH_ZOOM * BattleFinish::progress(source->view_finish_time());
    }
    return next;
}

// Keeps the window from showing what lies outside the arena, one axis at a time. A window 900
// pixels wide at zoom 0.9 shows 1000 units, so the camera's x stays between 500 and the arena's
// width less 500.
Vec2d DuelV2View::clamped_camera(Vec2d target, double at_zoom) const {
    const Vec2d arena = battle() != nullptr ? Vec2d(battle()->view_arena_size()) : Vec2d{};
    // The scale is a divisor in the next step, so a zero, negative or non-finite zoom is replaced
    // by START_ZOOM.
    const double scale = at_zoom > 0.0 && std::isfinite(at_zoom) ? at_zoom : START_ZOOM;
    const Vec2d half = WINDOW.size / (2.0 * scale);
    // The low <= high test is also what std::clamp needs: with its bounds crossed its behaviour is
    // undefined.
    const auto axis = [](double value, double low, double high, double size) {
        // An arena narrower than the window on this axis is shown centred.
        return low <= high ? std::clamp(value, low, high) : size * 0.5;
    };
    return {axis(target.x, half.x, arena.x - half.x, arena.x),
            axis(target.y, half.y, arena.y - half.y, arena.y)};
}

// The order of the steps matters. Feedback sets clash_focus before zoom_target and camera_target
// read it, and the zoom moves before the camera because the camera's limits depend on the zoom
// just reached.
void DuelV2View::update_frame(double frame_seconds) {
    const DuelViewSource* source = battle();
    if (source == nullptr) {
        return;
    }
    // 1. The finish beat holds the camera still, then lets it drift in slow motion.
    const double dt = finite_or(frame_seconds, 0.0) *
                      BattleFinish::motion_scale(source->view_ended(), source->view_finish_time());

    // 2. The wheel turns a quarter for each quarter filled, and an eighth for each adaptation turn.
    if (_v2 != nullptr) {
        const DuelV2ViewSource::Wheel wheel = _v2->view_wheel();
        const double quarter = wheel.duration / 4.0;
        // With a duration of 8 a quarter is 2, so an adaptation of 5 gives floor(2.5) = 2
        // quarters, a target of 180 degrees. A duration of zero gives a target of 0 and avoids the
        // division.
        double target =
            quarter > 0.0 ? std::floor(finite_or(wheel.adaptation / quarter, 0.0)) * PI / 2.0 : 0.0;
        const std::optional<SummonRecord>& summon = _v2->view_summon();
        if (summon && summon->alive()) {
            // A summon can carry two separate adaptation counts, and either may be missing; their
            // turns are added. Three turns in total add 135 degrees.
            const int turns = (summon->adaptation_state ? summon->adaptation_state->turns() : 0) +
                              (summon->control_adaptation ? summon->control_adaptation->turns() : 0);
            target += turns * PI / 4.0;
        }
        // Eased, so the wheel swings to a new step over several frames, and swings back when the
        // target falls.
        wheel_rotation += (target - wheel_rotation) * ease_share(WHEEL_EASE, dt);
    }

    // 3. Feedback, and 4. the arena stays dimmed through a fighter's great wind-up.
    update_impact_feedback(dt);
    for (int side = 0; side < 2; ++side) {
        if (drawing_of(side).holds_focus(*this, side)) {
            // Raised after the timers were counted down, so it is full when the frame is drawn.
            // Taking the larger value leaves a longer focus from an impact untouched.
            focus_left = std::max(focus_left, SUPER_FOCUS);
        }
    }

    // A banner on the line under the HUD takes it from the watermark while it shows.
    if (Node* watermark = find_child(AuthorCredit::WATERMARK_NAME)) {
        bool banner = false;
        for (int side = 0; side < 2; ++side) {
            // One visible banner on either side is enough; after that the other side isn't asked.
            banner = banner || drawing_of(side).shows_banner(*this, side);
        }
        // Visibility is set both ways in each frame, so the watermark returns by itself when the
        // banner goes.
        if (auto* label = dynamic_cast<Control*>(watermark)) {
            label->set_visible(!banner);
        }
    }

    // 5 to 8. Zoom, then the camera toward its target, kept inside the arena.
    zoom += (zoom_target() - zoom) * ease_share(ZOOM_EASE, dt);
    // Clamping the target rather than the eased position lets the camera slow down at the arena's
    // edge instead of stopping short against it.
    const Vec2d target = clamped_camera(camera_target(), zoom);
    // The first frame jumps straight to the target; easing from the starting position would open
    // the match with a sweep across the arena.
    if (!camera_ready) {
        camera_center = target;
        camera_ready = true;
    } else {
        camera_center += (target - camera_center) * ease_share(CAMERA_EASE, dt);
    }
    queue_redraw();
}

// ---------------------------------------------------------------------------
// The frame

void DuelV2View::draw(Canvas& c) {
    // Text drawn straight onto a canvas finds its glyph pages through the renderer.
    RendererGlyphTextures::attach_if_any(tree() != nullptr ? tree()->renderer() : nullptr);
    draw_frame(c);
}

// Lists what may be written, with sizes, for _warm_glyphs. Entries in canvas are drawn at the
// canvas's own scale and those in world under the zoom, so a text in the wrong list gets warmed at
// the wrong pixel size.
void DuelV2View::warm_texts(WarmTexts& texts) const {
    DuelView::warm_texts(texts);
    texts.canvas.push_back({mode_subtitle, Layout::SUBTITLE_SIZE});
    texts.canvas.push_back({mode_title, Layout::TITLE_SIZE});
    // Both stamps are joined into one string because only their glyphs matter here, not the words.
    texts.canvas.push_back({std::string(STAMP_DOMAIN) + STAMP_CLASH, Layout::STAMP_SIZE});
    // The marker's distance changes all the time, so the number glyphs are listed in place of a
    // real figure.
    texts.canvas.push_back({std::string(MARKER_DISTANCE) + MARKER_UNIT + NUMBER_GLYPHS, Layout::MARKER_SIZE});
    texts.canvas.push_back({MARKER_WINDUP, Layout::MARKER_WINDUP_SIZE});
    // The match's words where their effects show them: notices in the banner,
    // the melee cue and every caption over the world.
    for (const ShownWord& word : texts.shown) {
        const std::string glyphs = DuelHudStyle::pattern_glyphs(word.text);
        if (word.kind == "notice") {
            texts.canvas.push_back({glyphs, Layout::NOTICE_SIZE});
        } else if (word.kind == "adaptation_turn") {
            // _effect writes this caption with the same constant; the two sizes have to stay equal
            // for the warming to help.
            texts.world.push_back({glyphs, ADAPTATION_TURN_SIZE});
        } else {
            texts.world.push_back({glyphs, word.kind == "melee_prompt" ? PROMPT_SIZE : CAPTION_SIZE});
        }
    }
}

// Writes the listed texts once into a scratch canvas before the first frame, so their glyphs are
// rasterised then and not in the middle of a fight. Nothing written there reaches the screen.
void DuelV2View::_warm_glyphs(Canvas& c) {
    if (_glyphs_warm) {
        return;
    }
    _glyphs_warm = true;
    WarmTexts texts;
    warm_texts(texts);
    // A scratch picture at the frame's own scale: what is written there
    // rasterises exactly the glyphs the frame would.
    RecordingCanvas scratch;
    scratch.scale(TextDrawer::device_scale(c));
    for (const WarmTexts::Entry& e : texts.plain) {
        DuelHudStyle::text(scratch, e.text, {}, e.size, WHITE);
    }
    for (const WarmTexts::Entry& e : texts.canvas) {
        _text(scratch, e.text, {}, e.size, WHITE);
    }
    for (int side = 0; side < 2; ++side) {
        drawing_of(side).warm_overlay(*this, scratch, side);
    }
    scratch.clear();
    // The world's texts and damage numbers at every raster the zoom can pick:
    // from the widest view to the closest, a clash's focus and the finish
    // zoomed in together.
    const double closest = ZOOM_MAX * CLASH_ZOOM * (1.0 + FINISH_ZOOM);
    // Neighbouring zoom steps often round to the same pixel size; this set lets the loop skip the
    // repeats.
    std::set<std::pair<int, int>> warmed;  // a text (or a damage size) and a raster pixel size
    // Set just as draw_frame sets it around the world layer, so _text behaves here as it will
    // there. It has to be cleared again after the loop, since the HUD's texts are written with it
    // off.
    _zoomed_text = true;
    // Runs from about 0.706 to about 1.110, a margin of 2% past both ends, in roughly 80 steps of
    // 0.005.
    for (double z = ZOOM_MIN * 0.98; z <= closest * 1.02; z += 0.005) {
        scratch.save();
        scratch.scale(z);
        // Each text once per raster pixel size it can get; damage numbers by their size.
        const auto fresh = [&](int key, int size) {
            // The size is rounded to whole pixels because that is the unit in which two zooms
            // count as the same; insert reports true just for the first of them.
            const int px = static_cast<int>(std::lround(size * TextDrawer::ladder_scale(scratch, size)));
            return warmed.insert({key, px}).second;
        };
        for (size_t i = 0; i < texts.world.size(); ++i) {
            const WarmTexts::Entry& e = texts.world[i];
            if (fresh(static_cast<int>(i), e.size)) {
                _text(scratch, e.text, {}, e.size, WHITE);
            }
        }
        for (int size = DuelHudStyle::DAMAGE_SIZE_MIN; size <= DuelHudStyle::damage_size_peak(); ++size) {
            // Damage sizes use negative keys so they can't collide with the world texts, whose
            // keys are their indexes from 0 up.
            if (fresh(-size, size)) {
                DuelHudStyle::damage_text(scratch, {}, "0123456789+", size, WHITE, 1.0);
            }
        }
        // Undoes this step's scale; without it the next step would multiply onto it.
        scratch.restore();
        scratch.clear();
    }
    _zoomed_text = false;
}

void DuelV2View::draw_frame(Canvas& c) {
    if (!ready_to_draw()) {
        return;
    }
    // Comes after the readiness test, so the one warming pass isn't spent on a view that can't
    // draw yet.
    _warm_glyphs(c);
    const DuelViewSource& source = *battle();
    c.draw_rect(Layout::CANVAS, BACKGROUND);

    c.save();
    // Translating first and scaling second sends a world point w to centre + shake + (w - camera)
    // x zoom, the same place world_to_screen gives. The camera is multiplied by the zoom here
    // because this shift is in canvas pixels.
    c.translate(WINDOW.center() + shake_offset - camera_center * zoom);
    c.scale(zoom);
    // Tells _text that it is writing under the zoom; cleared straight after the world layer, so
    // the canvas texts below aren't treated that way.
    _zoomed_text = true;
    draw_world_layer(c);
    _zoomed_text = false;
    c.restore();

    // The world layer isn't clipped to the window in this method. The masks cover what spilled
    // over its edge, so they must come after the world and before the HUD.
    _draw_masks_and_bands(c);
    const int player = player_side();
    // The player's fighter is passed first and the enemy second, whichever side of the match the
    // player is on.
    _hud(c, source.view_fighter(player), source.view_fighter(1 - player));
    c.draw_rect(Layout::TITLE_BAND, BACKGROUND);
    _text(c, mode_subtitle, Layout::SUBTITLE, Layout::SUBTITLE_SIZE, Color::hex("a4bacd"));
    _text(c, mode_title, Layout::TITLE, Layout::TITLE_SIZE, WHITE);
    c.draw_rect(Layout::INFO_BAND, BACKGROUND);
    for (int side = 0; side < 2; ++side) {
        drawing_of(side).draw_hud(*this, c, side);
    }
    _draw_stamp(c);
    _draw_notices(c);
    for (int side = 0; side < 2; ++side) {
        drawing_of(side).draw_overlay(*this, c, side);
    }
    _draw_offscreen_marker(c);
}

void DuelV2View::_draw_masks_and_bands(Canvas& c) {
    for (const Rect2& mask : Layout::MASKS) {
        c.draw_rect(mask, BACKGROUND);
    }
    // The frame goes on after the masks, which could otherwise cover its outer half.
    c.draw_rect_outline(WINDOW, WINDOW_EDGE, 2.0);
}

void DuelV2View::panel(Canvas& c, const Rect2& rect, const Color& fill, const Color& border, double radius,
                       double border_width) {
    MenuStyle::panel_style(fill, border, radius, border_width, 0.0).draw(c, rect);
}

void DuelV2View::_draw_stamp(Canvas& c) {
    if (!(stamp_left > 0.0)) {
        return;
    }
    // Full strength until STAMP_FADE seconds remain: with 0.1 seconds left this is 0.5, and the
    // panel's fill, at 0.9 of it, has an alpha of 0.45.
    const double o = std::min(1.0, stamp_left / STAMP_FADE);
    panel(c, Layout::STAMP, at(Color{0.05f, 0.07f, 0.12f, 1.0f}, 0.9 * o),
          at(Color{0.8f, 0.7f, 1.0f, 1.0f}, o), 4.0, 3.0);
    _text(c, stamp_text, Layout::STAMP_TEXT, Layout::STAMP_SIZE, at(Color{0.95f, 0.9f, 1.0f, 1.0f}, o));
}

void DuelV2View::_draw_notices(Canvas& c) {
    const int player = player_side();
    for (const DuelEffect& e : battle()->view_effects()) {
        // Notices meant for the enemy's side are left out. Several for the player share one place,
        // so a later one covers an earlier one.
        if (e.kind != "notice" || e.owner != player) {
            continue;
        }
        panel(c, Layout::NOTICE, Color::hex("101a2e"), Color::hex("728ab7"), 12.0, 1.0);
        _text(c, e.text, Layout::NOTICE_TEXT, Layout::NOTICE_SIZE, Color::hex("d5e6ff"));
    }
}

// Points to the enemy when it is out of the window or within the inset of its edge. A position
// that isn't finite draws nothing, since it has no direction to point in.
void DuelV2View::_draw_offscreen_marker(Canvas& c) {
    const DuelViewSource& source = *battle();
    const int enemy = 1 - player_side();
    const DuelFighter& f = source.view_fighter(enemy);
    const Vec2d p = world_to_screen(f.pos);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || WINDOW.grown(-Layout::MARKER_INSET).contains(p)) {
        return;
    }
    // The marker sits at the enemy's own screen position, pulled back into the allowed box, so it
    // slides along the edge as the enemy moves.
    const Vec2d m{std::clamp(p.x, Layout::MARKER_MIN.x, Layout::MARKER_MAX.x),
                  std::clamp(p.y, Layout::MARKER_MIN.y, Layout::MARKER_MAX.y)};
    c.draw_disc(m, 32.0, Color::hex("0a1020"));
    c.draw_ring(m, 35.0, enemy == 1 ? RED : BLUE, 4.0);
    // The arrow follows the line from the window's middle to the enemy's true position, not to the
    // clamped one; its stroke runs 12 pixels behind the marker's centre and 24 ahead.
    const Vec2d u = direction_or_x(p - WINDOW.center());
    c.draw_line(m - u * 12.0, m + u * 24.0, WHITE, 5.0);
    const double distance = Vec2d(source.view_fighter(0).pos).distance_to(source.view_fighter(1).pos);
    // The distance is in world units, so the zoom doesn't change it. finite_or comes before the
    // rounding because std::llround has no defined result for NaN.
    _text(c, MARKER_DISTANCE + std::to_string(std::llround(finite_or(distance, 0.0))) + MARKER_UNIT,
          m + Vec2d{0.0, 65.0}, Layout::MARKER_SIZE, WHITE);
    // An enemy winding up out of sight can't be seen doing it, so the marker says so.
    if (f.cast_left > 0.0) {
        _text(c, MARKER_WINDUP, m + Vec2d{0.0, -55.0}, Layout::MARKER_WINDUP_SIZE, Color::hex("ffe39a"));
    }
}

// ---------------------------------------------------------------------------
// The world layer

void DuelV2View::draw_world_layer(Canvas& c) {
    if (battle() == nullptr) {
        return;
    }
    // Drawn from back to front. The stage brings its dimming with it, so focus darkens the arena
    // and leaves the attacks and fighters painted after it bright.
    _draw_stage(c);
    draw_attack_layer(c);
    _draw_charge_bloom(c);
    _draw_energy_trails(c);
    if (_v2 != nullptr) {
        for (const BlueFlight& flight : _v2->view_blue_flights()) {
            draw_blue_flight(c, flight);
        }
        for (const FusionPull& pull : _v2->view_fusion_pulls()) {
            draw_fusion_pull(c, pull);
        }
    }
    for (int side = 0; side < 2; ++side) {
        drawing_of(side).draw_companions(*this, c, side);
    }
    _draw_fighters(c);
    _draw_aim(c);
    // Damage numbers get a pass of their own at the end so that nothing in the world covers them;
    // _effect skips that kind for the same reason.
    for (const DuelEffect& e : battle()->view_effects()) {
        if (e.kind == "damage") {
            _draw_damage_number(c, e);
        }
    }
}

// An active domain swaps the arena's picture for its own. If both sides have one, side 0 is found
// first and its stage is shown.
void DuelV2View::_draw_stage(Canvas& c) {
    const DuelViewSource& source = *battle();
    std::string_view stage = ART_ARENA;
    for (int side = 0; side < 2; ++side) {
        const std::string_view shown = drawing_of(side).domain_stage();
        if (source.view_fighter(side).domain > 0.0 && !shown.empty()) {
            stage = shown;
            break;
        }
    }
    const Vec2d arena = source.view_arena_size();
    const Rect2 whole{{0.0, 0.0}, arena};
    if (const TexturePtr image = _image(stage)) {
        // When the picture is missing the outline is still drawn, so the arena's limits stay
        // visible.
        c.draw_texture_rect(image, whole);
    }
    c.draw_rect_outline(whole, STAGE_EDGE, 8.0);
    if (focus_left > 0.0) {
        // Full dimming until FOCUS_FADE seconds remain, then a fade: with 0.075 seconds left the
        // alpha is 0.35 x 0.5 = 0.175.
        c.draw_rect(whole, at(Color::black(), FOCUS_DIM * std::min(1.0, focus_left / FOCUS_FADE)));
    }
}

void DuelV2View::_draw_fighters(Canvas& c) {
    const DuelViewSource& source = *battle();
    for (int side = 0; side < 2; ++side) {
        const DuelFighter& f = source.view_fighter(side);
        const Vec2d pos = f.pos;
        // 1. The dash streak.
        if (_v2 != nullptr && _v2->view_dash(side).remaining > 0.0) {
            // The streak is laid 240 units back along the dash, and before the fighter, so the
            // disc covers its front end.
            const Vec2d tail = pos - Vec2d(_v2->view_dash(side).direction) * 240.0;
            layered_line(c, tail, pos, Color::hex("b7ebff").with_alpha(0.3), 70.0,
                         Color::hex("f0fcff").with_alpha(0.8), 8.0);
        }
        // 2. The disc, its rings and labels.
        _fighter(c, f, side);
        if (_v2 == nullptr) {
            continue;
        }
        // 3. The evasion badge, 4. the simple domain, 5. the marks the enemy's rules leave.
        DuelV2Painter painter(*this, c);
        // The badge goes through the painter onto the same canvas, so it inherits the world
        // transform that is active here.
        DuelEvasion::draw_feedback(painter, f.pos, f.definition.radius, _v2->view_threatened(side),
                                   _v2->view_evasion_flash(side));
        if (_v2->view_simple_domain(side)) {
            draw_simple_domain(c, pos);
        }
        // The enemy's drawing is the one called, with its own side first and the marked side
        // second; swapping them would put the marks on the wrong fighter.
        drawing_of(1 - side).draw_on_enemy(*this, c, 1 - side, side);
    }
}

// A dash decides the direction while it lasts, ahead of the cast. The wind-up is passed on for
// punches and is zero for other casts.
Transform2D DuelV2View::body_visual_basis(const DuelFighter& fighter, int side) const {
    const bool dashing = _v2 != nullptr && _v2->view_dash(side).remaining > 0.0;
    const Vec2d direction = dashing ? Vec2d(_v2->view_dash(side).direction) : Vec2d(fighter.cast_direction);
    const double windup = fighter.cast_kind == "punch" ? fighter.cast_left : 0.0;
    return DuelHudStyle::body_basis(direction, dashing, windup, fighter.busy, fighter.punch_flash,
                                    reduced_motion);
}

// Raises the base cue to DANGER when the enemy is about to strike or a projectile is on course for
// the player. While the match is paused or over, or the player is guarding or stunned, the base
// cue is returned as it is.
DuelWarningCue DuelV2View::warning_state() const {
    DuelWarningCue cue = DuelView::warning_state();
    const DuelViewSource* source = battle();
    if (source == nullptr || _v2 == nullptr || source->effect_paused() || source->view_ended()) {
        return cue;
    }
    const int player = player_side();
    const DuelFighter& me = source->view_fighter(player);
    if (me.guard || me.stun > 0.0) {
        return cue;
    }
    bool danger = drawing_of(1 - player).about_to_strike(*this, 1 - player, player);
    for (const DuelProjectile& p : source->view_projectiles()) {
        if (danger) {
            break;
        }
        // The player's own projectiles are no threat to them, and the "dismantle" kind is left out
        // of this test.
        if (p.kind == "dismantle" || p.owner == player) {
            continue;
        }
        const Vec2 velocity = _v2->view_projectile_velocity(p);
        // The projectile's path over the lookahead is taken as a straight segment, and the two
        // radii are added so that it can be tested as a point against one larger circle. A finite
        // result is a meeting. The player is taken to stand still.
        const double meet = DuelMatch::_segment_circle_time(p.pos, p.pos + velocity * DANGER_LOOKAHEAD,
                                                            me.pos, p.radius + me.definition.radius);
        danger = std::isfinite(meet);
    }
    if (danger) {
        cue = {DuelWarningCue::Phase::DANGER, DANGER_TEXT};
    }
    return cue;
}

// The fighter's drawing has the first say; when it returns false the base warning is drawn
// instead.
void DuelV2View::_attack_warning(Canvas& c, int side) {
    side = side == 1 ? 1 : 0;
    if (!drawing_of(side).draw_telegraph(*this, c, side)) {
        DuelView::_attack_warning(c, side);
    }
}

void DuelV2View::draw_corridor(Canvas& c, Vec2d origin, Vec2d direction, double length, double half_width,
                               const Color& fill, const Color& edge, double edge_width) {
    const Vec2d d = direction_or_x(direction);
    const Vec2d end = origin + d * finite_or(length, 0.0);
    const Vec2d side = side_of(d) * finite_or(half_width, 0.0);
    // The band is filled by one thick line, twice the half width across. A negative half width
    // would merely swap the two edges, so abs is needed for the stroke width alone.
    c.draw_line(origin, end, fill, 2.0 * std::abs(finite_or(half_width, 0.0)));
    c.draw_line(origin + side, end + side, edge, edge_width);
    c.draw_line(origin - side, end - side, edge, edge_width);
}

// ---------------------------------------------------------------------------
// Charges, trails and orbs

void DuelV2View::_draw_charge_bloom(Canvas& c) {
    const DuelEffectSource* source = effect_source();
    for (int side = 0; side < 2; ++side) {
        const DuelFighterPose pose = source->effect_pose(side);
        if (pose.cast_left > 0.0 &&
            one_of(pose.cast_kind, {"blue", "red", "purple", "super", "purple_instant", "purple_chant"})) {
            // Colour slot 0 is what counts as is_veyl in the drawing code; here it picks the art
            // for a "super".
            draw_charge_visual(c, pose, source->effect_skill_data(side, pose.cast_kind),
                               drawing_of(side).colour_slot() == 0);
        }
    }
}

void DuelV2View::draw_charge_visual(Canvas& c, const DuelFighterPose& f, const DuelTechniqueData* data,
                                    bool is_veyl) {
    const Vec2d pos = f.pos;
    const Vec2d dir = direction_or_x(f.cast_direction);
    const double windup = data != nullptr ? finite_or(data->windup, 0.0) : 0.0;
    if (f.cast_kind == "purple_instant" || f.cast_kind == "purple_chant") {
        // The orb grows in front of the fighter through the wind-up.
        const double hit_radius = data != nullptr ? finite_or(data->hit_radius, 0.0) : 0.0;
        // Runs from 0 to 1 as cast_left falls. With a wind-up of 1.2 and 0.3 left it is 0.75, and
        // the orb is drawn at 0.8375 of the hit radius. The 0.001 floor keeps missing data from
        // dividing by zero.
        const double progress = clamp01(1.0 - f.cast_left / std::max(windup, 0.001));
        // The centre is set by the full hit radius and doesn't move, so the grown orb just touches
        // the fighter's edge.
        _draw_purple_orb(c, pos + dir * (f.radius + hit_radius), hit_radius * lerp(0.35, 1.0, progress), dir,
                         false);
        return;
    }
    const double age = std::max(0.0, windup - f.cast_left);
    // A quick pop: the size goes from 0.2 to 1.15 in the first 0.07 seconds, settles to 1 by 0.1
    // and stays there. Both halves give 1.15 at 0.07, so there is no jump.
    const double bloom =
        age < 0.07 ? lerp(0.2, 1.15, age / 0.07) : lerp(1.15, 1.0, clamp01((age - 0.07) / 0.03));
    std::string_view key = f.cast_kind;
    if (f.cast_kind == "super") {
        key = is_veyl ? ART_PURPLE : ART_FIRE_ARROW;
    }
    const Color tint = f.cast_kind == "blue" ? BLUE : f.cast_kind == "purple" ? Color::hex("c794ff") : RED;
    const Vec2d focus = pos + dir * 90.0;
    _glow(c, focus, 100.0 * bloom, tint, 0.4);
    // The same sprite twice: a large faint copy as a halo under a smaller, nearly solid one.
    _sprite(c, key, focus, Vec2d{145.0, 145.0} * bloom, 0.35);
    _sprite(c, key, focus, Vec2d{100.0, 100.0} * bloom, 0.95);
}

void DuelV2View::draw_super_charge(Canvas& c, const DuelFighterPose& f, bool is_veyl) {
    if (f.cast_kind != "super" || !(f.cast_left > 0.0)) {
        return;
    }
    const Color tint = Color::hex(is_veyl ? "c39aff" : "ffae54");
    const DuelTechniqueData* data = effect_source()->effect_skill_data(is_veyl ? 0 : 1, "super");
    // The wind-up's length is looked up under side 0 or 1 by is_veyl, not by the side the pose
    // came from.
    const double windup = data != nullptr ? finite_or(data->windup, 0.0) : 0.0;
    const double progress = clamp01(1.0 - f.cast_left / std::max(0.001, windup));
    const Vec2d pos = f.pos;
    const double clock = _clock();
    _glow(c, pos, 100.0 + 120.0 * progress, tint, 0.45);
    // Streaks closing in on the fighter.
    for (int i = 0; i < 24; ++i) {
        const double b = i * TAU / 24.0 + 2.0 * clock;
        // The streaks' inner ends move from 220 units away to 70 as the wind-up completes, while
        // the ring of 24 turns at 2 radians a second.
        const Vec2d from = pos + unit(b) * (220.0 - 150.0 * progress);
        c.draw_line(from, from + unit(b + 0.5) * 18.0, at(tint, 0.8), 3.0);
    }
    if (is_veyl) {
        // Blue and red circle in and meet as the wind-up ends.
        const Vec2d offset = unit(5.0 * clock) * (70.0 * (1.0 - progress));
        _sprite(c, ART_BLUE, pos + offset, {110.0, 110.0}, 0.85);
        _sprite(c, ART_RED, pos - offset, {110.0, 110.0}, 0.85);
    }
}

void DuelV2View::_draw_energy_trails(Canvas& c) {
    // An effect source can be set without a battle; there are no projectiles to trail then, but
    // the charges below still draw.
    if (battle() != nullptr) {
        for (const DuelProjectile& p : battle()->view_projectiles()) {
            draw_projectile_trail(c, p);
        }
    }
    for (int side = 0; side < 2; ++side) {
        draw_super_charge(c, effect_source()->effect_pose(side), drawing_of(side).colour_slot() == 0);
    }
}

void DuelV2View::draw_projectile_trail(Canvas& c, const DuelProjectile& p) {
    if (p.kind == "dismantle") {
        _draw_dismantle(c, p);
        return;
    }
    // A "red" projectile gets its trail from draw_projectile_visual instead.
    if (p.kind == "red") {
        return;
    }
    const Color tint = p.kind == "purple" ? Color::hex("c39aff")
                       : p.kind == "fire" ? Color::hex("ffb866")
                                          : Color::hex("ff6e7e");
    const Vec2d pos = p.pos;
    const Vec2d dir = direction_or_x(p.dir);
    const Vec2d side = side_of(dir);
    for (int k = 0; k < 3; ++k) {
        // Three bands of growing length (140, 175, 210) and width (1.4, 2.2 and 3 times the
        // radius) overlap, so their faint alphas add up along the middle.
        c.draw_line(pos - dir * (140.0 + 35.0 * k), pos, tint.with_alpha(0.1), p.radius * (1.4 + 0.8 * k));
    }
    _glow(c, pos, 1.6 * p.radius, tint, 0.55);
    const double clock = _clock();
    for (int i = 0; i < 12; ++i) {
        // Twelve particles spaced a twelfth of a cycle apart, three cycles a second. A particle
        // starts at the projectile with phase 0 and is 240 units behind and fully faded as the
        // phase nears 1, which hides its jump back.
        const double phase = frac(3.0 * clock + i / 12.0);
        const Vec2d particle = pos - dir * (240.0 * phase) + side * (std::sin(7.2 * i) * 50.0 * phase);
        disc(c, particle, 2.0 + 3.0 * (1.0 - phase), at(tint, 1.0 - phase));
    }
}

void DuelV2View::_draw_dismantle(Canvas& c, const DuelProjectile& p) {
    const Vec2d pos = p.pos;
    const Vec2d dir = direction_or_x(p.dir);
    const Vec2d side = side_of(dir);
    const double r = p.radius;
    // A crescent across the flight, bulging forward.
    std::vector<Vec2d> blade(17);
    for (int i = 0; i < 17; ++i) {
        // s runs from -1 to 1 in steps of 1/8. The parabola 1 - s x s is 1 in the middle and 0 at
        // the tips: with a radius of 40 the tips lie 40 units to either side and the middle 26
        // ahead.
        const double s = -1.0 + i / 8.0;
        blade[i] = pos + side * (s * r) + dir * ((1.0 - s * s) * 0.65 * r);
    }
    c.draw_polyline(blade, Color{1.0f, 0.12f, 0.23f, 0.2f}, 12.0);
    c.draw_polyline(blade, Color{1.0f, 0.28f, 0.36f, 0.85f}, 5.0);
    c.draw_polyline(blade, Color::hex("fff0df"), 2.0);
    for (const Vec2d& tip : {blade.front(), blade.back()}) {
        c.draw_line(tip, tip - dir * 110.0, Color{1.0f, 0.2f, 0.3f, 0.23f}, 3.0);
    }
    c.draw_line(pos, pos - dir * 95.0, Color{1.0f, 0.55f, 0.55f, 0.4f}, 2.0);
}

void DuelV2View::draw_projectile_visual(Canvas& c, const DuelProjectile& p) {
    // A projectile flagged this way is drawn as the orb alone; the base picture is skipped.
    if (p.purple_cast.value_or(false)) {
        _draw_purple_orb(c, p.pos, p.radius, direction_or_x(p.dir), true);
        return;
    }
    if (p.kind == "blue" || p.kind == "red") {
        draw_energy_trail(c, p.pos, p.dir, p.kind, p.speed);
    }
    DuelView::draw_projectile_visual(c, p);
}

void DuelV2View::draw_energy_trail(Canvas& c, Vec2d point, Vec2d direction, std::string_view kind,
                                   double speed) {
    const bool blue = kind == "blue";
    const Color& tint = blue ? BLUE : RED;
    const Vec2d dir = direction_or_x(direction);
    const Vec2d side = side_of(dir);
    // 0.13 seconds of flight, within limits: a speed of 1000 gives 130 units, speeds under about
    // 770 give 100, and those over about 2460 give 320.
    const double length = std::clamp(finite_or(0.13 * speed, 0.0), 100.0, 320.0);
    for (const double width : {24.0, 42.0, 60.0}) {
        c.draw_line(point - dir * length, point, tint.with_alpha(0.08), width);
    }
    const Color spark_core = tint.lerp(WHITE, 0.5);
    for (int i = 0; i < 16; ++i) {
        // Runs on visual_clock, so the sparks stand still while the match is paused.
        const double phase = frac(2.6 * visual_clock + i / 16.0);
        // The sideways swing is multiplied by the phase, so sparks leave the orb in a narrow
        // stream and spread as they fall behind.
        const Vec2d spark =
            point - dir * (length * phase) + side * (std::sin(4.0 * PI * phase + 2.4 * i) * 40.0 * phase);
        // Blue draws its sparks in toward the orb; red throws them back along its flight.
        const Vec2d toward = blue ? dir : -dir;
        c.draw_line(spark, spark + toward * (8.0 + 16.0 * phase), at(tint, 1.0 - phase), 3.0);
        disc(c, spark, 2.0 + 2.0 * (1.0 - phase), spark_core);
    }
}

void DuelV2View::_draw_purple_orb(Canvas& c, Vec2d point, double radius, Vec2d direction, bool flying) {
    // The negated test also turns away a NaN radius.
    if (!(radius > 0.0)) {
        return;
    }
    const Color tint = Color::hex("b373ff");
    const Vec2d dir = direction_or_x(direction);
    if (flying) {
        c.draw_line(point - dir * (3.0 * radius), point, tint.with_alpha(0.2), 1.6 * radius);
        c.draw_line(point - dir * (2.0 * radius), point, Color::hex("e7c8ff").with_alpha(0.65),
                    0.35 * radius);
    }
    _glow(c, point, 1.8 * radius, tint, 0.5);
    c.draw_disc(point, radius, Color::hex("6927b9").with_alpha(0.95));
    _sprite(c, ART_PURPLE, point, Vec2d{2.5, 2.5} * radius, 0.9);
    c.draw_disc(point, 0.3 * radius, Color::hex("f5dcff").with_alpha(0.9));
    // The arc covers 1.6 pi and leaves a gap of 72 degrees, which makes its turning visible. Its
    // width stays at 3 until the radius passes about 67 and grows with the orb from there.
    arc(c, point, 0.88 * radius, 4.0 * _clock(), 1.6 * PI, Color::hex("eac6ff"),
        std::max(3.0, 0.045 * radius));
}

void DuelV2View::draw_blue_flight(Canvas& c, const BlueFlight& flight) {
    const Vec2d pos = flight.pos;
    Vec2d dir = flight.dir;
    // A flight that hasn't got a direction yet is drawn heading for its target.
    if (Vec2(flight.dir).is_zero()) {
        dir = Vec2d(flight.target) - pos;
    }
    const DuelTechniqueData* blue = effect_source()->effect_skill_data(flight.owner == 1 ? 1 : 0, "blue");
    // Without the technique's data the speed is 0, and draw_energy_trail falls back to its
    // shortest trail of 100 units.
    draw_energy_trail(c, pos, dir, "blue", blue != nullptr ? blue->projectile_speed : 0.0);
    _glow(c, pos, 55.0, BLUE, 0.85);
    _sprite(c, ART_BLUE, pos, {160.0, 160.0}, 0.85, 2.0 * _clock());
}

void DuelV2View::draw_fusion_pull(Canvas& c, const FusionPull& pull) {
    const double clock = _clock();
    c.draw_line(pull.pos, pull.target, Color::hex("c28fff").with_alpha(0.3), 15.0);
    _sprite(c, ART_RED, pull.pos, {150.0, 150.0}, 0.9, 4.0 * clock);
    _sprite(c, ART_BLUE, pull.target, {190.0, 190.0}, 0.9, -3.0 * clock);
    _glow(c, pull.target, 150.0, Color::hex("c78eff"), 0.65);
}

void DuelV2View::draw_simple_domain(Canvas& c, Vec2d point) {
    // The ring breathes between 102 and 114 units; with reduced motion it rests at 108.
    const double pulse = reduced_motion ? 0.0 : 6.0 * std::sin(5.0 * visual_clock);
    _glow(c, point, 155.0 + pulse, Color::hex("78d9ff"), 0.35);
    const double r = 108.0 + pulse;
    c.draw_ring(point, r, Color::hex("c5f4ff").with_alpha(0.9), 5.0);
    for (int n = 0; n < 8; ++n) {
        const Vec2d u = unit(n * PI / 4.0);
        c.draw_line(point + u * (r + 9.0), point + u * (r + 22.0), Color::hex("d9f8ff").with_alpha(0.75),
                    3.0);
    }
}

// ---------------------------------------------------------------------------
// The aim

void DuelV2View::_draw_aim(Canvas& c) {
    if (_v2 == nullptr || !_v2->view_aim_preview()) {
        return;
    }
    const AimPreview& aim = *_v2->view_aim_preview();
    const int owner = aim.owner == 1 ? 1 : 0;
    // As with the warnings, the fighter's drawing may take the aim over; false asks for the
    // general guide.
    if (!drawing_of(owner).draw_aim(*this, c, owner, aim)) {
        draw_aim_guide(c, aim);
    }
}

void DuelV2View::draw_aim_guide(Canvas& c, const AimPreview& aim) {
    const int owner = aim.owner == 1 ? 1 : 0;
    const DuelFighter& f = battle()->view_fighter(owner);
    const Vec2d origin = f.pos;
    // The pad's own row says which technique an aimed button casts.
    const DuelV2PadProfile& profile = DuelV2PadProfile::for_fighter(f.definition.id);
    // The ultimate is the default for kinds not listed below. An empty key means there is no
    // technique to look up, and the guide then runs to the raw aim point at the default width.
    std::string_view key = profile.ultimate_key;
    if (aim.kind == "blue") {
        key = profile.blue_key;
    } else if (aim.kind == "red") {
        key = profile.red_key;
    } else if (aim.kind == "fire") {
        key = profile.fire_key;
    }
    const DuelTechniqueData* data = key.empty() ? nullptr : effect_source()->effect_skill_data(owner, key);
    Vec2d target = aim.target;
    double half_width = DuelHudStyle::DEFAULT_AIM_HALF_WIDTH;
    if (data != nullptr) {
        // The aim supplies just the direction; the length is the technique's range, so the guide
        // shows how far the cast reaches and not where the pointer is.
        target = origin + direction_or_x(target - origin) * range_of(data);
        // Thin techniques keep the default width so that the guide stays visible.
        half_width = std::max(DuelHudStyle::DEFAULT_AIM_HALF_WIDTH, finite_or(data->hit_radius, 0.0));
    }
    DuelHudStyle::aim_guide(c, origin, target, aim.kind == "blue" ? BLUE : RED, half_width);
}

void DuelV2View::_draw_damage_number(Canvas& c, const DuelEffect& e) {
    DuelHudStyle::damage_number(c, e, reduced_motion);
}

// ---------------------------------------------------------------------------
// The effect catalogue

void DuelV2View::_effect(Canvas& c, const DuelEffect& e) {
    if (effect_source() == nullptr) {
        return;
    }
    // The kinds below fall in three groups: some are drawn here and return, some add to the base
    // picture, and some hand the base a changed copy. A new kind has to be placed before the base
    // call near the end if it is to replace that picture.
    const EffectClock clock = effect_clock_of(e);
    const double a = clock.alpha;
    const double t = clock.progress;
    const std::string& kind = e.kind;
    const Vec2d pos = e.pos;
    const Vec2d d = direction_or_x(Vec2d(e.to) - pos);
    const Vec2d p = side_of(d);

    if (kind == "notice" || kind == "damage") {
        return;  // the banner and the damage numbers are drawn elsewhere
    }
    if (kind == "adaptation_turn") {
        // Full until 0.7 seconds are left, then falling to 0: with 0.35 left it is 0.5. The ring
        // grows from 150 to 220 over that same stretch.
        const double o = clamp01(e.ttl / 0.7);
        c.draw_ring(pos, 150.0 + 70.0 * (1.0 - o), at(Color{1.0f, 0.86f, 0.4f, 1.0f}, o), 6.0);
        _text(c, e.text, pos + Vec2d{0.0, -210.0}, ADAPTATION_TURN_SIZE, at(Color::hex("ffe5a0"), o));
        return;
    }
    if (kind == "hit_accent" || kind == "domain_collision") {
        _draw_impact_accent(c, e);
        return;
    }
    if (kind == "model_charge") {
        _glow(c, pos, 80.0 + 80.0 * t, Color::hex("ffe5a5"), 0.6 * (1.0 - t));
        return;
    }
    if (kind == "model_slash") {
        const Vec2d to = e.to;
        const double length = pos.distance_to(to);
        c.draw_line(pos, to, at(Color{1.0f, 0.85f, 0.55f, 1.0f}, 0.2 * a), 250.0);
        // The sprite is centred between the two ends, stretched to their distance and turned to
        // the cut's angle, so it fits a slash of any length.
        _sprite(c, ART_ADAPTATION_SLASH, pos.lerp(to, 0.5), {length, 370.0}, a, std::atan2(d.y, d.x));
        c.draw_line(pos, to, at(Color{1.0f, 0.97f, 0.85f, 1.0f}, a), 4.0);
        for (int i = 0; i < 28; ++i) {
            // The sine of the index scatters the dots in the same pattern in each frame; they
            // drift from 25 to 125 units off the line as the alpha falls.
            const Vec2d dot = pos.lerp(to, i / 28.0) + p * (std::sin(7.1 * i) * (25.0 + 100.0 * (1.0 - a)));
            disc(c, dot, 3.0 + 2.0 * a, at(Color{1.0f, 0.88f, 0.6f, 1.0f}, a));
        }
        return;
    }
    if (kind == "infinity_dissolve") {
        // The barrier breaking up.
        _glow(c, pos, 75.0, BLUE, 0.5 * a);
        c.draw_line(pos - p * 65.0, pos + p * 65.0, at(Color{0.6f, 0.9f, 1.0f, 1.0f}, a), 4.0);
        for (int i = 0; i < 12; ++i) {
            const Vec2d from = pos + unit(i * TAU / 12.0) * (12.0 + 65.0 * t);
            c.draw_line(from, from + p * (8.0 + 12.0 * a), at(Color{1.0f, 0.35f, 0.45f, 1.0f}, a), 3.0);
        }
        return;
    }
    if (kind == "punch_windup" && (e.punch_style.value_or("") == "red" || e.blue_punch.value_or(false))) {
        _punch_windup_glow(c, e, a);
        // The glow goes down first and the base wind-up is drawn over it.
        DuelView::_effect(c, e);
        return;
    }
    if (kind == "punch_clash") {
        // Squaring makes the fade quick at first: halfway through just a quarter of the strength
        // is left.
        const double f = (1.0 - t) * (1.0 - t);
        _glow(c, pos, 85.0 + 95.0 * t, Color::hex("d9a9ff"), 0.7 * f);
        const double r = 36.0 + 110.0 * t;
        // Two half circles of one radius: the first colour takes the right half, the second the
        // left, and they grow together.
        c.draw_arc(pos, r, -PI / 2.0, PI / 2.0, arc_points(PI), at(Color::hex("88dfff"), f), 7.0);
        c.draw_arc(pos, r, PI / 2.0, 1.5 * PI, arc_points(PI), at(Color::hex("ff657d"), f), 7.0);
        for (int i = 0; i < 8; ++i) {
            const Vec2d u = unit(i * TAU / 8.0);
            c.draw_line(pos + u * (30.0 + 45.0 * t), pos + u * (85.0 + 90.0 * t), at(Color::hex("fff4dc"), f),
                        4.0);
        }
        return;
    }
    if (kind == "red_punch_impact") {
        // An outward burst.
        const double f = (1.0 - t) * (1.0 - t);
        _glow(c, pos, 75.0 + 125.0 * t, RED, 0.75 * f);
        c.draw_ring(pos, 28.0 + 165.0 * t, at(Color::hex("ff4767"), f), 9.0);
        c.draw_ring(pos, 18.0 + 115.0 * t, at(Color::hex("ffe0da"), 0.9 * f), 4.0);
        for (int i = 0; i < 12; ++i) {
            // The id turns the rays, so bursts that land close together don't look identical.
            const Vec2d u = unit(i * TAU / 12.0 + 0.15 * e.id);
            c.draw_line(pos + u * (48.0 + 105.0 * t), pos + u * (85.0 + 175.0 * t),
                        at(Color::hex("ff8b94"), 0.9 * f), 4.0);
        }
        disc(c, pos, 24.0 * (1.0 - t), at(Color{1.0f, 0.86f, 0.82f, 1.0f}, f));
        return;
    }
    if (kind == "blue_punch_impact") {
        // An inward collapse.
        const double f = (1.0 - t) * (1.0 - t);
        // The glow shrinks from 95 to 40 and the ring from 95 to 23, the reverse of the outward
        // burst above.
        _glow(c, pos, 95.0 - 55.0 * t, BLUE, f);
        ring(c, pos, 95.0 - 72.0 * t, at(Color::hex("b8f1ff"), f), 5.0);
        for (int i = 0; i < 10; ++i) {
            const Vec2d u = unit(i * TAU / 10.0);
            c.draw_line(pos + u * (120.0 - 82.0 * t), pos + u * (38.0 - 15.0 * t), at(BLUE, 0.8 * f), 3.0);
        }
        disc(c, pos, 12.0 * (1.0 - t), at(WHITE, f));
        return;
    }
    if (kind == "punch") {
        _thrown_fist(c, e, a, t);
        return;
    }
    if (kind == "spell_clash") {
        // Two techniques cancelling: each colour reaches into the other's side.
        const Color cold = Color::hex("76bfff");
        const Color hot = Color::hex("ff795c");
        const double fade = 1.0 - t;
        _glow(c, pos - Vec2d{45.0 * fade, 0.0}, 70.0 + 100.0 * t, cold, fade);
        _glow(c, pos + Vec2d{45.0 * fade, 0.0}, 70.0 + 100.0 * t, hot, fade);
        const double r = 30.0 + 140.0 * t;
        c.draw_arc(pos, r, -PI / 2.0, PI / 2.0, arc_points(PI), at(cold, fade), 6.0);
        c.draw_arc(pos, r, PI / 2.0, 1.5 * PI, arc_points(PI), at(hot, fade), 6.0);
        disc(c, pos, 22.0 * fade, at(WHITE, fade));
        return;
    }
    if (kind == "charge" && effect_source()->effect_pose(e.owner == 1 ? 1 : 0).cast_kind == "super") {
        // A great wind-up names itself in its own charge drawing; the plain
        // charge's caption would sit on that name.
        DuelEffect copy = e;
        // The effect is const and belongs to the battle, so a copy is changed and passed on.
        copy.text.clear();
        DuelView::_effect(c, copy);
        return;
    }
    if (kind == "unlimited_charge") {
        // The base's outer ring (2.36 x radius) then marks the blast's area.
        // Its own label names the fusion, so the caption, which would sit on
        // that label, is left out.
        DuelEffect copy = e;
        copy.text.clear();
        if (const DuelTechniqueData* super = effect_source()->effect_skill_data(0, "super")) {
            // The division undoes the base's factor: an area radius of 472 gives 200, which the
            // base ring draws at 472 again. Without the data the effect keeps its own radius.
            copy.radius = finite_or(super->area_radius, 0.0) / 2.36;
        }
        DuelView::_effect(c, copy);
        return;
    }
    // Other "world_cut" effects go on to the base picture and get sparks.
    if (kind == "world_cut" && e.attack.value_or("") == "world") {
        _draw_space_cut(c, e);
        return;
    }
    if (kind == "quorvath_trail") {
        c.draw_line(e.to, pos, at(Color::hex("ffe6a1"), 0.4 * a), 100.0);
        return;
    }
    if (one_of(kind, {"summon", "summon_end", "wheel", "world_learned", "quorvath_sweep", "quorvath_rush",
                      "quorvath_stomp", "dash"})) {
        _summon_family(c, e, clamp01(t));
        return;
    }
    // The base picture first, then the sparks on top for the kinds listed.
    DuelView::_effect(c, e);
    if (one_of(kind, {"blue", "red", "purple", "unlimited", "dismantle", "cleave", "world", "world_cut",
                      "fire", "shrine", "domain", "impact"})) {
        _spark_overlay(c, e, clamp01(t));
    }
}

// Lights the hand 95 units out toward the punch's target. When an effect is marked both red and
// blue, red decides the look.
void DuelV2View::_punch_windup_glow(Canvas& c, const DuelEffect& e, double a) {
    const Vec2d pos = e.pos;
    const Vec2d hand = pos + direction_or_x(Vec2d(e.to) - pos) * 95.0;
    const bool red = e.punch_style.value_or("") == "red";
    if (red) {
        _glow(c, hand, 44.0 + 26.0 * (1.0 - a), RED, 0.72 * a);
    } else {
        _glow(c, hand, 45.0, BLUE, 0.7 * a);
    }
    // Red rays close in on the hand; blue ones gather toward it from further out.
    const double outer = red ? 14.0 + 45.0 * (1.0 - a) : 72.0 - 36.0 * (1.0 - a);
    const double inner = red ? 13.0 : 18.0;
    const Color ray = at(Color::hex(red ? "ffe2db" : "b8f1ff"), 0.8 * a);
    for (int k = 0; k < 8; ++k) {
        const Vec2d u = unit(k * TAU / 8.0);
        c.draw_line(hand + u * outer, hand + u * inner, ray, 3.0);
    }
}

void DuelV2View::_thrown_fist(Canvas& c, const DuelEffect& e, double a, double t) {
    const bool red_style = e.punch_style.value_or("") == "red";
    // Side 1 punches in red whatever the style; side 0 does so just for the red style.
    const Color& tint = e.owner == 1 || red_style ? RED : BLUE;
    const Vec2d pos = e.pos;
    const Vec2d d = direction_or_x(Vec2d(e.to) - pos);
    const Vec2d p = side_of(d);
    // The fist reaches the punch range at 1 / 1.7 of its life and stays there.
    const double range = finite_or(effect_source()->effect_punch_range(), 75.0);
    // The sine starts fast and slows toward full reach. With a range of 150, at t = 0.294 the
    // angle is 45 degrees and the fist is at about 128 units. A range that isn't finite falls back
    // to 75 and the fist stays where it starts.
    const double reach = lerp(75.0, range, std::sin(std::min(1.0, 1.7 * t) * PI / 2.0));
    const Vec2d tip = pos + d * reach;
    _glow(c, tip, 64.0, tint, 0.65 * a);
    c.draw_line(pos + d * 60.0, tip, at(tint, 0.22 * a), 54.0);
    c.draw_line(pos + d * 70.0, tip, at(tint, a), 15.0);
    c.draw_line(pos + d * 80.0, tip, at(Color{1.0f, 0.97f, 1.0f, 1.0f}, a), 4.0);
    // Five corners given along the punch (d) and across it (p), so the fist turns with its
    // direction.
    const std::vector<Vec2d> fist = {tip - d * 24.0 - p * 22.0, tip + d * 16.0 - p * 22.0,
                                     tip + d * 28.0 - p * 7.0, tip + d * 25.0 + p * 20.0,
                                     tip - d * 20.0 + p * 25.0};
    c.draw_polygon(fist, at(tint, 0.85 * a));
    c.draw_polyline(fist, at(Color{1.0f, 0.95f, 1.0f, 1.0f}, a), 3.0, true);
    // Speed strokes trailing the fist.
    for (int k = 0; k < 7; ++k) {
        // Seven strokes fanned evenly about the punch's line, 0.23 radians apart, up to 0.69 to
        // either side.
        const Vec2d along = d.rotated((k - 3) * 0.23);
        c.draw_line(tip - along * 20.0, tip - along * (40.0 + 45.0 * t), at(tint, a), 3.0);
    }
    if (e.blue_punch.value_or(false)) {
        for (int k = 0; k < 6; ++k) {
            const Vec2d u = unit(k * PI / 3.0);
            c.draw_line(tip + u * (84.0 - 34.0 * t), tip + u * 24.0, at(Color::hex("b8f1ff"), 0.85 * a), 3.0);
        }
    }
    if (red_style) {
        c.draw_arc(tip, 35.0 + 90.0 * t, -0.65 * PI, 0.65 * PI, arc_points(1.3 * PI),
                   at(Color::hex("ffccd2"), 0.9 * a), 6.0);
    }
}

void DuelV2View::_summon_family(Canvas& c, const DuelEffect& e, double t) {
    const Color tint = e.kind == "dash" ? BLUE : Color::hex("fce2a0");
    const Vec2d pos = e.pos;
    const double fade = 1.0 - t;
    const double radius = finite_or(e.radius, 0.0);
    if (e.kind == "wheel" || e.kind == "world_learned") {
        _sprite(c, ART_ADAPTATION_WHEEL, pos + Vec2d{0.0, -155.0}, Vec2d{1.0, 1.0} * (160.0 + 90.0 * t), fade,
                t * PI / 2.0);
    }
    _glow(c, pos, 80.0 + 120.0 * t, tint, 0.7 * fade);
    ring(c, pos, 40.0 + radius * t, at(tint, fade), 7.0);
    const Vec2d d = direction_or_x(Vec2d(e.to) - pos);
    if (e.kind == "quorvath_sweep") {
        const double facing = std::atan2(d.y, d.x);
        // Half of a 150 degree sweep, centred on the facing.
        const double half = 75.0 * PI / 180.0;
        for (int k = 0; k < 3; ++k) {
            // Three arcs 12 units apart; the outer ones are weaker (1, 1/2, 1/3) and thinner (12,
            // 9, 6).
            arc(c, pos, 120.0 + t * radius + 12.0 * k, facing - half, 2.0 * half, at(tint, fade / (k + 1)),
                12.0 - 3.0 * k);
        }
    } else if (e.kind == "quorvath_rush") {
        c.draw_line(e.to, pos, at(tint, 0.28 * fade), 65.0);
        const float white = static_cast<float>(fade);
        c.draw_line(e.to, pos, Color{white, white, white, white}, 7.0);
    } else if (e.kind == "quorvath_stomp") {
        for (int k = 0; k < 3; ++k) {
            // The rings start one after another, each 0.18 behind the last, and stop at the
            // effect's radius. The first gets there at t = 0.59 and the third at 0.8.
            ring(c, pos, radius * std::clamp(1.7 * t - 0.18 * k, 0.0, 1.0), at(tint, 0.6 * fade), 5.0);
        }
    }
    for (int i = 0; i < 16; ++i) {
        const Vec2d u = unit(i * PI / 8.0 + 0.3 * t);
        const Vec2d end = pos + u * (30.0 + radius * t);
        c.draw_line(end - u * 20.0, end, at(tint, fade), 3.0);
    }
    if (!e.text.empty()) {
        _text(c, e.text, pos + Vec2d{0.0, -130.0 - 40.0 * t}, 32, at(tint, fade));
    }
}

void DuelV2View::_spark_overlay(Canvas& c, const DuelEffect& e, double t) {
    const Color tint = e.kind == "blue"                              ? BLUE
                       : e.kind == "purple" || e.kind == "unlimited" ? Color::hex("cc94ff")
                       : e.kind == "fire"                            ? Color::hex("ffac57")
                                                                     : RED;
    const Vec2d pos = e.pos;
    // Small effects still get sparks spread over 65 units, and huge ones don't fling them beyond
    // what 650 allows.
    const double r = std::clamp(finite_or(e.radius, 0.0), 65.0, 650.0);
    const double fade = 1.0 - t;
    _glow(c, pos, r * (0.5 + t), tint, 0.32 * fade);
    // Along the golden angle, so the sparks spread evenly, turned by the effect's id.
    for (int i = 0; i < 20; ++i) {
        const Vec2d u = unit(2.39996 * i + e.id);
        // i % 4 sorts the sparks into four distances, at factors of 0.5, 0.66, 0.82 and 0.98, so
        // they fill the disc instead of forming one ring.
        const Vec2d point = pos + u * (r * (0.15 + t) * (0.5 + 0.16 * (i % 4)));
        c.draw_line(point - u * (12.0 + 25.0 * t), point, at(tint, 0.8 * fade), 3.0);
        disc(c, point, 2.0 + 2.0 * fade, at(Color{1.0f, 0.95f, 0.85f, 1.0f}, fade));
    }
}

void DuelV2View::_draw_impact_accent(Canvas& c, const DuelEffect& e) {
    // Clamped because the fades, radii and widths below are computed from it and its complement,
    // which would otherwise go negative.
    const double t = clamp01(effect_clock_of(e).progress);
    const double fade = 1.0 - t;
    const Color& tint = e.owner == 0 ? BLUE : RED;
    const Vec2d pos = e.pos;
    const double radius = finite_or(e.radius, 0.0);
    if (e.kind == "domain_collision") {
        // The two domains press in from either side and split the middle.
        for (int s = 0; s < 2; ++s) {
            const double toward = s == 0 ? -1.0 : 1.0;
            const Color& color = s == 0 ? BLUE : RED;
            // The glows start 220 units left and right of the middle and meet there at the end.
            const Vec2d origin = pos + Vec2d{toward * 220.0 * fade, 0.0};
            _glow(c, origin, 220.0, color, 0.7 * fade);
            for (int i = 0; i < 18; ++i) {
                const Vec2d u = unit(i * TAU / 18.0 + t * toward);
                c.draw_line(origin + u * (180.0 * t), origin + u * (180.0 * t + 45.0), at(color, fade), 4.0);
            }
        }
        std::vector<Vec2d> crack(13);
        for (int i = 0; i < 13; ++i) {
            // Thirteen points from 300 above to 300 below, 50 apart. The zigzag narrows with the
            // fade, so the crack straightens as it disappears.
            crack[i] = pos + Vec2d{std::sin(7.1 * i) * 35.0 * fade, -300.0 + 50.0 * i};
        }
        c.draw_polyline(crack, at(Color{0.95f, 0.9f, 1.0f, 1.0f}, 0.9 * fade), 5.0);
        return;
    }
    if (one_of(e.attack.value_or(""), {"cleave", "dismantle", "world", "shrine"})) {
        // A vector of length 1 (0.64 + 0.36), so the stroke reaches exactly the radius on both
        // sides. Cutting attacks get this slash; the others get a ring.
        const Vec2d slant{0.8, -0.6};
        layered_line(c, pos - slant * radius, pos + slant * radius,
                     at(Color{1.0f, 0.2f, 0.15f, 1.0f}, 0.4 * fade), 22.0 * fade + 1.0,
                     at(Color{1.0f, 0.8f, 0.65f, 1.0f}, fade), 4.0);
    } else {
        ring(c, pos, radius * (0.2 + t), at(tint, fade), 4.0);
    }
    for (int i = 0; i < 12; ++i) {
        const Vec2d u = unit(2.39996 * i);
        const Vec2d end = pos + u * (radius * t);
        c.draw_line(end - u * 18.0, end, at(tint, fade), 3.0);
    }
}

void DuelV2View::_draw_space_cut(Canvas& c, const DuelEffect& e) {
    const double a = effect_clock_of(e).alpha;
    // Time is taken from the alpha here, so the shards begin to spread when the cut begins to
    // fade.
    const double t = 1.0 - a;
    const Vec2d from = e.pos;
    const Vec2d to = e.to;
    const Vec2d d = direction_or_x(to - from);
    const Vec2d p = side_of(d);
    const double w = finite_or(e.radius, 0.0);
    const Color tint = Color::hex("bf9aff");
    c.draw_line(from, to, at(tint, 0.12 * a), 2.5 * w);
    c.draw_line(from, to, at(tint, 0.35 * a), 1.7 * w);
    // Covers the middle of the two glows before it, leaving them visible along the sides; drawn
    // earlier, it would be tinted by them.
    c.draw_line(from, to, at(Color::hex("090613"), a), 1.2 * w);  // the dark rift
    // 0.6 x w is half the rift's 1.2 x w, so the bright edges lie exactly on its borders: for a
    // radius of 100 the rift is 120 wide and the edges are 60 off the centre line.
    for (const double edge : {0.6 * w, -0.6 * w}) {
        layered_line(c, from + p * edge, to + p * edge, at(tint, a), 10.0,
                     at(Color{1.0f, 0.94f, 1.0f, 1.0f}, a), 3.0);
    }
    c.draw_line(from, to, at(Color{1.0f, 0.9f, 1.0f, 1.0f}, a), 7.0);
    for (int i = 0; i < 42; ++i) {
        // Shards are spaced evenly from the start toward the end, and the sine of the index throws
        // them to either side, by up to w at first and w + 110 at the end.
        const Vec2d shard = from.lerp(to, i / 42.0) + p * (std::sin(7.3 * i) * (w + 110.0 * t));
        const Vec2d along = p.rotated(std::sin(i) * 0.7);
        c.draw_line(shard, shard + along * (14.0 + 40.0 * t), at(tint, a), 3.0);
        c.draw_disc(shard, 3.0, at(Color{1.0f, 0.92f, 1.0f, 1.0f}, a));
    }
}
