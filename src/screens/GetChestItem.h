#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/LootManager.h"

class LootCardRoot;

// The reward popup: the cards of a reward that is already granted, in a base row and a bonus row,
// revealed one by one on real time (so also while the game is paused). Its buttons work only once
// the reveal is over: OK, or for shop chests a button that buys the same chest again.
class GetChestItem : public engine::Behaviour {
    ENGINE_REFLECTABLE(GetChestItem);

public:
    enum class OpenType : int {
        Normal = 0,
        OfflineChest = 1,
        ShopChest1 = 2,
        ShopChest2 = 3,
        ShopEquip1 = 4,
        ShopEquip2 = 5,
        TeamCard = 6,
    };
    using Card = LootManager::CardInfo;
    inline static const char* const CardTemplate = "UI/UIPrefab/LootCard/LootCardBase";
    inline static const char* const DiamondIcon = "UI/Icon/Loot/Item/DiamondGreen";

    engine::Handle<engine::Object> BgRect;
    engine::Handle<engine::Image> BG;
    std::vector<std::string> BgSprites = std::vector<std::string>(3);
    engine::Handle<engine::Object> BaseLootListRoot, BonusLootListRoot;
    std::vector<engine::Handle<LootCardRoot>> BaseLootList, BonusLootList;
    engine::Handle<engine::Animator> TextAnimator;
    engine::Handle<engine::Object> OKButton;
    engine::Handle<engine::Text> TitleText;
    std::vector<engine::Handle<engine::Object>> ButtonGroups = std::vector<engine::Handle<engine::Object>>(2);
    engine::Handle<engine::Image> ButtonCostIcon;
    engine::Handle<engine::Text> ButtonCostText;
    glm::vec3 RoteSpeed{0, 0, 30};
    float CardPosX3[3] = {-247, 0, 247};
    float CardPosX2[2] = {-129, 129};
    float PosY = -238;
    float StartDelyTime = 0.3f;
    float CardShowTime = 0.15f;
    float TextShowTime = 0.3f;
    OpenType nowOpenType = OpenType::Normal;
    bool OverFlag = false;
    bool AutoGetFlag = false;

    // The popup of the screen layer, or none.
    static GetChestItem* Active();
    // x of card i in a row of n cards.
    float CardX(size_t i, size_t n) const;

    void Init(const std::vector<Card>& cardInfos1, const std::vector<Card>& cardInfos2, int BGType,
              OpenType openType, int TitleID);
    void Close();
    void ClickOpenAgain();
    void CloseUI();

protected:
    void Update() override;

private:
    engine::Routine ShowItem();
    void FillRow(const std::vector<Card>& cards, const engine::Handle<engine::Object>& root,
                 std::vector<engine::Handle<LootCardRoot>>& list);
    void SetOpenAgainPrice(int keyItem, int diamonds);
    void DestroyCards();
    // Steps 1 to 3 of closing, shared with the open-again button.
    void ClearCards(const char* sound);
    engine::RoutineHandle reveal_;
};
