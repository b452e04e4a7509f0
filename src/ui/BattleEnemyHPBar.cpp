/*
 * Follows one bound object's points and buffs from Init until GiveUp returns the bar to the pool.
 * Update compares the current points with hp, the value last seen: a loss shows the bar and
 * restarts ShowTime, and running out of time hides it. SetSheldState runs before that comparison
 * so that a change between shield and body points is not taken for a hit. Buff icons are refreshed
 * on a slower timer, also while the bar is hidden. The list in Buffs belongs to the enemy, so it
 * is read only while enemyController still resolves.
 */
#include "ui/BattleEnemyHPBar.h"

#include <glm/gtc/quaternion.hpp>

#include "data/EnemyData.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/BattleEnemyBuffIcon.h"
#include "ui/ScreenLayerPoint.h"

REGISTER_COMPONENT(BattleEnemyHPBar, FIELD(Bar), FIELD(bossIconObj), FIELD(BuffIconRoot),
                   FIELD(BuffIconPrefabPath), FIELD(BuffIconXmove), FIELD(ShowTimeMax), FIELD(LookColors));

namespace {

// Same order as the enum Flag, whose value SetFlag uses as the index here.
constexpr const char* FlagNames[] = {"IsShow", "IsShield", "IsObstacle"};

}  // namespace

double BattleEnemyHPBar::NowEnemyHp() const {
    const EnemyController* e = enemyController.Get();
    if (!e) return 0;
    // A raised shield replaces the body's points: shield 30 over body 100 counts as 30. EnemyMaxHp
    // makes the same choice, so the two must change together or the fill mixes shield and body.
    if (const EnemyAImanager* ai = e->enemyAImanager.Get()) {
        const double shield = ai->GetShieldHp();
        return shield > 0 ? shield : e->Hp;
    }
    return boundObstacle_ ? e->Hp : 0;
}

double BattleEnemyHPBar::EnemyMaxHp() const {
    const EnemyController* e = enemyController.Get();
    if (!e) return 1;
    if (const EnemyAImanager* ai = e->enemyAImanager.Get())
        return ai->GetShieldHp() > 0 ? ai->GetShieldMaxHp() : e->Hp_Max;
    // Without an AI manager only an obstacle has points to show. The others get 0 of 1, an empty
    // bar with no division by zero.
    return boundObstacle_ ? e->Hp_Max : 1;
}

bool BattleEnemyHPBar::isObstacle() const {
    return boundObstacle_ && enemyController;
}

bool BattleEnemyHPBar::ShieldState() const {
    const EnemyController* e = enemyController.Get();
    const EnemyAImanager* ai = e ? e->enemyAImanager.Get() : nullptr;
    // Heavy armour keeps the shield look even with no shield points left, while the numbers then
    // come from the body.
    return ai &&
           (ai->GetShieldHp() > 0 || e->enemyDamageType == EnemyController::EnemyDamageType::HeavyAmmor);
}

void BattleEnemyHPBar::SetBar() {
    if (!Bar) return;
    const double max = EnemyMaxHp();
    Bar->fillAmount = max > 0 ? float(NowEnemyHp() / max) : 1.0f;
}

void BattleEnemyHPBar::SetSheldState() {
    // Taking hp again at each switch: the jump between shield and body points is neither a loss
    // nor a gain.
    if (isObstacle()) {
        if (!isObstacle_) {
            SetFlag(Flag::Obstacle, true);
            hp = NowEnemyHp();
            SetBar();
        }
        return;
    }
    if (isObstacle_) SetFlag(Flag::Obstacle, false);
    const bool shield = ShieldState();
    if (shield != isShield_) {
        SetFlag(Flag::Shield, shield);
        hp = NowEnemyHp();
        SetBar();
    }
}

void BattleEnemyHPBar::Init(EnemyController* E) {
    enemyController = E;
    // Determined once at binding, so the per-frame checks need no cast.
    boundObstacle_ = dynamic_cast<ObstacleController*>(E) != nullptr;
    animator = gameObject()->GetComponent<engine::Animator>();
    group_ = gameObject()->GetComponent<engine::CanvasGroup>();
    rect_ = gameObject()->GetComponent<engine::RectTransform>();
    // A bar back from the pool has its animator at the defaults again.
    if (engine::Animator* a = animator.Get()) {
        // The mirrors must match the animator before SetFlag is used, because it skips a write
        // when the mirror already has the wanted value.
        isShow_ = a->GetBool(FlagNames[0]);
        isShield_ = a->GetBool(FlagNames[1]);
        isObstacle_ = a->GetBool(FlagNames[2]);
    }
    SetBar();
    hp = NowEnemyHp();
    ShowTime = 0;
    SetSheldState();
    SetFlag(Flag::Show, false);
    if (bossIconObj) bossIconObj->SetActive(false);
    ReleaseAllIcons();
    Buffs = E ? &E->Buffs : nullptr;
    ApplyLook();
    if (E && E->TableEnemyID > 0 && E->EnemyTableData && E->EnemyTableData->m_IsBoss && bossIconObj)
        bossIconObj->SetActive(true);
}

