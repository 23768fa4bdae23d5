// The first fixed fighter's chant: a full chant in real time and its
// empowered release, letting go early, a stun losing it, the keys and
// fighters it refuses, a chant of no length, re-aiming, and the words drawn
// one by one over the chant and fading after it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "data/CombatantDefinition.h"
#include "data/DataLoader.h"
#include "fighters/veyl/VeylChant.h"
#include "support/DuelV2CastProbe.h"

namespace {

// Follows a chant from begin, which casts through the match and attaches the chant to that cast,
// to its release, early release or loss, and then checks how its words are drawn. The chant's
// state lives on the fighter, and its remaining time is the cast's own cast_left, which runs in
// game time while time_scale slows the match. A full chant leaves a spell_chant_end effect, and
// the drawing uses it to let the name linger after the chant state is gone. Drawing goes to a
// recording painter, so words, sizes, colours and places can be compared without a window.
constexpr double STEP = DuelV2MatchProbe::STEP;
constexpr Vec2 VEYL_AT{1000, 1600};
// Up and to the right of the first fighter, away from the horizontal line along which most tests
// aim.
constexpr Vec2 MORRAK_AT{1800, 900};
constexpr Vec2 AIM_RIGHT = VEYL_AT + Vec2{300, 0};

// A started match with both fighters at known places. They are placed after start(), and the
// definition of side 0 can be replaced for chants with other timings.
struct Chanting : DuelV2CastProbe {
    explicit Chanting(const CombatantDefinition& side0 = DuelV2CastProbe::veyl()) : DuelV2CastProbe(side0) {
        start();
        place(VEYL_AT, MORRAK_AT);
    }
    DuelFighter& veyl() { return fighters[0]; }
    // Ticks game time through the chant's slowed clock, one sub-step at a time.
    void tick_chant_time(double game_seconds) {
        const double start_left = veyl().cast_left;
        // cast_left counts game seconds, so the difference is the chant time gone by: at half
        // speed, 0.6 s of chant takes about 1.2 s of ticks. The test for an empty cast_kind ends
        // the wait when the cast finishes or is lost first.
        tick_until([&] { return veyl().cast_kind.empty() || start_left - veyl().cast_left >= game_seconds; });
    }
};

// A painter that writes down what it is asked to draw, on a fixed camera.
struct RecordingPainter : ChantPainter {
    // One recorded progress arc, in screen coordinates and radians, as the drawing code passed it.
    struct Arc {
        Vec2 center;
        double radius, start, end;
        int segments;
        TintColor color;
        double width;
    };
    struct Text {
        Vec2 at;
        std::string text, font;
        double size;
        // Holds the width for an outline and is empty for the filled word; fill() tells the two
        // apart by it.
        std::optional<double> outline;
        TintColor color;
    };
    Vec2 offset{0, 0};
    // Not 1, so that a length left unscaled, or scaled by mistake, shows up in the expected
    // numbers.
    double scale = 0.5;
    std::vector<Arc> arcs;
    std::vector<Text> texts;

