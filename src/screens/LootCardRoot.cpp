/*
 * Stores a card and writes its amount line, whose format depends on the loot type.
 */
#include "screens/LootCardRoot.h"

#include <cmath>

#include "data/Global.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(LootCardRoot, FIELD(ValueText));

std::string LootCardRoot::ValueLine(const LootManager::CardInfo& CI) {
    using T = LootManager::LootType;
    switch (CI.lootType) {
        case T::HeroCard:
        case T::WeaponCard:
        case T::HeroEquip:
            return std::to_string(int64_t(CI.lootValue));
        case T::Item:  // item id x 1,000,000 + count
            // The remainder drops the item id: 3000025 gives 25, shown as "x25".
            return "x" + std::to_string(int64_t(CI.lootValue) % 1000000);
        default:
            // The fraction is cut before formatting, so 12.9 is passed on as 12 and never rounded
            // up.
            return "x" + Global::NumToString(std::floor(CI.lootValue));
    }
}

void LootCardRoot::Init(const LootManager::CardInfo& CI) {
    cardInfo = CI;
    if (engine::Text* t = ValueText.Get()) t->text = ValueLine(CI);
}