void BattleEnemyHPBar::Update() {
    EnemyController* e = enemyController.Get();
    if (!e || !e->HpBarPoint) {
        GiveUp();
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (!e->IsDead()) {
        // Goes first: when a shield of 5 breaks over a body of 100, hp becomes 100 here and the
        // comparison below sees no change.
        SetSheldState();
        if (isShow_) {
            SetPos();
            const double now = NowEnemyHp();
            if (now < hp) {
                SetBar();
                Trigger("BeHit");
                ShowTime = ShowTimeMax;
                hp = now;
            } else if (now > hp) {
                SetBar();  // a gain does not prolong the showing
                hp = now;
            }
            // The hit's own frame counts too: a hit at 5 seconds with a frame of 0.02 leaves 4.98.
            ShowTime -= dt;
            if (ShowTime <= 0) {
                ShowTime = 0;
                SetFlag(Flag::Show, false);
                Trigger("Hide");
            }
        }
        // Tested anew rather than as an else, so a bar hidden just above also gets here; its hp is
        // already up to date and cannot show it again.
        if (!isShow_) {
            // Only a loss shows the bar; a gain while hidden is not taken into hp.
            const double now = NowEnemyHp();
            // With hp at 50, a heal to 80 followed by a hit to 60 keeps the bar hidden, as 60 is
            // not below 50; a drop to 40 shows it.
            if (now < hp) {
                SetBar();
                hp = now;
                ShowTime = ShowTimeMax;
                // A hidden bar is not moved, so it has to be placed before it appears.
                SetPos();
                SetFlag(Flag::Show, true);
                Trigger("Show");
            }
        }
    } else if (isShow_) {
        // A dead object's bar stays hidden until the object is gone.
        hp = NowEnemyHp();
        if (Bar) Bar->fillAmount = 0;
        SetFlag(Flag::Show, false);
        Trigger("Hide");
    }
    UpdateBuff();
}

void BattleEnemyHPBar::SetPos() {
    const EnemyController* e = enemyController.Get();
    const engine::Object* point = e ? e->HpBarPoint.Get() : nullptr;
    if (!point || !rect_) return;
    rect_->setAnchoredPosition(ScreenLayerPoint(point->transform()->position()) + glm::vec2(0, 2));
}

void BattleEnemyHPBar::UpdateBuff() {
    UpdateBuffIconTimer -= engine::Time::deltaTime();
    if (UpdateBuffIconTimer > 0) return;
    // From 0.01 left, a frame of 0.03 gives -0.02 and the next pass is due in 0.08, not 0.1. After
    // a long frame the passes follow on successive frames until the timer is positive again.
    UpdateBuffIconTimer += BuffIconPeriod;  // the overshoot carries over
    if (Buffs && enemyController) {
        // Slots held by icons whose buff left or ran out are free already: they go below.
        size_t held = 0;
        for (const auto& h : battleEnemyBuffIcons)
            if (const BattleEnemyBuffIcon* icon = h.Get(); icon && Lists(*icon)) ++held;
        for (const auto& entry : *Buffs) {
            const EnemyBuff* buff = entry.get();
            if (!buff->ShowFlag) continue;
            // Pointer and serial must both match: a new buff may be allocated at the address of a
            // deleted one.
            BattleEnemyBuffIcon* shown = nullptr;
            for (const auto& h : battleEnemyBuffIcons)
                if (BattleEnemyBuffIcon* icon = h.Get();
                    icon && icon->enemyBuff == buff && icon->enemyBuffSerial == buff->Serial) {
                    shown = icon;
                    break;
                }
            if (shown) {
                // A buff without a maximum life stays full; otherwise 3 of 12 seconds left gives
                // 0.25.
                shown->SetFillAmount(buff->LifeTimeMax > 0 ? buff->LifeTime / buff->LifeTimeMax : 1.0f);
                // SetFillAmount cleared the buff at 0 but left the icon listed, because ownerBar
                // is set. Its slot is free for later buffs in this same loop, and the sweep below
                // returns the icon.
                if (!shown->enemyBuff) --held;  // ran out
                continue;
            }
            if (held >= MaxBuffIcons) continue;                          // the first buffs win
            if (buff->LifeTimeMax > 0 && buff->LifeTime <= 0) continue;  // over: it would go at once
            engine::Object* o = ObjectPool::LoadFromResources(BuffIconPrefabPath, true);
            if (!o) continue;  // the missing template is said by the resources
            auto* icon = o->GetComponent<BattleEnemyBuffIcon>();
            if (!icon) {
                ObjectPool::PutIntoPool(o);
                continue;
            }
            icon->ownerBar = this;
            icon->Init(buff);
            battleEnemyBuffIcons.emplace_back(icon);
            ++held;
            o->SetParent(BuffIconRoot ? BuffIconRoot.Get() : gameObject(), false);
            o->transform()->setLocalScale(glm::vec3(1.0f));
            o->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
        }
    }
    // An icon whose buff left the list, or whose fill ran out, goes.
    for (size_t i = battleEnemyBuffIcons.size(); i-- > 0;) {
        BattleEnemyBuffIcon* icon = battleEnemyBuffIcons[i].Get();
        if (icon && Lists(*icon)) continue;
        if (icon) ReleaseIcon(icon);
        battleEnemyBuffIcons.erase(battleEnemyBuffIcons.begin() + std::ptrdiff_t(i));
    }
    for (size_t i = 0; i < battleEnemyBuffIcons.size(); ++i) {
        BattleEnemyBuffIcon* icon = battleEnemyBuffIcons[i].Get();
        // Closes gaps after a removal: with a step of -16 the icons stand at 0, -16, -32 and -48.
        const glm::vec2 at{BuffIconXmove * float(i), 0};
        if (auto* rt = icon->gameObject()->GetComponent<engine::RectTransform>())
            rt->setAnchoredPosition(at);
        else
            icon->transform()->setLocalPosition(glm::vec3(at, 0));
    }
}

void BattleEnemyHPBar::GiveUp() {
    SetFlag(Flag::Show, false);
    if (group_) group_->alpha = 0;
    ReleaseAllIcons();
    // The list pointer goes together with the enemy that owns it; a pooled bar must not keep
    // either.
    Buffs = nullptr;
    enemyController.Reset();
    ObjectPool::PutIntoPool(gameObject());
}

bool BattleEnemyHPBar::Lists(const BattleEnemyBuffIcon& icon) const {
    if (!icon.enemyBuff || !Buffs || !enemyController) return false;
    // Compares addresses from the live list and never dereferences icon.enemyBuff, which may point
    // to a deleted buff.
    for (const auto& entry : *Buffs)
        if (entry.get() == icon.enemyBuff) return entry->Serial == icon.enemyBuffSerial;
    return false;
}

void BattleEnemyHPBar::ReleaseIcon(BattleEnemyBuffIcon* icon) {
    icon->ownerBar.Reset();
    icon->RemoveIcon();
}

void BattleEnemyHPBar::ReleaseAllIcons() {
    for (const auto& h : battleEnemyBuffIcons)
        if (BattleEnemyBuffIcon* icon = h.Get()) ReleaseIcon(icon);
    battleEnemyBuffIcons.clear();
}

void BattleEnemyHPBar::SetFlag(Flag flag, bool on) {
    bool& mirror = flag == Flag::Show ? isShow_ : flag == Flag::Shield ? isShield_ : isObstacle_;
    // Without an animator the write is not skipped, so hiding a freshly bound bar sets the group's
    // alpha even if the mirror was already false.
    if (mirror == on && animator) return;
    mirror = on;
    if (engine::Animator* a = animator.Get())
        a->SetBool(FlagNames[int(flag)], on);
    else if (flag == Flag::Show && group_)
        group_->alpha = on ? 1.0f : 0.0f;  // no animation to show or hide it
    if (flag != Flag::Show) ApplyLook();
}

void BattleEnemyHPBar::Trigger(const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void BattleEnemyHPBar::ApplyLook() {
    // The obstacle look outranks the shield look. If LookColors is too short for the index, the
    // fill keeps its colour.
    const size_t look = isObstacle_ ? 2 : isShield_ ? 1 : 0;
    if (Bar && look < LookColors.size()) Bar->color = LookColors[look];
}
