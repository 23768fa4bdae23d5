/*
 * Draws the duel from read-only battle data: the attack layer, the fighters' bodies and the HUD.
 * Data comes through two pointers, the full battle and a narrower effect source; set_battle fills
 * both, while set_effect_source leaves just the second, so fields, projectiles and effects can be
 * drawn without a match and the rest returns early. Images are loaded into a keyed map on entering
 * the tree, and an empty entry leaves its sprite out. Motion is computed from the source's clock
 * and each effect's progress rather than from counters kept here, and reduced motion replaces the
 * clock-driven part with fixed poses.
 */
#include "duel/ui/DuelView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

#include "data/DuelDomainData.h"
#include "duel/DuelFighter.h"
#include "duel/DuelRules.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/ui/ViewDrawKit.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/ProjectSettings.h"
#include "engine/platform/ResourcePaths.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextDrawer.h"
#include "fighters/ui/FighterDrawing.h"
#include "fighters/ui/FighterDrawingTable.h"
#include "results/ui/BattleFinish.h"

namespace {

using namespace view_kit;

constexpr int BODY_POINTS = 64;
constexpr double BODY_RADIUS = 60.0;
constexpr double HIT_FLASH_START = 0.12;  // what a hit sets a fighter's flash to
// The danger band never runs further than this.
constexpr double DANGER_BAND_REACH = 2000.0;
// A line's warning sits on the line this far ahead of its caster, clear of
// the captions that rise over the caster's head and the labels stacked there.
constexpr double LINE_LABEL_REACH = 240.0;

const Color GLOW_CORE{1.0f, 0.96f, 1.0f, 1.0f};
const Color WHITE = Color::white();

}  // namespace

DuelView::DuelView(std::string name) : Control(std::move(name)) {
    set_size({1080.0, 2340.0});
    set_mouse_filter(MouseFilter::IGNORE);
}

// The match serves as its own effect source, so both pointers must change together; otherwise
// poses and clock would come from a different source than the fighters. The view keeps the bare
// address, so the source has to outlive its use here.
void DuelView::set_battle(const DuelViewSource* battle) {
    _battle = battle;
    _effects = battle;
}

void DuelView::set_effect_source(const DuelEffectSource* source) {
    // Clearing the battle is what switches off the methods that need a whole match, such as the
    // HUD, the fighters and the warnings; they test this pointer first.
    _battle = nullptr;
    _effects = source;
}

void DuelView::enter_tree() {
    set_mouse_filter(MouseFilter::IGNORE);
    load_art(tree() != nullptr ? tree()->renderer() : nullptr, ResourcePaths());
    reduced_motion = ProjectSettings::shared().reduced_motion();
}

void DuelView::load_art(Renderer* renderer, const ResourcePaths& paths) {
    // Without a renderer the loop still enters each key with an empty texture, so a headless view
    // counts as loaded and simply draws no sprites.
    for (const char* key : ART_KEYS) {
        add_art(key, std::string(ART_FOLDER) + key, renderer, paths);
    }
    _art_loaded = true;
}

void DuelView::add_art(std::string_view key, std::string_view resource, Renderer* renderer,
                       const ResourcePaths& paths) {
    TexturePtr image;
    if (renderer != nullptr) {
        if (const auto path = paths.resolve(resource)) {
            image = renderer->load_texture(path->string());
        }
    }
    // The entry is written even when nothing was found, so adding a key again with a resource that
    // does not resolve replaces the earlier image by an empty one.
    art.insert_or_assign(std::string(key), std::move(image));
}

double DuelView::_clock() const {
    if (_effects == nullptr) {
        return 0.0;
    }
    const double clock = _effects->effect_clock();
    // A clock that is infinite or not a number becomes 0, since it would otherwise spread through
    // the sines into the coordinates.
    return std::isfinite(clock) ? clock : 0.0;
}

double DuelView::_motion_clock() const {
    // Reduced motion holds this clock at 0, which freezes whatever is turned or moved by it. Code
    // that needs a different resting pose, such as a phase of 0.5, tests reduced_motion itself.
    return reduced_motion ? 0.0 : _clock();
}

TexturePtr DuelView::_image(std::string_view key) const {
    const auto it = art.find(key);
    return it == art.end() ? nullptr : it->second;
}

const FighterDrawing& DuelView::drawing_of(int side) const {
    if (_battle == nullptr) {
        return FighterDrawingTable::neutral();
    }
    // The drawing is chosen by the fighter's definition id and not by the side, so a side's look
    // follows whichever fighter stands there.
    return FighterDrawingTable::for_fighter(_battle->view_fighter(side).definition.id);
}

void DuelView::warm_texts(WarmTexts& texts) const {
    // Numbers on the HUD and over the fighters, and the captions of the
    // effects the match posts: its techniques' names.
    texts.plain.push_back({NUMBER_GLYPHS, 24});
    texts.canvas.push_back({NUMBER_GLYPHS, 24});
    texts.canvas.push_back({NUMBER_GLYPHS, 25});
    for (const auto& [key, name] : DuelRules::NAMES) {
        texts.world.push_back({name, CAPTION_SIZE});
    }
    for (const Label& label : WORLD_LABELS) {
        texts.world.push_back({label.text, label.size});
    }
    // The sizes listed here repeat those of the drawing code: _hud writes the status lines at 24
    // and _effect writes captions at CAPTION_SIZE. A size changed there has to change here as
    // well.
    for (const char* line : STATUS_LINES) {
        texts.canvas.push_back({line, 24});
    }
    texts.canvas.push_back({CLASH_TITLE.text, CLASH_TITLE.size});
    texts.canvas.push_back({CLASH_LINE.text, CLASH_LINE.size});
    if (_battle == nullptr) {
        return;
    }
    _battle->view_shown_words(texts.shown);
    for (int side = 0; side < 2; ++side) {
        const FighterDrawing& drawing = drawing_of(side);
        texts.canvas.push_back({drawing.domain_title(*this, side), 24});
        // Both suffixes are joined to the name because the side does not tell who plays it; _hud
        // later appends one of the two.
        texts.plain.push_back({drawing.hud_name(*this, side) + " · 你 · AI", 30});
        drawing.warm_texts(*this, side, texts);
    }
}

std::string_view DuelView::_portrait_key(int side) const {
    return drawing_of(side).portrait_key(*this, side);
}

// ---------------------------------------------------------------------------
// Primitives

void DuelView::_glow(Canvas& c, Vec2d center, double radius, const Color& tint, double strength) {
    // Written as a negated comparison so that a value that is not a number is rejected too, which
    // a test for less than or equal to zero would let through.
    if (!(radius > 0.0) || !(strength > 0.0)) {
        return;
    }
    // The three faint discs overlap, so the halo fades in steps: at strength 1 the outermost band
    // has one layer of 0.055 and the innermost has three. The body and the small bright core then
    // go on top.
    for (const double halo : {2.35, 1.9, 1.45}) {
        c.draw_disc(center, radius * halo, at(tint, strength * 0.055));
    }
    c.draw_disc(center, radius, at(tint, strength * 0.45));
    c.draw_disc(center, radius * 0.3, at(GLOW_CORE, strength * 0.85));
}

void DuelView::_sprite(Canvas& c, std::string_view key, Vec2d center, Vec2d size, double opacity,
                       double angle) {
    const TexturePtr image = _image(key);
    if (!image || !(opacity > 0.0) || !(size.x > 0.0) || !(size.y > 0.0)) {
        return;
    }
    c.draw_sprite(image, center, size, angle, at(WHITE, opacity));
}

void DuelView::_text(Canvas& c, std::string_view value, Vec2d center, int size, const Color& color) {
    // A scale of 0 leaves rasterising to the canvas's own scale; a separate scale is worked out
    // just while _zoomed_text is set.
    DuelHudStyle::outlined_text(c, value, center, size, color,
                                _zoomed_text ? TextDrawer::ladder_scale(c, size) : 0.0);
}