    // With the default offset the fighter at (1000, 1600) lands on (500, 800).
    Vec2 world_to_screen(Vec2 point) const override { return point * scale + offset; }
    double zoom() const override { return scale; }
    void arc(Vec2 center, double radius, double start, double end, int segments, const TintColor& color,
             double width) override {
        arcs.push_back(Arc{center, radius, start, end, segments, color, width});
    }
    double text_width(std::string_view text, std::string_view, double size) const override {
        return static_cast<double>(text.size()) * size * 0.2;
    }
    void text_outline(Vec2 at, std::string_view text, std::string_view font, double size, double width,
                      const TintColor& color) override {
        texts.push_back(Text{at, std::string(text), std::string(font), size, width, color});
    }
    void text(Vec2 at, std::string_view text, std::string_view font, double size,
              const TintColor& color) override {
        texts.push_back(Text{at, std::string(text), std::string(font), size, std::nullopt, color});
    }
    // Returns the first text without an outline, or null when no word was drawn. The pointer goes
    // into texts, so it must not be used after clear() or another draw.
    const Text* fill() const {
        for (const Text& t : texts) {
            if (!t.outline) {
                return &t;
            }
        }
        return nullptr;
    }
    // The lists grow with each draw; without clearing, fill() would return the word of an earlier
    // frame.
    void clear() {
        arcs.clear();
        texts.clear();
    }
};

// Contains the fighter's screen point (500, 800), so the tests that use it see the word and not
// the rule for a fighter outside.
const ChantPainter::Rect WINDOW{0, 0, 1080, 2340};

// Copies the views into strings so that they compare directly with the words gathered from the
// painter.
std::vector<std::string> as_strings(std::span<const std::string_view> words) {
    return {words.begin(), words.end()};
}

// --- a full chant ----------------------------------------------------------

TEST(VeylChantTest, ABlueChantLastsOneSecondOfGameTimeAtHalfSpeedAndReleasesEmpowered) {
    Chanting match;
    const double energy_before = match.veyl().energy;
    ASSERT_TRUE(VeylChant::begin(match, 0, "blue", AIM_RIGHT));

    // A reference, so the checks after the release read the fighter as it is then.
    const DuelFighter& f = match.veyl();
    ASSERT_TRUE(f.spell_chant);
    EXPECT_EQ(f.spell_chant->key, "blue");
    EXPECT_DOUBLE_EQ(f.spell_chant->duration, 1.0);  // not the technique's 0.18 s wind-up
    EXPECT_TRUE(f.spell_chant->empowered);
    // The chant remembers which cast it belongs to; cancel later relies on this to tell its own
    // cast from another.
    EXPECT_EQ(f.spell_chant->cast_id, f.cast_id);
    EXPECT_DOUBLE_EQ(f.cast_left, 1.0);
    // The chant's second plus the recovery of 0.16 s that follows the release.
    EXPECT_DOUBLE_EQ(f.busy, 1.0 + 0.16);
    EXPECT_LT(f.energy, energy_before);  // paid through the match's own cast
    EXPECT_GT(match.cooldown_left(0, "blue"), 0.0);
    EXPECT_TRUE(match.effects_of("charge").empty()) << "the chant is drawn instead of the charge";
    EXPECT_DOUBLE_EQ(match.time_scale(), VeylChant::TIME_SCALE);
    EXPECT_TRUE(VeylChant::slows_time(f));

    const double real = match.tick_until_released(0);
    // One game second at a time scale of 0.5 takes two real seconds.
    EXPECT_NEAR(real, 1.0 / VeylChant::TIME_SCALE, 2 * STEP);
    ASSERT_EQ(match.blue_flights.size(), 1u);
    EXPECT_DOUBLE_EQ(match.blue_flights[0].chant_power, VeylChant::POWER);
    EXPECT_DOUBLE_EQ(match.blue_flights[0].chant_range, VeylChant::RANGE);
    EXPECT_FALSE(f.spell_chant);
    // A full chant leaves this effect, with the technique's key as its text; it keeps the name on
    // screen for 0.4 s.
    const std::vector<DuelEffect> ends = match.effects_of("spell_chant_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].text, "blue");
    EXPECT_EQ(ends[0].owner, 0);
    EXPECT_DOUBLE_EQ(ends[0].life, 0.4);
    EXPECT_DOUBLE_EQ(ends[0].radius, 0.0);
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0);
}

TEST(VeylChantTest, AFullRedChantWidensAndStrengthensItsOrb) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "red", AIM_RIGHT));
    match.tick_until_released(0);
    const std::vector<DuelProjectile> orbs = match.projectiles_of("red");
    ASSERT_EQ(orbs.size(), 1u);
    // The plain orb's radius of 55 is multiplied by the chant's range bonus, while the damage
    // below takes the power bonus.
    EXPECT_DOUBLE_EQ(orbs[0].radius, 55.0 * VeylChant::RANGE);
    // value_or turns a missing bonus into a mismatch instead of reading an empty optional.
    EXPECT_DOUBLE_EQ(orbs[0].chant_power.value_or(0.0), VeylChant::POWER);
    EXPECT_DOUBLE_EQ(orbs[0].chant_range.value_or(0.0), VeylChant::RANGE);
    EXPECT_NEAR(orbs[0].damage, match._veyl_spell_damage("red") * VeylChant::POWER, 1e-9);
}

