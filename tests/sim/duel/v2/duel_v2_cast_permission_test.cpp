// Who may cast what in the technique duel: the permission rules in their
// order, the start rules that come after them, and the words the pad shows
// for a refusal.
#include <gtest/gtest.h>

#include <string>

#include "support/DuelV2CastProbe.h"

namespace {

// Both fixed fighters, side 1 also carrying keys it may never cast, to show
// that having the data is not enough.
CombatantDefinition morrak_with_foreign_keys() {
    // Starts from the regular second fighter and adds to this local copy, so other tests that ask
    // the probe for morrak() get no extra keys.
    CombatantDefinition morrak = DuelV2CastProbe::morrak();
    // With data for "blue" present, the row "second casting blue" can't be refused for lack of
    // data; only the rule about whose key it is can refuse it.
    morrak.add_technique(DuelV2CastProbe::technique("blue", 8.0, 0.18, 0.16, 1.0));
    morrak.add_technique(DuelV2CastProbe::technique("purple_instant", 80.0, 0.16, 0.35, 12.0));
    // A key with data that is neither fighter's own. It gets past the data rule and has to be
    // stopped later, by the cost list.
    morrak.add_technique(DuelV2CastProbe::technique("odd", 1.0, 0.1, 0.1, 1.0));
    return morrak;
}
CombatantDefinition veyl_with_foreign_keys() {
    CombatantDefinition veyl = DuelV2CastProbe::veyl();
    // Gives the first fighter data for a slash of the second. The permission table expects a
    // refusal all the same, and the reason table uses it to reach the last, general text.
    veyl.add_technique(DuelV2CastProbe::technique("dismantle", 7.0, 0.2, 0.2, 0.9));
    return veyl;
}

// A match whose rules forbid the red, as a trial may.
class NoRedMatch : public DuelV2CastProbe {
  public:
    // While the base constructor runs, virtual calls don't reach this class. Calling reset() from
    // this body means the setup runs with the override of action_allowed in force.
    NoRedMatch() : DuelV2CastProbe(veyl_with_foreign_keys(), morrak_with_foreign_keys()) { reset(); }
    // The side is ignored, so the ban holds for both fighters, and the comparison is exact: "red"
    // is refused and other keys go on to the later rules.
    bool action_allowed(int /*index*/, std::string_view key) const override { return key != "red"; }
};

// The lock takes two values on different fighters: an open domain on side 0 and exposure on side
// 1. It is side 1 that ends up locked, so rows using this helper must ask about side 1.
void void_lock(DuelV2CastProbe& m) {
    m.fighters[0].domain = 5.0;
    m.fighters[1].void_exposure = 10.0;
}
// Makes a wound without a kill: 500 off side 0's 4000 leaves 3500. Heal rows need it, because a
// heal at full health is refused before anything else about it can be shown.
void hurt(DuelV2CastProbe& m, int side) {
    m.fighters[side].health.apply_damage(500.0);
}

// Where two rules could apply, a row sets up both, so the result shows which one is asked first.
// Moving a rule in the order should turn such a row red even if each rule still works alone.
TEST(DuelV2CastPermissionTest, RulesApplyInTheirOrder) {
    struct Case {
        const char* name;
        // A plain function pointer, so a row may use void_lock itself or a lambda without
        // captures. A lambda that captures something would not convert.
        void (*arrange)(DuelV2CastProbe&);
        int side;
        const char* key;
        bool permitted;
    };
    // Rows that need no special state still get a callable, so the loop can call arrange without
    // checking for null.
    const auto nothing = [](DuelV2CastProbe&) {};
    for (const Case& c : {
             // 1. a running match, a living fighter and the mode's own rules
             Case{"paused", [](DuelV2CastProbe& m) { m.set_paused(true); }, 0, "blue", false},
             Case{"fallen", [](DuelV2CastProbe& m) { m.fighters[0].health.apply_damage(1e9); }, 0, "punch",
                  false},
             Case{"forbidden by the mode", nothing, 0, "red", false},
             // 2. repair needs a burnout and health to pay with, and nothing below stops it
             Case{"repair without burnout", nothing, 0, "repair", false},
             Case{"repair in burnout, void-locked",
                  [](DuelV2CastProbe& m) {
                      // The lock would refuse everything but the domain, so a permitted repair
                      // proves that the repair rule decides before the lock is looked at.
                      void_lock(m);
                      m.fighters[1].burnout = 3.0;
                  },
                  1, "repair", true},
             Case{"repair that would leave under 1 health",
                  [](DuelV2CastProbe& m) {
                      m.fighters[0].burnout = 3.0;
                      // Leaves 320.5 health. Paying 320 would leave 0.5, which is under 1, so the
                      // repair is refused although the price itself could be covered.
                      m.fighters[0].health.apply_damage(4000.0 - 320.5);  // the price is 8 % of 4000
                  },
                  0, "repair", false},
             // 3. void-locked: only the domain
             Case{"void-locked punch", void_lock, 1, "punch", false},
             Case{"void-locked dismantle", void_lock, 1, "dismantle", false},
             Case{"void-locked domain", void_lock, 1, "domain", true},
             // 4. the punch is always there, even in burnout or amplified
             Case{"punch in burnout", [](DuelV2CastProbe& m) { m.fighters[0].burnout = 3.0; }, 0, "punch",
                  true},
             Case{"amplified punch", [](DuelV2CastProbe& m) { m.fighters[1].amplification = true; }, 1,
                  "punch", true},
             // 5. the summon answers the second fixed fighter only
             Case{"summon for the second", nothing, 1, "quorvath", true},
             Case{"summon for the first", nothing, 0, "quorvath", false},
             // 6. no data, no technique
             Case{"a key without data", nothing, 0, "world", false},
             Case{"an unknown key", nothing, 1, "nothing_at_all", false},
             // 7.-9. keys that belong to the other fighter, or to nobody
             Case{"aimed purple for the second", nothing, 1, "purple_instant", false},
             Case{"fused purple", nothing, 0, "purple", false},
             Case{"finisher", nothing, 1, "world_finish", false},
             Case{"key missing from the cost list", nothing, 1, "odd", false},
             Case{"first casting dismantle", nothing, 0, "dismantle", false},
             Case{"second casting blue", nothing, 1, "blue", false},
             // 10. burnout leaves only the heal
             Case{"blue in burnout", [](DuelV2CastProbe& m) { m.fighters[0].burnout = 3.0; }, 0, "blue",
                  false},
             Case{"heal in burnout",
                  [](DuelV2CastProbe& m) {
                      m.fighters[0].burnout = 3.0;
                      // Burnout lets the heal through, but the heal's own rule still follows and
                      // asks for a wound. Without this line the row would be refused for full
                      // health.
                      hurt(m, 0);
                  },
                  0, "heal", true},
             // 11. amplified: no slashes and no super
             Case{"amplified dismantle", [](DuelV2CastProbe& m) { m.fighters[1].amplification = true; }, 1,
                  "dismantle", false},
             Case{"amplified super", [](DuelV2CastProbe& m) { m.fighters[1].amplification = true; }, 1,
                  "super", false},
             Case{"amplified domain", [](DuelV2CastProbe& m) { m.fighters[1].amplification = true; }, 1,
                  "domain", true},
             // 12. the world slash must be learned
             Case{"world not learned", nothing, 1, "world", false},
             Case{"world learned", [](DuelV2CastProbe& m) { m.fighters[1].world_learned = true; }, 1, "world",
                  true},
             // 13. the domain waits for its lock
             Case{"domain locked", [](DuelV2CastProbe& m) { m.fighters[0].domain_lock = 2.0; }, 0, "domain",
                  false},
             // 14. no great technique inside the own domain or a clash
             Case{"super in the own domain", [](DuelV2CastProbe& m) { m.fighters[0].domain = 3.0; }, 0,
                  "super", false},
             Case{"blue in the own domain", [](DuelV2CastProbe& m) { m.fighters[0].domain = 3.0; }, 0, "blue",
                  true},
             Case{"aimed purple in a clash", [](DuelV2CastProbe& m) { m.clash = DomainClash{}; }, 0,
                  "purple_chant", false},
             Case{"world in the own domain",
                  [](DuelV2CastProbe& m) {
                      // Learned first, so that the refusal comes from the open domain and not from
                      // the earlier rule about learning.
                      m.fighters[1].world_learned = true;
                      m.fighters[1].domain = 3.0;
                  },
                  1, "world", false},
             // 15. a heal needs a wound, energy and no heal running or cooling
             Case{"heal at full health", nothing, 0, "heal", false},
             Case{"heal while healing",
                  [](DuelV2CastProbe& m) {
                      // The wound removes the full-health refusal, leaving the running heal as the
                      // reason. The two rows below do the same for the cooldown and for the
                      // missing energy.
                      hurt(m, 0);
                      m.fighters[0].heal_left = 1.0;
                  },
                  0, "heal", false},
             Case{"heal cooling",
                  [](DuelV2CastProbe& m) {
                      hurt(m, 0);
                      m.fighters[0].heal_cooldown = 1.0;
                  },
                  0, "heal", false},
             Case{"heal without energy",
                  [](DuelV2CastProbe& m) {
                      hurt(m, 0);
                      m.fighters[0].energy = 0.0;
                  },
                  0, "heal", false},
             // 16. everything else may be cast; timing is the start's business
             Case{"blue", nothing, 0, "blue", true},
             Case{"cleave far away", nothing, 1, "cleave", true},
             Case{"blue while busy", [](DuelV2CastProbe& m) { m.fighters[0].busy = 2.0; }, 0, "blue", true},
         }) {
        // Each row gets its own match, so burnout, locks and wounds from one row can't decide the
        // next.
        NoRedMatch match;
        match.start();
        c.arrange(match);
        // Asks for the permission alone. The rows "cleave far away" and "blue while busy" are
        // permitted here even though reach or timing may still keep the cast from starting.
        EXPECT_EQ(match._cast_permitted(c.side, c.key), c.permitted) << c.name;
        // Only refused rows go on to a real cast. The reverse would not hold: a permitted key may
        // still fail the start rules, so a permitted row says nothing about what cast() returns.
        if (!c.permitted) {
            EXPECT_FALSE(match.cast(c.side, c.key)) << c.name;
        }
    }
}

TEST(DuelV2CastPermissionTest, ACleaveOutOfReachIsRefusedWithANoticeUnlessTheSureHitRuns) {
    DuelV2CastProbe match;
    match.start();
    match.place(Vec2{850, 1900}, Vec2{850 + 480, 1900});  // 1.5 times the cleave's reach of 320
    // Kept to show below that a refused request costs nothing: energy is unchanged and no cooldown
    // has started.
    const double energy = match.fighters[1].energy;
    EXPECT_FALSE(match.request_cast(1, "cleave"));
    const std::vector<DuelEffect> notices = match.effects_of("notice");
    // Stops the test here if the count is wrong, since the next lines index the first notice and
    // would read past an empty vector.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "距离不足");
    EXPECT_DOUBLE_EQ(notices[0].life, 0.6);
    EXPECT_EQ(notices[0].owner, 1);
    EXPECT_DOUBLE_EQ(match.fighters[1].energy, energy);
    EXPECT_DOUBLE_EQ(match.cooldown_left(1, "cleave"), 0.0);

    // Now 300 apart, inside the reach of 320. The same match can be used again because the refusal
    // left neither a price nor a cooldown behind.
    match.place(Vec2{850, 1900}, Vec2{850 + 300, 1900});
    EXPECT_TRUE(match.request_cast(1, "cleave"));

    // Inside its own uncontested domain it needs no reach.
    DuelV2CastProbe sure;
    sure.start();
    // 1200 is almost four times the reach of 320, so only the domain set on the next line can make
    // this cleave start. Side 0 has no domain opened here, which keeps it uncontested.
    sure.place(Vec2{850, 1900}, Vec2{850 + 1200, 1900});
    sure.fighters[1].domain = 5.0;
    EXPECT_TRUE(sure.request_cast(1, "cleave"));
}

TEST(DuelV2CastPermissionTest, TheSummonKeyAsksForTheSummonAtOnce) {
    class Summoning : public DuelV2CastProbe {
      public:
        Summoning() { reset(); }
        // Set to 0 before the constructor body runs, so a call made from inside reset() would be
        // counted and not wiped afterwards.
        int asked = 0;
        // Counts the request and reports success without placing a summon, so the test sees only
        // whether and when the summon is asked for.
        bool summon_quorvath() override {
            ++asked;
            return true;
        }
    };
    Summoning match;
    match.start();
    // The count is compared with this value and not with 0, so calls made while the match is set
    // up don't matter.
    const int before = match.asked;
    EXPECT_TRUE(match.request_cast(1, "quorvath"));
    EXPECT_EQ(match.asked, before + 1);
    EXPECT_TRUE(match.fighters[1].cast_kind.empty());  // nothing winds up
    // The first fighter is turned away before the summon is asked for, which the unchanged count
    // on the next line shows.
    EXPECT_FALSE(match.request_cast(0, "quorvath"));
    EXPECT_EQ(match.asked, before + 1);
}

TEST(DuelV2CastPermissionTest, RepairTradesHealthForTheEndOfABurnout) {
    DuelV2CastProbe match;
    match.start();
    DuelFighter& veyl = match.fighters[0];
    // A repair without burnout is refused, so this has to be set before the request.
    veyl.burnout = 4.0;
    EXPECT_TRUE(match.request_cast(0, "repair"));
    EXPECT_DOUBLE_EQ(veyl.burnout, 0.0);
    // The price is 8 % of the full 4000, so 320 is taken and 3680 remains. It is paid at once,
    // together with the end of the burnout, and leaves only a short recovery with no wind-up.
    EXPECT_DOUBLE_EQ(veyl.health.current_hp, 4000.0 - 320.0);
    EXPECT_DOUBLE_EQ(veyl.busy, 0.35);
    EXPECT_TRUE(veyl.cast_kind.empty());
}

// Several rows hold two reasons at once and expect the text of the earlier one. The texts are
// compared whole, so wording, spacing and number format are part of what is fixed here.
TEST(DuelV2CastPermissionTest, TheBlockReasonIsTheFirstThatHolds) {
    struct Case {
        const char* name;
        void (*arrange)(DuelV2CastProbe&);
        int side;
        const char* key;
        const char* reason;
    };
    const auto nothing = [](DuelV2CastProbe&) {};
    for (const Case& c : {
             Case{"forbidden", nothing, 0, "red", "试炼规则 · 此技能禁用"},
             Case{"void-locked",
                  [](DuelV2CastProbe& m) {
                      void_lock(m);
                      // A stun has a text of its own, so getting the lock's text shows that the
                      // lock is reported first.
                      m.fighters[1].stun = 1.0;
                  },
                  1, "dismantle", "寂穹域锁定 · 展开领域反制"},
             Case{"naming before stun",
                  [](DuelV2CastProbe& m) {
                      m.fighters[0].chant_left = 1.0;
                      m.fighters[0].stun = 1.0;
                  },
                  0, "blue", "领域咏唱中"},
             Case{"stun before cooldown",
                  [](DuelV2CastProbe& m) {
                      // 0.26 is shown as 0.3, rounded to one decimal. The cooldown of 0.5 would
                      // give another text and another number, so the two can't be mixed up.
                      m.fighters[0].stun = 0.26;
                      m.cooldowns[0]["blue"] = 0.5;
                  },
                  0, "blue", "受击硬直 · 0.3秒"},
             Case{"switching", [](DuelV2CastProbe& m) { m.fighters[1].amplification_switch = 0.2; }, 1,
                  "dismantle", "展延切换中"},
             Case{"amplified", [](DuelV2CastProbe& m) { m.fighters[1].amplification = true; }, 1, "super",
                  "领域展延中 · 点展延关闭后释放"},
             Case{"guarding", [](DuelV2CastProbe& m) { m.fighters[0].guard = true; }, 0, "blue",
                  "防御中 · 松开防御后释放"},
             Case{"dashing", [](DuelV2CastProbe& m) { m.dashes[0].remaining = 0.2; }, 0, "blue",
                  "冲刺中 · 落定后释放"},
             Case{"cooldown before busy",
                  [](DuelV2CastProbe& m) {
                      // 0.66 rounds to 0.7, while the longer busy time of 1.0 is passed over: the
                      // order of the reasons counts, not which wait is longer.
                      m.cooldowns[0]["blue"] = 0.66;
                      m.fighters[0].busy = 1.0;
                  },
                  0, "blue", "术式冷却 · 0.7秒"},
             Case{"busy before burnout",
                  [](DuelV2CastProbe& m) {
                      m.fighters[0].busy = 0.3;
                      m.fighters[0].burnout = 2.0;
                  },
                  0, "blue", "动作恢复中 · 0.3秒"},
             Case{"burnout", [](DuelV2CastProbe& m) { m.fighters[0].burnout = 2.0; }, 0, "blue",
                  "术式熔断 · 等待 2.0 秒"},
             Case{"domain lock", [](DuelV2CastProbe& m) { m.fighters[0].domain_lock = 1.5; }, 0, "domain",
                  "领域恢复中 · 1.5 秒"},
             Case{"world not learned", nothing, 1, "world", "奎尔瓦适应后解锁"},
             Case{"world in a domain",
                  [](DuelV2CastProbe& m) {
                      // Without this the text about learning would win, since that reason comes
                      // before the one about the open domain.
                      m.fighters[1].world_learned = true;
                      m.fighters[1].domain = 2.0;
                  },
                  1, "world", "领域结束后可释放空间斩"},
             Case{"cleave out of reach", nothing, 1, "cleave", "距离不足"},
             Case{"energy short", [](DuelV2CastProbe& m) { m.fighters[0].energy = 5.0; }, 0, "blue",
                  "咒力不足 · 需要 6.0"},
             Case{"energy short of a price in cents", [](DuelV2CastProbe& m) { m.fighters[0].energy = 5.0; },
                  0, "super", "咒力不足 · 需要 60.0"},
             Case{"energy short, second", [](DuelV2CastProbe& m) { m.fighters[1].energy = 5.0; }, 1,
                  "dismantle", "咒力不足 · 需要 7.0"},
             Case{"none of these", nothing, 0, "dismantle", "当前无法施放"},
         }) {
        NoRedMatch match;
        // Fighters stay where the start puts them. The row "cleave out of reach" arranges nothing
        // and relies on that distance being more than the cleave's reach.
        match.start();
        c.arrange(match);
        // The reason is read from the match's state, with no cast tried first. When no specific
        // reason fits, as for side 0's "dismantle", the general text is returned and not an empty
        // one.
        EXPECT_EQ(match.cast_block_reason(c.side, c.key), c.reason) << c.name;
    }
}

TEST(DuelV2CastPermissionTest, APriceIsShownWithAtLeastOneDecimal) {
    // A discount of 0 leaves prices as written in the technique, so the 7.65 set next is the
    // number expected in the text.
    CombatantDefinition veyl = DuelV2CastProbe::veyl(0.0);
    // Changed in the definition before the match is built from it. The pointer is used unchecked,
    // so the fixture must have a "blue".
    veyl.get_technique("blue")->energy_cost = 7.65;
    DuelV2CastProbe match(veyl);
    match.start();
    // Below both prices asked for, so both keys get the energy text.
    match.fighters[0].energy = 1.0;
    // Two decimals stay when the price has them, and 14 below is filled up to 14.0. This differs
    // from the waiting times, where 0.66 is cut to one decimal.
    EXPECT_EQ(match.cast_block_reason(0, "blue"), "咒力不足 · 需要 7.65");
    EXPECT_EQ(match.cast_block_reason(0, "red"), "咒力不足 · 需要 14.0");
}

}  // namespace
