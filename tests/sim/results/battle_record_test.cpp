// The battle record: rows and aliases, counting, freezing into a snapshot,
// and the titles a winner earns.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/BattleRecord.h"
#include "support/DuelMatchProbe.h"

namespace {

const BattleSkillRow& row_of(const BattleSideStats& stats, const std::string& key) {
    // A key without a row gives this shared empty row, so an absent row reads as zero casts and
    // damage and the reference stays valid after the call. It also means that absence itself has
    // to be checked on the skills map.
    static const BattleSkillRow missing;
    const auto it = stats.skills.find(key);
    return it == stats.skills.end() ? missing : it->second;
}

// --- rows and counting -------------------------------------------------------

TEST(BattleRecordTest, SourceKeysShareRowsThroughTheAliasTable) {
    struct Case {
        const char* key;
        const char* row;
    };
    // Most keys on the left are aliases of a row, some with quite different names, such as shard
    // for collapse; dismantle and drag stand for keys that keep their own name.
    for (const Case c : {Case{"purple_instant", "purple"}, Case{"purple_chant", "purple"},
                         Case{"body", "punch"}, Case{"shrine", "domain"}, Case{"quorvath_model", "quorvath"},
                         Case{"burn", "fire"}, Case{"world_finish", "world"},
                         Case{"rennoa_counter_hit", "rennoa_counter"}, Case{"sevra_call", "sevra_strike"},
                         Case{"shard", "collapse"}, Case{"dismantle", "dismantle"}, Case{"drag", "drag"}}) {
        EXPECT_EQ(BattleRecord::source(c.key), c.row) << c.key;
        BattleRecord record;
        record.release(0, c.key);
        EXPECT_EQ(row_of(record.side(0), c.row).casts, 1) << c.key;
        EXPECT_EQ(row_of(record.side(0), c.row).id, c.row);
    }
}

TEST(BattleRecordTest, CastsOfVariantsLandInOneRow) {
    BattleRecord record;
    record.release(0, "purple_instant", true);
    record.release(0, "purple_instant", true);
    record.release(0, "purple_chant", true);
    EXPECT_EQ(row_of(record.side(0), "purple").casts, 3);
    EXPECT_EQ(record.side(0).skills.size(), 1u);
}

TEST(BattleRecordTest, TheSuperCountsByItsCasterAndTheFlashPunchApart) {
    BattleRecord record;
    // The same key lands in different rows by side: super becomes unlimited for side 0 and fire
    // for side 1, where the burn damage joins it.
    record.release(0, "super", true);
    record.release(1, "super", false);
    record.record_damage(1, "burn", 45.0);
    // The last argument marks a flash punch: true counts the cast under black_flash, false under
    // punch.
    record.release(0, "punch", true, true);
    record.release(0, "punch", true, false);
    EXPECT_EQ(row_of(record.side(0), "unlimited").casts, 1);
    EXPECT_EQ(row_of(record.side(1), "fire").casts, 1);
    EXPECT_DOUBLE_EQ(row_of(record.side(1), "fire").damage, 45.0);
    EXPECT_EQ(row_of(record.side(1), "fire").hits, 1);
    EXPECT_EQ(row_of(record.side(0), "black_flash").casts, 1);
    EXPECT_EQ(row_of(record.side(0), "punch").casts, 1);
}

TEST(BattleRecordTest, APunchHitAndABlackFlashLandInTwoRows) {
    BattleRecord record;
    record.record_damage(0, "body", 60.0);
    record.record_damage(0, "black_flash", 150.0);
    const BattleSideStats& veyl = record.side(0);
    EXPECT_DOUBLE_EQ(row_of(veyl, "punch").damage, 60.0);
    EXPECT_DOUBLE_EQ(row_of(veyl, "black_flash").damage, 150.0);
    EXPECT_EQ(veyl.black_flashes, 1);
    // Damage is summed over the rows and mirrored to the other side: 60 + 150 = 210 dealt by side
    // 0 and taken by side 1.
    EXPECT_DOUBLE_EQ(veyl.damage, 210.0);
    EXPECT_DOUBLE_EQ(record.side(1).taken, 210.0);
    EXPECT_DOUBLE_EQ(veyl.taken, 0.0);
    ASSERT_TRUE(record.last_hit().has_value());
    EXPECT_EQ(record.last_hit()->side, 0);
    EXPECT_EQ(record.last_hit()->source, "black_flash");
}

TEST(BattleRecordTest, HitsThatTookNothingAreNotCounted) {
    BattleRecord record;
    // Zero, a negative amount and a side outside 0 and 1 are dropped before anything is stored, so
    // not even an empty row appears.
    record.record_damage(0, "body", 0.0);
    record.record_damage(0, "body", -5.0);
    record.record_damage(2, "body", 10.0);
    EXPECT_TRUE(record.side(0).skills.empty());
    EXPECT_FALSE(record.last_hit().has_value());
}

// The argument order needs care, because numbers convert silently and a swapped call would
// compile. heal(50.0, 1) read the other way would give 1 point to side 50 and be ignored.
TEST(BattleRecordTest, HealTakesTheAmountFirstAndTheSideSecond) {
    BattleRecord record;
    record.heal(50.0, 1);
    record.heal(1.0, 0);
    record.heal(-3.0, 1);
    record.heal(7.0, 5);
    EXPECT_DOUBLE_EQ(record.side(1).healing, 50.0);
    EXPECT_DOUBLE_EQ(record.side(0).healing, 1.0);
}

TEST(BattleRecordTest, EvasionsAndRowsCreatedOnDemand) {
    BattleRecord record;
    record.evade(1);
    record.evade(1);
    EXPECT_EQ(record.side(1).evades, 2);
    // row() creates the row on demand and returns a pointer to the stored one, so both names of
    // the domain reach the same object; a side that does not exist gives null.
    BattleSkillRow* row = record.row(0, "shrine");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, "domain");
    EXPECT_EQ(record.row(0, "domain"), row);
    EXPECT_EQ(record.row(3, "domain"), nullptr);
}

