/*
 * Shows a reward as up to two rows of cards, revealed one after another. Init sets the title,
 * buttons and background for the open type, rebuilds the cards and starts ShowItem, which ends by
 * setting OverFlag. Until then Close and ClickOpenAgain do nothing. Both remove the cards first
 * and then either leave the popup open for the next reward or hide it. AutoGetFlag marks a chain
 * of rewards and shortens the reveal of the later ones.
 */
#include "screens/GetChestItem.h"

#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ItemData.h"
#include "data/SettingLog.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "profile/DataManager.h"
#include "screens/ChestButton.h"
#include "screens/GetNewWeapon.h"
#include "screens/LootCardRoot.h"
#include "screens/OpenChest.h"
#include "screens/TeamUI.h"
#include "shop/Shop.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(GetChestItem, FIELD(BgRect), FIELD(BG), FIELD(BgSprites), FIELD(BaseLootListRoot),
                   FIELD(BonusLootListRoot), FIELD(TextAnimator), FIELD(OKButton), FIELD(TitleText),
                   FIELD(ButtonGroups), FIELD(ButtonCostIcon), FIELD(ButtonCostText));
REGISTER_MESSAGES(GetChestItem, MESSAGE(Close), MESSAGE(ClickOpenAgain));

namespace {

void Show(const engine::Handle<engine::Object>& o, bool b) {
    if (engine::Object* obj = o.Get()) obj->SetActive(b);
}

void SetText(const engine::Handle<engine::Text>& t, std::string s) {
    if (engine::Text* text = t.Get()) text->text = std::move(s);
}

}  // namespace

GetChestItem* GetChestItem::Active() {
    UIManager* ui = UIManager::Active;
    if (!ui || !ui->GetChestItemUIObj) return nullptr;
    return ui->GetChestItemUIObj->GetComponent<GetChestItem>();
}

// Only rows of two or three cards are spread out; a row of any other size puts each card at x 0.
float GetChestItem::CardX(size_t i, size_t n) const {
    if (n == 3) return CardPosX3[i];
    if (n == 2) return CardPosX2[i];
    return 0;
}

void GetChestItem::Init(const std::vector<Card>& cardInfos1, const std::vector<Card>& cardInfos2, int BGType,
                        OpenType openType, int TitleID) {
    nowOpenType = openType;
    SetText(TitleText, Global::GetString(91018));
    Show(ButtonGroups[0], true);
    Show(ButtonGroups[1], false);
    switch (openType) {
        case OpenType::Normal:
        case OpenType::TeamCard:
            break;
        case OpenType::OfflineChest:
            if (TitleID > 0) SetText(TitleText, Global::GetString(TitleID));
            break;
        case OpenType::ShopChest1:
            SetOpenAgainPrice(Global::SilverKeyItemID, Global::ShopChest_Cost2);
            break;
        case OpenType::ShopChest2:
            SetOpenAgainPrice(Global::GoldKeyItemID, Global::ShopChest_Cost3);
            break;
        case OpenType::ShopEquip1:
            SetOpenAgainPrice(Global::EquipSilverKeyItemID, Global::EquipChest_Cost2);
            break;
        case OpenType::ShopEquip2:
            SetOpenAgainPrice(Global::EquipGoldKeyItemID, Global::EquipChest_Cost3);
            break;
    }
    // A BGType outside the sprite list keeps the background as it is.
    if (engine::Image* bg = BG.Get(); bg && BGType >= 0 && size_t(BGType) < BgSprites.size())
        bg->sprite = BgSprites[size_t(BGType)];
    // A popup filled again without being closed first keeps no cards of the earlier reward.
    DestroyCards();
    FillRow(cardInfos1, BaseLootListRoot, BaseLootList);
    FillRow(cardInfos2, BonusLootListRoot, BonusLootList);
    OverFlag = false;
    // The old reveal loops over the card lists that were just rebuilt, so it has to be stopped
    // before it can resume.
    if (reveal_) StopCoroutine(reveal_);
    reveal_ = StartCoroutine(ShowItem());
}

// Swaps button group 0 for group 1, which carries the price. One key in stock is enough to show a
// cost of 1 with the key's icon; with none, the diamond price appears instead.
void GetChestItem::SetOpenAgainPrice(int keyItem, int diamonds) {
    Show(ButtonGroups[0], false);
    Show(ButtonGroups[1], true);
    if (DataManager::GetItemNum(keyItem) <= 0) {
        SetText(ButtonCostText, std::to_string(diamonds));
        if (engine::Image* icon = ButtonCostIcon.Get()) icon->sprite = DiamondIcon;
        return;
    }
    SetText(ButtonCostText, "1");
    const ItemData* item = DataTables::GetItemData(keyItem);
    // Without an item row the price still reads 1, but the icon keeps its earlier sprite.
    if (!item) {
        SettingLog::LogError("GetChestItem: no item row " + std::to_string(keyItem));
        return;
    }
    if (engine::Image* icon = ButtonCostIcon.Get()) icon->sprite = item->m_Icon;
}

