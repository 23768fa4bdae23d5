#include "engine/render/GeometryCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/CoverageRamp.h"
#include "engine/render/Texture.h"
#include "engine/render/Triangulator.h"

namespace {
// A miter longer than this many half-widths is cut short, so sharp corners stay bounded.
constexpr double MITER_LIMIT = 4.0;
// Half the width of the antialiasing fringe, in device pixels.
constexpr double FRINGE = 0.5;
// Discs with up to this many points use the cached unit circles.
constexpr int MAX_CACHED_CIRCLE = 256;
// For samplers that floor coordinate times size: how far, in texels, a coordinate
// on an image's near edge is moved inward, so float rounding of an edge that does
// not divide the texture evenly cannot floor onto the neighbouring texel.
constexpr double NEAR_EDGE_NUDGE = 1.0 / 256.0;
// For the same samplers: a fringe keeps to the centres of the edge texels, since
// along a fringe the coordinate rests on the edge and floors one texel past it.
constexpr double FRINGE_TEXEL_INSET = 0.5;

uint8_t to_byte(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

bool finite(Vec2d p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// `v` kept between lo + in_lo and hi - in_hi; a range too narrow for both insets
// collapses to its middle, and a coordinate that is not a number goes to lo.
double keep_within(double v, double lo, double hi, double in_lo, double in_hi) {
    double a = lo + in_lo, b = hi - in_hi;
    if (a > b) {
        a = b = lo + (hi - lo) * 0.5;
    }
    if (!(v >= a)) {
        return a;
    }
    return v > b ? b : v;
}

// The whole pixel nearest `p`, for sinks that would drop the fraction themselves;
// an exact half goes the way `toward` points, so a fringe ring half a pixel off a
// whole-pixel edge lands on the edge and the edge stays crisp.
double snap_coordinate(double v, double toward) {
    const double down = std::floor(v);
    const double frac = v - down;
    if (frac == 0.5) {
        return toward > 0.0 ? down + 1.0 : down;
    }
    return frac > 0.5 ? down + 1.0 : down;
}

Vec2d snap(Vec2d p, Vec2d toward) {
    return {snap_coordinate(p.x, toward.x), snap_coordinate(p.y, toward.y)};
}

// The direction and length of the offset that moves a corner by `distance` away
// from both edges meeting at it (a miter), given the edges' unit normals.
Vec2d miter(Vec2d n_prev, Vec2d n_next) {
    Vec2d m = n_prev + n_next;
    const double len = m.length();
    if (len < 1e-9) {
        return n_next;
    }
    m = m / len;
    const double d = std::max(m.dot(n_next), 1.0 / MITER_LIMIT);
    return m / d;
}
}  // namespace

GeometryCanvas::GeometryCanvas(GeometrySink& sink) : _sink(sink) {
    begin();
}

GeometryCanvas::~GeometryCanvas() = default;

void GeometryCanvas::begin(const Transform2D& base, double opacity) {
    _state.reset(base, opacity);
    if (!_clips.empty()) {
        flush();
        _clips.clear();
        _sink.set_clip(std::nullopt);
    }
    _batches = 0;
    _vertex_total = 0;
}

void GeometryCanvas::flush() {
    if (!_indices.empty()) {
        _sink.draw_geometry(_batch_texture, _batch_blend, _vertices, _indices);
        ++_batches;
    }
    _vertices.clear();
    _indices.clear();
}

void GeometryCanvas::save() {
    _state.save();
}

void GeometryCanvas::restore() {
    _state.restore();
}

void GeometryCanvas::apply_transform(const Transform2D& transform) {
    _state.apply_transform(transform);
}

void GeometryCanvas::multiply_opacity(double opacity) {
    _state.multiply_opacity(opacity);
}

void GeometryCanvas::set_blend_mode(BlendMode mode) {
    _state.set_blend_mode(mode);
}

void GeometryCanvas::push_clip_rect(const Rect2& rect) {
    const Transform2D& t = _state.top().transform;
    const Vec2d c[4] = {t.xform(rect.position), t.xform({rect.end().x, rect.position.y}), t.xform(rect.end()),
                        t.xform({rect.position.x, rect.end().y})};
    double x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vec2d& p : c) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Rect2 device(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    if (!_clips.empty() && _clips.back()) {
        device = device.intersection(*_clips.back());
    }
    flush();
    _clips.emplace_back(device);
    _sink.set_clip(device);
}

void GeometryCanvas::pop_clip_rect() {
    if (_clips.empty()) {
        return;
    }
    flush();
    _clips.pop_back();
    _sink.set_clip(_clips.empty() ? std::nullopt : _clips.back());
}

GeometryCanvas::UvLimits GeometryCanvas::_uv_limits(const Texture& texture, std::optional<Rect2> part,
                                                    const Texture& sampled) const {
    UvLimits limits;
    limits.bounds = texture.uv_bounds_in_base();
    if (part) {
        // Either way round, since a part drawn mirrored has its corners swapped.
        const Vec2d a = texture.to_base_uv(part->position), b = texture.to_base_uv(part->end());
        const Vec2d lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        if (finite(lo) && finite(hi)) {
            const Rect2 inside = limits.bounds.intersection(Rect2(lo, hi - lo));
            // A part wholly off the image keeps the image's bounds: nothing better to show.
            if (inside.has_area()) {
                limits.bounds = inside;
            }
        }
    }
    if (sampled.width() > 0 && sampled.height() > 0) {
        limits.texel = {1.0 / sampled.width(), 1.0 / sampled.height()};
    }
    limits.guard = _sink.needs_texel_guard();
    return limits;
}

Vec2d GeometryCanvas::_inside_uv(Vec2d uv, const UvLimits& limits) {
    // Every backend gets coordinates inside the image: SDL refuses a whole batch for
    // one coordinate past 0..1, and a region must not show its neighbours.
    const Vec2d lo = limits.bounds.position, hi = limits.bounds.end();
    const double nudge = limits.guard ? NEAR_EDGE_NUDGE : 0.0;
    return {keep_within(uv.x, lo.x, hi.x, nudge * limits.texel.x, 0.0),
            keep_within(uv.y, lo.y, hi.y, nudge * limits.texel.y, 0.0)};
}

Vec2d GeometryCanvas::_fringe_uv(Vec2d uv, const UvLimits& limits) {
    const Vec2d lo = limits.bounds.position, hi = limits.bounds.end();
    const Vec2d in = limits.texel * FRINGE_TEXEL_INSET;
    return {keep_within(uv.x, lo.x, hi.x, in.x, in.x), keep_within(uv.y, lo.y, hi.y, in.y, in.y)};
}

GeometryCanvas::Rgba8 GeometryCanvas::_rgba(const Color& c) const {
    return {to_byte(c.r), to_byte(c.g), to_byte(c.b),
            to_byte(static_cast<double>(c.a) * _state.top().opacity)};
}

void GeometryCanvas::_use(const Texture* texture) {
    const BlendMode blend = _state.top().blend;
    if (texture != _batch_texture || blend != _batch_blend) {
        flush();
        _batch_texture = texture;
        _batch_blend = blend;
    }
}

DeviceVertex* GeometryCanvas::_grow_vertices(size_t count) {
    const size_t at = _vertices.size();
    _vertices.resize(at + count);
    _vertex_total += count;
    return _vertices.data() + at;
}

int* GeometryCanvas::_grow_indices(size_t count) {
    const size_t at = _indices.size();
    _indices.resize(at + count);
    return _indices.data() + at;
}

const std::vector<Vec2d>& GeometryCanvas::_unit_circle(int count) {
    // Cached per point count: a frame of discs then needs no sin or cos at all.
    auto& slot = _unit_circles[static_cast<size_t>(count)];
    if (slot.empty()) {
        slot.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double a = 2.0 * std::numbers::pi * i / count;
            slot[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
        }
    }
    return slot;
}

void GeometryCanvas::_emit(Vec2d p, Rgba8 c, Vec2d uv) {
    _vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), c.r, c.g, c.b, c.a,
                         static_cast<float>(uv.x), static_cast<float>(uv.y)});
    ++_vertex_total;
}

