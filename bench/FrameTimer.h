// Times a frame function over many runs and prints the mean and the 50th and
// 95th percentiles, so every frame benchmark measures and reports one way.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

class FrameTimer {
  public:
    struct Timing {
        double mean_ms = 0, p50_ms = 0, p95_ms = 0;
    };

    // Calls frame(i) for i in [0, frames) and times each call on the wall clock.
    template <typename F>
    static Timing time_frames(int frames, F&& frame) {
        if (frames < 1) {
            return {};
        }
        std::vector<double> ms;
        ms.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            frame(i);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        Timing t;
        for (double v : ms) {
            t.mean_ms += v / frames;
        }
        t.p50_ms = ms[ms.size() / 2];
        t.p95_ms = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        return t;
    }

    static void report(const char* what, const Timing& t) {
        std::printf("%-58s mean %8.3f ms  p50 %8.3f ms  p95 %8.3f ms\n", what, t.mean_ms, t.p50_ms, t.p95_ms);
    }

  private:
    using Clock = std::chrono::steady_clock;
};
