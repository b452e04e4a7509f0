/*
 * Runs a popup that leafs through the tip pages of one group. OnEnable starts the click delay and
 * draws the page at NowIndex through Refresh; a click then moves on a page and draws again, or
 * closes the popup on the last one. The page list is looked up by GroupID on demand rather than
 * stored, and Refresh closes the popup if that list, the row or a needed part is absent.
 */
#include "ui/BattleTipsUI.h"

#include <algorithm>

#include "data/BattleTipsData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/SettingLog.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(BattleTipsUI, FIELD(Pic), FIELD(AimObj), FIELD(AimDesc), FIELD(DescObjs), FIELD(DescTexts),
                   FIELD(PageGroupObj), FIELD(PageImages), FIELD(PageSprites), FIELD(PageXs),
                   FIELD(ClickDelay));

namespace {

void Show(engine::Object* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

std::vector<int> BattleTipsUI::Pages() {
    const auto it = BattleTipsData::BattleTipsMap.find(GroupID);
    if (it == BattleTipsData::BattleTipsMap.end()) return {};
    // A copy, so that cutting it to MaxPages leaves the shared table whole.
    std::vector<int> ids = it->second;
    if (ids.size() > size_t(MaxPages)) ids.resize(size_t(MaxPages));
    return ids;
}

// Refresh relies on this check: after it returns false, the picture, the texts and PageXs are used
// there without further tests.
bool BattleTipsUI::PartsMissing() {
    std::string missing;
    if (!Pic)
        missing = "Pic";
    else if (!AimObj)
        missing = "AimObj";
    else if (!AimDesc)
        missing = "AimDesc";
    else if (!PageGroupObj)
        missing = "PageGroupObj";
    else if (PageSprites.size() < 2)
        missing = "PageSprites";
    else if (PageXs.size() < size_t(MaxPages))
        missing = "PageXs";
    // Both loops stop at the first gap, so a single name is reported, and only once per popup.
    for (size_t i = 0; missing.empty() && i < 4; ++i)
        if (i >= DescObjs.size() || !DescObjs[i] || i >= DescTexts.size() || !DescTexts[i])
            missing = "DescObjs/DescTexts " + std::to_string(i);
    for (size_t i = 0; missing.empty() && i < size_t(MaxPages); ++i)
        if (i >= PageImages.size() || !PageImages[i]) missing = "PageImages " + std::to_string(i);
    if (missing.empty()) return false;
    if (!reported_) SettingLog::LogError("BattleTipsUI on '" + gameObject()->name() + "' has no " + missing);
    reported_ = true;
    return true;
}

void BattleTipsUI::OnEnable() {
    PauseDialog::OnEnable();
    ClickDelay = OpenClickDelay;
    Refresh();
}

void BattleTipsUI::Update() {
    // Unscaled time keeps the delay running down even when the game's time scale is zero.
    ClickDelay = std::max(0.0f, ClickDelay - engine::Time::unscaledDeltaTime());
}

void BattleTipsUI::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    Click();
}

void BattleTipsUI::Refresh() {
    // Whatever cannot be drawn closes the popup, which lets the game run on.
    const std::vector<int> ids = Pages();
    // The order matters: an unknown group or a bad index closes the popup before the parts are
    // examined, so no missing part is logged for it.
    if (ids.empty() || NowIndex < 0 || NowIndex >= int(ids.size()) || PartsMissing()) {
        Close();
        return;
    }
    const BattleTipsData* row = DataTables::GetBattleTipsData(ids[size_t(NowIndex)]);
    if (!row) {
        Close();
        return;
    }
    const int n = int(ids.size());
    // PageXs holds one x per page count, so three pages take PageXs[2]. Only x changes; the group
    // keeps its height.
    if (auto* rt = PageGroupObj->GetComponent<engine::RectTransform>())
        rt->setAnchoredPosition({PageXs[size_t(n - 1)], rt->anchoredPosition().y});
    else
        PageGroupObj->transform()->setLocalPosition({PageXs[size_t(n - 1)],
                                                     PageGroupObj->transform()->localPosition().y,
                                                     PageGroupObj->transform()->localPosition().z});
    Pic->sprite = row->m_Pic;
    Show(AimObj.Get(), row->m_TargetDesc != 0);
    if (row->m_TargetDesc != 0) AimDesc->text = Global::GetString(row->m_TargetDesc);
    for (size_t i = 0; i < 4; ++i) {
        // A row may list fewer than four tips; the remaining lines get id 0 and are hidden like an
        // explicit 0.
        const int id = i < row->m_Tips.size() ? row->m_Tips[i] : 0;
        Show(DescObjs[i].Get(), id != 0);
        if (id != 0) DescTexts[i]->text = Global::GetString(id);
    }
    SetPageImage();
}

void BattleTipsUI::SetPageImage() {
    const int n = int(Pages().size());
    if (!PageGroupObj || PageSprites.size() < 2) return;
    // A single page needs no dots, so the whole group is hidden.
    if (n < 2) {
        Show(PageGroupObj.Get(), false);
        return;
    }
    Show(PageGroupObj.Get(), true);
    for (int i = 0; i < MaxPages && i < int(PageImages.size()); ++i) {
        engine::Image* dot = PageImages[size_t(i)].Get();
        if (!dot) continue;
        Show(dot->gameObject(), i < n);
        // Sprite 1 marks the current page and 0 the others: on the second of three pages the dots
        // use 0, 1, 0.
        if (i < n) dot->sprite = PageSprites[i == NowIndex ? 1 : 0];
    }
}

void BattleTipsUI::Click() {
    // Clicks made during the delay are dropped, not queued, so a tap meant for the game does not
    // skip a page.
    if (ClickDelay > 0) return;
    const int n = int(Pages().size());
    // With three pages, clicks lead from index 0 to 1 to 2 and the third closes. An empty list
    // gives n - 1 = -1 and closes at once.
    if (NowIndex < n - 1) {
        ++NowIndex;
        Global::PlaySFX("UIPop", false, false, 1);
        Refresh();
        return;
    }
    Global::PlaySFX("UIClose", false, false, 1);
    Close();
}
