#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The resource bar of the main screen: the gold, diamond and red-diamond balances as compact
// number text. It holds the texts its labels would show; no labels are made.
class ResourceUI : public engine::Behaviour {
public:
    inline static ResourceUI* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    // Each writes its balance while the bar exists, and does nothing otherwise.
    static void ShowGold();
    static void ShowGem();
    static void ShowGemRed();

    std::string GoldText;
    std::string GemText;
    std::string GemRedText;

protected:
    void Awake() override;
    void OnDestroy() override;
};
