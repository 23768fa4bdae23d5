// The end of a wind-up: what each technique of the two fixed fighters makes
// through its module, the re-aiming under a domain's sure hit, the chant's
// factors, the second fixed fighter's slash recovery, and every key of the
// shipped fighters requested, wound up and released.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/DuelV2CastProbe.h"

namespace {

// Drives single casts through request, wind-up and release, then checks what the release left in
// the match: flights, projectiles, effects and damage calls. Most tests start from a duel with the
// two fighters 300 apart and request a cast. They may then move the enemy or alter the caster, and
// finish either by ticking until the release or by calling the release directly. Changes made
// between request and release show what is settled at the request and what is read at the end. The
// last test uses the plain match class instead of the probe, so it ticks the wind-up in its own
// loop.
constexpr Vec2 VEYL_AT{1000, 1600};
constexpr Vec2 MORRAK_AT{1000, 1300};  // straight "up" from side 0, 300 away

struct Facing : DuelV2CastProbe {
    Facing() {
        start();
        place(VEYL_AT, MORRAK_AT);
    }
    // Casts and runs the wind-up to its end.
    bool cast_and_release(int side, const std::string& key, std::optional<Vec2> aim = std::nullopt) {
        // A refused request returns false before any tick, so callers wrap this in ASSERT_TRUE and
        // stop there instead of examining a match in which nothing was cast.
        if (!request_cast(side, key, aim)) {
            return false;
        }
        tick_until_released(side);
        return true;
    }
    // Writes the domain's time straight into the fighter, skipping the naming that a requested
    // domain goes through. A test can therefore have a domain open before its first tick.
    void open_domain(int side) { fighters[side].domain = 5.0; }