int GeometryCanvas::auto_point_count(double device_radius, double tolerance) {
    if (!(device_radius > 0.5) || !std::isfinite(device_radius)) {
        return 8;
    }
    if (!(tolerance > 0.0) || !std::isfinite(tolerance)) {
        tolerance = GeometrySink::CURVE_TOLERANCE;
    }
    // Enough points that no chord strays further than the tolerance from the circle.
    const double step = std::acos(std::max(-1.0, 1.0 - tolerance / device_radius));
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 8, 256);
}

double GeometryCanvas::_curve_scale() const {
    // A circle is as big on screen as its longest axis: a disc stretched one way needs
    // the points of its widest radius, not of its area.
    const Transform2D& t = _state.top().transform;
    const double a = t.x_axis.length_squared(), b = t.y_axis.length_squared(), ab = t.x_axis.dot(t.y_axis);
    if (std::fabs(a - b) < 1e-9 && std::fabs(ab) < 1e-9) {
        return t.scale_factor();
    }
    const double half_sum = 0.5 * (a + b);
    const double spread = std::sqrt(0.25 * (a - b) * (a - b) + ab * ab);
    return std::sqrt(half_sum + spread);
}

int GeometryCanvas::_auto_points(double radius) const {
    return auto_point_count(radius * _curve_scale(), _sink.curve_tolerance());
}

