// Lays its children out in rows of `columns` cells, in child order. Each
// column is as wide as its widest child and each row as tall as its tallest;
// columns (rows) holding a child that expands share the free space.
#pragma once

#include "engine/ui/Container.h"

class GridContainer : public Container {
  public:
    explicit GridContainer(int columns = 1, std::string name = "");

    int columns() const { return _columns; }
    void set_columns(int columns);
    void set_separation(double horizontal, double vertical);
    double h_separation() const { return _h_sep; }
    double v_separation() const { return _v_sep; }

  protected:
    Vec2d minimum_size() const override;
    void sort_children() override;

  private:
    struct Tracks {
        std::vector<double> widths, heights;
        std::vector<bool> expand_cols, expand_rows;
    };
    Tracks _measure(const std::vector<Control*>& kids) const;

    int _columns = 1;
    double _h_sep = 4.0;
    double _v_sep = 4.0;
};