void DuelView::_label(Canvas& c, const Label& label, Vec2d center, const Color& color) {
    _text(c, label.text, center, label.size, color);
}

void DuelView::_bar(Canvas& c, const Rect2& rect, double value, const Color& tint) {
    DuelHudStyle::bar(c, rect, value, tint);
}

// ---------------------------------------------------------------------------
// The attack layer

void DuelView::draw_attack_layer(Canvas& c) {
    if (_battle == nullptr) {
        return;
    }
    // The calls run from back to front, since later drawing covers earlier: ambience and aura,
    // then fields, projectiles and effects, and last the warning, which must stay readable over
    // them.
    _domain_light(c);
    _morrak_state_light(c);
    for (const DuelField& field : _battle->view_fields()) {
        draw_field_visual(c, field);
    }
    for (const DuelProjectile& p : _battle->view_projectiles()) {
        draw_projectile_visual(c, p);
    }
    for (const DuelEffect& e : _battle->view_effects()) {
        _effect(c, e);
    }
    // The warning is for the side the human does not play. An index other than 1 counts as 0, so
    // player 0 gives side 1 and player 1 gives side 0.
    _attack_warning(c, 1 - (_battle->view_player_index() == 1 ? 1 : 0));
}

Transform2D DuelView::body_visual_basis(const DuelFighter& /*fighter*/, int /*side*/) const {
    // The identity keeps the body a circle. An override reshapes portrait, hit flash and outline
    // together, because _fighter builds one polygon from this basis and uses it for the three.
    return Transform2D();
}

// ---------------------------------------------------------------------------
// The fighter

void DuelView::_fighter(Canvas& c, const DuelFighter& f, int side) {
    if (_battle == nullptr) {
        return;
    }
    side = side == 1 ? 1 : 0;
    const Vec2d pos = f.pos;
    const Color& tint = side == 0 ? BLUE : RED;
    const double clock = _motion_clock();

    // 1. Fallen at the end: only the finish beat's shattering ball.
    if (_battle->view_ended() && !f.alive()) {
        BattleFinish::draw_ball(c, pos, BODY_RADIUS, _image(_portrait_key(side)), tint,
                                _battle->view_finish_time(), reduced_motion);
        return;
    }

    // 2. Shadow and halo.
    c.draw_disc(pos + Vec2d{0.0, 12.0}, 70.0, Color::black().with_alpha(0.65));
    c.draw_disc(pos, 73.0, tint.with_alpha(0.17));

    // 3. The portrait on the body's disc.
    const Transform2D basis = body_visual_basis(f, side);
    // The body points go through the basis while the texture points do not, so the round crop of
    // the portrait stretches with the body. With the identity, point 16 of 64 is a quarter turn
    // round and lies at pos + (0, 60).
    std::vector<Vec2d> body(BODY_POINTS);
    std::vector<Vec2d> uvs(BODY_POINTS);
    for (int i = 0; i < BODY_POINTS; ++i) {
        const Vec2d u = unit(i * TAU / BODY_POINTS);
        body[i] = pos + basis.basis_xform(u * BODY_RADIUS);
        uvs[i] = BattleFinish::PORTRAIT_CENTER + u * BattleFinish::PORTRAIT_RADIUS;
    }
    if (const TexturePtr portrait = _image(_portrait_key(side))) {
        c.draw_textured_polygon(portrait, body, uvs);
    }

    // 4. Hit flash, from 0.65 as the hit lands down to nothing.
    if (f.hit_flash > 0.0) {
        // Dividing by the starting value turns the time left into a fraction: a flash of 0.06 is
        // half of 0.12 and gives an opacity of 0.325.
        c.draw_polygon(body, at(WHITE, f.hit_flash / HIT_FLASH_START * 0.65));
    }

    // 5. Outline.
    c.draw_polyline(body, tint, 4.0, true);

    // 6. Naming a domain.
    if (f.chant_left > 0.0) {
        // The last argument is the full length of the naming, against which chant_left is
        // measured. It must match the value the countdown starts from, or the sweep would not
        // begin at zero.
        draw_domain_chant(c, pos, side, f.chant_left, DuelRules::DOMAIN_NAME_CUE[side]);
    }

    // 7. Amplification.
    if (f.amplification || f.amplification_switch > 0.0) {
        c.draw_ring(pos, 92.0, Color{0.02f, 0.025f, 0.035f, 0.85f}, 22.0);
        for (int k = 0; k < 3; ++k) {
            // Three arcs of 1.25 radians start a third of a turn apart, about 2.09, which leaves
            // gaps of about 0.84 that make the rotation visible.
            arc(c, pos, 94.0, 2.0 * clock + k * TAU / 3.0, 1.25, Color::hex("bcc5cd"), 5.0);
        }
        _label(c, AMPLIFICATION_LABEL, pos + Vec2d{0.0, -155.0}, Color::hex("d4dbe3"));
    }

    // 8. The first fighter's insight into side 1's slash.
    if (const auto insight = _battle->view_clearveil_insight()) {
        if (side == 0) {
            const Vec2d eye = pos + Vec2d{0.0, -83.0};
            c.draw_ring(eye, 15.0, BLUE, 3.0);
            c.draw_disc(eye, 5.0, WHITE);
        } else {
            _label(c, insight->locked ? INSIGHT_LOCKED : INSIGHT_GATHERING, pos + Vec2d{0.0, -185.0}, BLUE);
        }
    }

    // 9. Healing and guard.
    if (f.heal_left > 0.0) {
        c.draw_ring(pos, 81.0, Color::hex("82ffd2"), 4.0);
    }
    if (f.guard) {
        c.draw_ring(pos, 82.0, Color::hex("b5efff"), 5.0);
    }

    // 10. Melee prompt; the player's own stays hidden while its cue already shows.
    std::string prompt = _battle->view_melee_prompt(side, false);
    // The prompt asked for with false takes precedence; the second form is looked up when the
    // first is empty.
    if (prompt.empty()) {
        prompt = _battle->view_melee_prompt(side, true);
    }
    if (!prompt.empty()) {
        const DuelWarningCue::Phase phase = warning_state().phase;
        const bool cue_shows =
            phase == DuelWarningCue::Phase::FLASH_OFFER || phase == DuelWarningCue::Phase::COUNTER;
        // warning_state looks at the human's fighter alone, so its phase may hide that fighter's
        // prompt but says nothing about the opponent's, which is drawn regardless.
        if (side != _battle->view_player_index() || !cue_shows) {
            const Color prompt_color = Color::hex("fff0a9");
            c.draw_ring(pos, 100.0, prompt_color, 6.0);
            _text(c, prompt, pos + Vec2d{0.0, -130.0}, PROMPT_SIZE, prompt_color);
        }
    }

    // 11. Zone.
    if (f.zone > 0.0) {
        c.draw_ring(pos, 89.0, Color::hex("ff3254"), 3.0);
        _label(c, ZONE_LABEL, pos + Vec2d{0.0, -105.0}, Color::hex("ff7799"));
    }

    // 12. Casting: the spinning arc, and the charge of blue, red and purple.
    if (f.cast_left > 0.0 || f.normal_held || f.ult_held) {
        arc(c, pos, 77.0, 4.0 * clock, 0.75 * TAU, Color::hex("dac2ff"), 6.0);
        if (one_of(f.cast_kind, {"blue", "red", "purple"})) {
            // The floor of 0.01 keeps the division valid for a kind without a windup. With a
            // windup of 0.8 and 0.2 left the charge is 0.75; when a held button brings the code
            // here with no cast time left, it is 1.
            const double windup = std::max(DuelRules::windup_of(f.cast_kind), 0.01);
            const double charge = clamp01(1.0 - f.cast_left / windup);
            const Vec2d focus = pos + Vec2d(f.cast_direction) * 95.0;
            if (f.cast_kind == "purple") {
                // Two lights sit opposite each other and close from 80 units to 8 while making one
                // full turn; at half charge they are half a turn round and 44 away. The light
                // between them has the charge as its strength, so it is absent at the start.
                // Reduced motion keeps the closing and drops the turn.
                const double turn = reduced_motion ? 0.0 : charge * TAU;
                const Vec2d offset = unit(turn) * lerp(80.0, 8.0, charge);
                _glow(c, focus + offset, 25.0, BLUE, 0.9);
                _glow(c, focus - offset, 25.0, RED, 0.9);
                _glow(c, focus, 18.0 + 25.0 * charge, Color::hex("bc83ff"), charge);
            } else {
                const Color& color = f.cast_kind == "blue" ? BLUE : RED;
                _glow(c, focus, 18.0 + 18.0 * charge, color, 0.9);
                c.draw_ring(focus, lerp(85.0, 30.0, charge), color.with_alpha(0.8), 4.0);
            }
        }
    }

    // 13. The space slash's locked line: always the player's own, the AI's only on the easiest difficulty.
    if (f.cast_kind == "world" && f.line_locked &&
        (side == _battle->view_player_index() || _battle->view_difficulty() == 0)) {
        // The line starts at the stored cast origin, not at the fighter's current position, so it
        // shows the cut that was locked.
        const Vec2d origin = f.cast_origin;
        const Vec2d end = origin + Vec2d(f.cast_direction) * 1600.0;
        layered_line(c, origin, end, RED.with_alpha(0.38), 28.0, Color::hex("ffdbad"), 2.0);
        _label(c, LINE_WARNING, origin + Vec2d(f.cast_direction) * LINE_LABEL_REACH, Color::hex("ffc198"));
    }
}