void GeometryCanvas::_circle_points(Vec2d center, double radius, double start, double end, int count,
                                    bool include_end) {
    _pts.clear();
    const Transform2D& t = _state.top().transform;
    const int steps = include_end ? count - 1 : count;
    const double step = steps > 0 ? (end - start) / steps : 0.0;
    // Rotate one unit vector step by step instead of calling sin and cos per point.
    const double cs = std::cos(step), sn = std::sin(step);
    double ux = std::cos(start), uy = std::sin(start);
    for (int i = 0; i < count; ++i) {
        _pts.push_back(t.xform({center.x + ux * radius, center.y + uy * radius}));
        const double nx = ux * cs - uy * sn;
        uy = ux * sn + uy * cs;
        ux = nx;
    }
}

void GeometryCanvas::_fill_outline(const Texture* texture, std::optional<Rect2> part) {
    // Drop repeated and non-finite points (and a closing repeat of the first).
    size_t n = 0;
    for (size_t i = 0; i < _pts.size(); ++i) {
        if (!finite(_pts[i]) || (n > 0 && (_pts[i] - _pts[n - 1]).length_squared() < 1e-12)) {
            continue;
        }
        _pts[n] = _pts[i];
        _cols[n] = _cols[i];
        _uvs[n] = _uvs[i];
        ++n;
    }
    while (n > 1 && (_pts[n - 1] - _pts[0]).length_squared() < 1e-12) {
        --n;
    }
    _pts.resize(n), _cols.resize(n), _uvs.resize(n);
    if (n < 3) {
        return;
    }
    const double area2 = Triangulator::signed_area2(_pts);
    if (!(std::fabs(area2) > 1e-9)) {
        return;
    }
    const double sign = area2 > 0.0 ? 1.0 : -1.0;

    // Outward unit normal of every edge, then the corner offsets.
    _normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2d d = (_pts[(i + 1) % n] - _pts[i]).normalized();
        _normals[i] = Vec2d{d.y, -d.x} * sign;
    }
    _offsets.resize(n);
    for (size_t i = 0; i < n; ++i) {
        _offsets[i] = miter(_normals[(i + n - 1) % n], _normals[i]) * FRINGE;
    }

    _tris.clear();
    const bool convex = Triangulator::is_convex(_pts);
    if (!convex && !Triangulator::triangulate(_pts, _tris)) {
        // A self-crossing outline still draws something: a fan.
        for (size_t i = 1; i + 1 < n; ++i) {
            _tris.insert(_tris.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        }
    }

    const Texture* ramp = _sink.coverage_texture();
    if (ramp && !texture && _fill_covered(*ramp, convex)) {
        return;
    }
    // A sink that drops fractions gets whole pixels from here (a textured shape, or one
    // too thin for the coverage lookup): rounded, so an edge on a whole pixel stays
    // crisp and a body never ends a pixel short of its fringe.
    const bool snapped = ramp != nullptr;
    auto inner = [&](size_t i) {
        const Vec2d p = _pts[i] - _offsets[i];
        return snapped ? snap(p, _offsets[i]) : p;
    };
    auto outer = [&](size_t i) {
        const Vec2d p = _pts[i] + _offsets[i];
        return snapped ? snap(p, -_offsets[i]) : p;
    };

    // A whole picture is sampled from a copy near its size on screen where the sink keeps
    // one; a part of one keeps to its own texels, which a resized copy would blend with
    // their neighbours.
    const Texture* sampled = texture ? &texture->base() : nullptr;
    if (texture && !part && &texture->base() == texture) {
        const Texture& base_texture = texture->base();
        const double texel_area = std::fabs(Triangulator::signed_area2(_uvs)) * base_texture.width() *
                                  static_cast<double>(base_texture.height());
        const double density = std::sqrt(texel_area / std::fabs(area2));
        sampled = _sink.texture_for(base_texture, std::isfinite(density) && density > 0.0 ? density : 1.0);
    }
    _use(sampled);
    const UvLimits limits = texture ? _uv_limits(*texture, part, *sampled) : UvLimits{};
    if (texture) {
        for (size_t i = 0; i < n; ++i) {
            _uvs[i] = _inside_uv(_uvs[i], limits);
        }
    }
    // A guarded texture gives its fringe a ring of its own, on the edge texels, so the
    // inside keeps its exact coordinates; otherwise the fringe shares the inner ring.
    const bool own_fringe_ring = texture && limits.guard;
    const int base = static_cast<int>(_vertices.size());
    const int ni = static_cast<int>(n);
    for (size_t i = 0; i < n; ++i) {
        _emit(inner(i), _cols[i], _uvs[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        Rgba8 clear = _cols[i];
        clear.a = 0;
        _emit(outer(i), clear, own_fringe_ring ? _fringe_uv(_uvs[i], limits) : _uvs[i]);
    }
    if (own_fringe_ring) {
        for (size_t i = 0; i < n; ++i) {
            _emit(inner(i), _cols[i], _fringe_uv(_uvs[i], limits));
        }
    }
    if (convex) {
        int* out = _grow_indices(static_cast<size_t>(ni - 2) * 3);
        for (int i = 1; i + 1 < ni; ++i) {
            *out++ = base, *out++ = base + i, *out++ = base + i + 1;
        }
    } else {
        int* out = _grow_indices(_tris.size());
        for (int idx : _tris) {
            *out++ = base + idx;
        }
    }
    _fringe_indices(own_fringe_ring ? base + 2 * ni : base, base + ni, ni);
}

void GeometryCanvas::_covered_triangle(const Vec2d (&q)[3], const Vec2d (&uv)[3], const Rgba8 (&c)[3]) {
    // Triangles of their own: the software renderer reads two triangles sharing an edge
    // as a rectangle when their corners line up, and fills that without the lookup.
    const int at = static_cast<int>(_vertices.size());
    for (int k = 0; k < 3; ++k) {
        _emit(q[k], c[k], uv[k]);
    }
    _indices.insert(_indices.end(), {at, at + 1, at + 2});
}

void GeometryCanvas::_covered_quad(const Vec2d (&q)[4], const Vec2d (&uv)[4], const Rgba8 (&c)[4]) {
    _covered_triangle({q[0], q[1], q[2]}, {uv[0], uv[1], uv[2]}, {c[0], c[1], c[2]});
    _covered_triangle({q[0], q[2], q[3]}, {uv[0], uv[2], uv[3]}, {c[0], c[2], c[3]});
}

bool GeometryCanvas::_fill_covered(const Texture& ramp, bool convex) {
    const size_t n = _pts.size();
    // The rings sit INSET pixels inside and outside the outline, mitred at corners; a
    // shape too thin for the inner ring to keep its edges' directions is left to the
    // plain fringe.
    const double to_inset = CoverageRamp::INSET / FRINGE;
    _ring_in.resize(n);
    _ring_out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        _ring_in[i] = _pts[i] - _offsets[i] * to_inset;
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        if (!((_ring_in[j] - _ring_in[i]).dot(_pts[j] - _pts[i]) > 0.0)) {
            return false;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const Vec2d m = _offsets[i] * to_inset;
        _ring_in[i] = snap(_ring_in[i], m);
        _ring_out[i] = snap(_pts[i] + m, -m);
    }
    _use(&ramp);
    const Vec2d deep{0.0, 0.0};  // full coverage
    if (_state.top().blend == BlendMode::ADD) {
        // Rectangles the renderer fills itself would lose the additive blend.
        auto body = [&](int a, int b, int c) {
            _covered_triangle({_ring_in[a], _ring_in[b], _ring_in[c]}, {deep, deep, deep},
                              {_cols[a], _cols[b], _cols[c]});
        };
        if (convex) {
            for (int i = 1; i + 1 < static_cast<int>(n); ++i) {
                body(0, i, i + 1);
            }
        } else {
            for (size_t t = 0; t + 2 < _tris.size(); t += 3) {
                body(_tris[t], _tris[t + 1], _tris[t + 2]);
            }
        }
    } else {
        // Whole-pixel corners make the renderer's own rectangle fill exact, so a body may go that way.
        const int base = static_cast<int>(_vertices.size());
        for (size_t i = 0; i < n; ++i) {
            _emit(_ring_in[i], _cols[i], deep);
        }
        if (convex) {
            int* out = _grow_indices((n - 2) * 3);
            for (int i = 1; i + 1 < static_cast<int>(n); ++i) {
                *out++ = base, *out++ = base + i, *out++ = base + i + 1;
            }
        } else {
            int* out = _grow_indices(_tris.size());
            for (int idx : _tris) {
                *out++ = base + idx;
            }
        }
    }
    // One band per edge, each vertex carrying its distance from that edge.
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vec2d origin = _pts[i], normal = _normals[i];
        const Vec2d q[4] = {_ring_in[i], _ring_in[j], _ring_out[j], _ring_out[i]};
        Vec2d uv[4];
        for (int k = 0; k < 4; ++k) {
            uv[k] = {CoverageRamp::coordinate((q[k] - origin).dot(normal)), 0.0};
        }
        const Rgba8 c[4] = {_cols[i], _cols[j], _cols[j], _cols[i]};
        _covered_quad(q, uv, c);
    }
    return true;
}

void GeometryCanvas::_stroke_covered(const Texture& ramp, Rgba8 color, double width, bool closed, size_t n) {
    const double half = width * 0.5;
    const double reach = half + CoverageRamp::INSET;
    // Across the line the band is cut where its distances would leave the lookup's
    // range: a fringe band each side and a core where both distances count as inside.
    const double core = std::max(0.0, half - CoverageRamp::INSET);
    // The middle line is a cut too, so the open ends' pieces meet the bands corner to corner.
    constexpr size_t CUTS = 5;
    const double cuts[CUTS] = {reach, core, 0.0, -core, -reach};
    const size_t segs = closed ? n : n - 1;
    _normals.resize(segs);
    for (size_t k = 0; k < segs; ++k) {
        const Vec2d d = (_pts[(k + 1) % n] - _pts[k]).normalized();
        _normals[k] = {-d.y, d.x};
    }
    auto along = [&](size_t k) { return Vec2d{_normals[k].y, -_normals[k].x}; };
    auto length = [&](size_t k) { return (_pts[(k + 1) % n] - _pts[k]).length(); };
    // Where each segment's band starts and ends: the mitre through a joint or, at an
    // open end, a square end short of the point by the cap's reach.
    _ring_in.resize(n * CUTS);
    _cap_in.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        Vec2d centre = _pts[i], m;
        if (closed || (i > 0 && i + 1 < n)) {
            m = miter(_normals[(i + segs - 1) % segs], _normals[i % segs]);
        } else if (i == 0) {
            _cap_in[i] = std::min(CoverageRamp::INSET, length(0) * 0.5);
            m = _normals[0];
            centre = centre + along(0) * _cap_in[i];
        } else {
            _cap_in[i] = std::min(CoverageRamp::INSET, length(segs - 1) * 0.5);
            m = _normals[segs - 1];
            centre = centre - along(segs - 1) * _cap_in[i];
        }
        for (size_t c = 0; c < CUTS; ++c) {
            _ring_in[i * CUTS + c] = snap(centre + m * cuts[c], {});
        }
    }
    _use(&ramp);
    const Rgba8 c4[4] = {color, color, color, color};
    auto distances = [&](Vec2d q, Vec2d origin, Vec2d normal) {
        const double across = (q - origin).dot(normal);
        return Vec2d{CoverageRamp::coordinate(across - half), CoverageRamp::coordinate(-across - half)};
    };
    for (size_t k = 0; k < segs; ++k) {
        const size_t j = (k + 1) % n;
        for (size_t band = 0; band + 1 < CUTS; ++band) {
            const Vec2d q[4] = {_ring_in[k * CUTS + band], _ring_in[j * CUTS + band],
                                _ring_in[j * CUTS + band + 1], _ring_in[k * CUTS + band + 1]};
            Vec2d uv[4];
            for (int v = 0; v < 4; ++v) {
                uv[v] = distances(q[v], _pts[k], _normals[k]);
            }
            _covered_quad(q, uv, c4);
        }
    }
    if (closed) {
        return;
    }
    // Each open end: pieces either side of the middle, each carrying its side's distance
    // and the end's (for lines of a pixel or more the far side never counts there).
    for (const bool start : {true, false}) {
        const size_t i = start ? 0 : n - 1;
        const size_t k = start ? 0 : segs - 1;
        const Vec2d out = start ? -along(k) : along(k);  // pointing away from the line
        const Vec2d normal = _normals[k], point = _pts[i];
        const Vec2d inside = point - out * _cap_in[i], beyond = point + out * CoverageRamp::INSET;
        for (const double side : {1.0, -1.0}) {
            const double steps[3] = {reach, core, 0.0};
            for (int piece = 0; piece < 2; ++piece) {
                const Vec2d a = normal * (side * steps[piece]), b = normal * (side * steps[piece + 1]);
                const Vec2d q[4] = {snap(inside + a, {}), snap(beyond + a, {}), snap(beyond + b, {}),
                                    snap(inside + b, {})};
                Vec2d uv[4];
                for (int v = 0; v < 4; ++v) {
                    const double across = (q[v] - point).dot(normal) * side;
                    uv[v] = {CoverageRamp::coordinate(across - half),
                             CoverageRamp::coordinate((q[v] - point).dot(out))};
                }
                _covered_quad(q, uv, c4);
            }
        }
    }
}