    // The cuts a technique drew, leaving out the open shrine's own ticks.
    std::vector<DuelEffect> technique_cuts() const {
        // The shrine's ticks and the techniques share the effect kind "world_cut", so only the
        // attack field tells them apart. Without this filter, the counts of exactly one cut would
        // depend on how many shrine ticks fell within the wind-up. The erasing works on a local
        // copy and leaves the match's own effects in place.
        std::vector<DuelEffect> cuts = effects_of("world_cut");
        std::erase_if(cuts, [](const DuelEffect& cut) { return cut.attack == "shrine"; });
        return cuts;
    }
};

// --- the first fixed fighter --------------------------------------------------

TEST(DuelV2CastReleaseTest, ABlueSendsAnOrbToItsFullReachAlongTheAim) {
    Facing match;
    // The aim point is a mere 10 units away, yet the orb is expected 1100 out, at x = 1000 + 1100
    // = 2100. The aim gives a direction, not a distance.
    ASSERT_TRUE(match.cast_and_release(0, "blue", VEYL_AT + Vec2{10, 0}));
    ASSERT_EQ(match.blue_flights.size(), 1u);
    const BlueFlight& flight = match.blue_flights[0];
    EXPECT_EQ(flight.owner, 0);
    EXPECT_EQ(flight.target, (VEYL_AT + Vec2{1100, 0}));
    EXPECT_EQ(flight.dir, (Vec2{1, 0}));
    EXPECT_FALSE(flight.domain_guided);
    EXPECT_DOUBLE_EQ(flight.chant_power, 1.0);
    EXPECT_DOUBLE_EQ(flight.chant_range, 1.0);
    const std::vector<DuelEffect> releases = match.effects_of("release");
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_DOUBLE_EQ(releases[0].life, 0.3);
    EXPECT_DOUBLE_EQ(releases[0].radius, 90.0);
}

TEST(DuelV2CastReleaseTest, UnderItsSureHitTheFirstFixedFighterTurnsItsTechniquesOnTheEnemy) {
    Facing match;
    match.open_domain(0);
    // Requested along +x while the enemy still stands straight up from the caster. The target
    // checked below matches neither that aim nor the enemy's old place, which shows that the
    // re-aiming reads the enemy's position after the request.
    ASSERT_TRUE(match.request_cast(0, "blue", VEYL_AT + Vec2{10, 0}));
    match.fighters[1].pos = Vec2{1400, 1600};  // the enemy moves during the wind-up
    match.tick_until_released(0);
    ASSERT_EQ(match.blue_flights.size(), 1u);
    EXPECT_TRUE(match.blue_flights[0].domain_guided);
    EXPECT_EQ(match.blue_flights[0].target, match.fighters[1].pos);

    Facing red;
    red.open_domain(0);
    ASSERT_TRUE(red.request_cast(0, "red", VEYL_AT + Vec2{0, 10}));  // aimed away from the enemy
    red.tick_until_released(0);
    const std::vector<DuelProjectile> orbs = red.projectiles_of("red");
    ASSERT_EQ(orbs.size(), 1u);
    // The request aimed down (+y), but the enemy stands at a smaller y, so the sure hit turns the
    // direction to (0, -1).
    EXPECT_EQ(orbs[0].dir, (Vec2{0, -1}));
    EXPECT_EQ(orbs[0].domain_guided, true);
    EXPECT_EQ(orbs[0].endpoint, MORRAK_AT) << "once flying, a guided orb's endpoint follows the enemy";

    // A domain in a clash gives no sure hit.
    Facing clashed;
    // Each side has a domain open here, and that alone is enough to take the sure hit from side 0.
    // No cast is needed to see it.
    clashed.open_domain(0);
    clashed.open_domain(1);
    EXPECT_FALSE(clashed.domain_sure_hit_active(0));
}

TEST(DuelV2CastReleaseTest, ARedOrbCarriesItsDamageEndpointAndTheChantsFactors) {
    struct Case {
        const char* name;
        bool chanted;
        bool empowered;
        double power;
        double range;
    };
    // The factors depend on the empowered flag, not on a chant merely being present: the third
    // case has a chant state but keeps both factors at 1.0, like the plain cast.
    for (const Case c :
         {Case{"plain", false, false, 1.0, 1.0}, Case{"chant run to its end", true, true, 2.2, 1.7},
          Case{"chant let go early", true, false, 1.0, 1.0}}) {
        Facing match;
        ASSERT_TRUE(match.request_cast(0, "red", VEYL_AT + Vec2{100, 0})) << c.name;
        DuelFighter& veyl = match.fighters[0];
        if (c.chanted) {
            // The chant carries the id of the cast just requested, so it belongs to this wind-up
            // and not to an earlier one. That is why it is built after request_cast.
            veyl.spell_chant = SpellChant{"red", 1.0, c.empowered, veyl.cast_id};
        }
        // Releasing directly lets no time pass, so the orb is examined as it was launched, and the
        // chant state set above reaches the release exactly as written.
        match._release_cast(0, "red");
        const std::vector<DuelProjectile> orbs = match.projectiles_of("red");
        ASSERT_EQ(orbs.size(), 1u) << c.name;
        // The plain orb deals 60 * 2.4 = 144. The full chant makes that 144 * 2.2 = 316.8, and
        // widens the radius on the next line from 55 to 55 * 1.7 = 93.5.
        EXPECT_DOUBLE_EQ(orbs[0].damage, 60.0 * 2.4 * c.power) << c.name;
        EXPECT_DOUBLE_EQ(orbs[0].radius, 55.0 * c.range) << c.name;
        EXPECT_DOUBLE_EQ(orbs[0].speed, 2000.0) << c.name;
        EXPECT_DOUBLE_EQ(orbs[0].knockback, 700.0) << c.name;
        // The endpoint is 1300 out in all three cases, at x = 2300. The range factor widens the
        // orb but does not lengthen its path.
        EXPECT_EQ(orbs[0].endpoint, (VEYL_AT + Vec2{1300, 0})) << c.name;
        EXPECT_EQ(orbs[0].chant_power, c.power) << c.name;
        EXPECT_EQ(orbs[0].chant_range, c.range) << c.name;
        // The chant is over either way; only one that ran its course leaves its last word.
        EXPECT_FALSE(veyl.spell_chant) << c.name;
        const std::vector<DuelEffect> ends = match.effects_of("spell_chant_end");
        ASSERT_EQ(ends.size(), c.empowered ? 1u : 0u) << c.name;
        if (c.empowered) {
            EXPECT_EQ(ends[0].text, "red");
            EXPECT_DOUBLE_EQ(ends[0].life, 0.4);
        }
    }
}

// Blue stores the chant's factors on the flight itself, so they are read from there. They are the
// same 2.2 and 1.7 that a fully chanted red gets.
TEST(DuelV2CastReleaseTest, AChantedBlueWidensAndStrengthensItsOrb) {
    Facing match;
    ASSERT_TRUE(match.request_cast(0, "blue"));
    match.fighters[0].spell_chant = SpellChant{"blue", 1.0, true, match.fighters[0].cast_id};
    match._release_cast(0, "blue");
    ASSERT_EQ(match.blue_flights.size(), 1u);
    EXPECT_DOUBLE_EQ(match.blue_flights[0].chant_power, 2.2);
    EXPECT_DOUBLE_EQ(match.blue_flights[0].chant_range, 1.7);
}

TEST(DuelV2CastReleaseTest, AnAimedPurpleFliesWithTheNumbersOfHowItWasCast) {
    struct Case {
        const char* key;
        std::optional<bool> chant_empowered;  // none: no chant state at the release
        const char* numbers;
        double radius;
        double damage;
    };
    // The numbers follow the outcome of the chant, not the requested key. A "purple_chant" whose
    // chant was not empowered flies with the instant's radius of 72 and damage of 360, and carries
    // the instant's key.
    for (const Case& c : {Case{"purple_instant", std::nullopt, "purple_instant", 72.0, 360.0},
                          Case{"purple_chant", true, "purple_chant", 90.0, 540.0},
                          Case{"purple_chant", false, "purple_instant", 72.0, 360.0}}) {
        Facing match;
        ASSERT_TRUE(match.request_cast(0, c.key, VEYL_AT + Vec2{-10, 0})) << c.numbers;
        DuelFighter& veyl = match.fighters[0];
        // Clears whatever chant state the request may have left, so that each case releases with
        // exactly the state its row describes, including none at all.
        veyl.spell_chant.reset();
        if (c.chant_empowered) {
            veyl.spell_chant = SpellChant{c.key, 1.25, *c.chant_empowered, veyl.cast_id};
        }
        match._release_cast(0, c.key);
        ASSERT_EQ(match.projectiles.size(), 1u) << c.numbers;
        const DuelProjectile& purple = match.projectiles[0];
        EXPECT_EQ(purple.kind, "purple");
        EXPECT_EQ(purple.key, c.numbers);
        EXPECT_EQ(purple.purple_cast, true);
        EXPECT_DOUBLE_EQ(purple.radius, c.radius) << c.numbers;
        EXPECT_DOUBLE_EQ(purple.damage, c.damage) << c.numbers;
        EXPECT_DOUBLE_EQ(purple.life, 4.0);
        // Aimed at the near wall 1000 away: it leaves just outside the body and stops at the edge.
        EXPECT_EQ(purple.dir, (Vec2{-1, 0}));
        // The start is the body radius of 60 plus the orb's own radius away from the caster: 1000
        // - 132 = 868 with the instant numbers, 1000 - 150 = 850 with the chanted ones.
        EXPECT_DOUBLE_EQ(purple.pos.x, 1000.0 - (60.0 + c.radius)) << c.numbers;
        EXPECT_DOUBLE_EQ(purple.endpoint->x, 0.0) << c.numbers;
        EXPECT_FALSE(veyl.spell_chant);
    }
}

TEST(DuelV2CastReleaseTest, ThePurpleStartsNoFartherOutThanTheEdgeItFacesRightAgainst) {
    Facing match;
    match.place(Vec2{30, 1600}, MORRAK_AT);
    // launch_purple is called without a request, so nothing else has aimed the fighter. The
    // direction must be set by hand first.
    match.fighters[0].cast_direction = Vec2{-1, 0};
    const DuelProjectile* purple = match.launch_purple(0, "purple_instant");
    ASSERT_NE(purple, nullptr);
    // From x = 30 the usual offset of 60 + 72 = 132 would put the orb at -102, outside the arena.
    // It is held at the edge instead, so start and endpoint coincide at 0.
    EXPECT_DOUBLE_EQ(purple->pos.x, 0.0);
    EXPECT_DOUBLE_EQ(purple->endpoint->x, 0.0);
}

TEST(DuelV2CastReleaseTest, TheSuperBlastsAroundItsCasterAndScorchesItWithoutKillingIt) {
    Facing match;
    DuelFighter& veyl = match.fighters[0];
    // Leaves the caster 100 health, little enough for the price of the super to reach the floor.
    // The check for exactly 1.0 further down shows that the price stops there instead of killing.
    veyl.health.apply_damage(veyl.health.max_hp - 100.0);
    ASSERT_TRUE(match.cast_and_release(0, "super", Vec2{2000, 200}));
    const std::vector<DuelEffect> blasts = match.effects_of("unlimited");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].text, "无限制茈");
    EXPECT_DOUBLE_EQ(blasts[0].radius, 520.0);
    const std::vector<DamageCall> hits = match.damage_of("unlimited");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_DOUBLE_EQ(hits[0].amount, 60.0 * 7.0);
    EXPECT_DOUBLE_EQ(hits[0].knockback, 900.0);
    // The push starts from the centre of the blast, so the enemy is thrown away from that point.
    EXPECT_EQ(hits[0].extra.knockback_origin, blasts[0].pos);
    EXPECT_DOUBLE_EQ(veyl.health.current_hp, 1.0);
    EXPECT_EQ(match.damage_calls.size(), 1u);  // the caster's own price is not a hit

    // Out of the blast's reach the enemy is spared.
    Facing far;
    // At 700 away the enemy is outside the blast's 520 even with a body radius of 60 added, so the
    // result does not hang on how the edge is measured.
    far.place(VEYL_AT, VEYL_AT + Vec2{0, -700});
    ASSERT_TRUE(far.cast_and_release(0, "super"));
    EXPECT_TRUE(far.damage_of("unlimited").empty());
}