TEST(VeylChantTest, TheChantedPurpleLastsItsOwnWindupAndFliesWithItsOwnNumbers) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "purple_chant", AIM_RIGHT));
    // Unlike blue, the chanted purple keeps the wind-up from its data. At half speed its 1.25 s
    // last 2.5 real seconds.
    EXPECT_DOUBLE_EQ(match.veyl().spell_chant->duration, 1.25);
    EXPECT_NEAR(match.tick_until_released(0), 1.25 / VeylChant::TIME_SCALE, 2 * STEP);
    const std::vector<DuelProjectile> purples = match.projectiles_of("purple");
    ASSERT_EQ(purples.size(), 1u);
    // The projectile's kind is plain purple; the key tells which version was cast.
    EXPECT_EQ(purples[0].key.value_or(""), "purple_chant");
    EXPECT_DOUBLE_EQ(purples[0].radius, 90.0);
}

TEST(VeylChantTest, OnTheShippedFightersABlueChantStillLastsOneSecond) {
    // The plain match on its default fighters, without the probe's definitions or helpers, so the
    // loop below counts real time itself.
    DuelV2Match match;
    match.start();
    ASSERT_TRUE(match.is_veyl(0));
    ASSERT_TRUE(VeylChant::begin(match, 0, "blue", match.fighters[0].pos + Vec2{200, 0}));
    double real = 0.0;
    // The ten-second limit ends the loop if the cast never finishes; the time check then fails
    // instead of the test hanging.
    while (!match.fighters[0].cast_kind.empty() && real < 10.0) {
        match.tick(STEP);
        real += STEP;
    }
    EXPECT_NEAR(real, 2.0, 2 * STEP);
}

// --- letting go early -------------------------------------------------------

TEST(VeylChantTest, ReleasingEarlyLetsTheTechniqueGoAtOnceWithoutTheBonus) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "blue", AIM_RIGHT));
    match.tick_chant_time(0.6);
    ASSERT_FALSE(match.veyl().cast_kind.empty());

    VeylChant::release_early(match, 0);
    // The chant stays attached but loses its empowerment, so the coming release can see that it
    // was cut short.
    EXPECT_FALSE(match.veyl().spell_chant->empowered);
    EXPECT_DOUBLE_EQ(match.veyl().cast_left, 0.0);
    // The unused chant time is taken off as well, which leaves just the recovery.
    EXPECT_DOUBLE_EQ(match.veyl().busy, 0.16);
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0) << "nothing left to slow for";

    // release_early only sets the remaining cast time to zero; the technique goes out in the next
    // step.
    match.tick(STEP);
    EXPECT_TRUE(match.veyl().cast_kind.empty());
    ASSERT_EQ(match.blue_flights.size(), 1u);
    // 1.0 is the neutral multiplier, the same flight without a bonus.
    EXPECT_DOUBLE_EQ(match.blue_flights[0].chant_power, 1.0);
    EXPECT_DOUBLE_EQ(match.blue_flights[0].chant_range, 1.0);
    EXPECT_FALSE(match.veyl().spell_chant);
    // The lingering name belongs to a completed chant, so an early release leaves no effect
    // behind.
    EXPECT_TRUE(match.effects_of("spell_chant_end").empty());
}

TEST(VeylChantTest, AChantedPurpleLetGoEarlyFliesAsTheInstantPurple) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "purple_chant", AIM_RIGHT));
    match.tick_chant_time(0.3);
    VeylChant::release_early(match, 0);
    match.tick(STEP);
    const std::vector<DuelProjectile> purples = match.projectiles_of("purple");
    ASSERT_EQ(purples.size(), 1u);
    // Letting go early changes which technique flies, not just its bonus: the radius is 72 here
    // against 90 for the full chant.
    EXPECT_EQ(purples[0].key.value_or(""), "purple_instant");
    EXPECT_DOUBLE_EQ(purples[0].radius, 72.0);
}

TEST(VeylChantTest, WithoutARunningChantReleaseAimAndCancelChangeNothing) {
    Chanting match;
    // A cast is running but no chant is attached, so the calls below must check for the chant and
    // not merely for a cast.
    ASSERT_TRUE(match.cast(0, "blue", AIM_RIGHT));  // a plain, unchanted blue
    const double cast_left = match.veyl().cast_left;
    const double busy = match.veyl().busy;
    const Vec2 target = match.veyl().cast_target;
    VeylChant::release_early(match, 0);
    VeylChant::aim(match, 0, VEYL_AT + Vec2{0, -500});
    VeylChant::cancel(match.veyl());
    // Side numbers out of range are ignored, both above the two fighters and below zero.
    VeylChant::release_early(match, 7);  // no such side
    VeylChant::aim(match, -1, VEYL_AT);
    EXPECT_EQ(match.veyl().cast_kind, "blue");
    EXPECT_DOUBLE_EQ(match.veyl().cast_left, cast_left);
    EXPECT_DOUBLE_EQ(match.veyl().busy, busy);
    EXPECT_EQ(match.veyl().cast_target, target);
    EXPECT_FALSE(match.veyl().spell_chant);
}

