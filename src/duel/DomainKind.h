// What kind of domain a fighter has open: a closed set the rules define, with
// its one table of words. The fighter's `domain_kind` keeps the word, as the
// views and the arena read it.
#pragma once

#include <array>
#include <string_view>

enum class DomainKind { none, void_domain, shrine, love, shadow };

struct DomainKindName {
    DomainKind kind;
    std::string_view word;
};

inline constexpr std::array<DomainKindName, 5> DOMAIN_KIND_NAMES{{
    {DomainKind::none, ""},
    {DomainKind::void_domain, "void"},
    {DomainKind::shrine, "shrine"},
    {DomainKind::love, "love"},
    {DomainKind::shadow, "shadow"},
}};

constexpr std::string_view domain_kind_word(DomainKind kind) {
    for (const DomainKindName& name : DOMAIN_KIND_NAMES) {
        if (name.kind == kind) {
            return name.word;
        }
    }
    return {};
}

constexpr DomainKind domain_kind_named(std::string_view word) {
    for (const DomainKindName& name : DOMAIN_KIND_NAMES) {
        if (name.word == word) {
            return name.kind;
        }
    }
    return DomainKind::none;
}