TEST(BattleRecordTest, JackpotsCountChainsAndTheDamageTheyDeal) {
    BattleRecord record;
    // Damage alone does not create the jackpot figures; they come with the first jackpot, so a
    // side without one has none.
    record.record_damage(0, "body", 10.0);
    EXPECT_FALSE(record.side(0).jaxtel.has_value());
    record.jaxtel_break_chain(0);  // nothing to break yet
    EXPECT_FALSE(record.side(0).jaxtel.has_value());

    // true opens a jackpot and false closes it, and only damage in between counts for it: the 40
    // does, the 5 after it does not. The two jackpots before the break make a chain of 2, the
    // third starts again at 1 and stays open, hence longest 2, chain 1 and active.
    record.jaxtel_jackpot(0, true);
    record.record_damage(0, "body", 40.0);
    record.jaxtel_jackpot(0, false);
    record.record_damage(0, "body", 5.0);
    record.jaxtel_jackpot(0, true);
    record.jaxtel_jackpot(0, false);
    record.jaxtel_break_chain(0);
    record.jaxtel_jackpot(0, true);
    ASSERT_TRUE(record.side(0).jaxtel.has_value());
    const JackpotStats& stats = *record.side(0).jaxtel;
    EXPECT_EQ(stats.jackpots, 3);
    EXPECT_EQ(stats.chain, 1);
    EXPECT_EQ(stats.longest_chain, 2);
    EXPECT_DOUBLE_EQ(stats.jackpot_damage, 40.0);
    EXPECT_TRUE(record.jaxtel_active()[0]);
}

// --- freezing ----------------------------------------------------------------

