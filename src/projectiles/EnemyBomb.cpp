/*
 * Runs a carried bomb from its armed fuse to a single blast. The fixed update counts the fuse and
 * calls Detonate, which shows the effect and hands a pooled checker this object, the radius and
 * the owner. The checker fills targets and isChecked, and the late update then deals the damage
 * through ExplosiveHit. The flags isDetonated and isHit let each of the two stages happen once,
 * until ClearState resets them on hide or reset.
 */
#include "projectiles/EnemyBomb.h"

#include <glm/geometric.hpp>

#include "data/DataTables.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/RoadBlockController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Area_Checker_Sphere_Bomb.h"
#include "projectiles/DamageTarget.h"
#include "ui/BattleCameraShake.h"

// damageType is inherited, and a member pointer carries the type of the class that declares the
// field, hence the cast.
REGISTER_COMPONENT(
    EnemyBomb,
    ::engine::MakeField("damageType", static_cast<DamageType ProjectileBase::*>(&ProjectileBase::damageType)),
    FIELD(expldEffectPath), FIELD(BombWeaponID), FIELD(BombObj), FIELD(RoadBlockDamagePercent));

void EnemyBomb::ProjectileOnEnable() {
    ProjectileBase::ProjectileOnEnable();
    // ClearState zeroes the fuse and the radius, so both are set anew at each enable. A reset
    // running after this would leave them at zero.
    fuzeTime = engine::Random::Range(0.01f, 0.1f);
    radiusOfBlast = 3.5f;
    ownerType = OwnerType::None;
    // damageFixRatio is a factor while the rate is a percentage: 1 becomes 100.
    if (const WeaponData* row = DataTables::GetWeaponData(BombWeaponID))
        ProjectileInitialize(*row, damageFixRatio * 100, 0, 0);
    else
        SettingLog::LogError("BombWeaponID = " + std::to_string(BombWeaponID) + ", Can't get WeaponData.");
}

void EnemyBomb::ProjectileInitialize(const WeaponData& weaponData, float DamageRate, int ChargeComboStack,
                                     double EnemyAttack) {
    ProjectileBase::ProjectileInitialize(weaponData, DamageRate, ChargeComboStack, EnemyAttack);
}

void EnemyBomb::UpdateProjectile(float DeltaTime) {
    ProjectileBase::UpdateProjectile(DeltaTime);
    ExplosiveStatusUpdate(DeltaTime);
}

// Time counts only while the fuse is armed. With a fuse of 0.05 and steps of 0.02 the bomb goes
// off on the third step, at 0.06.
void EnemyBomb::ExplosiveStatusUpdate(float DeltaTime) {
    if (!isFuzeActive) return;
    _fuzeTime += DeltaTime;
    if (_fuzeTime >= fuzeTime && !isDetonated) {
        isDetonated = true;
        Detonate();
    }
}

void EnemyBomb::FuzeActiveImmediately() {
    isFuzeActive = true;
    // 999 is far beyond the longest fuse of 0.1, so the status check below detonates within this
    // call. The damage is still left to ExplosiveHit.
    _fuzeTime += 999;
    ExplosiveStatusUpdate(0.1f);
}

void EnemyBomb::Detonate() {
    const glm::vec3 at = transform()->position();
    if (engine::Object* fx = ObjectPool::LoadFromResources(expldEffectPath, true)) {
        fx->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
        fx->transform()->setLocalScale(glm::vec3(1.0f));
        // The effect is put on the ground whatever the bomb's height, while the checker below
        // keeps the true position.
        fx->transform()->setPosition({at.x, 0, at.z});
    }
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(0.5f);
        shake->Shake(2);
    }
    // Emptied first, so that a failed load does not leave the handle on an earlier checker.
    areaChecker.Reset();
    if (engine::Object* o = ObjectPool::LoadFromResources(AreaCheckerPath, true)) {
        o->transform()->setPosition(at);
        if (auto* checker = o->GetComponent<Area_Checker_Sphere_Bomb>()) {
            areaChecker = o;
            checker->ResetChecker();
            checker->areaCheckObj = gameObject();
            checker->areaCheckRadius = radiusOfBlast;
            checker->InitChecker(ownerType);
        } else {
            SettingLog::LogError(std::string(AreaCheckerPath) + " has no Area_Checker_Sphere_Bomb.");
            // Nothing would hold the object from here on, so it goes straight back to the pool.
            ObjectPool::PutIntoPool(o);
        }
    }
    if (BombObj) BombObj->SetActive(false);
    if (const WeaponData* row = projectileAttInfo.weaponData) PlaySFXByType(row->m_HitNoAmorSfx, false);
}