// ---------------------------------------------------------------------------
// Fields and projectiles

void DuelView::draw_field_visual(Canvas& c, const DuelField& field) {
    if (_effects == nullptr) {
        return;
    }
    const Vec2d center = field.pos;
    const double radius = field.radius;
    const bool blue = field.kind == "blue";
    const Color& tint = blue ? BLUE : RED;
    const double clock = _clock();

    // The fill and the ring use the field's radius unscaled, so the edge on screen is the edge in
    // the data; the decoration below comes on top. A kind matched by neither branch gets these two
    // shapes alone.
    disc(c, center, radius, tint.with_alpha(0.08));
    ring(c, center, radius, tint.with_alpha(0.5), 3.0);

    if (blue) {
        _sprite(c, ART_BLUE, center, Vec2d{1.4, 1.4} * radius, 0.4, reduced_motion ? 0.0 : -2.0 * clock);
        _glow(c, center, 48.0, BLUE, 0.8);
        // Twelve rays spiralling in.
        for (int r = 0; r < 12; ++r) {
            // The phase runs from 0 at the rim to 1 at the centre, and the 0.137 step keeps the
            // rays from moving in unison. A ray spans 0.16 of the radius: at 0.5 it reaches from
            // 0.66 to 0.5. Below 0.16 its outer end is held at the rim, so at 0.1 it reaches from
            // 1 to 0.9.
            const double travel = reduced_motion ? 0.5 : frac(1.8 * clock + 0.137 * r);
            const double a = r * TAU / 12.0;
            const Vec2d from =
                center + unit(a + 0.7 * travel - 0.12) * (radius * std::min(1.0, 1.16 - travel));
            const Vec2d to = center + unit(a + 0.7 * travel) * (radius * (1.0 - travel));
            // The sine makes the opacity zero at both ends of the run, so the jump from the centre
            // back to the rim is not seen.
            c.draw_line(from, to, at(BLUE, std::sin(travel * PI) * 0.7), 3.0);
        }
        for (int i = 0; i < 4; ++i) {
            // The arcs start a quarter turn apart and lie at 0.42, 0.55, 0.68 and 0.81 of the
            // radius, turning against the sprite above, whose angle runs the other way.
            const double start = i * PI / 2.0 + (reduced_motion ? 0.0 : 3.0 * clock);
            arc(c, center, (0.42 + 0.13 * i) * radius, start, 1.5, BLUE.with_alpha(0.6), 3.0);
        }
    } else if (one_of(field.kind, {"burn", "fire", "flame"})) {
        _sprite(c, ART_FIRE_ARROW, center, Vec2d{2.0, 2.0} * radius, 0.25);
        // Ten embers rising 90 units.
        for (int e = 0; e < 10; ++e) {
            // Sines of the index scatter the embers without a random generator, so an ember keeps
            // its column from frame to frame and just the phase lifts it. Ember 0 starts at half
            // the radius below the centre and is 45 units higher at phase 0.5.
            const double phase = reduced_motion ? 0.5 : frac(0.8 * clock + 0.173 * e);
            const Vec2d ember = center + Vec2d{std::sin(7.1 * e) * 0.8 * radius,
                                               std::cos(4.7 * e) * 0.5 * radius - 90.0 * phase};
            _glow(c, ember, 8.0, Color::hex("ff9538"), (1.0 - phase) * 0.7);
        }
    }
}

void DuelView::draw_projectile_visual(Canvas& c, const DuelProjectile& p) {
    if (_effects == nullptr || p.kind == "dismantle") {
        return;
    }
    const Vec2d pos = p.pos;
    const Vec2d dir = direction_or_x(p.dir);
    const bool red_side = p.owner != 0;
    const bool fire = p.kind == "fire";
    // 1. The red side's tail.
    if (red_side) {
        const double length = fire ? 220.0 : 140.0;
        layered_line(c, pos - dir * length, pos, RED.with_alpha(0.25), 45.0, Color::hex("ffd3b0"), 5.0);
    }
    // 2. Its light.
    _projectile_light(c, p);
    // 3. The sprite along the flight.
    const double angle = std::atan2(dir.y, dir.x);
    const double opacity = red_side ? 0.85 : 0.55;
    if (fire) {
        _sprite(c, ART_FIRE_ARROW, pos, Vec2d{2.0, 2.0} * p.radius, opacity, angle);
    } else {
        // The floor of 110 keeps small shots visible: a radius of 20 gives 110 and not 80, then 99
        // for the red side and 77 for the other. A radius of 40 gives 160, hence 144 and 112.
        const double side = std::max(110.0, 4.0 * p.radius) * (red_side ? 0.9 : 0.7);
        // The projectile's kind doubles as the art key, so a kind that has no image is shown by
        // its light and, on the red side, its tail.
        _sprite(c, p.kind, pos, {side, side}, opacity, angle);
    }
}

