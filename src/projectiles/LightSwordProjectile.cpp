/*
 * Starts a sword's flight through its animator and turns trigger entries into strikes.
 * TriggerEnter picks the target, refuses one still remembered, strikes it through SwordHit and
 * then remembers it; LateUpdateProjectile forgets it again after HitInterval. The lists targets
 * and targetsTime run in parallel, so an entry has to be added to or removed from both together.
 * Strikes and time in the air raise two counters that FixDamage turns into extra damage, and
 * ResetProjectile clears them for the next flight.
 */
#include "projectiles/LightSwordProjectile.h"

#include <glm/geometric.hpp>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "projectiles/DamageContext.h"
#include "projectiles/MovePosition.h"
#include "projectiles/ShotLog.h"
#include "ui/BattleCameraShake.h"
#include "weapons/LightSwordController.h"

// --- Life cycle ---

void LightSwordProjectile::ProjectileOnEnable() {
    ProjectileBase::ProjectileOnEnable();
    // Inactive children are searched too, so a collider that is switched off at this time is still
    // found.
    col = gameObject()->GetComponentInChildren<engine::Collider>(true);
}

void LightSwordProjectile::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                                int ChargeComboStack, double EnemyAttack,
                                                const ShotAdjust& adjust) {
    ProjectileBase::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    MovePosition* mover = gameObject()->GetComponentInChildren<MovePosition>(true);
    animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (!mover || !animator) {
        // Without its flight nothing would ever bring it back.
        ShotLog::Report("no flight " + gameObject()->name(),
                        "Sword template " + gameObject()->name() +
                            " has no mover or flight animator; its swords are skipped.");
        HideProjectile();
        return;
    }
    // The mover is set up before the animator trigger below, so the flight never starts on an
    // unprepared mover.
    mover->Init();
    DamageAddTimesByTime = 0;
    DamageAddTime = 0;
    if (engine::Animator* a = animator.Get()) {
        a->SetInteger("Step", 2);
        a->SetTrigger("StepChange");  // the flight starts
    }
    if (weaponAttInfo.weaponData) {
        mover->SFX1 = weaponAttInfo.weaponData->m_OtherSfx1;
        mover->SFX2 = weaponAttInfo.weaponData->m_OtherSfx2;
    }
}

void LightSwordProjectile::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    if (engine::Animator* a = animator.Get()) a->SetInteger("Step", 0);
    targets.clear();
    targetsTime.clear();
    SetColTrigger();
    HitEnemyTimes = 0;
    DamageAddTimesByTime = 0;
    DamageAddTime = 0;
    // The flight clip may have switched this object off through SetObjActive, so the next flight
    // needs it on again.
    if (engine::Object* o = expObj.Get()) o->SetActive(true);
}

void LightSwordProjectile::HideProjectile() {
    ProjectileBase::HideProjectile();
    SetColTrigger();
    targets.clear();
    targetsTime.clear();
}

// Strikes come from trigger entries alone, so the collider has to be a trigger whenever the sword
// is hidden or reset.
void LightSwordProjectile::SetColTrigger() {
    if (engine::Collider* c = col.Get()) c->isTrigger = true;
}

void LightSwordProjectile::LateUpdateProjectile(float DeltaTime) {
    ProjectileBase::LateUpdateProjectile(DeltaTime);
    const float now = engine::Time::time();
    // Walking backwards lets an entry be erased without shifting those still to visit. With an
    // interval of 0.2, a target struck at 1.00 is still refused at 1.15 and forgotten by 1.25; it
    // then has to enter the trigger again to be struck.
    for (size_t i = targets.size(); i-- > 0;) {
        if (now - targetsTime[i] >= HitInterval) {
            targets.erase(targets.begin() + std::ptrdiff_t(i));
            targetsTime.erase(targetsTime.begin() + std::ptrdiff_t(i));
        }
    }
    DamageAddTime += DeltaTime;
    // A small allowance, so that steps summing to a period in decimals (ten of 0.02 s) count it.
    if (DamageAddTime >= DamageAddTimeMax - 1e-5f) {
        // Subtracting keeps the remainder for the next period. One call counts one period at most:
        // a step of 0.5 with a period of 0.2 counts one and leaves 0.3 for later calls.
        DamageAddTime -= DamageAddTimeMax;
        DamageAddTimesByTime += 1;
    }
}

