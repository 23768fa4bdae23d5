/*
 * Walks the tree recursively, with paint_node and paint_children calling each other. Canvas state
 * set for a control stays in force for its whole subtree, then is undone. A hidden or fully
 * transparent control ends the walk there, so nothing below it is drawn.
 */
#include "engine/ui/ControlPainter.h"

#include "engine/render/Canvas.h"
#include "engine/ui/Control.h"

namespace {
void paint_node(Node& node, Canvas& canvas);

void paint_children(Node& node, Canvas& canvas, bool behind) {
    for (size_t i = 0; i < node.child_count(); ++i) {
        Node* child = node.child(i);
        const auto* c = dynamic_cast<Control*>(child);
        // A plain node counts as in front, so controls under it are painted in the second pass
        // whatever their own flag says.
        const bool child_behind = c && c->draws_behind_parent();
        if (child_behind == behind) {
            paint_node(*child, canvas);
        }
    }
}

void paint_node(Node& node, Canvas& canvas) {
    auto* control = dynamic_cast<Control*>(&node);
    if (!control) {
        // Plain nodes pass their controls through in place.
        for (size_t i = 0; i < node.child_count(); ++i) {
            paint_node(*node.child(i), canvas);
        }
        return;
    }
    if (!control->is_visible() || control->opacity() <= 0.0) {
        return;
    }
    canvas.save();
    canvas.apply_transform(control->local_transform());
    canvas.multiply_opacity(control->opacity());
    // Pushed after the transform because the rectangle is in local coordinates.
    if (control->clips_contents()) {
        canvas.push_clip_rect(Rect2({}, control->size()));
    }
    paint_children(node, canvas, true);
    control->update_picture();
    control->picture().replay(canvas);
    paint_children(node, canvas, false);
    if (control->clips_contents()) {
        canvas.pop_clip_rect();
    }
    canvas.restore();
}
}  // namespace

void ControlPainter::paint(Node& root, Canvas& canvas) {
    paint_node(root, canvas);
}
