/*
 * Drops a bomb by moving its transform, detonates it on landing and damages what the blast sphere
 * collects. ProjectileInitialize finds the ground height, ExplosiveStatusUpdate lowers the bomb to
 * it and runs the fuze, and Detonate plays the effects and places a sphere checker. That checker
 * fills targets and isChecked some frames later, and LateUpdateProjectile then strikes them
 * through ExplosiveHit. The bomb has to stay alive between detonation and hand-over, since
 * HideProjectile empties the list.
 */
#include "projectiles/Bomb.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "battle/WaterInfo.h"
#include "combat/HeroAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Area_Checker_Sphere_Bomb.h"
#include "projectiles/DamageContext.h"
#include "projectiles/DamageTarget.h"
#include "projectiles/ShotLog.h"
#include "ui/BattleCameraShake.h"
#include "ui/CameraEffectCue.h"

REGISTER_COMPONENT(
    Bomb,
    ::engine::MakeField("damageType", static_cast<DamageType ProjectileBase::*>(&ProjectileBase::damageType)),
    FIELD(expldEffectPath), FIELD(expldEffectUnderWaterPath), FIELD(BombObj));

namespace {

const glm::quat kIdentity(1, 0, 0, 0);
const glm::vec3 kUp(0, 1, 0);

}  // namespace

// --- Life cycle ---

void Bomb::ProjectileOnEnable() {
    ProjectileBase::ProjectileOnEnable();
    Yset = 0;
    ChangeStageTimes = BattleManager::ChangeStageTimes();
}

void Bomb::ProjectileInitialize(const WeaponData& weaponData, float DamageRate, int ChargeComboStack,
                                double EnemyAttack) {
    ProjectileBase::ProjectileInitialize(weaponData, DamageRate, ChargeComboStack, EnemyAttack);
    HitGroundY = 0;
    engine::RaycastHit hit;
    // The ray starts 20 above the bomb, so ground slightly above its position is found too; a miss
    // leaves the ground at 0.
    if (engine::Physics::Raycast(transform()->position() + glm::vec3(0, 20, 0), -kUp, hit, 500,
                                 1 << GroundLayer))
        HitGroundY = hit.point.y;
}

void Bomb::UpdateProjectile(float DeltaTime) {
    const glm::vec3 p = transform()->position();
    if (!FallInWaterFlag && p.y <= WaterInfo::WaterY) {
        FallInWaterFlag = true;
        WaterInfo::ShowBigSplash(p);
        if (auto* rb = gameObject()->GetComponent<engine::Rigidbody>()) {
            FallInWaterVelocity = rb->velocity() * 0.1f;
            rb->setVelocity(FallInWaterVelocity);
        }
    }
    if (std::abs(p.x) > 20 || std::abs(p.z) > 45 || std::abs(p.y) > 50) {
        HideProjectile();
        return;
    }
    ExplosiveStatusUpdate(DeltaTime);
}

void Bomb::ExplosiveStatusUpdate(float DeltaTime) {
    if (isHide) return;
    if (ChangeStageTimes != BattleManager::ChangeStageTimes()) {
        HideProjectile();
        return;
    }
    if (!isFuzeActive) {
        // Yset is the drop per step, not a speed: steps of 0.02 s lower the bomb by 0.02, 0.04,
        // 0.06 and so on. In water it stops growing and a tenth of it is used.
        if (!FallInWaterFlag) Yset += DeltaTime;
        const glm::vec3 p = transform()->position();
        float h = FallInWaterFlag ? p.y - 0.1f * Yset : p.y - Yset;
        // Landing counts from one unit above the ground: over ground at 0, an h of 0.9 ends the
        // fall and snaps the bomb to 0.
        if (h < HitGroundY + 1) {
            if (BombIndex == BattleManager::BombIndex && BattleManager::Active)
                BattleManager::Active->ShowBombArea(false);
            isFuzeActive = true;
            h = HitGroundY;
        }
        transform()->setPosition({p.x, h, p.z});
        if (!isFuzeActive) {
            if (p.z > 140 || std::abs(p.x) > 46 || h < -50) HideProjectile();
            return;
        }
    }
    // The fuze starts in the same step as the landing, so with fuzeTime 0 the bomb detonates as it
    // touches down.
    _fuzeTime += DeltaTime;
    if (_fuzeTime >= fuzeTime && !isDetonated) {
        isDetonated = true;
        Detonate();
    }
    // The extra 1.5 s leave time for the checker to hand over its targets and for ExplosiveHit to
    // strike them.
    if (_fuzeTime >= fuzeTime + 1.5f && !isHide) HideProjectile();
}