// --- Strikes ---

void LightSwordProjectile::TriggerEnter(engine::Collider* other) {
    if (!other || isHide) return;
    engine::Object* entered = other->gameObject();
    engine::Object* target = nullptr;
    // An enemy's sword accepts just road blocks and obstacles whose parent is an enemy, and for
    // the latter the parent becomes the target. For other owners HitObj decides.
    if (ownerType == OwnerType::Enemy) {
        if (entered->CompareTag("RoadBlock")) {
            target = entered;
        } else if (entered->CompareTag("Obstacle") && entered->parent() &&
                   entered->parent()->GetComponent<EnemyController>()) {
            target = entered->parent();
        }
    } else {
        target = HitObj(other->transform());
    }
    if (!target) return;
    for (const auto& t : targets)
        if (t.Get() == target) return;
    if ((ownerType == OwnerType::Enemy || ownerType == OwnerType::None) && target->CompareTag("RoadBlock"))
        for (const auto& t : targets)
            if (t && t->CompareTag("RoadBlock")) return;  // the segments share one pool of hit points
    // The position and a handle are taken before the strike, which may destroy the object; the raw
    // pointer is not used after it.
    const glm::vec3 at = entered->transform()->position();
    engine::Handle<engine::Object> kept(target);
    SwordHit(target);
    explosionEffect =
        expldEffectPath.empty() ? nullptr : ObjectPool::LoadFromResources(expldEffectPath, true);
    if (engine::Object* fx = explosionEffect.Get()) {
        fx->transform()->setPosition(at);
        fx->transform()->setRotation(glm::quat(1, 0, 0, 0));
    }
    // The target is remembered even when SwordHit found nothing to damage, so it is not tried
    // again until the interval has passed.
    targets.push_back(kept);
    targetsTime.push_back(engine::Time::time());
}

void LightSwordProjectile::SwordHit(engine::Object* Obj) {
    if (!Obj) return;
    EnemyController* e = GetEnemyController(HitObj(Obj->transform()));
    engine::Object* aim = e ? e->AimPoint.Get() : nullptr;
    // The push is horizontal, towards the aim point: an offset of (3, 2, 4) is flattened to (3, 0,
    // 4) and becomes (0.6, 0, 0.8). Straight up is kept when there is no aim point or the flat
    // offset is zero, which cannot be normalized.
    glm::vec3 dir(0, 1, 0);
    if (aim) {
        glm::vec3 d = aim->transform()->position() - transform()->position();
        d.y = 0;
        if (glm::length(d) > 0) dir = glm::normalize(d);
    }
    if (ownerType == OwnerType::Enemy) {
        if (ObstacleTagged(Obj))
            HitObstacle_Enemy(Obj, damageType);
        else
            HitRoadBlock(Obj, damageType);
        return;
    }
    if (Obj->CompareTag("Enemy")) {
        // An enemy without an aim point takes no hit here.
        if (aim) HitAny(aim->transform(), dir, glm::vec3(0.0f));
    } else if (ObstacleTagged(Obj)) {
        HitEnemy(Obj, damageType, glm::vec3(0.0f));
        PlayNoArmourSfx();
    }
}

void LightSwordProjectile::PlayNoArmourSfx() {
    const WeaponData* row = projectileAttInfo.weaponData;
    // The text "null" in the weapon row means that there is no such sound.
    if (row && row->m_HitNoAmorSfx != "null") PlaySFXByType(row->m_HitNoAmorSfx, false);
}