void DuelView::_projectile_light(Canvas& c, const DuelProjectile& p) {
    const double clock = _motion_clock();
    const Vec2d pos = p.pos;
    const Vec2d dir = direction_or_x(p.dir);
    // Kinds other than purple and fire take red and the shortest trail, whichever side fired them.
    const Color tint = p.kind == "purple" ? Color::hex("c283ff")
                       : p.kind == "fire" ? Color::hex("ff8738")
                                          : RED;
    const double length = p.kind == "fire" ? 380.0 : p.kind == "purple" ? 280.0 : 240.0;
    const Vec2d tail = pos - dir * length;
    const Vec2d side = side_of(dir);

    // 1. Three streaks and the light.
    c.draw_line(tail, pos, tint.with_alpha(0.1), 70.0);
    // The streaks get shorter as they get thinner, so the light gathers at the head. For a trail
    // of 240 they are 240, 168 and 108 units long.
    c.draw_line(tail.lerp(pos, 0.3), pos, tint.with_alpha(0.28), 26.0);
    c.draw_line(tail.lerp(pos, 0.55), pos, Color::hex("ffeaff"), 4.0);
    _glow(c, pos, 0.6 * p.radius, tint, 0.9);

    if (p.kind == "purple") {
        // 2. A twisting double helix of blue and red, and rings sliding back along the trail.
        for (int s = 0; s < 2; ++s) {
            std::vector<Vec2d> strand(19);
            // Nineteen points make eighteen segments, from t = 0 at the projectile to 1 at the
            // tail's end. The swing grows with t, so both strands leave the projectile from one
            // point and reach 30 units at most, and the half-turn offset of the second makes it
            // the mirror image of the first.
            for (int k = 0; k <= 18; ++k) {
                const double t = k / 18.0;
                strand[k] = pos - dir * (length * t) +
                            side * (30.0 * t * std::sin(3.0 * PI * t - 12.0 * clock + s * PI));
            }
            c.draw_polyline(strand, (s == 0 ? BLUE : RED).with_alpha(0.75), 4.0);
        }
        for (int k = 0; k < 3; ++k) {
            // The phase carries a ring from the head to the end of the trail while its radius
            // grows from 30 to 75 and its opacity falls to zero, which hides the jump back to the
            // start.
            const double phase = reduced_motion ? 0.5 : frac(2.0 * clock + k / 3.0);
            c.draw_ring(pos - dir * (phase * length), 30.0 + 45.0 * phase, at(tint, (1.0 - phase) * 0.55),
                        3.0);
        }
    } else if (p.kind == "red") {
        // 3. A hot orb with a turning arc.
        _glow(c, pos, p.radius, RED, 1.2);
        disc(c, pos, 0.4 * p.radius, Color::hex("fff0ed"));
        arc(c, pos, 1.2 * p.radius, 6.0 * clock, 0.8 * TAU, RED.with_alpha(0.85), 6.0);
    } else if (p.kind == "fire") {
        // 4. Embers shed behind the arrow.
        for (int e = 0; e < 12; ++e) {
            // The sideways offset is scaled by the phase, so embers leave the head on the axis and
            // fan out behind it, up to 85 units, fading out before they start over.
            const double phase = reduced_motion ? 0.5 : frac(2.0 * clock + 0.137 * e);
            const Vec2d from = pos - dir * (phase * length) + side * (std::sin(7.3 * e) * 85.0 * phase);
            c.draw_line(from, from - dir * 18.0, at(Color::hex("ffc85a"), (1.0 - phase) * 0.9), 4.0);
        }
    }
}

// ---------------------------------------------------------------------------
// The effect catalogue

void DuelView::_effect(Canvas& c, const DuelEffect& e) {
    if (_effects == nullptr) {
        return;
    }
    const EffectClock clock = effect_clock_of(e);
    const double alpha = clock.alpha;
    const double progress = clock.progress;
    const double radius = e.radius;
    const Color& tint = e.owner == 0 ? BLUE : RED;
    // This has to stay a changeable copy: the punch, fire-charge and world-cut painters receive it
    // by reference and may move it, and the caption at the end is placed from the moved value.
    Vec2d center = e.pos;
    const std::string& kind = e.kind;

    // Kinds drawn elsewhere or not at all, and those that end without a caption.
    if (one_of(kind, {"result", "spell_chant_end", "domain_voice", "blue", "damage"})) {
        return;
    }
    if (kind == "charge" && e.owner != 0) {
        // The caption is what tells a cleave from side 1's other charges, which draw nothing. The
        // text the match posts and the one in CLEAVE_LABEL must therefore stay equal. A charge of
        // side 0 does not come here and ends in the plain ring.
        if (e.text == CLEAVE_LABEL.text) {
            _cleave_windup(c, e, progress);
        }
        return;
    }
    if (kind == "domain" && e.owner != 0) {
        _shrine_opening(c, center, radius, alpha, progress);
        return;
    }
    if (kind == "impact") {
        _impact(c, e, radius, alpha, progress);
        return;
    }

    if (kind == "punch_windup") {
        _punch_windup(c, e, center, alpha, progress);
    } else if (kind == "unlimited_charge") {
        _fusion_charge(c, e, radius, progress);
    } else if (kind == "unlimited") {
        _unlimited(c, center, radius, alpha, progress);
    } else if (kind == "fire_charge") {
        _fire_charge(c, e, center, progress);
    } else if (kind == "world_charge") {
        _world_charge(c, center, progress);
    } else if (kind == "red") {
        _red_blast(c, center, radius, alpha, progress);
    } else if (kind == "fire") {
        _fire_blast(c, center, radius, alpha, progress);
    } else if (kind == "world_cut") {
        _world_cut(c, e, center, alpha, progress);
    } else if (kind == "purple" || kind == "black_flash") {
        // With a radius of 100 the sprite grows from 160 to 260 as progress goes from 0 to 1; the
        // floor of 170 means it starts no smaller than 136.
        const double size = std::max(170.0, 2.0 * radius) * (0.8 + 0.5 * progress);
        _sprite(c, kind, center, {size, size}, alpha);
    } else {
        // The fallback for kinds not named above: a ring growing from 0.4 to 1.4 of the radius,
        // held at 10 or more so that an effect with no radius can still be seen.
        ring(c, center, std::max(10.0, radius * (0.4 + progress)), at(tint, alpha), 5.0);
    }

    // The caption rises 35 units as it fades.
    if (!e.text.empty()) {
        _text(c, e.text, center + Vec2d{0.0, -88.0 - 35.0 * progress}, CAPTION_SIZE, at(WHITE, alpha));
    }
}

void DuelView::_cleave_windup(Canvas& c, const DuelEffect& e, double progress) {
    const Vec2d pos = e.pos;
    const Vec2d d = direction_or_x(Vec2d(e.to) - pos);
    // The claw slides from 100 to 130 units ahead of the caster. Its three strokes fan 0.7 radians
    // to either side of the heading, and their rear ends draw in from 90 units to 45 as the blow
    // nears.
    const Vec2d tip = pos + d * (100.0 + 30.0 * progress);
    _glow(c, tip, 34.0 + 22.0 * progress, RED, 0.9);
    const double heading = std::atan2(d.y, d.x);
    for (int k = 0; k < 3; ++k) {
        const Vec2d axis = unit(heading - 0.7 + 0.7 * k);
        layered_line(c, tip - axis * (90.0 - 45.0 * progress), tip + axis * 55.0, RED.with_alpha(0.45), 17.0,
                     Color::hex("ffe5d9"), 4.0);
    }
    _label(c, CLEAVE_LABEL, pos + Vec2d{0.0, -130.0}, Color::hex("ffd0ce"));
}

void DuelView::_shrine_opening(Canvas& c, Vec2d center, double radius, double alpha, double progress) {
    for (int k = 0; k < 3; ++k) {
        // The rings start together at a quarter of the radius and separate because the outer ones
        // run faster: they end at 1.45, 1.75 and 2.05 times the radius, with widths of 12, 9 and
        // 6.
        ring(c, center, radius * (0.25 + progress * (1.2 + 0.3 * k)), at(RED, alpha * 0.65), 12.0 - 3.0 * k);
    }
    // The name stands at the base arena's fixed point, whatever the arena's size.
    _label(c, SHRINE_NAME, SHRINE_NAME_POINT, at(Color::hex("ffd4cf"), alpha));
}

