// Units and small sample-buffer helpers shared by every sound the generator
// builds: one sample rate, decibels, note numbers, mixing and fades.
#pragma once

#include <cstddef>
#include <vector>

using Mono = std::vector<double>;

class Dsp {
  public:
    static constexpr double SAMPLE_RATE = 44100.0;
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double TAU = 2.0 * PI;

    static double db_to_gain(double db);
    // Silence reads as -120 dB rather than minus infinity.
    static double gain_to_db(double gain);
    static double midi_to_hz(double note);
    static size_t samples_for(double seconds);
    static double seconds_at(size_t index) { return static_cast<double>(index) / SAMPLE_RATE; }
    static double duration(const Mono& sound) { return seconds_at(sound.size()); }

    // Adds `source` into `target` from `offset` on, growing `target` as needed.
    static void mix_into(Mono& target, const Mono& source, size_t offset, double gain = 1.0);
    static void mix_at(Mono& target, const Mono& source, double start_seconds, double gain = 1.0);
    static void scale(Mono& sound, double gain);
    static double peak(const Mono& sound);
    // Raised-cosine fades, so a cue never starts or stops on a step.
    static void fade_in(Mono& sound, double seconds);
    static void fade_out(Mono& sound, double seconds);
    // Saturation normalised so that full scale stays full scale.
    static void saturate(Mono& sound, double drive);
    static double clamp01(double value);
};
