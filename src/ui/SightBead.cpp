/*
 * Binds a pooled marker to the hero's weapon, follows the aim point each frame and returns the
 * marker to the pool. The weapon's SightBeadObj names the current marker, so a new Init replaces
 * the old one, which then stops moving. Hide starts the animation, and HideFinish, reached from
 * its clip or directly without an animator, clears the links and pools the object.
 */
#include "ui/SightBead.h"

#include "data/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "ui/ScreenLayerPoint.h"
#include "weapons/WeaponController.h"

REGISTER_COMPONENT(SightBead, FIELD(HideWhenEnemyDie), FIELD(FrontAddVector3),
                   FIELD(FrontAddVector3_HandGun));
// The end of a marker's hide clip hands it back to the pool.
REGISTER_MESSAGES(SightBead, MESSAGE(HideFinish));

namespace {

WeaponController* HeroWeapon() {
    return HeroController::Active ? HeroController::Active->weaponController : nullptr;
}

}  // namespace

bool SightBead::IsCurrent() const {
    WeaponController* w = HeroWeapon();
    return w && w->SightBeadObj.Get() == gameObject();
}

void SightBead::Init(EnemyController* enemyController) {
    WeaponController* w = HeroWeapon();
    const bool aimsByItself = !w || w->aimingMode == WeaponController::AimingMode::Auto;
    // A weapon in a mode other than Auto gets no enemy, even when one is passed in.
    enemy = aimsByItself ? enemyController : nullptr;
    // Without a hero weapon nothing would own the marker either.
    if (!w || (!enemy && aimsByItself)) {
        ObjectPool::PutIntoPool(gameObject());
        return;
    }
    // From here IsCurrent holds, which SetPos below needs to place the marker.
    w->SightBeadObj = gameObject();
    gameObject()->SetActive(true);
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetBool("HideFlag", false);
    HideFlag = false;
    SetPos();
}

void SightBead::SetPos() {
    if (!IsCurrent()) return;  // a replaced marker stays where it was while it hides
    WeaponController* w = HeroWeapon();
    glm::vec3 world;
    if (w->aimingMode == WeaponController::AimingMode::Front) {
        const HeroActionManager* pose = HeroActionManager::Active;
        const bool handGun = pose && pose->WeaponPoseTypeNow == HeroActionManager::WeaponPoseType::HandGun;
        world = HeroController::Active->transform()->position() +
                (handGun ? FrontAddVector3_HandGun : FrontAddVector3);
    } else {
        EnemyController* e = enemy.Get();
        if (!e) {
            Hide();
            return;
        }
        world = enemyaim::AimPosition(*e);
    }
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
        rt->setAnchoredPosition(ScreenLayerPoint(world));
}

void SightBead::Hide() {
    if (HideFlag) return;
    HideFlag = true;
    auto* a = gameObject()->GetComponent<engine::Animator>();
    if (!a) {
        HideFinish();  // no hide animation to wait for
        return;
    }
    a->SetTrigger("Hide");
    a->SetBool("HideFlag", true);
}

void SightBead::HideFinish() {
    enemy.Reset();
    // Cleared before the object goes inactive, or OnEnable would start another hide when the
    // marker is next switched on.
    HideFlag = false;
    WeaponController* w = HeroWeapon();
    // A replaced marker must not unlink its successor.
    if (w && w->SightBeadObj.Get() == gameObject()) w->SightBeadObj = nullptr;
    gameObject()->SetActive(false);
    ObjectPool::PutIntoPool(gameObject());
}

void SightBead::OnEnable() {
    // A hide cut short by a deactivation starts again, so that it still ends in HideFinish.
    if (!HideFlag) return;
    // Hide does nothing while the flag is set.
    HideFlag = false;
    Hide();
}

void SightBead::Update() {
    SetPos();
    // SetPos may have started the hide or, without an animator, already pooled the marker.
    if (HideFlag || !gameObject()->activeSelf()) return;
    EnemyController* e = enemy.Get();
    const bool current = IsCurrent();
    const bool dead = e && enemyaim::IsDead(*e);
    // A replaced marker that still has its enemy stays up unless HideWhenEnemyDie is set; once the
    // reference is empty it hides either way.
    if ((dead && current) || (!e && !current) || (HideWhenEnemyDie && (!e || dead || !current))) Hide();
}