void GeometryCanvas::_fringe_indices(int inner, int outer, int n) {
    // The band between the inner ring (inner..) and the outer ring (outer..).
    int* out = _grow_indices(static_cast<size_t>(n) * 6);
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        *out++ = inner + i, *out++ = inner + j, *out++ = outer + j;
        *out++ = inner + i, *out++ = outer + j, *out++ = outer + i;
    }
}

void GeometryCanvas::_stroke_outline(Rgba8 color, double device_width, bool closed) {
    size_t n = 0;
    for (size_t i = 0; i < _pts.size(); ++i) {
        if (!finite(_pts[i]) || (n > 0 && (_pts[i] - _pts[n - 1]).length_squared() < 1e-12)) {
            continue;
        }
        _pts[n++] = _pts[i];
    }
    if (closed) {
        while (n > 1 && (_pts[n - 1] - _pts[0]).length_squared() < 1e-12) {
            --n;
        }
        closed = n >= 3;
    }
    if (n < 2) {
        return;
    }
    // A width of zero or less draws a hairline; lines thinner than a pixel fade instead of thinning.
    double w = (device_width > 0.0 && std::isfinite(device_width)) ? device_width : 1.0;
    if (w < 1.0) {
        color.a = static_cast<uint8_t>(std::lround(color.a * w));
        w = 1.0;
    }
    if (color.a == 0) {
        return;
    }
    if (const Texture* ramp = _sink.coverage_texture()) {
        _stroke_covered(*ramp, color, w, closed, n);
        return;
    }
    const double core = std::max(0.0, w * 0.5 - FRINGE);
    const double outer = core + 2.0 * FRINGE;

    const size_t segs = closed ? n : n - 1;
    _normals.resize(segs);
    for (size_t k = 0; k < segs; ++k) {
        const Vec2d d = (_pts[(k + 1) % n] - _pts[k]).normalized();
        _normals[k] = {-d.y, d.x};
    }

    _use(nullptr);
    const int base = static_cast<int>(_vertices.size());
    Rgba8 clear = color;
    clear.a = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2d m;
        Vec2d tangent_in, tangent_out;  // end shifts of open lines
        if (closed) {
            m = miter(_normals[(i + n - 1) % n], _normals[i]);
        } else if (i == 0) {
            m = _normals[0];
            const Vec2d forward = Vec2d{_normals[0].y, -_normals[0].x} * FRINGE;
            tangent_in = forward;
            tangent_out = -forward;
        } else if (i == n - 1) {
            m = _normals[segs - 1];
            const Vec2d forward = Vec2d{_normals[segs - 1].y, -_normals[segs - 1].x} * FRINGE;
            tangent_in = -forward;
            tangent_out = forward;
        } else {
            m = miter(_normals[i - 1], _normals[i]);
        }
        const Vec2d p = _pts[i];
        _emit(p + m * outer + tangent_out, clear, {});
        _emit(p + m * core + tangent_in, color, {});
        _emit(p - m * core + tangent_in, color, {});
        _emit(p - m * outer + tangent_out, clear, {});
    }
    const int rows = static_cast<int>(n);
    int* out = _grow_indices(segs * 18 + (closed ? 0 : 12));
    for (size_t k = 0; k < segs; ++k) {
        const int next = static_cast<int>(k) + 1 == rows ? 0 : static_cast<int>(k) + 1;
        const int r0 = base + static_cast<int>(k) * 4, r1 = base + next * 4;
        for (int band = 0; band < 3; ++band) {
            const int a = r0 + band, b = r1 + band;
            *out++ = a, *out++ = b, *out++ = b + 1, *out++ = a, *out++ = b + 1, *out++ = a + 1;
        }
    }
    if (!closed) {
        for (const int r : {base, base + (rows - 1) * 4}) {
            *out++ = r, *out++ = r + 1, *out++ = r + 2, *out++ = r, *out++ = r + 2, *out++ = r + 3;
        }
    }
}