void GetChestItem::FillRow(const std::vector<Card>& cards, const engine::Handle<engine::Object>& root,
                           std::vector<engine::Handle<LootCardRoot>>& list) {
    engine::Object* parent = root.Get();
    // Without a row root the cards hang directly on the popup.
    if (!parent) parent = gameObject();
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Object* holder = engine::Instantiate(CardTemplate, parent);
        if (!holder) continue;     // the template's absence is logged by the resources once
        holder->SetActive(false);  // the reveal shows each holder in turn
        // The holder is still inactive: it is placed through its rectangle.
        if (auto* rect = holder->GetComponent<engine::RectTransform>())
            rect->setAnchoredPosition({CardX(i, cards.size()), PosY});
        else
            holder->transform()->setLocalPosition({CardX(i, cards.size()), PosY, 0});
        LootCardRoot* card = holder->GetComponent<LootCardRoot>();
        // A template that lacks the component still works, because one is added here.
        if (!card) card = holder->AddComponent<LootCardRoot>();
        card->Init(cards[i]);
        list.emplace_back(card);
    }
}

// The waits run in real time, so the reveal does not depend on the game's time scale. A card that
// is gone is skipped, but its sound and pause still happen.
engine::Routine GetChestItem::ShowItem() {
    Global::PlaySFX("GetChestItemUIOpen", false, false, 1);
    co_await engine::WaitForSecondsRealtime{StartDelyTime};
    for (const auto& card : BaseLootList) {
        if (LootCardRoot* c = card.Get()) c->gameObject()->SetActive(true);
        Global::PlaySFX("ShowChestItem", false, false, 1);
        co_await engine::WaitForSecondsRealtime{CardShowTime};
    }
    if (!BonusLootList.empty()) {
        // In a chain of rewards the text change and its pause are skipped.
        if (!AutoGetFlag) {
            if (engine::Animator* a = TextAnimator.Get()) a->SetTrigger("Change");
            co_await engine::WaitForSecondsRealtime{TextShowTime};
        }
        for (const auto& card : BonusLootList) {
            if (LootCardRoot* c = card.Get()) c->gameObject()->SetActive(true);
            Global::PlaySFX("ShowChestItem", false, false, 1);
            co_await engine::WaitForSecondsRealtime{CardShowTime};
        }
    }
    co_await engine::WaitForSecondsRealtime{CardShowTime};
    // Weapons still waiting to be presented come up after the last card and before the OK button.
    if (GetNewWeapon::AnyWaiting()) {
        if (UIManager* ui = UIManager::Active) {
            ui->OpenGetNewWeaponUIObj(true);
            if (ui->GetNewWeaponUIObj)
                if (auto* reveal = ui->GetNewWeaponUIObj->GetComponent<GetNewWeapon>()) reveal->Init();
        }
    }
    Show(OKButton, true);
    // The button is visible for 0.1 seconds before Close accepts a click.
    co_await engine::WaitForSecondsRealtime{0.1f};
    OverFlag = true;
}

void GetChestItem::Update() {
    if (engine::Object* bg = BgRect.Get())
        bg->transform()->Rotate(RoteSpeed * engine::Time::unscaledDeltaTime());
}

void GetChestItem::DestroyCards() {
    for (auto* list : {&BaseLootList, &BonusLootList}) {
        for (const auto& card : *list)
            if (LootCardRoot* c = card.Get()) c->gameObject()->world()->Destroy(c->gameObject());
        list->clear();
    }
}

// Common first part of closing and opening again. Lowering OverFlag makes a second click do
// nothing until another reveal has finished.
void GetChestItem::ClearCards(const char* sound) {
    DestroyCards();
    Show(OKButton, false);
    Global::PlaySFX(sound, false, false, 1);
    if (TeamUI::Active) TeamUI::Active->CheckShowAnimation();
    if (UIManager* ui = UIManager::Active; ui && ui->GetNewWeaponUIObj && ui->GetNewWeaponUIObj->activeSelf())
        ui->OpenGetNewWeaponUIObj(false);
    OverFlag = false;
}

void GetChestItem::Close() {
    if (!OverFlag) return;
    // The cards go before the follow-up call: if that call fills this popup again through Init,
    // clearing afterwards would destroy the new cards.
    ClearCards("UIClose");
    if (nowOpenType == OpenType::TeamCard) {
        if (TeamUI::TryToGetCardReward()) {
            // The flag is set after the call, yet in time for a reveal started by it, since
            // ShowItem reads the flag only after its opening wait.
            AutoGetFlag = true;
            return;
        }
    } else if (nowOpenType == OpenType::OfflineChest) {
        if (OpenChest::Active && OpenChest::Active->TryToAutoOpenNewChest()) {
            AutoGetFlag = true;
            return;
        }
        // The dialog for the next chest, if any, opens over this popup before it hides.
        if (ChestButton::Active) ChestButton::Active->ChestButtonClick();
    }
    CloseUI();
}

// Repeats the purchase for the four shop types. Other types are not accepted and so just close the
// popup.
void GetChestItem::ClickOpenAgain() {
    if (!OverFlag) return;
    ClearCards("Click");
    bool accepted = false;
    switch (nowOpenType) {
        case OpenType::ShopChest1:
            accepted = Shop::ClickChestButton(1);
            break;
        case OpenType::ShopChest2:
            accepted = Shop::ClickChestButton(2);
            break;
        case OpenType::ShopEquip1:
            accepted = Shop::ClickEquipChestButton(1);
            break;
        case OpenType::ShopEquip2:
            accepted = Shop::ClickEquipChestButton(2);
            break;
        default:
            break;
    }
    if (!accepted) CloseUI();
}

void GetChestItem::CloseUI() {
    // Ends the chain, so the next reward opened plays the text change again.
    AutoGetFlag = false;
    gameObject()->SetActive(false);
}
