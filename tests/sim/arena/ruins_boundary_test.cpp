// The ruins outline: the shipped file, the shapes the constraint can work
// with, a file it refuses, and the constraint itself.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/RuinsBoundary.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/DuelV2Settings.h"
#include "support/TempFolder.h"

namespace {

const std::string ROOT = TESSARIL_ROOT_DIR;
constexpr double FIGHTER_RADIUS = 60.0;

TEST(RuinsBoundaryTest, TheShippedOutlineLoadsCleanAndHoldsBothStartPointsWithRoomToStand) {
    LoadStatus status;
    const RuinsBoundary shipped =
        RuinsBoundary::load(ROOT + "/" + std::string(RuinsBoundary::RESOURCE), &status);
    EXPECT_TRUE(status.clean()) << status.describe();
    ASSERT_TRUE(RuinsBoundary::usable(shipped.points()));
    EXPECT_NE(shipped.points(), RuinsBoundary::rectangle().points()) << "the ruins, not the bare rectangle";
    const std::vector<Vec2> world = shipped.scaled_to(DuelV2Settings().arena);
    for (const Vec2 start : DuelV2Match::V2_START_POINTS) {
        EXPECT_EQ(RuinsBoundary::constrain(world, start, 3.0 * FIGHTER_RADIUS), start)
            << "a fighter starts well inside the ruins at " << start.x << ", " << start.y;
    }
}

TEST(RuinsBoundaryTest, OnlyAConvexOutlineRunningClockwiseOnScreenIsUsable) {
    struct Case {
        const char* shape;
        std::vector<Vec2> points;
        bool usable;
    };
    const Case cases[] = {
        {"a clockwise square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"a clockwise triangle", {{0, 0}, {10, 5}, {0, 10}}, true},
        {"the square the other way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, false},
        {"a notch in the square", {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, false},
        {"a point on a straight edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"a point given twice", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"a star that winds round twice", {{0, -10}, {6, 8}, {-9, -3}, {9, -3}, {-6, 8}}, false},
        {"two points", {{0, 0}, {10, 0}}, false},
        {"no points", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuinsBoundary::usable(c.points), c.usable) << c.shape;
        const RuinsBoundary made = RuinsBoundary::of(c.points);
        EXPECT_EQ(made.points(), c.usable ? c.points : RuinsBoundary::rectangle().points()) << c.shape;
    }
}

TEST(RuinsBoundaryTest, AFileItCannotUseGivesTheArenaRectangleAndSaysWhy) {
    struct Case {
        const char* text;
        LoadStatus::Code code;
        LoadStatus::Issue::Kind issue;
    };
    using Code = LoadStatus::Code;
    using Kind = LoadStatus::Issue::Kind;
    const Case cases[] = {
        {R"({"PlayableArea": {"polygon": [[0, 0], [0, 600], [450, 600], [450, 0]]}})", Code::FIELD_ERRORS,
         Kind::INVALID_VALUE},
        {R"({"PlayableArea": {"polygon": [[0, 0], [450, 0], [225, 100], [450, 600], [0, 600]]}})",
         Code::FIELD_ERRORS, Kind::INVALID_VALUE},
        {R"({"PlayableArea": {"polygon": [[0, 0], [450], [450, 600]]}})", Code::FIELD_ERRORS,
         Kind::WRONG_TYPE},
        {R"({"PlayableArea": {}})", Code::FIELD_ERRORS, Kind::MISSING_FIELD},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        LoadStatus status;
        const RuinsBoundary loaded = RuinsBoundary::load(folder.write("ruins.json", c.text), &status);
        EXPECT_EQ(status.code, c.code) << c.text;
        EXPECT_TRUE(status.has_kind(c.issue)) << status.describe();
        EXPECT_EQ(loaded.points(), RuinsBoundary::rectangle().points()) << c.text;
    }
    TempFolder folder;
    LoadStatus status;
    const RuinsBoundary missing = RuinsBoundary::load((folder.path() / "none").string(), &status);
    EXPECT_EQ(status.code, Code::MISSING_FILE);
    EXPECT_EQ(missing.points(), RuinsBoundary::rectangle().points());
}

TEST(RuinsBoundaryTest, TheConstraintKeepsAPointItsRadiusInsideEveryEdge) {
    // A square with its lower right corner cut off by a diagonal edge.
    const std::vector<Vec2> outline{{0, 0}, {100, 0}, {100, 60}, {60, 100}, {0, 100}};
    struct Case {
        Vec2 point;
        Vec2 expected;
    };
    const Case cases[] = {
        {{50, 50}, {50, 50}},   // inside: unchanged
        {{50, -30}, {50, 10}},  // beyond the top edge
        {{-20, 50}, {10, 50}},  // beyond the left edge
        {{-5, -5}, {10, 10}},   // beyond a corner: both edges at once
        {{5, 50}, {10, 50}},    // inside the line but closer than the radius
        // Out past the corner: in off the right edge, then along the diagonal's normal.
        {{100, 100}, {75 - 10 / std::sqrt(2.0), 85 - 10 / std::sqrt(2.0)}},
    };
    for (const Case& c : cases) {
        const Vec2 moved = RuinsBoundary::constrain(outline, c.point, 10.0);
        EXPECT_NEAR(moved.x, c.expected.x, 1e-6) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(moved.y, c.expected.y, 1e-6) << c.point.x << ", " << c.point.y;
    }
    // The outline in the world is the authored one scaled to the world's size.
    const std::vector<Vec2> world = RuinsBoundary::rectangle().scaled_to(Vec2{2400.0, 3200.0});
    EXPECT_EQ(world, (std::vector<Vec2>{{0, 0}, {2400, 0}, {2400, 3200}, {0, 3200}}));
}

TEST(RuinsBoundaryTest, TheInnerBoxShortcutGivesTheSameAnswerAsCheckingEveryEdge) {
    // The shipped outline in the world, the cut square, and a thin sliver
    // whose vertices' centre sits close to its long edges.
    const std::vector<std::vector<Vec2>> outlines{
        RuinsBoundary::load(ROOT + "/" + std::string(RuinsBoundary::RESOURCE))
            .scaled_to(DuelV2Settings().arena),
        {{0, 0}, {100, 0}, {100, 60}, {60, 100}, {0, 100}},
        {{0, 0}, {400, 10}, {0, 20}},
    };
    for (const std::vector<Vec2>& outline : outlines) {
        const RuinsBoundary::Edges edges = RuinsBoundary::edges_of(outline);
        ASSERT_LE(edges.inner_min.x, edges.inner_max.x);
        RuinsBoundary::Edges every_edge = edges;
        every_edge.inner_min = Vec2{1.0, 1.0};
        every_edge.inner_max = Vec2{0.0, 0.0};
        // Points over and around the outline's bounds, at radii from none to
        // wider than the outline; -1 is a radius no circle has.
        Vec2 low = outline[0];
        Vec2 high = outline[0];
        for (const Vec2 p : outline) {
            low = Vec2{std::min(low.x, p.x), std::min(low.y, p.y)};
            high = Vec2{std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        const Vec2 span = high - low;
        int shortcut = 0;
        for (int i = 0; i <= 40; ++i) {
            for (int j = 0; j <= 40; ++j) {
                const Vec2 point{low.x + span.x * (i / 32.0 - 0.125), low.y + span.y * (j / 32.0 - 0.125)};
                for (const double radius : {-1.0, 0.0, 0.25, 7.5, 60.0, 5000.0}) {
                    const Vec2 quick = RuinsBoundary::constrain(edges, point, radius);
                    const Vec2 full = RuinsBoundary::constrain(every_edge, point, radius);
                    ASSERT_EQ(quick, full) << point.x << ", " << point.y << " r " << radius;
                    shortcut += quick == point ? 1 : 0;
                }
            }
        }
        EXPECT_GT(shortcut, 0);
    }
}

}  // namespace