// --- the second fixed fighter ---------------------------------------------------

TEST(DuelV2CastReleaseTest, ADismantleWithoutSureHitFliesAsASlash) {
    // No aim is given, and the slash still flies along (0, 1), straight from the caster at y =
    // 1300 towards the enemy at y = 1600.
    Facing match;
    ASSERT_TRUE(match.cast_and_release(1, "dismantle"));
    const std::vector<DuelProjectile> slashes = match.projectiles_of("dismantle");
    ASSERT_EQ(slashes.size(), 1u);
    EXPECT_DOUBLE_EQ(slashes[0].damage, DuelRules::spell_damage("dismantle"));
    EXPECT_DOUBLE_EQ(slashes[0].speed, 2600.0);
    EXPECT_DOUBLE_EQ(slashes[0].radius, 40.0);
    EXPECT_DOUBLE_EQ(slashes[0].knockback, 120.0);
    EXPECT_EQ(slashes[0].launch_pos, MORRAK_AT);
    EXPECT_EQ(slashes[0].max_distance, 1400.0);
    EXPECT_EQ(slashes[0].dir, (Vec2{0, 1}));
    EXPECT_TRUE(match.effects_of("world_cut").empty());
}

TEST(DuelV2CastReleaseTest, TheAIsDismantleCostsItASlashRecoveryOnHarderDifficulties) {
    struct Case {
        const char* name;
        int difficulty;
        int player;
        double timing;  // the dismantle's timing tuning, percent
        double recovery;
    };
    // The tuning shortens the recovery by its percentage: 0.25 * (1 - 0.40) = 0.15 on the hardest
    // level. The last row keeps that level but makes side 1 the player, and the recovery drops to
    // 0.
    for (const Case c : {
             Case{"easiest", 0, 0, 0.0, 0.0},
             Case{"hardest", 2, 0, 0.0, 0.25},
             Case{"custom takes the middle row", 3, 0, 0.0, 0.35},
             Case{"timing tuned 40 %", 2, 0, 40.0, 0.15},
             Case{"the player's own dismantle", 2, 1, 0.0, 0.0},
         }) {
        // Uses the bare probe because Facing starts the match in its constructor, while the
        // player, difficulty and tuning are set here before start().
        DuelV2CastProbe match;
        match.set_player(c.player);
        match.set_difficulty(c.difficulty);
        if (c.timing > 0.0) {
            match.configure_technique(1, "dismantle", "timing", c.timing);
        }
        match.start();
        match.place(VEYL_AT, MORRAK_AT);
        DuelFighter& morrak = match.fighters[1];
        ASSERT_TRUE(match.request_cast(1, "dismantle")) << c.name;
        // Defence is raised after the request, during the wind-up, so that the release has
        // something to drop. It is checked below in the rows with a recovery.
        morrak.defense_held = true;
        match.tick_until_released(1);
        EXPECT_NEAR(morrak.slash_recovery_left, c.recovery, 1e-9) << c.name;
        if (c.recovery > 0.0) {
            // The recovery also has to keep the fighter busy for at least as long. The small
            // margin allows for rounding in the floating-point times.
            EXPECT_GE(morrak.busy, c.recovery - 1e-9) << c.name;
            EXPECT_FALSE(morrak.defense_held) << c.name;
        }
        EXPECT_EQ(match.projectiles_of("dismantle").size(), 1u) << c.name;
    }
}