TEST(BattleRecordFreezeTest, TheSnapshotJoinsTheFiguresWithWhoFoughtAndHowItEnded) {
    CombatantDefinition veyl = FighterFixture::veyl();
    veyl.display_name = "薇尔";
    veyl.portrait = "assets/duel/veyl_portrait";
    veyl.get_technique("blue")->display_name = "苍之引";
    DuelMatchProbe match(veyl, FighterFixture::morrak());
    match.set_player(1);
    match.start();
    match.record.release(0, "blue", true);
    match.record.record_damage(0, "blue", 120.0);
    match.record.release(0, "purple_chant", true);
    match.record.record_damage(0, "lunge", 30.0);
    match.record.record_damage(1, "wall", 27.0);
    match.tick(0.75);
    // This goes straight to the health and not through the record: 4000 - 500 leaves 3500, while
    // the damage of side 0 is only what was recorded, 120 + 30 = 150.
    match.fighters[0].health.apply_damage(500.0);
    // Knocking out side 1 ends the match and freezes the record, so the figures must be entered
    // before this line.
    match.knock_out(1);

    ASSERT_TRUE(match.record.snapshot().has_value());
    const BattleSnapshot& snapshot = *match.record.snapshot();
    EXPECT_EQ(snapshot.winner, 0);
    EXPECT_EQ(snapshot.player, 1);
    EXPECT_NEAR(snapshot.duration, 0.75, 1e-9);
    ASSERT_TRUE(snapshot.last_hit.has_value());
    EXPECT_EQ(snapshot.last_hit->side, 1);
    EXPECT_EQ(snapshot.last_hit->source, "wall");

    const BattleSnapshotSide& side0 = snapshot.sides[0];
    EXPECT_EQ(side0.id, "duel_veyl");
    EXPECT_EQ(side0.name, "薇尔");
    EXPECT_EQ(side0.portrait, "assets/duel/veyl_portrait");
    EXPECT_DOUBLE_EQ(side0.max_hp, 4000.0);
    EXPECT_DOUBLE_EQ(side0.hp, 3500.0);
    EXPECT_DOUBLE_EQ(side0.damage, 150.0);
    EXPECT_EQ(row_of(side0, "blue").name, "苍之引");     // the technique's own name
    EXPECT_EQ(row_of(side0, "purple").name, "虚式·茈");  // a fixed caption
    EXPECT_EQ(row_of(side0, "lunge").name, "lunge");     // neither: the row key
    EXPECT_EQ(row_of(snapshot.sides[1], "wall").name, "撞墙");
    EXPECT_DOUBLE_EQ(snapshot.sides[1].hp, 0.0);
    // The live record's rows stay without captions.
    EXPECT_EQ(row_of(match.record.side(0), "blue").name, "");
}

TEST(BattleRecordFreezeTest, NothingChangesAfterTheFreeze) {
    DuelMatchProbe match;
    match.start();
    // The missing 100 points leave room for the heal after the end; at full health it would
    // restore nothing and prove nothing.
    match.fighters[0].health.apply_damage(100.0);
    match.record.record_damage(0, "body", 10.0);
    match.knock_out(1);
    // A copy, not a reference, so that a later change to the stored snapshot would show in the
    // comparison.
    const BattleSnapshot before = *match.record.snapshot();

    match.record.release(0, "blue", true);
    match.record.record_damage(0, "body", 99.0);
    match.fighters[0].health.heal(50.0);  // a heal after the end
    match.record.evade(0);
    match.record.jaxtel_jackpot(0, true);
    // Neither way of freezing may replace the first snapshot; the empty one would otherwise wipe
    // the winner and the figures.
    match.record.freeze(match);
    match.record.freeze_with(BattleSnapshot{});

    const BattleSideStats& live = match.record.side(0);
    EXPECT_DOUBLE_EQ(live.damage, 10.0);
    EXPECT_DOUBLE_EQ(live.healing, 0.0);
    EXPECT_EQ(live.evades, 0);
    EXPECT_FALSE(live.jaxtel.has_value());
    const BattleSnapshot& after = *match.record.snapshot();
    EXPECT_EQ(after.winner, before.winner);
    EXPECT_DOUBLE_EQ(after.sides[0].damage, 10.0);
    EXPECT_DOUBLE_EQ(after.sides[0].hp, before.sides[0].hp);
    EXPECT_EQ(after.sides[0].skills.size(), 1u);
}

TEST(BattleRecordFreezeTest, AnotherModeMayWriteItsOwnSnapshotOnce) {
    BattleRecord record;
    BattleSnapshot snapshot;
    snapshot.sides[0].id = "meme_blob";
    snapshot.winner = 0;
    snapshot.duration = 42.0;
    record.freeze_with(snapshot);
    BattleSnapshot other;
    other.winner = 1;
    record.freeze_with(other);
    ASSERT_TRUE(record.frozen());
    EXPECT_EQ(record.snapshot()->sides[0].id, "meme_blob");
    EXPECT_EQ(record.snapshot()->winner, 0);
    EXPECT_TRUE(record.titles(0).empty());  // not a fighter that earns titles
}

// --- titles ------------------------------------------------------------------

struct TitleCase {
    const char* why;
    std::string winner_id;
    std::string loser_id;
    std::function<void(BattleRecord&)> fight;  // what side 0 (the winner) did
    double hp_ratio;                           // health side 0 kept
    std::vector<std::string> titles;
};