// --- losing the chant -------------------------------------------------------

TEST(VeylChantTest, AStunLosesTheChantAndItsCastButNotWhatTheyCost) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "red", AIM_RIGHT));
    match.tick_chant_time(0.3);
    // Taken after the cost was paid, so a refund would show as a rise above it.
    const double energy_paid = match.veyl().energy;
    match.veyl().stun = 0.4;
    match.tick(STEP);
    EXPECT_TRUE(match.veyl().cast_kind.empty());
    EXPECT_FALSE(match.veyl().spell_chant);
    EXPECT_LE(match.veyl().energy, energy_paid + 1.0) << "only regeneration comes back";
    EXPECT_GT(match.cooldown_left(0, "red"), 0.0);
    // Runs on well past the stun, so a release that was only delayed would still appear.
    match.tick(2.0);
    EXPECT_TRUE(match.projectiles_of("red").empty()) << "the lost chant never releases";
    EXPECT_TRUE(match.effects_of("spell_chant_end").empty());
}

TEST(VeylChantTest, CancelEndsTheChantButSparesACastThatIsNoLongerTheChantedOne) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "blue", AIM_RIGHT));
    VeylChant::cancel(match.veyl());
    EXPECT_TRUE(match.veyl().cast_kind.empty());
    EXPECT_DOUBLE_EQ(match.veyl().cast_left, 0.0);
    // A cancelled chant leaves no recovery either, so the fighter can act at once.
    EXPECT_DOUBLE_EQ(match.veyl().busy, 0.0);
    EXPECT_FALSE(match.veyl().spell_chant);

    Chanting other;
    ASSERT_TRUE(VeylChant::begin(other, 0, "blue", AIM_RIGHT));
    other.veyl().spell_chant->cast_id -= 1;  // a chant left over from an earlier cast
    VeylChant::cancel(other.veyl());
    // The ids no longer match, so cancel drops the stale chant and leaves the running cast alone.
    EXPECT_EQ(other.veyl().cast_kind, "blue");
    EXPECT_FALSE(other.veyl().spell_chant);
}

// --- refusals ---------------------------------------------------------------

TEST(VeylChantTest, OnlyTheFirstFixedFighterChantsAndOnlyItsBlueRedAndChantedPurple) {
    // Side 2 does not exist. For it the energy is read from fighter 0, which the refused call must
    // leave unchanged too.
    struct Case {
        int side;
        std::string key;
    };
    for (const Case& c : {Case{0, "super"}, Case{0, "purple_instant"}, Case{0, "purple"}, Case{0, "punch"},
                          Case{0, "heal"}, Case{0, "domain"}, Case{0, ""}, Case{1, "blue"},
                          Case{1, "dismantle"}, Case{1, "world"}, Case{1, "super"}, Case{2, "blue"}}) {
        SCOPED_TRACE(std::to_string(c.side) + " " + c.key);
        Chanting match;
        const double energy = match.fighters[c.side == 1 ? 1 : 0].energy;
        EXPECT_FALSE(VeylChant::begin(match, c.side, c.key, AIM_RIGHT));
        // Both fighters are checked, so a refusal cannot start something on the other side.
        for (const DuelFighter& f : match.fighters) {
            EXPECT_TRUE(f.cast_kind.empty());
            EXPECT_FALSE(f.spell_chant);
        }
        EXPECT_DOUBLE_EQ(match.fighters[c.side == 1 ? 1 : 0].energy, energy);
    }
}

