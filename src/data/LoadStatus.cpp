/*
 * Collects the outcome of a load and words it for people. Code holds the overall result and issues
 * the details; add keeps the two in step by raising OK to FIELD_ERRORS when an error kind arrives,
 * while clamped values and unknown fields stay notes. describe lists everything, whereas headline
 * picks a single field or the failure itself.
 */
#include "data/LoadStatus.h"

#include <filesystem>
#include <sstream>
#include <utility>

namespace {

std::string number_text(double value) {
    std::ostringstream out;
    // Default stream formatting keeps six significant digits, so 1234567 reads as 1.23457e+06; the
    // text is for messages, not for reading back.
    out << value;
    return out.str();
}

const char* code_name(LoadStatus::Code code) {
    switch (code) {
        case LoadStatus::Code::OK:
            return "ok";
        case LoadStatus::Code::MISSING_FILE:
            return "missing file";
        case LoadStatus::Code::UNREADABLE:
            return "unreadable";
        case LoadStatus::Code::MALFORMED:
            return "malformed";
        case LoadStatus::Code::FIELD_ERRORS:
            return "field errors";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

const char* kind_name(LoadStatus::Issue::Kind kind) {
    switch (kind) {
        case LoadStatus::Issue::Kind::WRONG_TYPE:
            return "wrong type";
        case LoadStatus::Issue::Kind::INVALID_VALUE:
            return "invalid value";
        case LoadStatus::Issue::Kind::MISSING_FIELD:
            return "missing";
        case LoadStatus::Issue::Kind::OUT_OF_RANGE:
            return "clamped";
        case LoadStatus::Issue::Kind::UNKNOWN_FIELD:
            return "unknown field";
    }
    return "?";
}

// Decides which kinds spoil a load; add uses it to set the code and headline to choose what to
// show, so a new error kind has to be listed here.
bool is_error(LoadStatus::Issue::Kind kind) {
    return kind == LoadStatus::Issue::Kind::WRONG_TYPE || kind == LoadStatus::Issue::Kind::INVALID_VALUE ||
           kind == LoadStatus::Issue::Kind::MISSING_FIELD;
}

}  // namespace

void LoadStatus::fail(Code failure, std::string why) {
    code = failure;
    message = std::move(why);
}

void LoadStatus::add(Issue::Kind kind, std::string field, std::string detail) {
    // Only OK is replaced, so an earlier failure such as MALFORMED is not downgraded to
    // FIELD_ERRORS.
    if (is_error(kind) && code == Code::OK) {
        code = Code::FIELD_ERRORS;
    }
    issues.push_back({kind, std::move(field), std::move(detail)});
}

void LoadStatus::add_clamped(std::string field, double value, double clamped) {
    add(Issue::Kind::OUT_OF_RANGE, std::move(field),
        number_text(value) + " clamped to " + number_text(clamped));
}

void LoadStatus::count_as_errors(Issue::Kind kind) {
    // Looks at the issues recorded so far, so call it after the fields have been read. The issues
    // keep their kind; only the code changes.
    if (code == Code::OK && has_kind(kind)) {
        code = Code::FIELD_ERRORS;
    }
}

bool LoadStatus::has_kind(Issue::Kind kind) const {
    for (const Issue& issue : issues) {
        if (issue.kind == kind) {
            return true;
        }
    }
    return false;
}

// Gives the first issue on that exact path, though a field may have several. The pointer aims into
// the issues vector, so a later add may invalidate it.
const LoadStatus::Issue* LoadStatus::find(std::string_view field) const {
    for (const Issue& issue : issues) {
        if (issue.field == field) {
            return &issue;
        }
    }
    return nullptr;
}

bool LoadStatus::has_issue(std::string_view field, Issue::Kind kind) const {
    for (const Issue& issue : issues) {
        if (issue.field == field && issue.kind == kind) {
            return true;
        }
    }
    return false;
}

std::string LoadStatus::describe() const {
    std::string text = file + ": " + code_name(code);
    if (!message.empty()) {
        text += " (" + message + ")";
    }
    for (const Issue& issue : issues) {
        text += "\n  " + issue.field + ": " + kind_name(issue.kind);
        if (!issue.detail.empty()) {
            text += ", " + issue.detail;
        }
    }
    return text;
}

std::string LoadStatus::headline() const {
    std::string text = std::filesystem::path(file).filename().string();
    if (code == Code::OK && issues.empty()) {
        return text;
    }
    // With any other code the file itself failed, so the code's name is shown below instead of a
    // field.
    if (!issues.empty() && (code == Code::OK || code == Code::FIELD_ERRORS)) {
        // The first error, else the first note.
        const Issue* first = &issues.front();
        // Without an error among the issues, first stays on the front one. An unknown field
        // followed by a wrong type shows the wrong type.
        for (const Issue& issue : issues) {
            if (is_error(issue.kind)) {
                first = &issue;
                break;
            }
        }
        return text + " · " + first->field;
    }
    return text + " · " + code_name(code);
}