void GeometryCanvas::draw_rect(const Rect2& rect, const Color& color) {
    const Transform2D& t = _state.top().transform;
    _pts = {t.xform(rect.position), t.xform({rect.end().x, rect.position.y}), t.xform(rect.end()),
            t.xform({rect.position.x, rect.end().y})};
    _cols.assign(4, _rgba(color));
    _uvs.assign(4, {});
    _fill_outline(nullptr);
}

void GeometryCanvas::draw_rect_outline(const Rect2& rect, const Color& color, double width) {
    const Transform2D& t = _state.top().transform;
    _pts = {t.xform(rect.position), t.xform({rect.end().x, rect.position.y}), t.xform(rect.end()),
            t.xform({rect.position.x, rect.end().y})};
    _stroke_outline(_rgba(color), width * t.scale_factor(), true);
}

void GeometryCanvas::draw_disc(Vec2d center, double radius, const Color& color, int point_count) {
    if (!(radius > 0.0) || !std::isfinite(radius)) {
        return;
    }
    const double scale = _state.top().transform.scale_factor();
    Rgba8 c = _rgba(color);
    double r = radius;
    // Below half a pixel the fringe would swallow the disc: draw a half-pixel disc at the coverage's alpha.
    if (radius * scale < FRINGE && scale > 0.0) {
        const double k = radius * scale / FRINGE;
        c.a = static_cast<uint8_t>(std::lround(c.a * k * k));
        r = FRINGE / scale;
    }
    const int count = point_count >= 3 ? std::min(point_count, 4096) : _auto_points(radius);
    const Transform2D& t = _state.top().transform;
    const bool similarity = std::fabs(t.x_axis.length_squared() - t.y_axis.length_squared()) < 1e-9 &&
                            std::fabs(t.x_axis.dot(t.y_axis)) < 1e-9 && scale > 0.0;
    if (!similarity || count > MAX_CACHED_CIRCLE || _sink.coverage_texture()) {
        _circle_points(center, r, 0.0, 2.0 * std::numbers::pi, count, false);
        _cols.assign(_pts.size(), c);
        _uvs.assign(_pts.size(), {});
        _fill_outline(nullptr);
        return;
    }
    // Round under this transform: both rings straight from the cached unit circle. The
    // corner of a regular polygon sits 1 / cos(pi / n) of the fringe away from its edges.
    const Vec2d dc = t.xform(center);
    const double rd = r * scale;
    const double push = FRINGE / std::cos(std::numbers::pi / count);
    const double inner = std::max(0.0, rd - push), outer = rd + push;
    const std::vector<Vec2d>& unit = _unit_circle(count);
    const double rot = std::atan2(t.x_axis.y, t.x_axis.x);
    const double cr = std::cos(rot), sr = std::sin(rot);
    const bool mirrored = t.determinant() < 0.0;
    _use(nullptr);
    const int base = static_cast<int>(_vertices.size());
    DeviceVertex* v = _grow_vertices(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        const Vec2d u = unit[static_cast<size_t>(i)];
        const double uy = mirrored ? -u.y : u.y;
        const double dx = u.x * cr - uy * sr, dy = u.x * sr + uy * cr;
        v[i] = {static_cast<float>(dc.x + dx * inner),
                static_cast<float>(dc.y + dy * inner),
                c.r,
                c.g,
                c.b,
                c.a,
                0.0f,
                0.0f};
        v[count + i] = {static_cast<float>(dc.x + dx * outer),
                        static_cast<float>(dc.y + dy * outer),
                        c.r,
                        c.g,
                        c.b,
                        0,
                        0.0f,
                        0.0f};
    }
    int* out = _grow_indices(static_cast<size_t>(count - 2) * 3);
    for (int i = 1; i + 1 < count; ++i) {
        *out++ = base, *out++ = base + i, *out++ = base + i + 1;
    }
    _fringe_indices(base, base + count, count);
}