TEST(VeylChantTest, ARefusedCastStartsNoChant) {
    Chanting cooling;
    cooling.cooldowns[0]["blue"] = 0.5;
    EXPECT_FALSE(VeylChant::begin(cooling, 0, "blue", AIM_RIGHT));
    EXPECT_FALSE(cooling.veyl().spell_chant);

    Chanting drained;
    drained.veyl().energy = 1.0;
    EXPECT_FALSE(VeylChant::begin(drained, 0, "purple_chant", AIM_RIGHT));
    EXPECT_FALSE(drained.veyl().spell_chant);
    // The price is not taken in part when it cannot be paid in full.
    EXPECT_DOUBLE_EQ(drained.veyl().energy, 1.0);

    Chanting busy;
    ASSERT_TRUE(VeylChant::begin(busy, 0, "blue", AIM_RIGHT));
    const int chant_cast = busy.veyl().cast_id;
    EXPECT_FALSE(VeylChant::begin(busy, 0, "red", AIM_RIGHT)) << "one chant at a time";
    EXPECT_EQ(busy.veyl().spell_chant->key, "blue");
    // The same cast id shows that the refused chant neither replaced nor restarted the running
    // one.
    EXPECT_EQ(busy.veyl().cast_id, chant_cast);
}

// --- a chant of no length ---------------------------------------------------

CombatantDefinition veyl_with_instant_chant() {
    CombatantDefinition definition = DuelV2CastProbe::veyl();
    // get_technique gives access to this local copy, so the other tests keep the normal wind-up.
    definition.get_technique("purple_chant")->windup = 0.0;
    return definition;
}

TEST(VeylChantTest, AChantOfNoLengthReleasesEmpoweredOnTheNextStep) {
    Chanting match(veyl_with_instant_chant());
    ASSERT_TRUE(VeylChant::begin(match, 0, "purple_chant", AIM_RIGHT));
    EXPECT_DOUBLE_EQ(match.veyl().spell_chant->duration, 0.0);
    // A duration of zero counts as complete; dividing the elapsed time by it would give no number.
    EXPECT_DOUBLE_EQ(VeylChant::progress(match.veyl()), 1.0);
    // With no cast time left there is nothing to slow, so the match runs at full speed even before
    // the release.
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0);

    RecordingPainter painter;
    // Drawn before the tick, while the chant of zero length is still attached, because that is
    // where a division by its length would reach the colour.
    VeylChant::draw(painter, match, WINDOW);
    ASSERT_NE(painter.fill(), nullptr);
    EXPECT_EQ(painter.fill()->text, "虚式 · 茈");
    EXPECT_TRUE(std::isfinite(painter.fill()->color.a));

    match.tick(STEP);
    const std::vector<DuelProjectile> purples = match.projectiles_of("purple");
    ASSERT_EQ(purples.size(), 1u);
    // Nobody let go early, so it still counts as a full chant: the empowered version flies and the
    // end effect appears.
    EXPECT_EQ(purples[0].key.value_or(""), "purple_chant");
    EXPECT_EQ(match.effects_of("spell_chant_end").size(), 1u);
}

// --- aiming -----------------------------------------------------------------

TEST(VeylChantTest, AimingARunningChantKeepsTheTargetInReachAndInsideTheArena) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "blue", AIM_RIGHT));
    // Moved after the cast began, so the reach has to be measured from the present position and
    // not from the origin the cast stored.
    match.veyl().pos = VEYL_AT + Vec2{0, 40};  // it has walked since the cast began

    const Vec2 from = match.veyl().pos;
    VeylChant::aim(match, 0, from + Vec2{0, -5000});  // far beyond the reach of 1100
    // The aim is shortened along its direction: from (1000, 1640) a reach of 1100 upwards ends at
    // (1000, 540).
    EXPECT_NEAR(match.veyl().cast_target.distance_to(from + Vec2{0, -1100}), 0.0, 1e-9);
    EXPECT_EQ(match.veyl().cast_direction, (Vec2{0, -1}));
    EXPECT_EQ(match.veyl().cast_origin, from);

    match.veyl().pos = Vec2{1000, 400};
    // 700 units away, so the reach does not shorten it and the arena's margin alone moves the
    // target.
    VeylChant::aim(match, 0, Vec2{1000, -300});  // within reach, but past the arena's top edge
    EXPECT_DOUBLE_EQ(match.veyl().cast_target.y, DuelV2Match::AIM_EDGE_MARGIN);
    EXPECT_DOUBLE_EQ(match.veyl().cast_target.x, 1000.0);
    EXPECT_EQ(match.veyl().cast_origin, (Vec2{1000, 400}));
    const Vec2 from_top = match.veyl().pos;

    // The offset has zero length and so gives no direction; the fallback keeps the cast from
    // getting an undefined one.
    VeylChant::aim(match, 0, from_top);  // on the fighter: straight ahead
    EXPECT_EQ(match.veyl().cast_direction, (Vec2{1, 0}));

    VeylChant::aim(match, 0, Vec2{std::nan(""), 0});
    EXPECT_EQ(match.veyl().cast_direction, (Vec2{1, 0})) << "a broken aim changes nothing";
}

