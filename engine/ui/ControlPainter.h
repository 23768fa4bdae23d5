// Draws a tree's controls: each visible control's retained picture under its
// transform and inherited opacity, children after their parent (child order is
// draw order) except those drawn behind it.
#pragma once

class Canvas;
class Node;

class ControlPainter {
  public:
    static void paint(Node& root, Canvas& canvas);
};