TEST(DuelV2CastReleaseTest, UnderItsShrineTheDismantleStrikesAtOnce) {
    Facing match;
    match.open_domain(1);
    // Aimed to the side, at right angles to the enemy. A flying slash would miss from here, so the
    // hit below must come from the sure hit and not from the aim.
    ASSERT_TRUE(match.request_cast(1, "dismantle", MORRAK_AT + Vec2{500, 0}));
    match.tick_until_released(1);
    EXPECT_TRUE(match.projectiles.empty());
    EXPECT_DOUBLE_EQ(match.fighters[1].slash_recovery_left, 0.0);
    const std::vector<DuelEffect> cuts = match.technique_cuts();
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].text, "必中 · 解");
    EXPECT_EQ(cuts[0].attack, "dismantle");
    // The cut is drawn from the struck enemy back to the caster, the reverse of the world slash,
    // whose pos is the caster.
    EXPECT_EQ(cuts[0].pos, VEYL_AT);
    EXPECT_EQ(cuts[0].to, MORRAK_AT);
    const std::vector<DamageCall> hits = match.damage_of("dismantle");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 1);
    EXPECT_DOUBLE_EQ(hits[0].knockback, 120.0);
    // The two parts come to 128 + 20 = 148.
    EXPECT_DOUBLE_EQ(hits[0].amount, 64.0 * 2.0 + 4000.0 * 0.005);

    // A simple domain takes the sure hit away.
    Facing answered;
    answered.open_domain(1);
    // The simple domain belongs to side 0, the one being struck. The shrine itself stays open, but
    // the dismantle falls back to a flying slash.
    answered.simple_domains[0] = true;
    EXPECT_FALSE(answered.shrine_sure_hit_active(1));
    ASSERT_TRUE(answered.cast_and_release(1, "dismantle"));
    EXPECT_EQ(answered.projectiles_of("dismantle").size(), 1u);
}