void EnemyBomb::LateUpdateProjectile(float DeltaTime) {
    ProjectileBase::LateUpdateProjectile(DeltaTime);
    ExplosiveHit();
}

void EnemyBomb::ExplosiveHit() {
    if (!isChecked || isHit) return;
    // Set before the loop, so a hit that leads back here returns at the test above.
    isHit = true;
    const glm::vec3 from = transform()->position();
    bool roadBlockHit = false;
    // A hit may destroy objects further down the list; each is read through its handle.
    const std::vector<engine::Handle<engine::Object>> list = targets;
    // Walking the copy also keeps the loop valid if a hit leads to ClearState, which empties
    // targets.
    for (const auto& h : list) {
        engine::Object* obj = h.Get();
        if (!obj) continue;
        EnemyController* e = GetEnemyController(obj);
        engine::Object* aim = e ? e->AimPoint.Get() : nullptr;
        glm::vec3 push(0, 1, 0);
        if (aim) {
            // The push is 0.7 away from the bomb plus 0.3 up: an aim point straight along x gives
            // (0.7, 0.3, 0). The length test avoids normalizing a zero vector when both points
            // coincide.
            const glm::vec3 d = aim->transform()->position() - from;
            push =
                (glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0.0f)) * 0.7f + glm::vec3(0, 0.3f, 0);
        }
        if (obj->CompareTag("Enemy")) {
            // An aim point without the enemy tag would be passed over by the dispatch; the
            // object's own collider tag then stands in for it.
            engine::Transform* at = aim && aim->CompareTag("Enemy") ? aim->transform() : obj->transform();
            HitAny(at, push, glm::vec3(0.0f));
        } else if (ObstacleTagged(obj)) {
            HitEnemy(obj, damageType, glm::vec3(0.0f));
        } else if (obj->CompareTag("RoadBlock")) {
            if (roadBlockHit) continue;
            // The group takes the amount of a segment's hit, so three segments in the blast would
            // otherwise charge it three times.
            roadBlockHit = true;
            HitRoadBlock(obj, damageType);
        }
    }
}

double EnemyBomb::CountByTargetDamageType(double k, const ProjectileAttTable& V, const DamageTarget* EC) {
    const EnemyController* e = EC ? EC->controller() : nullptr;
    // Tested before the armour class, so a road block uses its own percentage. The cast of a null
    // controller gives null and falls through to the classes.
    if (dynamic_cast<const RoadBlockController*>(e)) return k * RoadBlockDamagePercent / 100;
    auto rate = [&V](WeaponAtt key) { return V.Get(key); };
    // The rates are percentages: 200 damage at a heavy rate of 50 leaves 100. A missing target
    // counts as unarmoured.
    switch (EC ? EC->GetDamageType() : EnemyDamageType::NoAmmor) {
        case EnemyDamageType::Obstacle:
            return k * rate(WeaponAtt::DamageRate_Obstacle) / 100;
        case EnemyDamageType::HeavyAmmor:
            return k * rate(WeaponAtt::DamageRate_Heavy) / 100;
        case EnemyDamageType::NoAmmor:
            return k * rate(WeaponAtt::DamageRate_Light) / 100;
    }
    return k;
}

void EnemyBomb::ClearState() {
    fuzeTime = 0;
    _fuzeTime = 0;
    radiusOfBlast = 0;
    isFuzeActive = false;
    isDetonated = false;
    isChecked = false;
    isHit = false;
    targets.clear();
}

void EnemyBomb::HideProjectile() {
    ProjectileBase::HideProjectile();
    ClearState();
}

void EnemyBomb::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    ClearState();
    // Detonate hid the model, so a reused bomb has to show it again.
    if (BombObj) BombObj->SetActive(true);
}
