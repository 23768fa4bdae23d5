/*
 * Hands out shared drawings built on their first request and kept until the program ends, so
 * callers hold plain references and free nothing; an id is resolved to a family first, and an
 * unlisted id or a family without a case ends at the same neutral drawing.
 */
#include "fighters/ui/FighterDrawingTable.h"

#include <optional>

#include "fighters/FighterRoster.h"
#include "fighters/morrak/ui/MorrakDrawing.h"
#include "fighters/ui/FighterDrawing.h"
#include "fighters/veyl/ui/VeylDrawing.h"

const FighterDrawing& FighterDrawingTable::of(FighterFamily family) {
    static const VeylDrawing veyl;
    static const MorrakDrawing morrak;
    switch (family) {
        case FighterFamily::veyl:
            return veyl;
        case FighterFamily::morrak:
            return morrak;
        default:
            // The arena's families bring their drawings with the arena.
            return neutral();
    }
}

const FighterDrawing& FighterDrawingTable::for_fighter(std::string_view id) {
    const std::optional<FighterFamily> family = FighterRoster::family_of(id);
    return family ? of(*family) : neutral();
}

const FighterDrawing& FighterDrawingTable::neutral() {
    static const FighterDrawing none;
    return none;
}
