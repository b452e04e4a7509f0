#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Text.h"
#include "profile/LootManager.h"

// One card holder of the reward popup: the card it shows and its amount line.
class LootCardRoot : public engine::Behaviour {
    ENGINE_REFLECTABLE(LootCardRoot);

public:
    LootManager::CardInfo cardInfo;
    engine::Handle<engine::Text> ValueText;

    void Init(const LootManager::CardInfo& CI);
    // The amount line of a card: "x" and the count for goods, the id for a hero or weapon card.
    static std::string ValueLine(const LootManager::CardInfo& CI);
};