TEST(VeylChantTest, AimingTheChantedPurpleSetsOnlyItsDirection) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "purple_chant", AIM_RIGHT));
    VeylChant::aim(match, 0, VEYL_AT + Vec2{0, -50});
    EXPECT_EQ(match.veyl().cast_direction, (Vec2{0, -1}));
    // The aim point is 50 units away but the target is set 2400 along the direction, here at y =
    // -800. It lies above the arena's top edge, so blue's limits of reach and arena do not apply.
    EXPECT_EQ(match.veyl().cast_target, (VEYL_AT + Vec2{0, -2400}));
}

// --- the words --------------------------------------------------------------

TEST(VeylChantTest, EachIncantationEndsWithTheShippedTechniqueName) {
    LoadStatus status;
    const CombatantDefinition veyl =
        DataLoader::definition_or_default(std::string(TESSARIL_ROOT_DIR) + "/data/duel/veyl", &status);
    struct Case {
        // The technique whose display name closes the chant; for the chanted purple it is the
        // plain purple and not its own key.
        std::string key, named_by;
        size_t count;
    };
    for (const Case& c :
         {Case{"blue", "blue", 4}, Case{"red", "red", 4}, Case{"purple_chant", "purple", 5}}) {
        SCOPED_TRACE(c.key);
        const std::span<const std::string_view> words = VeylChant::words(c.key);
        // Checked first, because back() on an empty span is undefined.
        ASSERT_EQ(words.size(), c.count);
        const DuelTechniqueData* technique = veyl.get_technique(c.named_by);
        ASSERT_NE(technique, nullptr);
        EXPECT_EQ(words.back(), technique->display_name);
    }
    EXPECT_TRUE(VeylChant::words("super").empty());
}

TEST(VeylChantTest, TheWordShownFollowsTheProgress) {
    struct Case {
        std::string key;
        double progress;
        size_t entry;
    };
    // The words share the chant evenly, and a boundary belongs to the later word. With four words
    // 0.24 gives entry 0 and 0.25 entry 1; with five, 0.79 * 5 = 3.95 gives entry 3 and 0.8 entry
    // 4. Progress of 1 or more stays on the last word, and negative progress on the first.
    for (const Case& c :
         {Case{"blue", 0.0, 0}, Case{"blue", 0.24, 0}, Case{"blue", 0.25, 1}, Case{"blue", 0.5, 2},
          Case{"blue", 0.99, 3}, Case{"red", 1.0, 3}, Case{"purple_chant", 0.79, 3},
          Case{"purple_chant", 0.8, 4}, Case{"red", -2.0, 0}, Case{"red", 7.0, 3}}) {
        SCOPED_TRACE(c.key + " " + std::to_string(c.progress));
        EXPECT_EQ(VeylChant::word_at(c.key, c.progress), VeylChant::words(c.key)[c.entry]);
    }
    EXPECT_EQ(VeylChant::word_at("super", 0.5), "");
}

TEST(VeylChantTest, TheWordsAreDrawnOneByOneOverTheChantWithAProgressArc) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "blue", AIM_RIGHT));
    RecordingPainter painter;
    std::vector<std::string> spoken;
    double last_sweep = 0.0;
    while (!match.veyl().cast_kind.empty()) {
        painter.clear();
        VeylChant::draw(painter, match, WINDOW);
        const RecordingPainter::Text* word = painter.fill();
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->font, VeylChant::FONT);
        // The closing name is drawn at 60, the words before it at 50.
        EXPECT_DOUBLE_EQ(word->size, word->text == "术式顺转 · 苍" ? 60.0 : 50.0);
        // A word stays for many frames, so it is noted only when it differs from the last one; the
        // list then holds the order in which they appeared.
        if (spoken.empty() || spoken.back() != word->text) {
            spoken.push_back(word->text);
        }
        // A frame without an arc is accepted, as at the very start, when there is no progress to
        // show.
        if (!painter.arcs.empty()) {
            const RecordingPainter::Arc& arc = painter.arcs[0];
            // Starts at the top of the circle. A quarter of the chant sweeps a quarter turn, half
            // of pi.
            EXPECT_DOUBLE_EQ(arc.start, -std::numbers::pi / 2);
            const double sweep = arc.end - arc.start;
            EXPECT_NEAR(sweep, VeylChant::progress(match.veyl()) * 2 * std::numbers::pi, 1e-9);
            EXPECT_GE(sweep, last_sweep);
            last_sweep = sweep;
            EXPECT_EQ(arc.segments, 64);
            // The body's radius scales with the zoom, but the gap of 14 is in screen units and
            // does not.
            EXPECT_DOUBLE_EQ(arc.radius, match.veyl().definition.radius * painter.scale + 14.0);
        }
        match.tick(STEP);
    }
    EXPECT_EQ(spoken, as_strings(VeylChant::BLUE_WORDS));
    // The last frame before the release must show more than 95 percent of the circle. It also
    // fails if no arc was ever drawn, which the guard above would let pass.
    EXPECT_GT(last_sweep, 1.9 * std::numbers::pi);
}

