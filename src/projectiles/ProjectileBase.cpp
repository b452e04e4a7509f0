/*
 * Holds what shots share: the fixed-step cycle, the attribute snapshot taken at firing, pooling,
 * sounds, and the route from a struck collider to damage and body reaction. HitAny sorts a
 * collider by tag and enemy kind into virtual Hit methods; those for enemies lead by default to
 * HitEnemy, which wraps the controller in an EnemyTarget for the damage overload. The number that
 * comes back sets how hard a ragdoll is pushed. A pooled shot needs ResetProjectile and
 * ProjectileInitialize again before reuse, since HideProjectile marks it hidden and lets go of its
 * weapon set.
 */
#include "projectiles/ProjectileBase.h"

#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/ObstacleInfo.h"
#include "battle/WaterInfo.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/RagdollManager.h"
#include "enemies/RoadBlockController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "profile/PlayerDataSave.h"
#include "projectiles/DamageContext.h"
#include "projectiles/EnemyTarget.h"
#include "projectiles/HitReaction.h"

// --- Life cycle ---

void ProjectileBase::ProjectileOnEnable() {
    // Set on each enable, so a scale changed during one flight does not carry over into the next.
    transform()->setLocalScale(glm::vec3(1.0f));
    FallInWaterFlag = false;
}

void ProjectileBase::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    UpdateProjectile(dt);
    // The first half may have hidden the shot, so the late half runs only while the object is
    // still active.
    if (isActiveAndEnabled()) LateUpdateProjectile(dt);
}

void ProjectileBase::UpdateProjectile(float) {
    // The flag makes the splash happen once per life; area checkers ignore the water altogether.
    if (!FallInWaterFlag && !IsAreaChecker() && transform()->position().y <= WaterInfo::WaterY) {
        FallInWaterFlag = true;
        WaterInfo::ShowSmallSplash(transform()->position());
        if (auto* rb = gameObject()->GetComponent<engine::Rigidbody>()) {
            // The shot keeps a tenth of its velocity, so 30 becomes 3. The value is also stored as
            // the one LateUpdateProjectile holds the body to.
            FallInWaterVelocity = rb->velocity() * 0.1f;
            rb->setVelocity(FallInWaterVelocity);
        }
        FallInWaterDoSth();
    }
    // An object with ObstacleInfo outlasts a map switch. The flag is tested first, so the
    // component lookup is made only during a switch.
    if (ChangeStageAnimation::MapSwitchFlag && !gameObject()->GetComponent<ObstacleInfo>())
        RemoveOldProjectile();
}

void ProjectileBase::LateUpdateProjectile(float) {
    if (!FallInWaterFlag || glm::length(FallInWaterVelocity) < 1e-5f) return;
    auto* rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) return;
    // Lets a tenth of any outside change through per step: if the stored speed is 3 and gravity
    // has raised the body's to 5, the result is 3.2, which becomes the new stored value. The shot
    // therefore sinks slowly instead of falling.
    const glm::vec3 v = (rb->velocity() - FallInWaterVelocity) * 0.1f + FallInWaterVelocity;
    rb->setVelocity(v);
    FallInWaterVelocity = v;
}

