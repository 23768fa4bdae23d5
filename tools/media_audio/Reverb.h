// A plate-like stereo reverb from parallel damped combs and series allpasses;
// the two channels use slightly different delays so the tail spreads wide.
#pragma once

#include <cstddef>
#include <vector>

class Reverb {
  public:
    // size 0..1 sets the tail length, damping 0..1 darkens it, width 0..1 spreads it.
    Reverb(double size, double damping, double width);

    void process(double input, double& out_left, double& out_right);

  private:
    struct Comb {
        std::vector<double> line;
        size_t pos = 0;
        double store = 0.0;
    };
    struct Allpass {
        std::vector<double> line;
        size_t pos = 0;
    };

    static double run_comb(Comb& comb, double input, double feedback, double damping);
    static double run_allpass(Allpass& allpass, double input);

    std::vector<Comb> _combs_left;
    std::vector<Comb> _combs_right;
    std::vector<Allpass> _allpasses_left;
    std::vector<Allpass> _allpasses_right;
    double _feedback;
    double _damping;
    double _width;
};