TEST(VeylChantTest, TheNameLingersAtFullStrengthThenFadesOverItsLastFifthOfASecond) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "red", AIM_RIGHT));
    match.tick_until_released(0);
    RecordingPainter painter;

    // Draws one frame and returns the strength of the filled word, or nothing if no word was
    // drawn. ADD_FAILURE is used because the ASSERT macros return without a value and cannot stand
    // in a lambda that returns one.
    auto fill_alpha = [&]() -> std::optional<double> {
        painter.clear();
        VeylChant::draw(painter, match, WINDOW);
        if (!painter.arcs.empty()) {
            ADD_FAILURE() << "a finished chant draws no progress arc";
        }
        const RecordingPainter::Text* word = painter.fill();
        if (word == nullptr) {
            return std::nullopt;
        }
        EXPECT_EQ(word->text, "术式反转 · 赫");
        return word->color.a;
    };
    ASSERT_EQ(fill_alpha(), 1.0);
    // Points into the match's effects so that the remaining time can be set without ticking; it is
    // not used after the list is cleared below.
    DuelEffect* end = nullptr;
    for (DuelEffect& effect : match.effects) {
        if (effect.kind == "spell_chant_end") {
            end = &effect;
        }
    }
    ASSERT_NE(end, nullptr);
    end->ttl = 0.25;
    // Full strength holds until 0.2 s remain, so 0.25 is still 1. Below that it is the remaining
    // time over 0.2: 0.1 gives 0.5.
    EXPECT_EQ(fill_alpha(), 1.0);
    end->ttl = 0.1;
    EXPECT_NEAR(fill_alpha().value_or(-1.0), 0.5, 1e-9);
    // The outlines fade with it: the widest glow at 0.3 of the word's strength.
    ASSERT_GE(painter.texts.size(), 4u);
    // Outlines are drawn from the widest to the narrowest, 10, 6 and 2, with the filled word after
    // them on top.
    EXPECT_DOUBLE_EQ(painter.texts[0].outline.value_or(0.0), 10.0);
    // 0.3 of the word's strength of 0.5.
    EXPECT_NEAR(painter.texts[0].color.a, 0.15, 1e-9);
    EXPECT_DOUBLE_EQ(painter.texts[1].outline.value_or(0.0), 6.0);
    EXPECT_DOUBLE_EQ(painter.texts[2].outline.value_or(0.0), 2.0);

    // With the chant over, the effect alone keeps the name on screen, so removing it ends the
    // drawing.
    match.effects.clear();
    EXPECT_FALSE(fill_alpha().has_value());
}