// SetValue has to come first because it overwrites the snapshot. The changes then follow in a
// fixed order: first-shot bonuses, adds, sets, scales. A set discards earlier adds to its key and
// a scale acts on the outcome, so 10 with an add of 5, a set of 8 and a scale of 2 ends at 16.
void ProjectileBase::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                          int ChargeComboStack, double EnemyAttack,
                                          const ShotAdjust& adjust) {
    SelfAttck = EnemyAttack;
    projectileAttInfo.SetValue(weaponAttInfo, DamageRate, ChargeComboStack);
    const WeaponData* row = weaponAttInfo.weaponData;
    if (ownerType == OwnerType::Hero && row && row->m_AmmoType == 1 && row->m_MagzineCapacity > 0) {
        // Counts the rounds missing from the magazine: a maximum of 30 with AmmoNow at 28 gives 2.
        // The index therefore depends on whether the caller has already taken this shot's round
        // off.
        const int shotIndex = weaponAttInfo.GetMagzineCapacityMax() - weaponAttInfo.AmmoNow;
        for (const AttPair& p : AttClass::GetFirstShootAddAtt(row->m_ID, shotIndex))
            projectileAttInfo.ProjectileAttDictionary[p.weaponAtt] += p.AttValue;
    }
    if (adjust.DamageRateAdd != 0) projectileAttInfo.WeaponDamageRate += adjust.DamageRateAdd;
    for (const AttPair& p : adjust.AttAdds)
        projectileAttInfo.ProjectileAttDictionary[p.weaponAtt] += p.AttValue;
    for (const AttPair& p : adjust.AttSets)
        projectileAttInfo.ProjectileAttDictionary[p.weaponAtt] = p.AttValue;
    for (const AttPair& p : adjust.AttScales)
        projectileAttInfo.ProjectileAttDictionary[p.weaponAtt] *= p.AttValue;
    if (row) {
        // The text null in a row means that there is no sound to play.
        if (row->m_ShootSfx != "null") PlaySFXByType(row->m_ShootSfx, false);
        if (row->m_FlySfx != "null") PlaySFXByType(row->m_FlySfx, false);
    }
    FallInWaterFlag = false;
}

// A shot fired from a bare row gets neither first-shot bonuses nor a ShotAdjust.
void ProjectileBase::ProjectileInitialize(const WeaponData& weaponData, float DamageRate,
                                          int ChargeComboStack, double EnemyAttack) {
    SelfAttck = EnemyAttack;
    projectileAttInfo.SetValue(weaponData, DamageRate, ChargeComboStack);
    if (weaponData.m_ShootSfx != "null") PlaySFXByType(weaponData.m_ShootSfx, false);
    if (weaponData.m_FlySfx != "null") PlaySFXByType(weaponData.m_FlySfx, false);
    FallInWaterFlag = false;
}

void ProjectileBase::HideProjectile() {
    // Tells a subclass step that calls the base first that the shot is gone; LightningProjectile
    // tests it for that reason.
    isHide = true;
    WeaponAttInfoNow.reset();  // the next firer writes its own
    ObjectPool::PutIntoPool(gameObject());
}

namespace {

// Asks each object's remembered GetComponent answer, so a shot without trails, the usual case,
// costs no casts on its reuse.
bool HasTrailBelow(const engine::Object& object) {
    if (object.GetComponent<engine::TrailRenderer>()) return true;
    for (const auto& child : object.children())
        if (HasTrailBelow(*child)) return true;
    return false;
}

}  // namespace

void ProjectileBase::ResetProjectile() {
    isHide = false;
    FallInWaterFlag = false;
    FallInWaterVelocity = glm::vec3(0.0f);
    // Points kept from the last flight would draw a streak from there to the new muzzle.
    if (HasTrailBelow(*gameObject()))
        for (auto* trail : gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) trail->Clear();
}

// --- Sounds ---

engine::Handle<engine::AudioSource> ProjectileBase::PlaySFXByType(const std::string& SfxName, bool isLoop) {
    // Without an active hero the distance stays 0, as if the shot were right beside the listener.
    float d = 0;
    if (HeroController::Active && HeroController::Active->gameObject())
        d = glm::distance(HeroController::Active->transform()->position(), transform()->position());
    float volume = Global::SetVolumeByDistance(d);
    // Shots of auto weapons and enemies are quieter: a volume of 0.5 becomes 0.4.
    if (ownerType == OwnerType::AutoWeapon || ownerType == OwnerType::Enemy) volume *= 0.8f;
    return Global::PlaySFX(SfxName, true, isLoop, volume);
}

