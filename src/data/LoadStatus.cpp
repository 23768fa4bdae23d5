#include "data/LoadStatus.h"

#include <utility>

namespace {

const char* code_name(LoadStatus::Code code) {
    switch (code) {
        case LoadStatus::Code::OK:
            return "ok";
        case LoadStatus::Code::MISSING_FILE:
            return "missing file";
        case LoadStatus::Code::MALFORMED:
            return "malformed";
        case LoadStatus::Code::FIELD_ERRORS:
            return "field errors";
    }
    return "?";
}

const char* kind_name(LoadStatus::Issue::Kind kind) {
    switch (kind) {
        case LoadStatus::Issue::Kind::WRONG_TYPE:
            return "wrong type";
        case LoadStatus::Issue::Kind::INVALID_VALUE:
            return "invalid value";
        case LoadStatus::Issue::Kind::OUT_OF_RANGE:
            return "clamped";
        case LoadStatus::Issue::Kind::UNKNOWN_FIELD:
            return "unknown field";
    }
    return "?";
}

bool is_error(LoadStatus::Issue::Kind kind) {
    return kind == LoadStatus::Issue::Kind::WRONG_TYPE || kind == LoadStatus::Issue::Kind::INVALID_VALUE;
}

}  // namespace

void LoadStatus::fail(Code failure, std::string why) {
    code = failure;
    message = std::move(why);
}

void LoadStatus::add(Issue::Kind kind, std::string field, std::string detail) {
    if (is_error(kind) && code == Code::OK) {
        code = Code::FIELD_ERRORS;
    }
    issues.push_back({kind, std::move(field), std::move(detail)});
}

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
