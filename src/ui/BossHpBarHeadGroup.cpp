/*
 * Grows a row of icons to match the boss list of the active BossHpBar and keeps it laid out and
 * marked. Update takes at most one icon per frame from ObjectPool, then SetBossIcon places the
 * whole row again and sets "IsDead" on icons whose target is dead or gone. Icon i belongs to
 * bossControllers[i], so the order of BossHead matters. ResetBossHPBarHeadGroup clears the flags
 * and gives the icons up.
 */
#include "ui/BossHpBarHeadGroup.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "ui/BossHpBar.h"

REGISTER_COMPONENT(BossHpBarHeadGroup, FIELD(xFix));

namespace {

using Kind = BattleManager::BossStateType;

// In other states Update leaves the row alone, so icons already there keep their place and look.
bool ShowsIcons(Kind kind) {
    return kind == Kind::Normal || kind == Kind::NormalBoss || kind == Kind::Obstacal;
}

void Place(engine::Object* icon, float x) {
    if (auto* rt = icon->GetComponent<engine::RectTransform>())
        rt->setAnchoredPosition({x, 0});
    else
        icon->transform()->setLocalPosition({x, 0, 0});
}

}  // namespace

// An odd count has an icon on 0, an even count has a gap there. With xFix 40, three icons stand at
// -40, 0, 40 and four at -60, -20, 20, 60. With n at 0 there is no valid i.
float BossHpBarHeadGroup::IconX(size_t i, size_t n, float xFix) {
    const float fi = float(i);
    if (n % 2 == 1) return xFix * (fi - float((n - 1) / 2));
    const size_t h = n / 2;
    if (i < h) return -0.5f * xFix - xFix * float(h - 1 - i);
    return 0.5f * xFix + xFix * float(i - h);
}

engine::Animator* BossHpBarHeadGroup::IconAnimator(engine::Object* icon) {
    auto* a = icon->GetComponent<engine::Animator>();
    if (!a) a = icon->GetComponentInChildren<engine::Animator>(true);
    // The flag belongs to the row, not the icon, so one warning covers all its icons.
    if (!a && !warnedNoAnimator_) {
        warnedNoAnimator_ = true;
        engine::Log::Warning("BossHpBarHeadGroup: icon " + icon->name() +
                             " has no Animator; it has no dead look");
    }
    return a;
}

void BossHpBarHeadGroup::Update() {
    const Kind kind = BattleManager::NowBossStateType;
    if (!ShowsIcons(kind)) return;
    const BossHpBar* bar = BossHpBar::Active;
    if (!bar) return;
    // One icon a frame: a crowd of bosses fills the row over a few frames.
    if (BossHead.size() < bar->bossControllers.size()) {
        const char* path = kind == Kind::Obstacal ? ObstacleIconPath : BossIconPath;
        // A missing template is named by the loader, once; the row stays as it is.
        if (engine::Object* icon = ObjectPool::LoadFromResources(path, true)) {
            if (!icon->activeSelf()) icon->SetActive(true);
            icon->SetParent(gameObject(), false);
            // Set after the parent, since these values are local to it and a reused icon may still
            // carry old ones.
            icon->transform()->setLocalScale(glm::vec3(1.0f));
            icon->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
            icon->transform()->setLocalPosition(glm::vec3(0.0f));
            BossHead.emplace_back(icon);
        }
    }
    // Runs even when no icon was added, as a target can die in any frame; a new icon also shifts
    // the others.
    SetBossIcon();
}

void BossHpBarHeadGroup::SetBossIcon() {
    const BossHpBar* bar = BossHpBar::Active;
    const size_t n = BossHead.size();
    for (size_t i = 0; i < n; ++i) {
        engine::Object* icon = BossHead[i].Get();
        // A vanished icon keeps its slot, so the later icons still match their targets.
        if (!icon) continue;
        Place(icon, IconX(i, n, xFix));
        if (!bar || i >= bar->bossControllers.size()) continue;
        const EnemyController* target = bar->bossControllers[i].Get();
        if (target && !target->IsDead()) continue;
        // Set once and not taken back here; only the reset makes an icon look alive again.
        if (engine::Animator* a = IconAnimator(icon); a && !a->GetBool("IsDead")) a->SetBool("IsDead", true);
    }
}

void BossHpBarHeadGroup::ResetBossHPBarHeadGroup() {
    for (const auto& h : BossHead) {
        engine::Object* icon = h.Get();
        if (!icon) continue;
        // Must come before the icon is given up: Update does not clear the flag on an icon it
        // takes.
        if (engine::Animator* a = IconAnimator(icon)) a->SetBool("IsDead", false);
        // Without a pool nothing would take it back: it goes.
        if (ObjectPool::Active)
            ObjectPool::PutIntoPool(icon);
        else
            icon->world()->Destroy(icon);
    }
    BossHead.clear();
}
