#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/LootManager.h"

// The chest dialog: opens the newest chest of the profile's chest list, directly (base loot) or
// after the chest ad (base and bonus loot). For the free window after a chest ad, closing the
// reward popup opens the next chest the same way without another ad.
class OpenChest : public engine::Behaviour {
    ENGINE_REFLECTABLE(OpenChest);

public:
    inline static OpenChest* Active = nullptr;  // set by Init
    static void ResetStatics() { Active = nullptr; }
    static constexpr float ClickGuardSeconds = 1;

    engine::Handle<engine::Image> ChestIcon;
    engine::Handle<engine::Object> Light;
    engine::Handle<engine::Text> ChestName, TipsText, TipsNameText;
    glm::vec3 RoteSpeed{0, 0, 90};
    int OpenMode = 0;  // 0 direct, 1 after an ad
    bool Lock = false;
    int NowChestIndex = 0;
    int NowChestID = 0;
    float CheckDelay = 1;
    std::vector<LootManager::CardInfo> cardInfos1, cardInfos2;
    // Game time of the last accepted open click; far back so the first click counts.
    float ClickOpenTime = -1000;

    // The network time in Unix seconds, 0 while none is known.
    static int64_t Now();
    // True while the free window of the last chest ad runs.
    static bool InFreeWindow();

    void Init(int id);
    void CheckTimeText();
    void ClickOpenChest(int mode);
    void AdFinish();
    void ShowOpenAnimation();
    void OpenAnimation_ShowGetItemUI();
    void OpenAnimationOver();
    bool TryToAutoOpenNewChest();
    void Close();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Hide();
    std::set<int> reported_;  // chest ids without a row, logged once each
};
