// What every match probe asks of its match the same way: the records of one
// kind, and ticking until a condition holds.
#pragma once

#include <string_view>
#include <vector>

// The records (effects, projectiles, damage calls) whose `kind` is the given one, oldest first.
template <typename Record>
std::vector<Record> records_of_kind(const std::vector<Record>& records, std::string_view kind) {
    std::vector<Record> found;
    for (const Record& record : records) {
        if (record.kind == kind) {
            found.push_back(record);
        }
    }
    return found;
}

// Ticks the match in frames until `done` holds (or `limit` seconds pass); answers the real time ticked.
template <typename Match, typename Done>
double tick_match_until(Match& match, Done done, double frame, double limit) {
    double ticked = 0.0;
    while (!done() && ticked < limit) {
        match.tick(frame);
        ticked += frame;
    }
    return ticked;
}
