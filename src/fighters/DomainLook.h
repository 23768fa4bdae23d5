// How a fighter's domain opens in the base duel: how long it stays, its kind
// and the name shown as it opens.
#pragma once

#include <string_view>

#include "duel/DomainKind.h"

struct DomainLook {
    double seconds = 0.0;
    DomainKind kind = DomainKind::none;
    std::string_view name;
};
