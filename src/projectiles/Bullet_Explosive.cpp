/*
 * Turns the hits of a ray-cast shot into fuzed blasts. The base update moves the shot and applies
 * its hits; NonRbBulletHit arms the fuze, and ExplosiveStatusUpdate counts it down and calls
 * Detonate. That places the effect and a sphere checker that holds this shot as its owner, and
 * ExplosiveHit deals the damage to the targets it is given. The fuze fields are shared by these
 * steps and cleared on both hide and reset, since the object is pooled.
 */
#include "projectiles/Bullet_Explosive.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "battle/WaterInfo.h"
#include "combat/WeaponAtt.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Area_Checker_Sphere_Flare.h"
#include "ui/BattleCameraShake.h"

void Bullet_Explosive::UpdateProjectile(float dt) {
    Bullet::UpdateProjectile(dt);
    // Runs after the base update, which may already have hidden the shot in this step.
    ExplosiveStatusUpdate(dt);
}

void Bullet_Explosive::LateUpdateProjectile(float dt) {
    Bullet::LateUpdateProjectile(dt);
}

// Treats a reached hit as a trigger for the fuze and returns nullptr on every path, so the caller
// gets no struck object from it.
engine::Object* Bullet_Explosive::NonRbBulletHit(int i) {
    if (i < 0 || size_t(i) >= hitsValid.size()) return nullptr;
    const BulletRayHit h = hitsValid[size_t(i)];
    engine::Object* obj = h.object();
    if (!obj) return nullptr;
    EnemyController* e = GetEnemyController(obj);
    // A dodged hit leaves the fuze as it was: it neither arms it nor readies another blast.
    if (DodgedBy(e)) return nullptr;
    NowHitIndex = i;
    isFuzeActive = true;
    // With a fuze of 0.3 s, a second hit 0.1 s after the first shares its blast, while one 0.9 s
    // after it blasts at once, because the fuze time has already run out.
    isDetonated = false;  // the time since the first arming runs on
    LastHitObj = obj;
    LastHitPos = h.point;
    // Counted here as well, so a fuze of 0 blasts at this hit without waiting for another update.
    ExplosiveStatusUpdate(engine::Time::fixedDeltaTime());
    return nullptr;
}

void Bullet_Explosive::ExplosiveStatusUpdate(float dt) {
    if (isHide) return;  // hidden earlier in this step; a second hand-back would be one too many
    if (isFuzeActive) {
        _fuzeTime += dt;
        if (_fuzeTime >= fuzeTime && !isDetonated) {
            isDetonated = true;
            Detonate();
        }
        // Measured from the first arming, and later hits don't extend it: a 0.3 s fuze ends the
        // shot at 1.8 s.
        if (_fuzeTime >= fuzeTime + 1.5f && !isHide) HideProjectile();
        return;
    }
    const glm::vec3 p = transform()->position();
    // Reached while the fuze is unarmed; an armed shot ends by its time instead.
    if (std::abs(p.x) > 20 || std::abs(p.z) > 65 || std::abs(p.y) > 100) HideProjectile();
}

void Bullet_Explosive::Detonate() {
    CreatExplosiveEffect();
    CreatChecker();
    if (const WeaponData* row = projectileAttInfo.weaponData) PlaySFXByType(row->m_HitNoAmorSfx, false);
}

void Bullet_Explosive::CreatExplosiveEffect() {
    const glm::vec3 p = transform()->position();
    // Without an underwater effect path, a blast below the surface falls back to the normal
    // effect.
    const bool underWater = p.y < WaterInfo::WaterY && !expldEffect_UnderWaterPath.empty();
    const std::string& path = underWater ? expldEffect_UnderWaterPath : expldEffectPath;
    explosionEffect = path.empty() ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (engine::Object* fx = explosionEffect.Get()) {
        fx->transform()->setPosition(p);
        fx->transform()->setRotation(glm::quat(1, 0, 0, 0));
        float scale = 1;
        // The fraction is cut off before dividing: a value of 50.9 gives 1 + 50 / 200 = 1.25.
        if (ownerType == OwnerType::Hero && WeaponID() == 10)
            scale = 1 + float(std::trunc(S(WeaponAtt::SpecValue4))) / 200;
        // Written even when it is 1, since a pooled effect may still have the scale of an earlier
        // blast.
        fx->transform()->setLocalScale(glm::vec3(scale));
    }
    // The ground mark needs a blast within 0.1 of height 0. From then on explosionEffect refers to
    // the mark instead of the effect.
    if (p.y > -0.1f && p.y < 0.1f && !expldDecalPath.empty()) {
        explosionEffect = ObjectPool::LoadFromResources(expldDecalPath, true);
        if (engine::Object* decal = explosionEffect.Get()) {
            decal->transform()->setPosition(p);
            decal->transform()->setRotation(glm::quat(1, 0, 0, 0));
        }
    }
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(ShakeStrength);
        shake->Shake(2);
    }
}