void DuelView::_impact(Canvas& c, const DuelEffect& e, double radius, double alpha, double progress) {
    const Vec2d center = e.pos;
    // An effect that names no attack is treated as a body hit and takes the warm colour of body
    // and wall impacts.
    const std::string attack = e.attack.value_or("body");
    const Color& tint = e.owner == 0 ? BLUE : RED;
    Color color = one_of(attack, {"body", "wall"}) ? Color::hex("ffdca0") : tint;
    if (one_of(attack, {"purple", "unlimited"})) {
        color = Color::hex("cf92ff");
    } else if (attack == "black_flash") {
        color = Color::hex("ff254d");
    }
    // Tested last so that a guard outranks the attack's colour: a guarded black flash shows pale
    // blue and not red.
    if (e.guarded.value_or(false)) {
        color = Color::hex("9fdfff");
    }

    disc(c, center, 20.0 * alpha, at(WHITE, 0.8 * alpha));
    ring(c, center, radius * (0.18 + progress), at(color, alpha), 7.0 * alpha + 1.0);
    // Each hit's star is turned by its id, so two hits in one place differ.
    for (int k = 0; k < 8; ++k) {
        const Vec2d axis = unit(k * PI / 4.0 + 0.7 * e.id);
        // Both ends of a spoke move outwards, the outer one faster: from 0 and 0.3 of the radius
        // at the start to 0.45 and 1.3 at the end, so the star opens at its centre.
        c.draw_line(center + axis * (radius * 0.45 * progress), center + axis * (radius * (progress + 0.3)),
                    at(color, alpha), 3.0 * alpha + 1.0);
    }
    if (e.owner != 0 && one_of(attack, {"dismantle", "cleave", "world", "world_finish", "shrine"})) {
        const double scale = one_of(attack, {"world", "world_finish"}) ? 1.3 : 1.0;
        // The half length grows from 80 to 170, or from 104 to 221 for the two world attacks,
        // whose scale is 1.3.
        const double half = (80.0 + 90.0 * progress) * scale;
        for (int k = 0; k < 3; ++k) {
            const Vec2d axis = unit(-0.7 + 0.65 * k);
            layered_line(c, center - axis * half, center + axis * half, at(RED, 0.35 * alpha), 24.0,
                         at(Color::hex("fff0e8"), alpha), 5.0);
        }
        _glow(c, center, 40.0, RED, alpha);
    }
    if (one_of(attack, {"purple", "unlimited", "fire", "red"})) {
        _glow(c, center, radius * (0.3 + 0.25 * progress), color, 0.7 * alpha);
        for (int k = 0; k < 2; ++k) {
            ring(c, center, radius * (0.2 + progress * (1.2 + 0.5 * k)), at(color, 0.7 * alpha), 5.0);
        }
    }
}

void DuelView::_punch_windup(Canvas& c, const DuelEffect& e, Vec2d& center, double alpha, double progress) {
    const int owner = e.owner == 0 ? 0 : 1;
    const Color& tint = owner == 0 ? BLUE : RED;
    // The owner's present pose replaces the posted position, so the fist and the caption follow a
    // fighter who moves during the windup.
    center = _effects->effect_pose(owner).pos;
    // A zero point stands for no target; the centre is used instead, which hands direction_or_x a
    // zero vector below.
    const Vec2d target = Vec2(e.to).is_zero() ? center : Vec2d(e.to);
    const Vec2d d = direction_or_x(target - center);
    const Vec2d s = side_of(d);
    Vec2d hand = center + d * 55.0;
    if (owner == 1) {
        // The second fighter's hook: the fist swings in from the side with a wide arc.
        hand = center + d * (reduced_motion ? 55.0 : 70.0 - 30.0 * progress) + s * 45.0;
        const double heading = std::atan2(d.y, d.x);
        const Color swing = Color::hex("ffcf9e");
        // Starting half the sweep before the heading centres the arc on the punch: 0.9 of 1.8
        // here, and 1.2 of 2.4 for the arc round the fist.
        arc(c, center, 110.0, heading - 0.9, 1.8, swing, 9.0);
        _label(c, PUNCH_SWING, center + Vec2d{0.0, -125.0}, swing);
        _glow(c, hand, 46.0, RED, alpha);
        arc(c, hand, 58.0, heading - 1.2, 2.4, at(Color::hex("ffe7d2"), alpha), 8.0);
    }
    layered_line(c, center + d * 48.0, hand, at(tint, 0.35 * alpha), 34.0, at(tint, alpha), 14.0);
    // The points are given along the punch (d) and across it (s), so the fist turns with its
    // direction. They run in order round the outline, which the polygon needs to avoid crossing
    // itself.
    const std::vector<Vec2d> fist = {hand - d * 20.0 - s * 19.0, hand + d * 18.0 - s * 19.0,
                                     hand + d * 26.0 - s * 9.0, hand + d * 26.0 + s * 16.0,
                                     hand - d * 18.0 + s * 22.0};
    c.draw_polygon(fist, Color{0.92f, 0.96f, 1.0f, static_cast<float>(alpha)});
    for (int k = 0; k < 4; ++k) {
        // The knuckles sit 12 and 4 units to either side of the hand's axis.
        disc(c, hand + d * 18.0 + s * (8.0 * k - 12.0), 6.0, at(tint, alpha));
    }
}

void DuelView::_fusion_charge(Canvas& c, const DuelEffect& e, double radius, double progress) {
    const Vec2d pos = e.pos;
    const Vec2d target = e.to;
    // The merge drives three things at once: the meeting point travels from caster to target, the
    // orbit shrinks and the trails fade. At progress 0.39 it is 0.5, so the lights circle halfway
    // along at 110 units; from 0.78 on they are together at the target.
    const double merge = smoothstep(0.0, 0.78, progress);
    const Vec2d meet = pos.lerp(target, merge);
    const double orbit = lerp(220.0, 0.0, merge);
    const double turn = reduced_motion ? 0.0 : progress * 1.7 * TAU;
    // The ring is the unlimited purple's reach.
    ring(c, target, 2.36 * radius, Color::hex("bd94ff").with_alpha(0.25), 3.0);
    const auto orbit_point = [&](double phase) {
        // The vertical part is flattened to 0.6, which makes the circle look tilted. The trail
        // asks this same function for slightly earlier phases, so it lies exactly on the orb's
        // present orbit.
        return meet + Vec2d{std::cos(phase), 0.6 * std::sin(phase)} * orbit;
    };
    for (int s = 0; s < 2; ++s) {
        const Color& color = s == 0 ? BLUE : RED;
        const double phase = turn + s * PI;
        const Vec2d orb = orbit_point(phase);
        if (!reduced_motion) {
            std::vector<Vec2d> trail(18);
            for (int k = 0; k < 18; ++k) {
                trail[k] = orbit_point(phase - 0.065 * k);
            }
            c.draw_polyline(trail, at(color, 0.25 * (1.0 - merge)), 22.0);
            c.draw_polyline(trail, at(color, 0.85 * (1.0 - merge)), 6.0);
        }
        _glow(c, orb, 50.0 * (1.0 - merge) + 20.0, color, 0.8);
        const double size = lerp(170.0, 75.0, merge);
        _sprite(c, s == 0 ? ART_BLUE : ART_RED, orb, {size, size}, 1.0 - 0.7 * merge);
    }
    // The fusion starts at 0.55, before the merge completes at 0.78, so the purple fades in while
    // the two lights are still closing. At 0.775 it is 0.5 and the sprite is 205 units wide, out
    // of a final 310.
    const double fusion = smoothstep(0.55, 1.0, progress);
    if (fusion > 0.0) {
        _glow(c, meet, 60.0 + 65.0 * fusion, Color::hex("c68dff"), 0.8 * fusion);
        const double size = 100.0 + 210.0 * fusion;
        _sprite(c, ART_PURPLE, meet, {size, size}, fusion);
        ring(c, meet, 150.0 - 65.0 * fusion, at(Color::hex("ead8ff"), fusion), 4.0);
        if (!reduced_motion) {
            // Sparks drawn into the meeting point.
            for (int k = 0; k < 16; ++k) {
                const Vec2d axis = unit(k * TAU / 16.0 + 0.2 * turn);
                // A spark makes about three runs during the charge, from 260 units to 55. Its
                // opacity rises with the distance covered, so it is brightest next to the centre
                // and starts each run unseen.
                const double travel = frac(3.0 * progress + 0.173 * k);
                const Vec2d from = meet + axis * lerp(260.0, 55.0, travel);
                c.draw_line(from, from - axis * 20.0, at(Color::hex("e9caff"), fusion * travel), 3.0);
            }
        }
    }
    _label(c, progress < 0.7 ? FUSION_GATHERING : FUSION_DONE, pos + Vec2d{0.0, -135.0},
           Color::hex("e3caff"));
}

