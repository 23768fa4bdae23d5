#include "characters/FixedCharacters.h"

#include "characters/MorrakCharacter.h"
#include "characters/VeylCharacter.h"
#include "duel/DuelFighter.h"

FixedCharacters::Installed::Installed() {
    DuelFighter::set_character_factory(&FixedCharacters::for_definition);
}

FixedCharacters::Installed::~Installed() {
    DuelFighter::set_character_factory(nullptr);
}

std::shared_ptr<DuelCharacter> FixedCharacters::for_definition(const std::string& definition_id) {
    // The modules keep no state of their own, so every fighter may get a fresh one.
    if (definition_id == VEYL_ID) {
        return std::make_shared<VeylCharacter>();
    }
    if (definition_id == MORRAK_ID) {
        return std::make_shared<MorrakCharacter>();
    }
    return nullptr;
}
