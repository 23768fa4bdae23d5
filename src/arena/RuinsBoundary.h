// The playable area of the ruins: a convex outline drawn over the ruins art in
// a 450 x 600 authoring space and read from the boundary file, whose node
// "PlayableArea" holds the polygon. Its vertices run clockwise on screen (y
// grows downward), so the normal (-edge.y, edge.x) of every edge points
// inside. An outline that is concave, runs the other way or cannot be read
// would push things outward or nowhere: it is refused with a status saying
// why, and the whole arena rectangle stands in for it.
#pragma once

#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "data/LoadStatus.h"

class RuinsBoundary {
  public:
    static constexpr std::string_view RESOURCE = "data/scenes/ruins_boundary";
    static constexpr std::string_view NODE = "PlayableArea";
    static constexpr Vec2 AUTHORING_SPACE{450.0, 600.0};
    // A point this close inside an edge line is on it.
    static constexpr double EDGE_SLACK = 0.001;
    // Pushes out of one edge can push into the next; this many passes settle any convex corner.
    static constexpr int MAX_PASSES = 12;

    // The authoring space's own rectangle, clockwise on screen.
    static RuinsBoundary rectangle();
    // An outline of these points, or the rectangle when they make no usable
    // outline (`usable`).
    static RuinsBoundary of(std::vector<Vec2> points);
    // Reads the file; anything wrong with it gives the rectangle, and `status` says what.
    static RuinsBoundary load(std::string_view resource_path = RESOURCE, LoadStatus* status = nullptr);
    // The shipped file, read once.
    static const RuinsBoundary& shipped();

    // At least three distinct finite points, every turn clockwise on screen,
    // winding once around: a convex outline the constraint can push inward by.
    static bool usable(const std::vector<Vec2>& points);

    // An outline with the unit inward normal of each edge (from point i to
    // i + 1; zero for an edge of no length), worked out once for the many
    // constraints of a match.
    struct Edges {
        std::vector<Vec2> points;
        std::vector<Vec2> inward;
        // A box that keeps INNER_MARGIN from every edge line (empty when
        // none was found): a circle inside it needs no edge checked, as on
        // the many steps a fighter stands clear of the walls.
        Vec2 inner_min{1.0, 1.0};
        Vec2 inner_max{0.0, 0.0};
    };
    static constexpr double INNER_MARGIN = 0.5;
    static Edges edges_of(std::vector<Vec2> outline);

    // The outline in a world of the given size.
    std::vector<Vec2> scaled_to(Vec2 world) const;
    // The point moved inside `outline` (a usable one, in the same units) until
    // it keeps `radius` from every edge line, in at most MAX_PASSES passes.
    static Vec2 constrain(const std::vector<Vec2>& outline, Vec2 point, double radius);
    static Vec2 constrain(const Edges& outline, Vec2 point, double radius);

    const std::vector<Vec2>& points() const { return _points; }

  private:
    static void _find_inner_box(Edges& edges);
    explicit RuinsBoundary(std::vector<Vec2> points) : _points(std::move(points)) {}

    std::vector<Vec2> _points;  // in authoring space
};
