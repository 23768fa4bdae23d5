// Music written as text: notes by name ("C#5", "Bb3") with lengths in beats,
// so the tracks read like lead sheets rather than tables of numbers.
#pragma once

#include <string>
#include <vector>

class Score {
  public:
    struct Note {
        double beat;    // from the start of the phrase
        double length;  // in beats
        int midi;
    };

    // "C5:0.5 -:1 E5:1.5" is C5 for half a beat, a beat of rest, E5 for a beat and a half.
    // A token that cannot be read counts as a rest of its length (or of one beat).
    static std::vector<Note> phrase(const std::string& text);
    // "D3 F#3 A3" as note numbers, moved by `transpose` semitones; names that cannot be read are left out.
    static std::vector<int> chord(const std::string& text, int transpose = 0);
    // A note name as its MIDI number, or -1.
    static int note(const std::string& name);
};