void DuelView::_unlimited(Canvas& c, Vec2d center, double radius, double alpha, double progress) {
    // Subtracting the cube of what is left makes the burst fast at first and slow at the end: half
    // the progress already gives 0.875 of the size.
    const double expansion = reduced_motion ? 0.8 : 1.0 - std::pow(1.0 - progress, 3.0);
    _glow(c, center, 190.0 * alpha + 35.0, Color::hex("b765ff"), 0.85 * alpha);
    const double size = 200.0 + 520.0 * expansion;
    _sprite(c, ART_PURPLE, center, {size, size}, alpha);
    for (int k = 0; k < 3; ++k) {
        // The rings lie at 0.65, 0.825 and 1.0 of the reached distance, so the outermost arrives
        // exactly at the effect's radius when progress is 1.
        ring(c, center, radius * expansion * (0.65 + 0.175 * k),
             at(Color::hex("d5a4ff"), alpha * (0.8 - 0.2 * k)), 12.0 - 3.0 * k);
    }
    if (!reduced_motion) {
        for (int k = 0; k < 24; ++k) {
            const Vec2d axis = unit(k * TAU / 24.0 + 0.17);
            // The remainder by three staggers the spokes at 0.72, 0.84 and 0.96 of the reached
            // radius, so their tips do not form another circle.
            const double reach = radius * expansion * (0.72 + 0.12 * (k % 3));
            c.draw_line(center + axis * (0.72 * reach), center + axis * reach,
                        at(Color::hex("efdfff"), 0.8 * alpha), 3.0);
        }
    }
    disc(c, center, 38.0 * alpha, Color{1.0f, 0.95f, 1.0f, static_cast<float>(clamp01(0.8 * alpha))});
}

void DuelView::_fire_charge(Canvas& c, const DuelEffect& e, Vec2d& center, double progress) {
    const DuelFighterPose caster = _effects->effect_pose(e.owner == 0 ? 0 : 1);
    // Origin, direction and lock are read from the caster's current pose, so the aim line follows
    // while the shot is being aimed. The lock then brightens the line and changes the label.
    center = caster.cast_origin;
    const Vec2d dir = direction_or_x(caster.cast_direction);
    const double a = std::atan2(dir.y, dir.x);
    const bool locked = caster.line_locked;
    disc(c, center, 85.0 + 40.0 * progress, at(Color::hex("ff501d"), 0.12 + 0.15 * progress));
    arc(c, center, 95.0 + 45.0 * progress, a - 1.5, 3.0, Color::hex("ffb76b").with_alpha(0.8), 9.0);
    _sprite(c, ART_FIRE_ARROW, center, {380.0 + 300.0 * progress, 310.0}, 0.4 + 0.6 * progress, a);
    layered_line(c, center, center + dir * 1800.0, Color::hex("ffb56a").with_alpha(locked ? 0.65 : 0.25),
                 24.0, Color::hex("ffe6bd").with_alpha(locked ? 0.9 : 0.4), 3.0);
    _label(c, locked ? FIRE_LOCKED : FIRE_AIMING, center + Vec2d{0.0, -135.0}, Color::hex("ffc992"));
}

void DuelView::_world_charge(Canvas& c, Vec2d center, double progress) {
    // Half a sine wave over the charge swells the ring from 100 to 135 units and back again.
    ring(c, center, 100.0 + 35.0 * std::sin(progress * PI), RED.with_alpha(0.7), 8.0);
    _sprite(c, ART_WORLD_CUT, center + Vec2d{0.0, -40.0}, {280.0, 120.0}, 0.65, -0.35);
}

void DuelView::_red_blast(Canvas& c, Vec2d center, double radius, double alpha, double progress) {
    const double expansion = reduced_motion ? 0.65 : 1.0 - std::pow(1.0 - progress, 3.0);
    _glow(c, center, 45.0 * alpha + 12.0, RED, alpha);
    for (int k = 0; k < 3; ++k) {
        // These rings stop at 0.45, 0.68 and 0.91 of the reach; the spokes below span the last 0.3
        // and mark the full radius.
        ring(c, center, radius * expansion * (0.45 + 0.23 * k), at(RED, alpha * (0.75 - 0.15 * k)),
             12.0 - 3.0 * k);
    }
    const double reach = radius * expansion;
    for (int k = 0; k < 12; ++k) {
        const Vec2d axis = unit(k * TAU / 12.0);
        c.draw_line(center + axis * (0.7 * reach), center + axis * reach, at(Color::hex("ffd5db"), alpha),
                    3.0);
    }
}

void DuelView::_fire_blast(Canvas& c, Vec2d center, double radius, double alpha, double progress) {
    _glow(c, center, 0.48 * radius, Color::hex("ff8a24"), alpha);
    const double rise = reduced_motion ? 0.4 : progress;
    for (int k = 0; k < 12; ++k) {
        // Sines of the index spread the twelve flames over 0.6 of the radius to either side, in
        // the same places each frame.
        const Vec2d bottom = center + Vec2d{0.6 * radius * std::sin(4.5 * k), 30.0};
        const Vec2d top = bottom + Vec2d{25.0 * std::sin(2.3 * k + 4.0 * rise),
                                         -radius * (0.3 + rise) * (0.6 + 0.4 * std::cos(k))};
        layered_line(c, bottom, top, at(Color::hex("ff6424"), 0.5 * alpha), 34.0,
                     at(Color::hex("ffd28b"), alpha), 7.0);
    }
    ring(c, center, radius * (0.2 + progress), at(Color::hex("ffad48"), alpha), 8.0);
}

void DuelView::_world_cut(Canvas& c, const DuelEffect& e, Vec2d& center, double alpha, double progress) {
    Vec2d end = e.to;
    if (Vec2(e.to).is_zero()) {
        // No end point: a diagonal through the effect's position.
        end = center + Vec2d{140.0, -130.0};
        center = center - Vec2d{140.0, -130.0};
    }
    const std::string attack = e.attack.value_or("body");
    const bool heavy = one_of(attack, {"world", "world_finish"});
    const Vec2d d = direction_or_x(end - center);
    const Vec2d s = side_of(d);
    // The cut begins with 15 percent of its length and is complete at progress 0.17, so it flashes
    // across and then fades in place.
    const double reveal = reduced_motion ? 1.0 : std::min(1.0, 5.0 * progress + 0.15);
    const Vec2d tip = center.lerp(end, reveal);
    // The strokes lie on one another from wide to narrow. The dark one must come first so that it
    // remains as a border round the red and the pale core.
    c.draw_line(center, tip, Color{0.025f, 0.005f, 0.015f, static_cast<float>(alpha)}, heavy ? 58.0 : 38.0);
    c.draw_line(center, tip, at(RED, 0.6 * alpha), heavy ? 36.0 : 24.0);
    c.draw_line(center, tip, at(Color::hex("fff0e4"), alpha), heavy ? 9.0 : 6.0);
    if (attack == "cleave") {
        // The two cross strokes sit 30 percent along the whole line, not along the revealed part,
        // so their place does not slide while the cut opens.
        const Vec2d cross = center.lerp(end, 0.3);
        for (const double turn : {0.7, 1.4}) {
            const Vec2d axis = d.rotated(turn);
            layered_line(c, cross - axis * 120.0, cross + axis * 120.0, at(RED, 0.55 * alpha), 22.0,
                         at(Color::hex("ffe3dc"), alpha), 5.0);
        }
    }
    for (int k = 0; k < 10; ++k) {
        // The nicks are spread over the revealed part, so none appears ahead of the tip. They lean
        // to alternate sides, and the sideways reach grows from 12 to 57 units.
        const Vec2d point = center.lerp(tip, k / 10.0);
        const double lean = (k % 2 == 0 ? 1.0 : -1.0) * (12.0 + 45.0 * progress);
        c.draw_line(point, point + s * lean - d * 18.0, at(RED, 0.75 * alpha), 2.0);
    }
}