// Freezes the record as a fight that side 0 won with the given health left.
void finish(BattleRecord& record, const std::string& winner_id, const std::string& loser_id, double hp_ratio,
            int winner = 0) {
    BattleSnapshot snapshot;
    std::array<std::string, 2> ids{winner_id, loser_id};
    for (int side = 0; side < 2; ++side) {
        HealthComponent health;
        health.reset(1000.0);
        // Only side 0 keeps health: a ratio of 0.3 costs it 700 of 1000, the other side loses
        // everything. The winner argument does not change this, so a side can be declared beaten
        // with health left.
        health.apply_damage(side == 0 ? 1000.0 * (1.0 - hp_ratio) : 1000.0);
        snapshot.sides[side] =
            BattleRecord::snapshot_side(record.side(side), FighterFixture(ids[side]).build(), health);
    }
    snapshot.winner = winner;
    // freeze_with() stores the snapshot as given, so the last hit has to be copied in; without it
    // no title for a finishing blow could be earned.
    snapshot.last_hit = record.last_hit();
    record.freeze_with(snapshot);
}

TEST(BattleRecordTitleTest, WinnersEarnTheirTitlesInOrder) {
    const std::string veyl = "duel_veyl";
    const std::string morrak = "duel_morrak";
    const auto flashes = [](int count) {
        // count is captured by value because the returned function outlives this call. At 100
        // damage a flash, ten flashes make 1000.
        return [count](BattleRecord& r) {
            for (int n = 0; n < count; ++n) {
                r.record_damage(0, "black_flash", 100.0);
            }
        };
    };
    const std::vector<TitleCase> cases{
        {"veyl, plain win against morrak",
         veyl,
         morrak,
         [](BattleRecord& r) { r.record_damage(0, "body", 9.0); },
         0.8,
         {BattleRecord::STRONGEST_BADGE, BattleRecord::VICTORY_BADGE}},
        {"veyl with exactly 30% left",
         veyl,
         morrak,
         [](BattleRecord&) {},
         0.3,
         {BattleRecord::VICTORY_BADGE}},
        {"veyl against another fighter",
         veyl,
         "dovren",
         [](BattleRecord&) {},
         0.9,
         {BattleRecord::VICTORY_BADGE}},
        {"veyl finishing with the unlimited super",
         veyl,
         morrak,
         [](BattleRecord& r) {
             r.release(0, "super", true);
             r.record_damage(0, "unlimited", 300.0);
         },
         0.2,
         {BattleRecord::CHANT_BADGE, BattleRecord::VICTORY_BADGE}},
        {"veyl taught purple: five casts, most damage",
         veyl,
         morrak,
         [](BattleRecord& r) {
             // Four casts and the super make five, so the super counts towards purple as well.
             // Purple deals 410 of 1000, less than the 590 of the punches, and that is enough; it
             // need not be the strongest row.
             for (int n = 0; n < 4; ++n) {
                 r.release(0, "purple_instant", true);
             }
             r.release(0, "super", true);
             r.record_damage(0, "purple", 410.0);
             r.record_damage(0, "body", 590.0);
         },
         0.1,
         {"教会你「茈」的是……", BattleRecord::VICTORY_BADGE}},
        {"veyl with only four purple casts",
         veyl,
         morrak,
         [](BattleRecord& r) {
             // All the damage is purple here, so the missing fifth cast alone costs the title.
             for (int n = 0; n < 4; ++n) {
                 r.release(0, "purple_chant", true);
             }
             r.record_damage(0, "purple", 900.0);
         },
         0.1,
         {BattleRecord::VICTORY_BADGE}},
        {"veyl legendary flashes",
         veyl,
         morrak,
         flashes(10),
         0.1,
         {"传奇黑闪王", BattleRecord::VICTORY_BADGE}},
        {"veyl flash king", veyl, morrak, flashes(4), 0.1, {"黑闪王", BattleRecord::VICTORY_BADGE}},
        {"three flashes are not enough", veyl, morrak, flashes(3), 0.1, {BattleRecord::VICTORY_BADGE}},
        {"morrak saved by its summon",
         morrak,
         veyl,
         [](BattleRecord& r) {
             // The cast and the finishing hit use different keys, quorvath and quorvath_model,
             // that meet in one row. The next case leaves out the cast and earns nothing.
             r.release(0, "quorvath");
             r.record_damage(0, "quorvath_model", 80.0);
         },
         0.5,
         {"救救我，奎尔瓦大人！"}},
        {"morrak finishing by its summon it never cast",
         morrak,
         veyl,
         [](BattleRecord& r) { r.record_damage(0, "quorvath", 80.0); },
         0.5,
         {}},
        {"morrak's domain dealt the most",
         morrak,
         veyl,
         [](BattleRecord& r) {
             // One point decides: 501 against 500 earns the title, and the tie in the next case
             // does not.
             r.record_damage(0, "shrine", 501.0);
             r.record_damage(0, "dismantle", 500.0);
         },
         0.5,
         {"血庖殿今日营业"}},
        {"morrak's domain only tied",
         morrak,
         veyl,
         [](BattleRecord& r) {
             r.record_damage(0, "shrine", 500.0);
             r.record_damage(0, "dismantle", 500.0);
         },
         0.5,
         {}},
        {"morrak: legendary flashes before the domain",
         morrak,
         veyl,
         [flashes](BattleRecord& r) {
             // The order of titles is fixed, not ranked by damage: the flashes deal 1000 and the
             // domain 5000, yet the flash title comes first.
             flashes(10)(r);
             r.record_damage(0, "shrine", 5000.0);
         },
         0.5,
         {"传奇黑闪王", "血庖殿今日营业"}},
        {"any other fighter earns nothing", "dovren", veyl, flashes(12), 0.9, {}},
        {"slot machine: streaks, luck and flashes",
         "jaxtel",
         veyl,
         [flashes](BattleRecord& r) {
             // No chain break comes between, so the four jackpots form one chain of 4. Each is
             // closed before the flashes, which therefore add nothing to the jackpot damage.
             for (int n = 0; n < 4; ++n) {
                 r.jaxtel_jackpot(0, true);
                 r.jaxtel_jackpot(0, false);
             }
             flashes(5)(r);
         },
         0.5,
         {"庄家也得跟我姓", "今晚手气不错", "黑闪王", BattleRecord::HOT_STREAK_BADGE}},
        {"slot machine: one jackpot",
         "jaxtel",
         veyl,
         [](BattleRecord& r) { r.jaxtel_jackpot(0, true); },
         0.5,
         {BattleRecord::HOT_STREAK_BADGE}},
        {"slot machine: legendary flashes, no jackpot", "jaxtel", veyl, flashes(11), 0.5, {"传奇黑闪王"}},
    };
    for (const TitleCase& c : cases) {
        BattleRecord record;
        c.fight(record);
        finish(record, c.winner_id, c.loser_id, c.hp_ratio);
        // The whole vectors are compared, so an extra title or a different order fails as well.
        EXPECT_EQ(record.titles(0), c.titles) << c.why;
    }
}

