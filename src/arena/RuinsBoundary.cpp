/*
 * Keeps circles inside a convex outline by pushing their centres inward from its edges. Points are
 * checked before an object is built from them, and the authoring rectangle replaces refused ones.
 * For use in a match the outline is first scaled to the world and then turned into edges with
 * normals and an inner box, in that order, because radii and margins are measured in the outline's
 * own units. The inner box lets the constraint skip the edges for circles well clear of them.
 */
#include "arena/RuinsBoundary.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/DataLoader.h"
#include "data/JsonReader.h"
#include "duel/DuelMath.h"

namespace {

// Turning through one full circle, within rounding.
constexpr double TURN_TOLERANCE = 1e-6;

std::string polygon_field() {
    // Appended rather than concatenated: GCC 12's link-time optimiser reads
    // past the short-string buffer of a concatenated temporary and warns.
    std::string field(RuinsBoundary::NODE);
    field.append(".polygon");
    return field;
}

// The points of a JSON list of [x, y] pairs; nothing when any entry is not one.
std::optional<std::vector<Vec2>> read_points(const nlohmann::json& list) {
    if (!list.is_array()) {
        return std::nullopt;
    }
    // An empty list passes as an empty vector, so `load` reports it as an unusable outline rather
    // than as a wrong type.
    std::vector<Vec2> points;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number()) {
            return std::nullopt;
        }
        points.push_back(Vec2{entry[0].get<double>(), entry[1].get<double>()});
    }
    return points;
}

}  // namespace

RuinsBoundary RuinsBoundary::rectangle() {
    const Vec2 s = AUTHORING_SPACE;
    return RuinsBoundary({Vec2{0.0, 0.0}, Vec2{s.x, 0.0}, Vec2{s.x, s.y}, Vec2{0.0, s.y}});
}

RuinsBoundary RuinsBoundary::of(std::vector<Vec2> points) {
    return usable(points) ? RuinsBoundary(std::move(points)) : rectangle();
}

bool RuinsBoundary::usable(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    if (n < 3) {
        return false;
    }
    double turning = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        const Vec2 c = points[(i + 2) % n];
        if (!duel_math::finite(a)) {
            return false;
        }
        const Vec2 in = b - a;
        const Vec2 out = c - b;
        // Every corner turns clockwise on screen; a straight or reversed one is refused.
        if (in.is_zero() || out.is_zero() || !(in.cross(out) > 0.0)) {
            return false;
        }
        // Sums the signed turn at each corner. A rectangle gives four quarter turns, 2 pi in all;
        // a five-pointed star drawn in one stroke turns 144 degrees five times, 4 pi, and is
        // refused though each turn is clockwise.
        turning += std::atan2(in.cross(out), in.dot(out));
    }
    // Corners that all turn the same way may still wind round twice (a star).
    return std::abs(turning - 2.0 * std::numbers::pi) < TURN_TOLERANCE;
}

RuinsBoundary RuinsBoundary::load(std::string_view resource_path, LoadStatus* status) {
    nlohmann::json object;
    LoadStatus read = DataLoader::read_object(resource_path, object);
    // Stays empty on every failing path, which is what selects the rectangle at the end.
    std::optional<std::vector<Vec2>> points;
    if (read.ok()) {
        JsonReader top(object, read);
        const nlohmann::json* node = top.raw(NODE);
        if (node == nullptr) {
            read.add(LoadStatus::Issue::Kind::MISSING_FIELD, std::string(NODE), "the playable area");
        } else if (!node->is_object()) {
            read.add(LoadStatus::Issue::Kind::WRONG_TYPE, std::string(NODE), "expected an object");
        } else {
            JsonReader area(*node, read, std::string(NODE));
            const nlohmann::json* polygon = area.raw("polygon");
            if (polygon == nullptr) {
                read.add(LoadStatus::Issue::Kind::MISSING_FIELD, polygon_field(), "the outline's points");
            } else if (!(points = read_points(*polygon))) {
                read.add(LoadStatus::Issue::Kind::WRONG_TYPE, polygon_field(), "expected a list of [x, y]");
            } else if (!usable(*points)) {
                read.add(LoadStatus::Issue::Kind::INVALID_VALUE, polygon_field(),
                         "not a convex outline running clockwise on screen; the arena rectangle is used");
                // The refused points were already stored by the condition above; without this
                // reset they would be used after all.
                points.reset();
            }
            area.report_unknown_fields();
        }
        top.report_unknown_fields();
    }
    if (status != nullptr) {
        *status = read;
    }
    return points ? RuinsBoundary(std::move(*points)) : rectangle();
}

const RuinsBoundary& RuinsBoundary::shipped() {
    // Loaded on the first call and kept for the rest of the run. No status is passed, so a
    // fallback to the rectangle is not reported to the caller.
    static const RuinsBoundary boundary = load();
    return boundary;
}