TEST(VeylChantTest, ANewWordSettlesInUnlessMotionIsReduced) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "blue", AIM_RIGHT));
    // 0.75 of one second left is a progress of 0.25, the first moment of entry 1, when the
    // settling is at its beginning.
    match.veyl().cast_left = 0.75;  // exactly at the start of the second word
    RecordingPainter moving;
    VeylChant::draw(moving, match, WINDOW);
    RecordingPainter still;
    VeylChant::draw(still, match, WINDOW, true);
    ASSERT_NE(moving.fill(), nullptr);
    ASSERT_NE(still.fill(), nullptr);
    EXPECT_EQ(moving.fill()->text, VeylChant::BLUE_WORDS[1]);
    // A new word begins at 0.9 of its strength and 4 units too low; with reduced motion it stands
    // at its final place and strength at once.
    EXPECT_NEAR(moving.fill()->color.a, 0.9, 1e-9);
    EXPECT_DOUBLE_EQ(still.fill()->color.a, 1.0);
    EXPECT_NEAR(moving.fill()->at.y - still.fill()->at.y, 4.0, 1e-9);

    const Vec2 point = still.world_to_screen(match.veyl().pos);
    const double radius = match.veyl().definition.radius * still.scale;
    // The word sits 36 screen units above the scaled body. The x passed to the painter is the left
    // edge, hence half the width taken off below.
    EXPECT_DOUBLE_EQ(still.fill()->at.y, point.y - radius - 36.0);
    const double width = still.text_width(still.fill()->text, VeylChant::FONT, 50.0);
    EXPECT_DOUBLE_EQ(still.fill()->at.x, point.x - width / 2);
}

TEST(VeylChantTest, TheWordStaysInsideTheWindowAndNothingIsDrawnForAFighterOutsideIt) {
    Chanting match;
    ASSERT_TRUE(VeylChant::begin(match, 0, "blue", AIM_RIGHT));
    RecordingPainter painter;
    const Vec2 point = painter.world_to_screen(match.veyl().pos);

    // The fighter near the window's left and top edges.
    const ChantPainter::Rect corner{point.x - 5, point.y - 20, 900, 900};
    VeylChant::draw(painter, match, corner, true);
    ASSERT_NE(painter.fill(), nullptr);
    EXPECT_DOUBLE_EQ(painter.fill()->at.x, corner.x + 12.0);
    EXPECT_DOUBLE_EQ(painter.fill()->at.y, corner.y + 50.0);

    // A window narrower than the word centres it rather than crossing its margins.
    painter.clear();
    // A width of 20 cannot hold a margin of 12 on both sides, so the two limits contradict each
    // other and centring decides.
    const ChantPainter::Rect narrow{point.x - 10, 0, 20, 2340};
    VeylChant::draw(painter, match, narrow, true);
    ASSERT_NE(painter.fill(), nullptr);
    const double width = painter.text_width(painter.fill()->text, VeylChant::FONT, 50.0);
    EXPECT_DOUBLE_EQ(painter.fill()->at.x, narrow.x + (narrow.width - width) / 2);

    painter.clear();
    // The fighter's point lies 10 units left of the window. Nothing is drawn, even though half of
    // the word could reach inside.
    VeylChant::draw(painter, match, ChantPainter::Rect{point.x + 10, 0, 500, 2340});
    EXPECT_TRUE(painter.texts.empty());
    EXPECT_TRUE(painter.arcs.empty());
}

TEST(VeylChantTest, EachChantIsDrawnInTheColourOfItsTechnique) {
    struct Case {
        std::string key;
        TintColor ink;
    };
    for (const Case& c :
         {Case{"blue", *TintColor::from_hex("83ddff")}, Case{"red", *TintColor::from_hex("ff8ca4")},
          Case{"purple_chant", *TintColor::from_hex("cbb0ff")}}) {
        SCOPED_TRACE(c.key);
        Chanting match;
        ASSERT_TRUE(VeylChant::begin(match, 0, c.key, AIM_RIGHT));
        // One step gives the chant some progress, since the arc is expected below.
        match.tick(STEP);
        RecordingPainter painter;
        // Reduced motion keeps the settling of a new word out of the compared colours.
        VeylChant::draw(painter, match, WINDOW, true);
        ASSERT_EQ(painter.arcs.size(), 1u);
        EXPECT_NEAR(painter.arcs[0].color.r, c.ink.r, 1e-9);
        EXPECT_NEAR(painter.arcs[0].color.g, c.ink.g, 1e-9);
        EXPECT_NEAR(painter.arcs[0].color.b, c.ink.b, 1e-9);
        // Needed before indexing: three outlines and then the filled word.
        ASSERT_GE(painter.texts.size(), 4u);
        // The narrowest outline carries the technique's colour, the one beneath it is nearly
        // black, and the fill has full red whatever the technique.
        EXPECT_NEAR(painter.texts[2].color.b, c.ink.b, 1e-9);
        EXPECT_NEAR(painter.texts[1].color.r, 0x09 / 255.0, 1e-9);
        EXPECT_DOUBLE_EQ(painter.texts[3].color.r, 1.0);
    }
}

}  // namespace