void GeometryCanvas::draw_ring(Vec2d center, double radius, const Color& color, double width,
                               int point_count) {
    if (!(radius > 0.0) || !std::isfinite(radius)) {
        return;
    }
    const double scale = _state.top().transform.scale_factor();
    const int count = point_count >= 3 ? std::min(point_count, 4096) : _auto_points(radius);
    _circle_points(center, radius, 0.0, 2.0 * std::numbers::pi, count, false);
    _stroke_outline(_rgba(color), width * scale, true);
}

void GeometryCanvas::draw_arc(Vec2d center, double radius, double start_angle, double end_angle,
                              int point_count, const Color& color, double width) {
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(start_angle) ||
        !std::isfinite(end_angle)) {
        return;
    }
    const double scale = _state.top().transform.scale_factor();
    int count = point_count;
    if (count < 2) {
        const double share = std::min(1.0, std::fabs(end_angle - start_angle) / (2.0 * std::numbers::pi));
        count = std::max(2, static_cast<int>(std::ceil(_auto_points(radius) * share)) + 1);
    }
    _circle_points(center, radius, start_angle, end_angle, std::min(count, 4096), true);
    _stroke_outline(_rgba(color), width * scale, false);
}

void GeometryCanvas::draw_line(Vec2d from, Vec2d to, const Color& color, double width) {
    const Transform2D& t = _state.top().transform;
    _pts = {t.xform(from), t.xform(to)};
    _stroke_outline(_rgba(color), width * t.scale_factor(), false);
}