std::vector<Vec2> RuinsBoundary::scaled_to(Vec2 world) const {
    // The axes scale separately: a 900 x 600 world doubles x and keeps y. Uneven scaling tilts
    // slanted normals, so edges must be worked out from the scaled points.
    const Vec2 scale{world.x / AUTHORING_SPACE.x, world.y / AUTHORING_SPACE.y};
    std::vector<Vec2> scaled;
    scaled.reserve(_points.size());
    for (const Vec2 p : _points) {
        scaled.push_back(Vec2{p.x * scale.x, p.y * scale.y});
    }
    return scaled;
}

RuinsBoundary::Edges RuinsBoundary::edges_of(std::vector<Vec2> outline) {
    Edges edges;
    const size_t n = outline.size();
    edges.inward.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 edge = outline[(i + 1) % n] - outline[i];
        // For the rectangle's top edge, (450, 0) gives (0, 1), which points down the screen and so
        // inside.
        edges.inward.push_back(Vec2{-edge.y, edge.x}.normalized());
    }
    edges.points = std::move(outline);
    _find_inner_box(edges);
    return edges;
}

// Needs `points` and `inward` both filled. Each early return leaves the default box, whose minimum
// lies above its maximum, so no circle of radius zero or more fits in it.
void RuinsBoundary::_find_inner_box(Edges& edges) {
    const size_t n = edges.points.size();
    if (n < 3) {
        return;
    }
    Vec2 low = edges.points[0];
    Vec2 high = edges.points[0];
    Vec2 centre{0.0, 0.0};
    for (const Vec2 p : edges.points) {
        low = Vec2{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = Vec2{std::max(high.x, p.x), std::max(high.y, p.y)};
        centre += p;
    }
    centre = centre * (1.0 / static_cast<double>(n));
    const Vec2 half = (high - low) * 0.5;
    if (!duel_math::finite(centre) || !duel_math::finite(half)) {
        return;
    }
    // Every edge line keeps a box's corners INNER_MARGIN away, so all of it:
    // each distance to a line is least at a corner.
    const auto inside = [&edges, n](Vec2 from, Vec2 to) {
        for (const Vec2 corner : {from, to, Vec2{from.x, to.y}, Vec2{to.x, from.y}}) {
            for (size_t i = 0; i < n; ++i) {
                const Vec2 inward = edges.inward[i];
                if (!inward.is_zero() && (corner - edges.points[i]).dot(inward) < INNER_MARGIN) {
                    return false;
                }
            }
        }
        return true;
    };
    // The largest box about the vertices' centre with the outline's proportions, found by halving.
    double fits = 0.0;
    double fails = 1.0;
    // Establishes what the halving relies on: size 0 passes. If even the centre is too near an
    // edge, there is no box.
    if (!inside(centre, centre)) {
        return;
    }
    // `fits` has always passed the test, while `fails` starts at the outline's full extent. Forty
    // halvings narrow the gap to about 1e-12. The 450 x 600 rectangle ends near 0.9978, where the
    // box's sides stand 0.5 from the left and right edges.
    for (int step = 0; step < 40; ++step) {
        const double t = 0.5 * (fits + fails);
        (inside(centre - half * t, centre + half * t) ? fits : fails) = t;
    }
    // Uses `fits`, not the midpoint, since only that size is known to keep the margin.
    edges.inner_min = centre - half * fits;
    edges.inner_max = centre + half * fits;
}

// Works out normals and box anew on each call; repeated calls on one outline should hold an
// `Edges` instead.
Vec2 RuinsBoundary::constrain(const std::vector<Vec2>& outline, Vec2 point, double radius) {
    return constrain(edges_of(outline), point, radius);
}

Vec2 RuinsBoundary::constrain(const Edges& outline, Vec2 point, double radius) {
    const size_t n = outline.points.size();
    if (n < 3 || outline.inward.size() != n || !duel_math::finite(point)) {
        return point;
    }
    // A circle inside the inner box keeps more than its radius from every
    // edge line, so no pass would move it.
    if (radius >= 0.0 && point.x - radius >= outline.inner_min.x && point.x + radius <= outline.inner_max.x &&
        point.y - radius >= outline.inner_min.y && point.y + radius <= outline.inner_max.y) {
        return point;
    }
    // The limit also ends cases with no solution. In the 450-wide rectangle a radius of 300 is
    // pushed to x = 150 by the right edge and back to 300 by the left on every pass, and the last
    // push stands.
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        bool corrected = false;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 inward = outline.inward[i];
            if (inward.is_zero()) {
                continue;
            }
            // The dot product is the signed distance inside the edge line, negative outside. At
            // (100, 3) with radius 10 the rectangle's top edge is 7 short, so the point moves to
            // (100, 10).
            const double missing = radius - (point - outline.points[i]).dot(inward);
            // Ignoring tiny shortfalls keeps rounding from forcing further passes; a settled point
            // may therefore be up to EDGE_SLACK short of `radius`.
            if (missing > EDGE_SLACK) {
                point += inward * missing;
                corrected = true;
            }
        }
        // A pass without a push has checked every edge against the same point, so all of them hold
        // at once.
        if (!corrected) {
            break;
        }
    }
    return point;
}