void ProjectileBase::PlayImpactSfx(EnemyController* enemyController) {
    // HideProjectile resets the weapon set, so this has to be called before the shot is hidden or
    // it plays nothing.
    if (!WeaponAttInfoNow || !WeaponAttInfoNow->weaponData || !enemyController) return;
    const WeaponData& row = *WeaponAttInfoNow->weaponData;
    switch (enemyController->GetDamageType()) {
        case EnemyController::EnemyDamageType::NoAmmor:
            PlaySFXByType(row.m_HitNoAmorSfx, false);
            break;
        case EnemyController::EnemyDamageType::HeavyAmmor:
            PlaySFXByType(row.m_HitHeavyAmorSfx, false);
            break;
        case EnemyController::EnemyDamageType::Obstacle:
            PlaySFXByType(row.m_HitObstacleSfx, false);
            break;
    }
}

// --- Hit dispatch ---

void ProjectileBase::HitAny(engine::Transform* hitTransform, const glm::vec3& dir, const glm::vec3& HitPos) {
    if (!hitTransform) return;
    engine::Object* col = hitTransform->gameObject();
    const DamageType d = damageType;
    if (col->CompareTag("Enemy")) {
        // Without an EnemyHitKindOf hook each enemy is handled as the Ragdoll kind.
        const EnemyHitKind kind = EnemyHitKindOf ? EnemyHitKindOf(col) : EnemyHitKind::Ragdoll;
        switch (kind) {
            case EnemyHitKind::Drone:
                HitDrone(HitObj(hitTransform), d, HitPos);
                return;
            case EnemyHitKind::WithoutRagdoll:
                HitEnemyWhitoutRagdoll(HitObj(hitTransform), d, HitPos);
                return;
            case EnemyHitKind::Tank:
                HitTank(HitObj(hitTransform), d, HitPos);
                return;
            case EnemyHitKind::Ragdoll:
                break;
        }
        // Reached by the Ragdoll kind alone; an enemy of this kind without an AimPoint takes no
        // hit.
        EnemyController* owner = GetEnemyController(col);
        if (!owner || !owner->AimPoint) return;
        engine::Object* obj = HitObj(hitTransform);
        RagdollBodyPart* bcs = col->GetComponent<RagdollBodyPart>();
        // The struck object need not be a body part, for instance when StrikeTarget passes in an
        // aim point. Body part 1 then stands in, so that the ragdoll can still react.
        if (!bcs && obj) {
            EnemyController* e = GetEnemyController(obj);
            RagdollManager* ragdoll =
                e && e->AimPoint ? obj->GetComponentInChildren<RagdollManager>() : nullptr;
            if (ragdoll) bcs = ragdoll->BodyPart(1);
        }
        // Enemies beyond z 39 take no damage on this path. The other kinds have returned from the
        // switch before this test.
        if (!obj || obj->transform()->position().z > 39) return;
        if (bcs)
            HitRagdoll(obj, d, HitPos, bcs, dir);
        else
            HitEnemy(obj, d, HitPos);
    } else if (col->CompareTag("Obstacle")) {
        engine::Object* obj = HitObj(hitTransform);
        if (ownerType == OwnerType::Enemy)
            HitObstacle_Enemy(obj, d);
        else
            HitObstacle(obj, d, HitPos);
    } else if (col->CompareTag("RoadBlock")) {
        HitRoadBlock(col, d);
    }
}

// These kinds do the same by default; they are separate virtuals so that a shot type can add to
// one of them, as LightningProjectile does for drones and tanks.
void ProjectileBase::HitEnemyWhitoutRagdoll(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    HitEnemy(Obj, t, p);
}
void ProjectileBase::HitDrone(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    HitEnemy(Obj, t, p);
}
void ProjectileBase::HitTank(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    HitEnemy(Obj, t, p);
}
void ProjectileBase::HitObstacle(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    HitEnemy(Obj, t, p);
}

void ProjectileBase::HitRagdoll(engine::Object* Obj, DamageType t, const glm::vec3& p, RagdollBodyPart* bcs,
                                const glm::vec3& dir) {
    // Damage comes first because its result decides how strongly the body reacts, and a negative
    // one means no reaction.
    const int r = HitEnemy(Obj, t, p);
    if (bcs) Ragdoll(bcs, r, dir);
}