// ---------------------------------------------------------------------------
// Telegraphs and the warning cue

void DuelView::_attack_warning(Canvas& c, int side) {
    if (_battle == nullptr) {
        return;
    }
    side = side == 1 ? 1 : 0;
    const DuelFighter& f = _battle->view_fighter(side);
    if (!(f.cast_left > 0.0)) {
        return;
    }
    const double windup = _battle->view_cast_windup(side, f.cast_kind);
    // The battle supplies the windup for this side, and an infinite or undefined one becomes 0 and
    // then 0.01. The clamp then holds progress at 0 until the last hundredth, so a bad value gives
    // a still marker and no wild numbers.
    const double progress = clamp01(1.0 - f.cast_left / std::max(std::isfinite(windup) ? windup : 0.0, 0.01));
    const Color tint{1.0f, 0.3f, 0.35f, static_cast<float>(0.45 + 0.45 * progress)};
    // The shape depends on side and kind together: blue is marked at its target, red round the
    // caster with the body's radius added to 260, and a punch for either side. Other casts show no
    // warning.
    if (side == 0 && f.cast_kind == "blue") {
        _warning_zone(c, f.cast_target, 260.0, progress);
    } else if (side == 0 && f.cast_kind == "red") {
        _warning_zone(c, f.pos, 260.0 + f.definition.radius, progress);
    } else if (f.cast_kind == "punch") {
        _fist_marker(c, f, progress);
    } else if (side == 1 && f.cast_kind == "super") {
        _danger_band(c, f, tint, progress);
    }
}

void DuelView::_warning_zone(Canvas& c, Vec2d center, double radius, double progress) {
    disc(c, center, radius, Color{0.4f, 0.7f, 1.0f, 0.13f});
    ring(c, center, radius, BLUE.with_alpha(0.8), 5.0);
    sweep(c, center, radius - 8.0, progress, WHITE, 4.0);
}

void DuelView::_fist_marker(Canvas& c, const DuelFighter& f, double progress) {
    const Vec2d pos = f.pos;
    const Vec2d fist = pos + Vec2d(f.cast_direction) * 85.0;
    const Color mark = Color::hex("ffe6a0");
    c.draw_disc(fist, 27.0 + 17.0 * progress, Color{1.0f, 0.9f, 0.5f, 0.9f});
    sweep(c, fist, 54.0, progress, mark, 7.0);
    _label(c, PUNCH_WARNING, pos + Vec2d{0.0, -155.0}, mark);
}

void DuelView::_danger_band(Canvas& c, const DuelFighter& f, const Color& tint, double progress) {
    const Vec2d origin = f.cast_origin;
    // The direction is brought to length 1 so that the reach found below is a distance in arena
    // units and can be compared with the fixed limit.
    const Vec2d dir = Vec2d(Vec2(f.cast_direction).normalized());
    // Where the ray first leaves the arena, at most DANGER_BAND_REACH along it.
    const Vec2d arena = _battle->view_arena_size();
    double reach = DANGER_BAND_REACH;
    const double bounds[2][2] = {{0.0, arena.x}, {0.0, arena.y}};
    const double from[2] = {origin.x, origin.y};
    const double step[2] = {dir.x, dir.y};
    // For each axis this finds the distance to the wall the ray heads for and keeps the smallest.
    // From (200, 500) along (0.6, 0.8) in a 1000 by 1500 arena, x gives about 1333 and y gives
    // 1250, so the band is 1250 long. An axis without movement is skipped, which also avoids
    // dividing by zero.
    for (int axis = 0; axis < 2; ++axis) {
        if (step[axis] > 0.0) {
            reach = std::min(reach, (bounds[axis][1] - from[axis]) / step[axis]);
        } else if (step[axis] < 0.0) {
            reach = std::min(reach, (bounds[axis][0] - from[axis]) / step[axis]);
        }
    }
    if (!std::isfinite(reach)) {
        reach = 0.0;
    }
    // An origin already beyond the wall it faces gives a negative distance. It becomes 0, which
    // leaves out the band while the label is still drawn.
    reach = std::max(0.0, reach);
    if (reach > 0.0 && (dir.x != 0.0 || dir.y != 0.0)) {
        const Vec2d end = origin + dir * reach;
        // Half the fill's width of 170, so the two thin lines run along its edges; the two numbers
        // have to change together.
        const Vec2d edge = side_of(dir) * 85.0;
        c.draw_line(origin, end, Color{1.0f, 0.2f, 0.3f, static_cast<float>(0.22 + 0.12 * progress)}, 170.0);
        c.draw_line(origin + edge, end + edge, tint, 2.0);
        c.draw_line(origin - edge, end - edge, tint, 2.0);
        c.draw_line(origin, end, Color{1.0f, 0.85f, 0.7f, static_cast<float>(0.55 + 0.4 * progress)},
                    2.0 + 3.0 * progress);
    }
    _label(c, BAND_WARNING, origin + dir * LINE_LABEL_REACH, Color::hex("ffd578"));
}

DuelWarningCue DuelView::warning_state() const {
    if (_battle == nullptr || _battle->effect_paused() || _battle->view_ended()) {
        return {};
    }
    const DuelFighter& f = _battle->view_fighter(_battle->view_player_index());
    // A stunned or naming fighter gets an empty cue even if an offer is open. After that the order
    // is a ranking: an offer hides the counter, and the counter also requires that the fighter is
    // not busy.
    if (f.stun > 0.0 || f.chant_left > 0.0) {
        return {};
    }
    if (f.flash_offer) {
        return {DuelWarningCue::Phase::FLASH_OFFER, ""};
    }
    if (f.flash_ready > 0.0 && f.busy <= 0.0) {
        return {DuelWarningCue::Phase::COUNTER, ""};
    }
    return {};
}

// ---------------------------------------------------------------------------
// Domain ambience, the second fighter's aura and the naming disc

void DuelView::_domain_light(Canvas& c) {
    if (_effects == nullptr) {
        return;
    }
    const double clock = _motion_clock();
    if (_effects->effect_pose(0).domain > 0.0) {
        // Stars falling through the void.
        for (int k = 0; k < 32; ++k) {
            // The index fixes where a star starts, and the clock moves it down by 18 units per
            // clock unit; the wrap brings it back in at the top. Both domains are tested
            // separately, so two open ones show both ambiences.
            const Vec2d star{wrap(173.3 * k, AMBIENCE_FIELD.x),
                             wrap(293.7 * k + 18.0 * clock, AMBIENCE_FIELD.y)};
            const double b = reduced_motion ? 0.4 : 0.3 + 0.15 * std::sin(clock + k);
            c.draw_line(star, star + Vec2d{12.0, 26.0}, at(BLUE, b), 2.0);
            c.draw_disc(star, 2.0, at(Color::hex("dcf3ff"), b + 0.2));
        }
    }
    if (_effects->effect_pose(1).domain > 0.0) {
        // Slashes flickering across the shrine.
        for (int k = 0; k < 12; ++k) {
            const Vec2d base{wrap(211.7 * k, AMBIENCE_FIELD.x), wrap(337.1 * k, AMBIENCE_FIELD.y)};
            const Vec2d d = unit(-0.8 + 0.47 * k);
            const double phase = reduced_motion ? 0.5 : frac(0.8 * clock + 0.157 * k);
            // The opacity peaks at 0.48 halfway through the phase and is zero at its ends, so a
            // slash fades in and out where it stands. The 0.157 step keeps the twelve from
            // flickering together.
            const double opacity = std::sin(phase * PI) * 0.48;
            c.draw_line(base - d * 140.0, base + d * 240.0, at(RED, opacity), 18.0);
            c.draw_line(base - d * 90.0, base + d * 160.0, at(Color::hex("ffe5dd"), opacity), 4.0);
        }
    }
}

