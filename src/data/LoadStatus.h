// What happened when a data file was read: whether it could be read at all,
// and every field that was of the wrong type, out of range or unknown. Loading
// never throws; the class defaults stand for whatever could not be read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LoadStatus {
    enum class Code {
        OK,            // read; any issues are only notes (clamped values, unknown fields)
        MISSING_FILE,  // nothing at the path
        UNREADABLE,    // something is there but cannot be read: blocked, a folder, too large
        MALFORMED,     // not JSON, or not a JSON object at the top
        FIELD_ERRORS,  // read, but some fields had the wrong type or an unusable value
    };

    struct Issue {
        enum class Kind {
            WRONG_TYPE,     // the field kept its default
            INVALID_VALUE,  // the right type but unusable (an empty list, crossing bounds): default kept
            MISSING_FIELD,  // required but absent
            OUT_OF_RANGE,   // clamped into its authoring range
            UNKNOWN_FIELD,  // not a field of the class; ignored
        };
        Kind kind = Kind::WRONG_TYPE;
        std::string field;  // dotted path, e.g. "techniques[2].windup"
        std::string detail;
    };

    Code code = Code::OK;
    std::string file;
    std::string message;
    std::vector<Issue> issues;

    bool ok() const { return code == Code::OK; }
    // Read without a single note: what shipped data must achieve.
    bool clean() const { return ok() && issues.empty(); }

    void fail(Code failure, std::string why);
    void add(Issue::Kind kind, std::string field, std::string detail);
    // An OUT_OF_RANGE note saying what the value was and what it became.
    void add_clamped(std::string field, double value, double clamped);
    // Counts the notes of that kind as errors from now on: a clamped value of a
    // fighter changes the fight, so such a file is no fighter to start on.
    void count_as_errors(Issue::Kind kind);
    const Issue* find(std::string_view field) const;
    bool has_issue(std::string_view field, Issue::Kind kind) const;
    bool has_kind(Issue::Kind kind) const;

    // One line per problem, for a developer reading a failed load.
    std::string describe() const;
    // The file's name and the first field in trouble, short enough for a
    // notice on screen: "veyl.json · techniques[2].power".
    std::string headline() const;
};
