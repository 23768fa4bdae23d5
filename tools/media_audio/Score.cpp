/*
 * Parses whitespace-separated note text into MIDI numbers. Both phrase() and chord() lean on
 * note() and its -1 for failure: a phrase turns that into silence that still takes up time, a
 * chord drops it.
 */
#include "Score.h"

#include <cstdlib>
#include <sstream>

int Score::note(const std::string& name) {
    if (name.empty()) {
        return -1;
    }
    // Semitones above C, since octave numbers change at C and not at A.
    static const int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        return -1;
    }
    int pitch = STEPS[letter - 'A'];
    size_t at = 1;
    while (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        pitch += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at >= name.size()) {
        return -1;
    }
    char* end = nullptr;
    const long octave = std::strtol(name.c_str() + at, &end, 10);
    // The octave must use up the rest of the name, so "C5x" fails.
    if (end == name.c_str() + at || *end != '\0' || octave < -1 || octave > 9) {
        return -1;
    }
    // "Bb3" is 12 * 4 + 11 - 1 = 58.
    return static_cast<int>(12 * (octave + 1)) + pitch;
}

std::vector<Score::Note> Score::phrase(const std::string& text) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    double beat = 0.0;
    while (in >> token) {
        if (token == "|") {
            continue;  // bar lines are only for the reader
        }
        const size_t colon = token.find(':');
        double length = 1.0;
        if (colon != std::string::npos) {
            const double parsed = std::strtod(token.c_str() + colon + 1, nullptr);
            // A missing, zero, negative or unreadable length leaves the default of one beat.
            if (parsed > 0.0) {
                length = parsed;
            }
        }
        const int midi = note(token.substr(0, colon));
        if (midi >= 0) {
            notes.push_back({beat, length, midi});
        }
        // Moves on for rests too, so later notes keep their place in the bar.
        beat += length;
    }
    return notes;
}

std::vector<int> Score::chord(const std::string& text, int transpose) {
    std::vector<int> notes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const int midi = note(token);
        if (midi >= 0) {
            notes.push_back(midi + transpose);
        }
    }
    return notes;
}
