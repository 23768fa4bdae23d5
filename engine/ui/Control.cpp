/*
 * Keeps a rectangle's geometry, visibility, opacity and focus, and records its drawing for replay.
 * Size requests meet in _apply_size(), which clamps them to the combined minimum, shifts the top
 * for growth, and then tells the control, its listeners and the children that fill it. Transforms,
 * opacity and visibility in the tree are worked out by walking up parent_control(), which skips
 * plain nodes. Setters that take numbers ignore values that are not finite and keep the old ones.
 */
#include "engine/ui/Control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/ui/GuiDispatcher.h"

namespace {
bool finite(Vec2d v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

Control::Control(std::string name) : Node(std::move(name)) {}

void Control::set_position(Vec2d position) {
    if (finite(position)) {
        // The top-left is put where asked, so the size it has now becomes the size asked for.
        _position = position;
        _grow_shift = 0.0;
        _asked_height = _size.y;
    }
}

void Control::set_grow_vertical(GrowDirection direction) {
    if (direction != _grow_vertical) {
        _grow_vertical = direction;
        _apply_size({_size.x, _asked_height});
    }
}

void Control::set_size(Vec2d size) {
    if (finite(size)) {
        _apply_size(size);
    }
}

void Control::_apply_size(Vec2d size) {
    const Vec2d min = combined_minimum_size();
    const Vec2d clamped{std::max({size.x, min.x, 0.0}), std::max({size.y, min.y, 0.0})};
    // Growth past the height asked for goes down, up, or half each way, about the box asked for.
    _asked_height = std::max(size.y, 0.0);
    // With 40 asked for and a minimum of 60, growth is 20: BOTH moves the top up 10, BEGIN 20, END
    // not at all. The previous shift is taken back as the new one is applied, so if the minimum
    // then falls to 50, BOTH goes from -10 to -5 and the top comes down 5.
    const double growth = clamped.y - _asked_height;
    const double shift = _grow_vertical == GrowDirection::BOTH    ? -0.5 * growth
                         : _grow_vertical == GrowDirection::BEGIN ? -growth
                                                                  : 0.0;
    _position.y += shift - _grow_shift;
    _grow_shift = shift;
    // An unchanged size raises nothing, which lets chains of resizes end; the position may still
    // have moved above.
    if (clamped == _size) {
        return;
    }
    _size = clamped;
    queue_redraw();
    notification(Notification::RESIZED);
    resized.emit();
    _resize_fill_children();
}

void Control::_resize_fill_children() {
    // Controls under plain nodes still belong to this control's rectangle.
    std::vector<Node*> pending = children();
    // The search stops at the controls it finds, since one that is resized does the same for its
    // own children.
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        if (auto* c = dynamic_cast<Control*>(n)) {
            c->_apply_fill();
        } else {
            const auto more = n->children();
            pending.insert(pending.end(), more.begin(), more.end());
        }
    }
}

// Position goes first, so that set_size() applies growth from it. The other way round,
// set_position() would zero the shift and a grown control would hang down from the asked top.
void Control::set_rect(const Rect2& rect) {
    set_position(rect.position);
    set_size(rect.size);
}

void Control::set_custom_minimum_size(Vec2d size) {
    if (!finite(size)) {
        return;
    }
    _custom_minimum = Vec2d{std::max(0.0, size.x), std::max(0.0, size.y)};
    update_minimum_size();
}

Vec2d Control::combined_minimum_size() const {
    const Vec2d content = minimum_size();
    return {std::max(_custom_minimum.x, content.x), std::max(_custom_minimum.y, content.y)};
}

// With END the present height is asked for again, so a minimum falling from 60 to 50 leaves the
// control at 60; BOTH and BEGIN go back towards the asked height. The signal goes out even if the
// size stays, because parent containers lay out by the minimum.
void Control::update_minimum_size() {
    // Re-clamps; a control that grows about its box may also shrink back to it.
    _apply_size({_size.x, _grow_vertical == GrowDirection::END ? _size.y : _asked_height});
    minimum_size_changed.emit();
}

void Control::set_scale(Vec2d scale) {
    if (finite(scale)) {
        _scale = scale;
    }
}

void Control::set_pivot_offset(Vec2d pivot) {
    if (finite(pivot)) {
        _pivot = pivot;
    }
}

void Control::set_rotation(double radians) {
    if (std::isfinite(radians)) {
        _rotation = radians;
    }
}

void Control::set_fill_parent(bool fill) {
    _fill_parent = fill;
    _apply_fill();
}

// With position (0, 0), pivot (50, 50), scale 2 and no rotation, the corner (0, 0) maps to (-50,
// -50) and the point (50, 50) stays put.
Transform2D Control::local_transform() const {
    // Scale and rotation act about the pivot, then the control sits at its position.
    return Transform2D::translation(_position + _pivot) * Transform2D::rotation(_rotation) *
           Transform2D::scaling(_scale) * Transform2D::translation(-_pivot);
}

Control* Control::parent_control() const {
    for (Node* p = parent(); p; p = p->parent()) {
        if (auto* c = dynamic_cast<Control*>(p)) {
            return c;
        }
    }
    return nullptr;
}

Transform2D Control::global_transform() const {
    const Control* up = parent_control();
    return up ? up->global_transform() * local_transform() : local_transform();
}

Vec2d Control::window_to_local(Vec2d window_point) const {
    const auto inverse = global_transform().inverse();
    // A control scaled to nothing has no inside: every point lies far outside it.
    return inverse ? inverse->xform(window_point) : Vec2d{-1e18, -1e18};
}

Vec2d Control::local_to_window(Vec2d local_point) const {
    return global_transform().xform(local_point);
}

void Control::set_visible(bool visible) {
    if (visible == _visible) {
        return;
    }
    // Set before the signal, so a listening container already counts the control in or out when it
    // lays out again.
    _visible = visible;
    visibility_changed.emit();
    propagate_notification(Notification::VISIBILITY_CHANGED);
}

bool Control::is_visible_in_tree() const {
    if (!is_inside_tree()) {
        return false;
    }
    for (const Control* c = this; c; c = c->parent_control()) {
        if (!c->_visible) {
            return false;
        }
    }
    return true;
}

void Control::set_opacity(double opacity) {
    if (std::isfinite(opacity)) {
        _opacity = std::clamp(opacity, 0.0, 1.0);
    }
}

// Opacities multiply up the chain: 0.5 inside 0.5 gives 0.25.
double Control::inherited_opacity() const {
    double o = 1.0;
    for (const Control* c = this; c; c = c->parent_control()) {
        o *= c->_opacity;
    }
    return o;
}

void Control::set_clip_contents(bool clip) {
    _clip_contents = clip;
}

void Control::set_draw_behind_parent(bool behind) {
    _behind_parent = behind;
}

void Control::grab_focus() {
    if (SceneTree* t = tree(); t && _focus_mode != FocusMode::NONE) {
        t->gui().set_focus(this);
    }
}

void Control::release_focus() {
    if (SceneTree* t = tree(); t && t->gui().focus_owner() == this) {
        t->gui().set_focus(nullptr);
    }
}

bool Control::has_focus() const {
    const SceneTree* t = tree();
    return t && const_cast<SceneTree*>(t)->gui().focus_owner() == this;
}

bool Control::is_hovered() const {
    const SceneTree* t = tree();
    return t && const_cast<SceneTree*>(t)->gui().hovered() == this;
}

bool Control::has_point(Vec2d local_point) const {
    return Rect2({}, _size).contains(local_point);
}

void Control::update_picture() {
    if (!_redraw_queued) {
        return;
    }
    // Cleared before drawing, so a redraw queued by draw() itself or by a listener is kept for the
    // next update.
    _redraw_queued = false;
    _picture.clear();
    draw(_picture);
    drawing.emit(_picture);
}

void Control::_internal_enter() {
    _apply_fill();
}

void Control::_internal_notification(Notification what) {
    // Only top-level controls follow the window; the others follow their parent's size.
    if (what == Notification::WINDOW_RESIZED && !parent_control()) {
        _apply_fill();
    }
}

// Without a parent control and outside a tree there is no size to follow, so nothing changes;
// _internal_enter() tries again on entering one.
void Control::_apply_fill() {
    if (!_fill_parent) {
        return;
    }
    if (const Control* up = parent_control()) {
        _position = {};
        set_size(up->size());
    } else if (const SceneTree* t = tree()) {
        _position = {};
        set_size(t->window_size());
    }
}
