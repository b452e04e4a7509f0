/*
 * Installs the bar's redraw functions in ProfileSeam and turns a balance into text when one of
 * them is called. Awake draws nothing itself: the labels change at the first call made while both
 * the bar and PlayerDataSave::Save exist.
 */
#include "ui/ResourceUI.h"

#include <utility>

#include "data/Global.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"

REGISTER_COMPONENT(ResourceUI, FIELD(GoldText), FIELD(GemText), FIELD(GemRedText));

namespace {

void Write(std::string& shown, const engine::Handle<engine::Text>& label, std::string text) {
    shown = std::move(text);
    if (engine::Text* t = label.Get()) t->text = shown;
}

}  // namespace

void ResourceUI::Awake() {
    Active = this;
    // The profile redraws the bar through these while it exists.
    ProfileSeam::ShowGold = &ShowGold;
    ProfileSeam::ShowGem = &ShowGem;
    ProfileSeam::ShowGemRed = &ShowGemRed;
}

void ResourceUI::OnDestroy() {
    // If a newer bar has taken over Active, the hooks serve that one, and the end of an older bar
    // must leave them in place.
    if (Active != this) return;
    Active = nullptr;
    ProfileSeam::ShowGold = nullptr;
    ProfileSeam::ShowGem = nullptr;
    ProfileSeam::ShowGemRed = nullptr;
}

void ResourceUI::ShowGold() {
    if (Active && PlayerDataSave::Save)
        Write(Active->GoldShown, Active->GoldText, Global::NumToString(DataManager::GetNowGold()));
}

void ResourceUI::ShowGem() {
    if (Active && PlayerDataSave::Save)
        Write(Active->GemShown, Active->GemText, Global::NumToString(DataManager::GetNowDiamond()));
}

void ResourceUI::ShowGemRed() {
    if (Active && PlayerDataSave::Save)
        Write(Active->GemRedShown, Active->GemRedText, Global::NumToString(DataManager::GetNowDiamondRed()));
}