void Bullet_Explosive::CreatChecker() {
    areaChecker = CheckerPath.empty() ? nullptr : ObjectPool::LoadFromResources(CheckerPath, true);
    engine::Object* o = areaChecker.Get();
    if (!o) return;
    o->transform()->setPosition(transform()->position());
    auto* checker = o->GetComponent<Area_Checker_Sphere_Flare>();
    if (!checker) {
        ObjectPool::PutIntoPool(o);  // a template without the checker: the blast finds nothing
        areaChecker.Reset();
        return;
    }
    // The order matters: resetting first keeps the owner and radius from being wiped, and both are
    // in place when InitChecker runs.
    checker->ResetChecker();
    checker->areaCheckObj = gameObject();
    checker->areaCheckRadius = radiusOfBlast;
    checker->InitChecker(ownerType);
}

void Bullet_Explosive::ExplosiveHit(const std::vector<engine::Handle<engine::Object>>& hits) {
    // Each hit may kill and so change the battle's lists, never this copy of the targets.
    const std::vector<engine::Handle<engine::Object>> list = hits;
    for (const auto& h : list) {
        engine::Object* target = h.Get();
        if (!target) continue;
        EnemyController* owner = GetEnemyController(HitObj(target->transform()));
        engine::Object* aim = owner ? owner->AimPoint.Get() : nullptr;
        const glm::vec3 from = transform()->position();
        // Straight up stands in when there is no aim point or it lies exactly at the blast, where
        // normalizing would give NaN.
        glm::vec3 dir(0, 1, 0);
        if (aim && glm::length(aim->transform()->position() - from) > 0)
            dir = glm::normalize(aim->transform()->position() - from);
        if (ownerType == OwnerType::Enemy) {
            if (ObstacleTagged(target))
                HitObstacle_Enemy(target, damageType);
            else
                HitRoadBlock(target, damageType);
            continue;
        }
        // An enemy is struck at its aim point; without one, the target still gets the obstacle
        // test below.
        if (target->CompareTag("Enemy") && aim)
            HitAny(aim->transform(), dir, glm::vec3(0.0f));
        else if (ObstacleTagged(target))
            HitEnemy(target, damageType, glm::vec3(0.0f));
    }
}

// Also zeroes the fuze length and blast radius, so both have to be set again after a reset, before
// the shot is used.
void Bullet_Explosive::ClearFuze() {
    fuzeTime = 0;
    _fuzeTime = 0;
    radiusOfBlast = 0;
    isFuzeActive = false;
    isDetonated = false;
}

void Bullet_Explosive::ResetProjectile() {
    Bullet::ResetProjectile();
    ClearFuze();
    if (engine::Object* o = expObj.Get()) o->SetActive(true);
}

void Bullet_Explosive::HideProjectile() {
    Bullet::HideProjectile();
    ClearFuze();
}

// The address of an inherited member has the type of the class that declares it, so the cast names
// this class for MakeField.
REGISTER_COMPONENT(Bullet_Explosive,
                   ::engine::MakeField("damageType", static_cast<DamageType Bullet_Explosive::*>(
                                                         &Bullet_Explosive::damageType)),
                   FIELD(hitInterval), FIELD(numHitsRay), FIELD(hitEffectPath), FIELD(bullet),
                   FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath),
                   FIELD(CheckerPath), FIELD(expObj), FIELD(ShakeStrength));
