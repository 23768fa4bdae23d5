// Lays its children out in a row or a column, each at its minimum size along
// the axis with `separation` between them; children that expand share what is
// left by their stretch ratios, and without any the row sits at the start,
// centre or end.
#pragma once

#include "engine/ui/Container.h"

enum class BoxAlignment { BEGIN, CENTER, END };

class BoxContainer : public Container {
  public:
    explicit BoxContainer(bool vertical, std::string name = "");

    bool vertical() const { return _vertical; }
    double separation() const { return _separation; }
    void set_separation(double separation);
    BoxAlignment alignment() const { return _alignment; }
    void set_alignment(BoxAlignment alignment);

  protected:
    Vec2d minimum_size() const override;
    void sort_children() override;

  private:
    bool _vertical;
    double _separation = 4.0;
    BoxAlignment _alignment = BoxAlignment::BEGIN;
};
