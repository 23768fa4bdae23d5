// What kind of domain a fighter has open: a closed set the rules define, with
// its one table of words. The fighter's `domain_kind` keeps the word, as the
// views and the arena read it.
#pragma once

#include <string_view>

#include "core/WordTable.h"

enum class DomainKind { none, void_domain, shrine, love, shadow, jaxtel };

inline constexpr WordTable<DomainKind, 6> DOMAIN_KIND_WORDS{{{
    {DomainKind::none, ""},
    {DomainKind::void_domain, "void"},
    {DomainKind::shrine, "shrine"},
    {DomainKind::love, "love"},
    {DomainKind::shadow, "shadow"},
    {DomainKind::jaxtel, "jaxtel"},
}}};

constexpr std::string_view domain_kind_word(DomainKind kind) {
    return DOMAIN_KIND_WORDS.word(kind);
}

constexpr DomainKind domain_kind_named(std::string_view word) {
    return DOMAIN_KIND_WORDS.named(word).value_or(DomainKind::none);
}