void GeometryCanvas::draw_polyline(std::span<const Vec2d> points, const Color& color, double width,
                                   bool closed) {
    const Transform2D& t = _state.top().transform;
    _pts.clear();
    for (const Vec2d& p : points) {
        _pts.push_back(t.xform(p));
    }
    _stroke_outline(_rgba(color), width * t.scale_factor(), closed);
}

void GeometryCanvas::draw_polygon(std::span<const Vec2d> points, const Color& color) {
    const Transform2D& t = _state.top().transform;
    _pts.clear();
    for (const Vec2d& p : points) {
        _pts.push_back(t.xform(p));
    }
    _cols.assign(_pts.size(), _rgba(color));
    _uvs.assign(_pts.size(), {});
    _fill_outline(nullptr);
}

void GeometryCanvas::draw_polygon_colors(std::span<const Vec2d> points, std::span<const Color> colors) {
    const Transform2D& t = _state.top().transform;
    _pts.clear();
    _cols.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        _pts.push_back(t.xform(points[i]));
        const Color c = colors.empty() ? Color::white() : colors[std::min(i, colors.size() - 1)];
        _cols.push_back(_rgba(c));
    }
    _uvs.assign(_pts.size(), {});
    _fill_outline(nullptr);
}

void GeometryCanvas::draw_textured_polygon(const TexturePtr& texture, std::span<const Vec2d> points,
                                           std::span<const Vec2d> uvs, const Color& tint) {
    if (!texture) {
        return;
    }
    const Transform2D& t = _state.top().transform;
    _pts.clear();
    _uvs.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        _pts.push_back(t.xform(points[i]));
        _uvs.push_back(texture->to_base_uv(i < uvs.size() ? uvs[i] : Vec2d{}));
    }
    _cols.assign(_pts.size(), _rgba(tint));
    _fill_outline(texture.get());
}