int ProjectileBase::HitEnemy(engine::Object* Obj, DamageType t, const glm::vec3& HitPos) {
    EnemyController* e = GetEnemyController(Obj);
    // A failed lookup is passed on as a null target, so the DamageTarget overload has to accept
    // null.
    if (!e) return HitEnemy(static_cast<DamageTarget*>(nullptr), t, HitPos);
    // Lives on the stack for this one call, so the pointer must not be kept beyond it.
    EnemyTarget target(*e);
    return HitEnemy(&target, t, HitPos);
}

void ProjectileBase::HitRoadBlock(engine::Object* Obj, DamageType) {
    engine::Object* parent = Obj ? Obj->parent() : nullptr;
    // The controller is looked for on the parent of the struck collider's object. Without one
    // there is no target, yet DamageDeal is still called.
    EnemyController* rb = parent ? parent->GetComponent<RoadBlockController>() : nullptr;
    if (!rb) {
        DamageDeal();
        return;
    }
    EnemyTarget target(*rb);
    HitRoadBlockTarget(&target);
}

void ProjectileBase::HitObstacle_Enemy(engine::Object* Obj, DamageType t) {
    EnemyController* e = GetEnemyController(Obj);
    if (!e) {
        HitObstacle_EnemyTarget(nullptr, t);
        return;
    }
    EnemyTarget target(*e);
    HitObstacle_EnemyTarget(&target, t);
}

EnemyController* ProjectileBase::GetEnemyController(const engine::Object* Obj) {
    return Obj ? BattleManager::GetEnemyController(Obj) : nullptr;
}

// An object without a controller counts as not dead, which lets obstacles without one pass the
// checks in LightningProjectile.
bool ProjectileBase::IsEnemyDead(engine::Object* obj) {
    EnemyController* e = GetEnemyController(obj);
    return e && e->IsDead();
}

bool ProjectileBase::isAttacking(engine::Object* Obj) {
    EnemyController* e = GetEnemyController(Obj);
    return e && e->isAttacking();
}

// Turns the struck part into the object that holds the controller, so hits on different limbs of
// one enemy compare equal; HitOnce in LightningProjectile depends on this. A road block resolves
// only for shots owned by Enemy or None, and gives null for the rest.
engine::Object* ProjectileBase::HitObj(engine::Transform* t) {
    if (!t) return nullptr;
    engine::Object* o = t->gameObject();
    if (o->CompareTag("Enemy") || o->CompareTag("Obstacle")) {
        EnemyController* e = GetEnemyController(o);
        return e ? e->gameObject() : nullptr;
    }
    if ((ownerType == OwnerType::Enemy || ownerType == OwnerType::None) && o->CompareTag("RoadBlock"))
        return o;
    return nullptr;
}

// --- Targeted hit ---

bool ProjectileBase::ObstacleTagged(const engine::Object* target) {
    if (!target) return false;
    // The tag is read from the object that holds the collider, which may be an inactive child, and
    // not from the target itself. The box collider gets its own try because the first collider
    // found may be an untagged one of another shape.
    const auto* c = target->GetComponentInChildren<engine::Collider>(true);
    if (c && c->gameObject()->CompareTag("Obstacle")) return true;
    const auto* box = target->GetComponentInChildren<engine::BoxCollider>(true);
    return box && box->gameObject()->CompareTag("Obstacle");
}

engine::Object* ProjectileBase::TargetAimPoint(engine::Object* target) {
    if (!target) return nullptr;
    EnemyController* e = GetEnemyController(HitObj(target->transform()));
    return e ? e->AimPoint.Get() : nullptr;
}

void ProjectileBase::TargetedHit(engine::Object* target) {
    // True comes back only after an obstacle hit. Sounds for enemies are left to the Hit
    // overrides, so they are not played twice.
    if (!StrikeTarget(target)) return;
    if (const WeaponData* row = projectileAttInfo.weaponData) PlaySFXByType(row->m_HitNoAmorSfx, false);
}

