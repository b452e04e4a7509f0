/*
 * Offers the next unclaimed map milestone and pays it out through the gift-code path.
 * CheckClearGiftUI works out ClearLevel before opening the popup, since OnEnable reads it to fill
 * the texts or to hide the popup again; Click redeems the code and advances the stored count.
 */
#include "screens/ClearGiftUI.h"

#include "data/Global.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/SettingUI.h"
#include "ui/UIManager.h"

#ifndef LD_CLEAR_GIFT_PREFIX
#define LD_CLEAR_GIFT_PREFIX "LD"
#endif

REGISTER_COMPONENT(ClearGiftUI, FIELD(TitleText), FIELD(Desc));
REGISTER_MESSAGES(ClearGiftUI, MESSAGE(Click));

// The build fails if Milestones() no longer matches the map range, counted in whole hundreds.
static_assert(Global::IdleIDMax / 100 == ClearGiftUI::Milestones());

namespace {

std::string Arg1(int id, int value) {
    std::string s = Global::GetString(id);
    // Only the first marker is replaced; a text without one comes back unchanged.
    if (const size_t at = s.find("&1"); at != std::string::npos) s.replace(at, 2, std::to_string(value));
    return s;
}

}  // namespace

const char* ClearGiftUI::CodePrefix() {
    return LD_CLEAR_GIFT_PREFIX;
}

std::string ClearGiftUI::MilestoneCode(int milestone) {
    return CodePrefix() + std::to_string(milestone * 100);
}

void ClearGiftUI::CheckClearGiftUI() {
    if (!PlayerDataSave::Save) return;
    const int c = DataManager::ClearTopGift();
    if (c + 1 > Global::IdleIDMax / 100) return;
    // With 5 gifts claimed, map 601 offers milestone 6, code LD600 with the default prefix; at map
    // 600 ClearLevel is still 0.
    ClearLevel = DataManager::IdleMapID() > (c + 1) * 100 ? c + 1 : 0;
    if (UIManager::Active) UIManager::Active->OpenClearGiftUIObj(true);
}

void ClearGiftUI::OnEnable() {
    if (ClearLevel <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    Global::PlaySFX("UIPop", false, false, 1);
    if (engine::Text* t = TitleText.Get()) t->text = Arg1(91189, ClearLevel);
    if (engine::Text* t = Desc.Get()) t->text = Arg1(91190, ClearLevel * 100);
}

void ClearGiftUI::Click() {
    if (PlayerDataSave::Save) {
        const int c = DataManager::ClearTopGift();
        const SettingUI::GiftCodeAnswer answer = SettingUI::RedeemGiftCode(MilestoneCode(c + 1));
        // Typed in by hand earlier, the milestone's own code is refused for ever: that is a claim.
        if (answer != SettingUI::GiftCodeAnswer::Refused) DataManager::ClearTopGift(c + 1);
    }
    gameObject()->SetActive(false);
}
