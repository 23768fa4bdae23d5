// The GUI phase of input: hit tests pointer events against the visible controls
// (last child on top), honours mouse filters, keeps the control a pointer pressed
// on as the receiver of its drags and release, tracks hover and keyboard focus.
#pragma once

#include <map>

#include "engine/base/Vec2d.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/Control.h"

class SceneTree;
struct InputEvent;

class GuiDispatcher {
  public:
    explicit GuiDispatcher(SceneTree& tree) : _tree(tree) {}

    // Delivers the event to controls; sets `handled` when a control stops it.
    void dispatch(InputEvent& event);
    // The topmost control under a window point that the mouse filter lets be hit.
    Control* hit_test(Vec2d window_point) const;

    Control* hovered() const { return _hovered.get(); }
    Control* focus_owner() const { return _focus.get(); }
    void set_focus(Control* control);
    // The cursor the hovered control asks for.
    CursorShape cursor_shape() const;
    // Forgets a node leaving the tree (hover, focus and pointer captures inside it).
    void forget(Node* node);

  private:
    void _deliver(Control* target, InputEvent& event);
    void _update_hover(Vec2d window_point);
    // Points `held` at `now`, telling the control left and then the one entered.
    static void _hand_over(NodeRef<Control>& held, Control* now, Signal<> Control::*exited,
                           Signal<> Control::*entered);
    static Control* _hit(Node* node, Vec2d window_point);

    SceneTree& _tree;
    NodeRef<Control> _hovered;
    NodeRef<Control> _focus;
    std::map<int, NodeRef<Control>> _captured;
};