void LightSwordProjectile::HitDrone(engine::Object* Obj, DamageType t, const glm::vec3& HitPos) {
    ProjectileBase::HitDrone(Obj, t, HitPos);
    PlayNoArmourSfx();
    // Counted after the base handling, so damage worked out in there includes earlier strikes
    // only. HitTank and HitRagdoll keep the same order.
    HitEnemyTimes += 1;
}

void LightSwordProjectile::HitTank(engine::Object* Obj, DamageType t, const glm::vec3& HitPos) {
    ProjectileBase::HitTank(Obj, t, HitPos);
    PlayNoArmourSfx();
    HitEnemyTimes += 1;
}

void LightSwordProjectile::HitRagdoll(engine::Object* Obj, DamageType t, const glm::vec3& HitPos,
                                      RagdollBodyPart* bcs, const glm::vec3& dir) {
    ProjectileBase::HitRagdoll(Obj, t, HitPos, bcs, dir);
    PlayNoArmourSfx();
    HitEnemyTimes += 1;
}

// The three bonuses multiply each other. With d 100, two enemies struck and s1 10, the first gives
// 120; four periods with s2 + b at 5 make it 144; RedDamageAdd 50 makes it 216.
double LightSwordProjectile::FixDamage(double Damage, DamageTarget* Obj) {
    const double d = ProjectileBase::FixDamage(Damage, Obj);
    const double s1 = S(WeaponAtt::SpecValue1);
    const double s2 = S(WeaponAtt::SpecValue2);
    const double b = context().GetBuffAtt(WeaponAtt::SpecValue2, WeaponID(), nullptr);
    return (d + d * HitEnemyTimes * s1 / 100) * (((s2 + b) * DamageAddTimesByTime + 100) / 100) *
           ((double(RedDamageAdd) + 100) / 100);
}

// --- Flight key frames ---

void LightSwordProjectile::SetObjActive(bool b) {
    if (engine::Object* o = expObj.Get()) o->SetActive(b);
}

void LightSwordProjectile::CreatExplosiveEffect() {
    explosionEffect =
        expldEffectPath.empty() ? nullptr : ObjectPool::LoadFromResources(expldEffectPath, true);
    if (engine::Object* fx = explosionEffect.Get()) {
        // This effect appears at the sword's own position, whereas the one in TriggerEnter appears
        // at the object entered.
        fx->transform()->setPosition(transform()->position());
        fx->transform()->setRotation(glm::quat(1, 0, 0, 0));
    }
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(ShakeStrength);
        shake->Shake(2);
    }
}

// The weapon is told before the sword is hidden. If the hero or a held light sword is gone by
// then, that step is skipped and the sword is still put away.
void LightSwordProjectile::ShowSword() {
    HeroController* hero = HeroController::Active;
    WeaponController* held = hero ? hero->weaponController : nullptr;
    if (auto* sword = held ? held->gameObject()->GetComponent<LightSwordController>() : nullptr)
        sword->ShowSword(this);
    HideProjectile();
}

// damageType is inherited, so its member pointer has the base class's type and needs the cast to
// be registered for this class.
REGISTER_COMPONENT(
    LightSwordProjectile,
    ::engine::MakeField("damageType",
                        static_cast<DamageType LightSwordProjectile::*>(&LightSwordProjectile::damageType)),
    FIELD(expldEffectPath), FIELD(expObj), FIELD(ShakeStrength), FIELD(HitInterval), FIELD(DamageAddTimeMax));
REGISTER_MESSAGES(LightSwordProjectile, MESSAGE(CreatExplosiveEffect),
                  ::engine::MessageInfo{
                      "SetObjActive", [](engine::Component& c, const engine::MessageArg& a) {
                          // The message carries an integer, so any value other than zero switches
                          // the object on.
                          static_cast<LightSwordProjectile&>(c).SetObjActive(a.intValue != 0);
                      }});
