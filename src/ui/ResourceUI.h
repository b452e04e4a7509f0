#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Text.h"

// The resource bar of the main screen: the gold, diamond and red-diamond balances as compact
// number text.
class ResourceUI : public engine::Behaviour {
    ENGINE_REFLECTABLE(ResourceUI);

public:
    inline static ResourceUI* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    // Each writes its balance while the bar exists, and does nothing otherwise.
    static void ShowGold();
    static void ShowGem();
    static void ShowGemRed();

    engine::Handle<engine::Text> GoldText;
    engine::Handle<engine::Text> GemText;
    engine::Handle<engine::Text> GemRedText;
    // The texts shown last, kept also when the layout lacks a label.
    std::string GoldShown;
    std::string GemShown;
    std::string GemRedShown;

protected:
    void Awake() override;
    void OnDestroy() override;
};