void GeometryCanvas::_textured_quad(const TexturePtr& texture, const Vec2d corners[4], const Vec2d uvs[4],
                                    const Color& tint, std::optional<Rect2> part) {
    const Transform2D& t = _state.top().transform;
    _pts.clear();
    _uvs.clear();
    for (int i = 0; i < 4; ++i) {
        _pts.push_back(t.xform(corners[i]));
        _uvs.push_back(texture->to_base_uv(uvs[i]));
    }
    _cols.assign(4, _rgba(tint));
    _fill_outline(texture.get(), part);
}

void GeometryCanvas::draw_texture_rect(const TexturePtr& texture, const Rect2& dest, const Color& tint) {
    if (!texture) {
        return;
    }
    const Vec2d p = dest.position, e = dest.end();
    const Vec2d corners[4] = {p, {e.x, p.y}, e, {p.x, e.y}};
    const Vec2d uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    _textured_quad(texture, corners, uvs, tint);
}

void GeometryCanvas::draw_texture_region(const TexturePtr& texture, const Rect2& dest, const Rect2& source,
                                         const Color& tint) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        return;
    }
    const Vec2d p = dest.position, e = dest.end();
    const Vec2d corners[4] = {p, {e.x, p.y}, e, {p.x, e.y}};
    const double w = texture->width(), h = texture->height();
    const Vec2d s0{source.position.x / w, source.position.y / h}, s1{source.end().x / w, source.end().y / h};
    const Vec2d uvs[4] = {s0, {s1.x, s0.y}, s1, {s0.x, s1.y}};
    // The source is a region of its own: its edges must not show the texels around it.
    _textured_quad(texture, corners, uvs, tint, Rect2(s0, s1 - s0));
}

void GeometryCanvas::draw_sprite(const TexturePtr& texture, Vec2d center, Vec2d size, double angle,
                                 const Color& tint) {
    if (!texture) {
        return;
    }
    const Vec2d ax = Vec2d::from_angle(angle) * (size.x * 0.5);
    const Vec2d ay = Vec2d::from_angle(angle + std::numbers::pi / 2.0) * (size.y * 0.5);
    const Vec2d corners[4] = {center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay};
    const Vec2d uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    _textured_quad(texture, corners, uvs, tint);
}

void GeometryCanvas::draw_mesh(const TexturePtr& texture, std::span<const MeshVertex> vertices,
                               std::span<const int> indices, std::string_view /*label*/) {
    const int count = static_cast<int>(vertices.size());
    // Indices past the vertices come from bad data: draw nothing rather than read past the list.
    for (int i : indices) {
        if (i < 0 || i >= count) {
            return;
        }
    }
    if (count == 0 || (indices.empty() && count < 3)) {
        return;
    }
    _use(texture ? &texture->base() : nullptr);
    const Transform2D& t = _state.top().transform;
    const int base = static_cast<int>(_vertices.size());
    // A mesh has no fringe, so its coordinates only need to stay inside the image;
    // text relies on the glyph atlas's gaps between glyphs.
    const UvLimits limits = texture ? _uv_limits(*texture, std::nullopt, texture->base()) : UvLimits{};
    for (const MeshVertex& v : vertices) {
        _emit(t.xform(v.position), _rgba(v.color),
              texture ? _inside_uv(texture->to_base_uv(v.uv), limits) : Vec2d{});
    }
    if (indices.empty()) {
        for (int i = 0; i + 2 < count; i += 3) {
            _indices.insert(_indices.end(), {base + i, base + i + 1, base + i + 2});
        }
    } else {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            _indices.insert(_indices.end(),
                            {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
        }
    }
}