TEST(BattleRecordTitleTest, OnlyAFrozenWinnerEarnsTitles) {
    BattleRecord open;
    EXPECT_TRUE(open.titles(0).empty());

    BattleRecord lost;
    // Side 0 keeps 90% of its health but side 1 is declared the winner, so the health alone must
    // not earn a title.
    finish(lost, "duel_veyl", "duel_morrak", 0.9, 1);
    EXPECT_TRUE(lost.titles(0).empty());
    EXPECT_TRUE(lost.titles(1).empty());  // side 1 won, but with nothing worth a title

    BattleRecord draw;
    // A winner of -1 stands for a draw; titles(-1) has to return before it uses the side as an
    // index.
    finish(draw, "duel_veyl", "duel_morrak", 0.9, -1);
    EXPECT_TRUE(draw.titles(0).empty());
    EXPECT_TRUE(draw.titles(-1).empty());
}

TEST(BattleRecordTitleTest, TheFinishingSourceIsTheWinnersOwnLastHit) {
    // The loser's last hit was the super: the winner did not finish with it.
    BattleRecord record;
    record.record_damage(0, "unlimited", 300.0);
    record.record_damage(1, "body", 10.0);
    finish(record, "duel_veyl", "duel_morrak", 0.2);
    EXPECT_EQ(record.titles(0), (std::vector<std::string>{BattleRecord::VICTORY_BADGE}));
}

TEST(BattleRecordTitleTest, TheChantBadgeHasFiveBracketedItems) {
    const std::string& badge = BattleRecord::CHANT_BADGE;
    int opened = 0;
    // Moving on by one byte lands inside the three-byte bracket, but UTF-8 continuation bytes
    // never match the start of a character, so no bracket is counted twice.
    for (size_t at = badge.find("「"); at != std::string::npos; at = badge.find("「", at + 1)) {
        ++opened;
    }
    EXPECT_EQ(opened, 5);
    EXPECT_EQ(badge.rfind("「虚式·茈」"), badge.size() - std::string("「虚式·茈」").size());
}

}  // namespace