void Bomb::LateUpdateProjectile(float DeltaTime) {
    ProjectileBase::LateUpdateProjectile(DeltaTime);
    ExplosiveHit();
}

// --- Detonation ---

void Bomb::Detonate() {
    const glm::vec3 p = transform()->position();
    const std::string& path = p.y < WaterInfo::WaterY ? expldEffectUnderWaterPath : expldEffectPath;
    explosionEffect = path.empty() ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (engine::Object* fx = explosionEffect.Get()) {
        fx->transform()->setLocalRotation(kIdentity);
        fx->transform()->setLocalScale(glm::vec3(1.0f));
        fx->transform()->setPosition(p);
    }
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(0.5f);
        shake->Shake(2);
    }
    CameraEffectCue::StartShockWave(p);
    PlaceChecker();
    // BombObj goes off while the bomb itself stays active to receive the targets; ResetProjectile
    // turns it on again.
    if (engine::Object* o = BombObj.Get()) o->SetActive(false);
    if (const WeaponData* row = projectileAttInfo.weaponData) {
        const std::string& sfx = FallInWaterFlag ? row->m_HitHeavyAmorSfx : row->m_HitNoAmorSfx;
        if (!sfx.empty() && sfx != "null") PlaySFXByType(sfx, false);
    }
}

void Bomb::PlaceChecker() {
    areaChecker = ObjectPool::LoadFromResources(CheckerPath, true);
    engine::Object* o = areaChecker.Get();
    if (!o) return;  // the loader has said which template is missing
    auto* checker = o->GetComponent<Area_Checker_Sphere_Bomb>();
    if (!checker) {
        ShotLog::MissingComponent(CheckerPath, "Area_Checker_Sphere_Bomb");
        ObjectPool::PutIntoPool(o);
        areaChecker.Reset();
        return;
    }
    o->transform()->setPosition(transform()->position());
    checker->ResetChecker();
    checker->areaCheckObj = gameObject();
    checker->areaCheckRadius = radiusOfBlast;
    checker->InitChecker(ownerType);
}

// --- Hits ---

void Bomb::ExplosiveHit() {
    if (!isChecked || isHit) return;
    isHit = true;
    // By index: a hit may reach code that appends; what comes in later is walked too.
    for (size_t i = 0; i < targets.size(); ++i) {
        StrikeTarget(targets[i].Get());
    }
}

// --- Damage ---

double Bomb::DamageDeal() {
    // An attack of 1000 with the three values at 250, 20 and 10 gives 1000 * 2.5 * 1.2 * 1.1 =
    // 3300.
    return context().TotalHeroAtt_AutoAttack() * T(201) / 100 * (T(202) + 100) / 100 * (T(213) + 100) / 100;
}

double Bomb::FixDamage(double Damage, DamageTarget* Obj) {
    const HeroAttInfo* block = context().HeroBlock();
    // Without a hero block the bonus is 0 and the factor 1; a bonus of 25 gives 1.25.
    const double add = block ? block->BombSkillDamageAdd : 0;
    return DamageFormula::FixDamage(Damage, Obj) * (add + 100) / 100;
}

int Bomb::HitEndDosomething(int result, DamageTarget* enemy) {
    const int r = ProjectileBase::HitEndDosomething(result, enemy);
    const HeroAttInfo* block = context().HeroBlock();
    if (!block || !enemy) return r;
    if (r < 2) {
        if (block->BombSkillDamageByHp <= 0) return r;
        // The extra hit is a percentage of current Hp, at least 1: 2 percent of 500 is 10, while 2
        // percent of 30 is 0.6 and becomes 1. Its result replaces the first one.
        const double extra = std::max(enemy->Hp() * block->BombSkillDamageByHp / 100, 1.0);
        return enemy->GetAdditionalDamage(extra, damageType, 1);
    }
    // Each result of 2 or more shortens the first skill's wait again, so three from one blast take
    // the reduction off three times.
    if (!BattleManager::bossBattleSkills.empty())
        BattleManager::bossBattleSkills[0].CDTime -= block->BombSkillKillCDReduce;
    return r;
}

// --- Pool ---

void Bomb::ClearFuze() {
    // Runs on reset as well as on hide, so a caller sets fuzeTime and radiusOfBlast after
    // ResetProjectile; BombIndex is left alone.
    fuzeTime = 0;
    _fuzeTime = 0;
    radiusOfBlast = 0;
    isFuzeActive = false;
    isDetonated = false;
    isChecked = false;
    isHit = false;
    targets.clear();
}

void Bomb::HideProjectile() {
    ProjectileBase::HideProjectile();
    ClearFuze();
}

void Bomb::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    ClearFuze();
    if (engine::Object* o = BombObj.Get()) o->SetActive(true);
}