bool ProjectileBase::StrikeTarget(engine::Object* target) {
    if (!target) return false;
    engine::Object* aim = TargetAimPoint(target);
    // The fallback for a shot that sits exactly on the aim point, where a zero vector cannot be
    // normalised.
    glm::vec3 dir(0, 1, 0);
    if (aim) {
        const glm::vec3 d = aim->transform()->position() - transform()->position();
        if (glm::length(d) > 0) dir = glm::normalize(d);
    }
    if (target->CompareTag("Enemy")) {
        // Goes through HitAny as if the aim point had been struck, so the dispatch by kind and the
        // overrides apply. HitAny reads the tag of the aim point's own object, not the target's.
        // The zero position stands for a hit without a contact point.
        if (aim) HitAny(aim->transform(), dir, glm::vec3(0.0f));
        return false;
    }
    if (!ObstacleTagged(target)) return false;
    HitEnemy(target, damageType, glm::vec3(0.0f));
    return true;
}

// --- Hit reactions ---

glm::vec3 ProjectileBase::GetForceDir(const glm::vec3& D, float Fix) {
    const float w = projectileAttInfo.weaponData ? float(projectileAttInfo.weaponData->m_ForceWhenHit) : 0.0f;
    // Fix counts once for the push along D but twice for the lift. With D = (0, 0, 1) and a weapon
    // force of 10, a Fix of 2 gives (0, 0.8, 0.8) and a Fix of 4 gives (0, 3.2, 1.6), so stronger
    // hits throw the body more upwards.
    return (D * w * 0.2f + glm::vec3(0, 1, 0) * Fix) * 0.2f * Fix;
}

void ProjectileBase::Ragdoll(RagdollBodyPart* bcs, int hitResult, const glm::vec3& dirV3) {
    if (hitResult < 0 || !bcs) return;
    RagdollManager* ragdoll = bcs->ragdoll.Get();
    if (!ragdoll) return;
    const bool lethal = hitResult >= 2;
    // Low mode drops the non-lethal reactions and keeps the lethal ones.
    if (!lethal && PlayerDataSave::Save && PlayerDataSave::Save->EnableLowMode) return;
    // A non-lethal hit does not disturb an enemy in the middle of its attack.
    if (!lethal && isAttacking(ragdoll->gameObject())) return;
    // Results above 3 count as lethal for the checks above but get factor 1 and the lighter
    // HitReaction below, not the full ragdoll.
    float f = hitResult == 0   ? 0.5f
              : hitResult == 1 ? 1.0f
              : hitResult == 2 ? 2.0f
              : hitResult == 3 ? 4.0f
                               : 1.0f;
    // The enemy's table row scales the factor: result 2 with an m_RagdollFix of 1.5 gives 3.
    if (EnemyController* e = ragdoll->gameObject()->GetComponentInParent<EnemyController>(true);
        e && e->EnemyTableData)
        f *= e->EnemyTableData->m_RagdollFix;
    // With a zero direction only the lift in GetForceDir remains.
    const glm::vec3 dir = glm::length(dirV3) > 0 ? glm::normalize(dirV3) : glm::vec3(0.0f);
    const glm::vec3 force = GetForceDir(dir, f);
    if (hitResult == 2 || hitResult == 3) {
        ragdoll->StartFullRagdoll(bcs->index, force, force * (hitResult == 2 ? 0.5f : 0.7f));
        return;
    }
    auto* reaction = ragdoll->gameObject()->GetComponent<HitReaction>();
    // Added at the first light hit; later hits find the same component again.
    if (!reaction) reaction = ragdoll->gameObject()->AddComponent<HitReaction>();
    reaction->Hit(bcs->gameObject(), force);
}

REGISTER_COMPONENT(ProjectileBase,
                   ::engine::MakeField(
                       "damageType", static_cast<DamageType ProjectileBase::*>(&ProjectileBase::damageType)));
