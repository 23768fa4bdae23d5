// An echo that bounces between the left and right channels, each repeat a
// little darker than the one before.
#pragma once

#include <cstddef>
#include <vector>

#include "SvFilter.h"

class PingPongDelay {
  public:
    PingPongDelay(double seconds, double feedback, double tone_hz);

    void process(double input, double& out_left, double& out_right);

  private:
    std::vector<double> _left;
    std::vector<double> _right;
    size_t _pos = 0;
    double _feedback;
    SvFilter _tone_left;
    SvFilter _tone_right;
};