TEST(DuelV2CastReleaseTest, ACleaveCutsOnlyAnEnemyStillInReachAndInFront) {
    struct Case {
        const char* name;
        Vec2 enemy_at_release;
        bool sure;
        const char* text;  // "" for no cut
    };
    // The cut looks down from (1000, 1300), the way the enemy stood at the request. The 40 degree
    // step leaves it about 312 away and is still cut. The 70 degree step is nearer, about 297, so
    // the angle spares it; 200 behind fails on the angle too, and 400 straight ahead fails on
    // distance. Under the shrine neither limit counts: that enemy is about 2081 away.
    for (const Case& c : {
             Case{"still there", VEYL_AT, false, "捌"},
             Case{"stepped 40 degrees aside", MORRAK_AT + Vec2{200, 240}, false, "捌"},
             Case{"walked out of reach", VEYL_AT + Vec2{0, 100}, false, ""},
             Case{"got behind", MORRAK_AT + Vec2{0, -200}, false, ""},
             Case{"stepped 70 degrees aside", MORRAK_AT + Vec2{280, 100}, false, ""},
             Case{"far away under the shrine", Vec2{2200, 3000}, true, "必中 · 捌"},
         }) {
        Facing match;
        if (c.sure) {
            match.open_domain(1);
        }
        ASSERT_TRUE(match.request_cast(1, "cleave")) << c.name;
        // Moved after the request, because reach and angle are judged when the wind-up ends.
        // Moving the enemy earlier would test the request instead.
        match.fighters[0].pos = c.enemy_at_release;
        match.tick_until_released(1);
        const std::vector<DuelEffect> cuts = match.technique_cuts();
        const std::vector<DamageCall> hits = match.damage_of("cleave");
        if (std::string(c.text).empty()) {
            EXPECT_TRUE(cuts.empty()) << c.name;
            EXPECT_TRUE(hits.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(cuts.size(), 1u) << c.name;
        EXPECT_EQ(cuts[0].text, c.text) << c.name;
        EXPECT_DOUBLE_EQ(cuts[0].radius, 150.0) << c.name;
        ASSERT_EQ(hits.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(hits[0].knockback, 260.0) << c.name;
    }
}

TEST(DuelV2CastReleaseTest, TheWorldSlashCutsAlongItsLockedLine) {
    struct Case {
        Vec2 enemy;
        bool hit;
    };
    // The line runs from the caster straight down; the enemy's radius is 60 and the half width 70.
    for (const Case c :
         {Case{Vec2{1000, 2500}, true}, Case{Vec2{1125, 2500}, true}, Case{Vec2{1135, 2500}, false}}) {
        Facing match;
        match.fighters[1].world_learned = true;
        // Raised by hand so that the check after the release shows the first world slash clearing
        // it.
        match.world_first_pending = true;
        ASSERT_TRUE(match.request_cast(1, "world", MORRAK_AT + Vec2{0, 10}));
        // The enemy moves after the request, yet the cut's end stays straight below the caster.
        // This technique keeps its line instead of following.
        match.fighters[0].pos = c.enemy;
        match.tick_until_released(1);
        EXPECT_FALSE(match.world_first_pending);
        const std::vector<DuelEffect> cuts = match.technique_cuts();
        ASSERT_EQ(cuts.size(), 1u);
        EXPECT_EQ(cuts[0].text, "空间斩");
        EXPECT_EQ(cuts[0].attack, "world");
        EXPECT_EQ(cuts[0].pos, MORRAK_AT);
        EXPECT_EQ(cuts[0].to, (MORRAK_AT + Vec2{0, 2600}));
        EXPECT_DOUBLE_EQ(cuts[0].radius, 70.0);
        EXPECT_EQ(match.damage_of("world").size(), c.hit ? 1u : 0u) << c.enemy.x;
    }
}

TEST(DuelV2CastReleaseTest, TheSecondFixedFightersSuperLoosesAFireArrow) {
    Facing match;
    ASSERT_TRUE(match.cast_and_release(1, "super"));
    const std::vector<DuelProjectile> arrows = match.projectiles_of("fire");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_DOUBLE_EQ(arrows[0].damage, DuelRules::spell_damage("fire"));
    EXPECT_DOUBLE_EQ(arrows[0].speed, 1500.0);
    EXPECT_EQ(arrows[0].burn_radius, 260.0);
    EXPECT_EQ(arrows[0].burn_duration, 3.5);
    EXPECT_EQ(arrows[0].max_distance, 2200.0);
    EXPECT_EQ(arrows[0].dir, (Vec2{0, 1}));  // it followed the enemy through its wind-up
}

TEST(DuelV2CastReleaseTest, KeysNoModuleHandlesGoToTheBaseRelease) {
    Facing match;
    // Wounds the fighter first so that the heal has health to restore.
    match.fighters[0].health.apply_damage(500.0);
    ASSERT_TRUE(match.cast_and_release(0, "heal"));
    EXPECT_GT(match.fighters[0].heal_left, 0.0);
    // A fighter without a module still releases its punches.
    DuelV2CastProbe plain(FighterFixture("dovren").punch().build(), DuelV2CastProbe::morrak());
    plain.start();
    // Brings the two to 200 apart, closer than the usual 300, for the punch.
    plain.place(VEYL_AT, MORRAK_AT + Vec2{0, 100});
    EXPECT_EQ(plain.fighters[0].character, nullptr);
    plain.punch_press(0);
    plain.tick_until_released(0);
    EXPECT_EQ(plain.melee_events.size(), 1u);
}

// --- the shipped fighters --------------------------------------------------------

TEST(DuelV2CastReleaseTest, EveryKeyOfTheShippedFightersIsRequestedWoundUpAndReleased) {
    using Check = std::function<bool(const DuelV2Match&)>;
    struct Case {
        int side;
        const char* key;
        std::function<void(DuelV2Match&)> arrange;
        Check released;
    };
    const auto nothing = [](DuelV2Match&) {};
    // Builds a check that looks for an effect of the given kind. The inner lambda keeps the
    // pointer, which stays valid because the callers pass string literals. A temporary string's
    // c_str() would dangle by the time the check runs.
    const auto effect = [](const char* kind) {
        return [kind](const DuelV2Match& m) {
            for (const DuelEffect& e : m.effects) {
                if (e.kind == kind) {
                    return true;
                }
            }
            return false;
        };
    };
    const auto projectile = [](const char* kind) {
        return [kind](const DuelV2Match& m) {
            for (const DuelProjectile& p : m.projectiles) {
                if (p.kind == kind) {
                    return true;
                }
            }
            return false;
        };
    };
    // Puts the enemy 1200 from the caster instead of 200, which leaves the purple room to be in
    // flight when it is checked.
    const auto far_enemy = [](DuelV2Match& m) { m.fighters[1].pos = Vec2{1000, 400}; };
    const auto hurt = [](int side) {
        return [side](DuelV2Match& m) { m.fighters[side].health.apply_damage(800.0); };
    };
    // Each row names a trace that its release leaves in the match. The key is checked as soon as
    // the wind-up ends, while short-lived effects and projectiles are still there to be found. A
    // key added to a shipped fighter needs a row here to be covered.
    const std::vector<Case> cases{
        Case{0, "punch", nothing, [](const DuelV2Match& m) { return m.melee_events.size() == 1; }},
        Case{0, "blue", nothing, [](const DuelV2Match& m) { return m.blue_flights.size() == 1; }},
        Case{0, "red", nothing, projectile("red")},
        Case{0, "super", nothing, effect("unlimited")},
        // From point blank a purple would burst in the enemy on the spot; from afar it is seen flying.
        Case{0, "purple_instant", far_enemy, projectile("purple")},
        Case{0, "purple_chant", far_enemy, projectile("purple")},
        Case{0, "heal", hurt(0), [](const DuelV2Match& m) { return m.fighters[0].heal_left > 0.0; }},
        Case{1, "punch", nothing, [](const DuelV2Match& m) { return m.melee_events.size() == 1; }},
        Case{1, "dismantle", nothing, projectile("dismantle")},
        Case{1, "cleave", nothing, effect("world_cut")},
        Case{1, "world", [](DuelV2Match& m) { m.fighters[1].world_learned = true; }, effect("world_cut")},
        Case{1, "super", nothing, projectile("fire")},
        Case{1, "heal", hurt(1), [](const DuelV2Match& m) { return m.fighters[1].heal_left > 0.0; }},
    };
    for (const Case& c : cases) {
        DuelV2Match match;
        match.start();
        match.fighters[0].pos = Vec2{1000, 1600};
        match.fighters[1].pos = Vec2{1000, 1400};  // within every reach
        // Runs after the default placing so that a row can override it, as the two purple rows do,
        // and before the request so that health or learning is already set when the cast is asked
        // for.
        c.arrange(match);
        DuelFighter& f = match.fighters[c.side];
        ASSERT_NE(f.character, nullptr) << c.key;
        ASSERT_TRUE(match.request_cast(c.side, c.key)) << c.side << " " << c.key;
        EXPECT_EQ(f.cast_kind, c.key) << c.side << " " << c.key;
        EXPECT_GT(f.cast_left, 0.0) << c.side << " " << c.key;
        double ticked = 0.0;
        // The wind-up is over once cast_kind is empty. The limit of 5 seconds, about 600 steps,
        // keeps a cast that never releases from hanging the test, and the check after the loop
        // then reports it.
        while (!f.cast_kind.empty() && ticked < 5.0) {
            match.tick(1.0 / 120.0);
            ticked += 1.0 / 120.0;
        }
        EXPECT_TRUE(f.cast_kind.empty()) << c.side << " " << c.key;
        EXPECT_TRUE(c.released(match)) << c.side << " " << c.key;
    }

    // The domain is named instead of wound up, and opens when the naming ends.
    for (const int side : {0, 1}) {
        DuelV2Match match;
        match.start();
        ASSERT_TRUE(match.request_cast(side, "domain")) << side;
        EXPECT_GT(match.fighters[side].chant_left, 0.0);
        // One long tick carries the match past the end of the naming, so the domain must already
        // be open when it returns.
        match.tick(2.5);
        EXPECT_GT(match.fighters[side].domain, 0.0) << side;
    }
    // Repair ends a burnout at once.
    for (const int side : {0, 1}) {
        DuelV2Match match;
        match.start();
        match.fighters[side].burnout = 3.0;
        ASSERT_TRUE(match.request_cast(side, "repair")) << side;
        // No tick runs between the request and this check, so the burnout must have been cleared
        // by the request itself and not by time passing.
        EXPECT_DOUBLE_EQ(match.fighters[side].burnout, 0.0) << side;
    }
}

}  // namespace