void DuelView::_morrak_state_light(Canvas& c) {
    if (_effects == nullptr) {
        return;
    }
    // The aura belongs to side 1 and comes from the pose, not from the fighter, so it needs
    // nothing but the effect source.
    const DuelFighterPose f = _effects->effect_pose(1);
    const Vec2d pos = f.pos;
    const double clock = _motion_clock();
    if (f.amplification || f.amplification_switch > 0.0) {
        c.draw_ring(pos, 112.0, Color::hex("becdd9").with_alpha(0.25), 20.0);
        for (int k = 0; k < 4; ++k) {
            arc(c, pos, 112.0, 1.5 * clock + k * PI / 2.0, 0.8, Color::hex("eef6ff").with_alpha(0.8), 5.0);
        }
    }
    if (f.heal_left > 0.0) {
        _glow(c, pos, 80.0, Color::hex("70ffc0"), 0.5);
        // Plus signs rising off the healing body.
        for (int k = 0; k < 8; ++k) {
            // Eighths of a cycle space the signs evenly, so there is always one near the body. A
            // sign climbs from 70 units below the centre to 120 above and is fully faded when it
            // starts over.
            const double phase = reduced_motion ? 0.5 : frac(0.7 * clock + k / 8.0);
            const Vec2d plus = pos + Vec2d{95.0 * std::sin(4.7 * k), 70.0 - 190.0 * phase};
            const Color color = at(Color::hex("a8ffe0"), 1.0 - phase);
            c.draw_line(plus - Vec2d{10.0, 0.0}, plus + Vec2d{10.0, 0.0}, color, 4.0);
            c.draw_line(plus - Vec2d{0.0, 10.0}, plus + Vec2d{0.0, 10.0}, color, 4.0);
        }
    }
}

void DuelView::draw_domain_chant(Canvas& c, Vec2d center, int identity, double remaining, double duration) {
    const Color& color = identity == 0 ? BLUE : RED;
    // With 0.6 left of a duration of 1.5 the progress is 0.6 and the disc has a radius of 126. The
    // floor covers a duration of zero.
    const double progress = clamp01(1.0 - remaining / std::max(duration, 0.01));
    c.draw_disc(center, 105.0 + 35.0 * progress, color.with_alpha(0.12));
    sweep(c, center, 105.0, progress, color.with_alpha(0.9), 8.0);
    _label(c, DOMAIN_NAMING, center + Vec2d{0.0, -145.0}, color);
}

// ---------------------------------------------------------------------------
// HUD

std::string DuelView::_status_line(const DuelFighter& f, int identity) const {
    char text[96];
    // One line has room for one state, so the order of these tests is the priority: a fighter who
    // is both amplified and stunned shows the upkeep. A new state must be placed by its
    // importance.
    if (f.chant_left > 0.0) {
        return STATUS_NAMING;
    }
    if (f.amplification_switch > 0.0) {
        return STATUS_SWITCHING;
    }
    if (f.amplification) {
        // The upkeep in force: the fighter's own drain, as its data and tuning set it.
        const double upkeep = _battle != nullptr ? _battle->view_amplification_upkeep(identity) : 0.0;
        return STATUS_UPKEEP + DuelHudStyle::shortest_decimal(std::isfinite(upkeep) ? upkeep : 0.0);
    }
    if (f.burnout > 0.0) {
        // The cap of a million keeps a huge or infinite burnout from printing hundreds of digits
        // into the 96-byte buffer.
        std::snprintf(text, sizeof(text), STATUS_BURNOUT, std::min(f.burnout, 1e6));
        return text;
    }
    if (f.domain > 0.0) {
        return drawing_of(identity).domain_title(*this, identity);
    }
    if (f.stun > 0.0) {
        return STATUS_STUN;
    }
    if (f.cast_left > 0.0) {
        return STATUS_CASTING;
    }
    if (f.zone > 0.0) {
        return ZONE_LABEL.text;
    }
    return "";
}

void DuelView::_hud(Canvas& c, const DuelFighter& player, const DuelFighter& other) {
    if (_battle == nullptr) {
        return;
    }
    const int player_side = _battle->view_player_index() == 1 ? 1 : 0;
    struct Panel {
        const DuelFighter& fighter;
        double x;
        int identity;
        const char* suffix;
    };
    // The human's panel is on the left whichever side is played, while tint, name and status
    // follow the identity. As player 1 the left panel is therefore red.
    const Panel panels[2] = {{player, 48.0, player_side, " · 你"}, {other, 564.0, 1 - player_side, " · AI"}};
    for (const Panel& panel : panels) {
        const Color& tint = panel.identity == 0 ? BLUE : RED;
        const std::string name = drawing_of(panel.identity).hud_name(*this, panel.identity);
        DuelHudStyle::fighter(c, panel.fighter, panel.x, name + panel.suffix, tint);
        _text(c, _status_line(panel.fighter, panel.identity), {panel.x + 234.0, 361.0}, 24, tint);
    }

    const std::optional<DomainClash>& clash = _battle->view_clash();
    if (!clash) {
        return;
    }
    // Shares of the barrier left and of the damage that breaks side 1's domain.
    const auto share = [](double amount, double whole) {
        // A whole of zero, as when a domain's data is absent, gives an empty bar instead of a
        // division by zero.
        const double value = whole > 0.0 ? amount / whole : 0.0;
        return std::isfinite(value) ? value : 0.0;
    };
    const DuelDomainData* veyl_domain = _battle->view_domain_data(0);
    const DuelDomainData* morrak_domain = _battle->view_domain_data(1);
    const double barrier = share(clash->barrier, veyl_domain != nullptr ? veyl_domain->barrier_health : 0.0);
    // The whole is the part of side 1's full health that has to be dealt: with 1000 health and a
    // ratio of 0.3 that is 300, so 150 damage shows as half.
    const double damage = share(
        clash->morrak_damage, morrak_domain != nullptr
                                  ? _battle->view_fighter(1).health.max_hp * morrak_domain->break_damage_ratio
                                  : 0.0);
    c.draw_rect({100.0, 414.0, 880.0, 125.0}, Color{0.02f, 0.02f, 0.06f, 0.9f});
    _label(c, CLASH_TITLE, {540.0, 449.0}, Color::hex("e4ccff"));
    const auto percent = [](double value) {
        // The clamp comes before the rounding because llround has no defined result for values
        // outside its range; a billion times 100 still fits easily.
        return static_cast<long long>(std::llround(std::clamp(value, -1e9, 1e9) * 100.0));
    };
    char line[128];
    // The format must take two long long values, barrier first, since snprintf does not check its
    // arguments against the text.
    std::snprintf(line, sizeof(line), CLASH_LINE.text, percent(barrier), percent(damage));
    _text(c, line, {540.0, 490.0}, CLASH_LINE.size, WHITE);
    _bar(c, {120.0, 513.0, 400.0, 10.0}, barrier, BLUE);
    _bar(c, {560.0, 513.0, 400.0, 10.0}, damage, RED);
}
