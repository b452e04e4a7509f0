/*
 * Builds a single shot and handles what surrounds it: aim, spread, damage factor, muzzle flash,
 * hit effects, sounds and camera shake. BulletInitialize is the centre: it aims, picks the shot
 * template, takes the object from the pool and hands it the values worked out by the other
 * methods. The special rules of single weapons are keyed by WeaponID and split between
 * CheckBulletPath, GetDamageFixRatio, KindShotAdjust and FireDoSomething, so a change to one
 * weapon may touch all four. ResetSightBead restarts a cooldown, and UpdateSightBead cleans up
 * when it runs out.
 */
#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/MapData.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "hero/EnemyRef.h"
#include "hero/HeroController.h"
#include "projectiles/Bullet.h"
#include "ui/BattleCameraShake.h"
#include "ui/SightBead.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponOffsetController.h"

namespace {
// Unsigned angle in degrees between two directions; 0 when either is zero.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can push the quotient slightly past 1, where acos would return NaN, hence the
    // clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}

glm::quat TowardsOrIdentity(const glm::vec3& d) {
    // Normalizing a zero vector would give NaN, so a target right at the muzzle yields no
    // rotation.
    if (glm::length(d) <= 1e-6f) return glm::quat(1, 0, 0, 0);
    return engine::Transform::LookRotation(glm::normalize(d));
}

// Only what is still this weapon's goes back: an effect that returned itself may have a new user.
void ReturnToPool(const PoolLease& h) {
    if (engine::Object* o = h.Get()) ObjectPool::PutIntoPool(o);
}
}  // namespace

float WeaponController::_scatteringAngle() const {
    // With a base of 2, an add of 2 and a _FireCount of 3, early steps give 2 + 3 = 5 and later
    // ones 2 + 6 = 8. The hit percentages then shrink the angle one after the other: 20 from the
    // set and 10 from the hero block turn 8 into 6.4 and then 5.76.
    const float add = scatteringAngleAdd * float(_FireCount);
    float angle =
        FireStep < scatteringAngleHalfAddChances ? scatteringAngle + add * 0.5f : scatteringAngle + add;
    angle = angle * float(100 - SetValue(int(WeaponAtt::ProbabilityOfHit))) / 100;
    if (IsHero()) angle = angle * float(100 - HeroBonus(int(WeaponAtt::ProbabilityOfHit))) / 100;
    return angle;
}

bool WeaponController::BulletInitialize(const glm::vec3& volleyPosOffset, const glm::quat& volleyAngleOffset,
                                        int ChargeStepIndex) {
    SetTargetingRotation();
    std::string path = weaponDataNow ? weaponDataNow->m_ChargeStep1_Bullet : std::string();
    // The check may draw a random number, so it runs once per shot and its result is passed on; a
    // second call could disagree with the template chosen here.
    const bool BulletFlag = CheckBulletPath();
    if ((ChargeStepIndex == 2 || BulletFlag) && weaponDataNow) path = weaponDataNow->m_ChargeStep2_Bullet;
    // Has to come after the aim is computed and before targetingRotation is copied to the object
    // and to muzzleDir.
    FixTargetingRotation();
    engine::Object* obj =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    // The return value tells whether the special shot was fired, not whether a shot was made: an
    // ordinary shot also returns false.
    if (!obj) return false;
    obj->transform()->setPosition(MuzzlePosition() + volleyPosOffset);
    obj->transform()->setRotation(targetingRotation);
    Bullet* bullet = obj->GetComponent<Bullet>();
    if (bullet) {
        // Pooled bullets carry state from their last flight, so the reset comes before the new
        // values are written.
        bullet->ResetProjectile();
        bullet->initialSpeed = initialSpeed;
        bullet->bulletLifeTime = projectileLifeTime;
        bullet->scatteringAngle = _scatteringAngle();
        bullet->scatteringYCoe = scatteringYCoe;
        bullet->volleyAngleOffset = volleyAngleOffset;
        bullet->muzzleDir = targetingRotation;
        bullet->aimingHighAngle = aimingHighAngle;
        bullet->gaussianDistribution = gaussianDistribution;
        bullet->WeaponAttInfoNow = WeaponAttInfoNow;
    }
    // Stores its result in the DamageFixRatio member, which is copied to the bullet just below, so
    // the order matters.
    GetDamageFixRatio(obj, BulletFlag);
    if (bullet) {
        bullet->damageFixRatio = DamageFixRatio;
        bullet->ownerType = WeaponOwnerType;
    }
    // Multiplying on the right turns the object in the muzzle's own frame. The bullet's muzzleDir
    // keeps the aim without this volley offset.
    obj->transform()->setRotation(obj->transform()->rotation() * volleyAngleOffset);
    if (bullet) {
        bullet->Weapon = gameObject();
        if (WeaponAttInfoNow)
            bullet->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack,
                                         KindShotAdjust(BulletFlag));
    }
    return BulletFlag;
}

void WeaponController::SetTargetingRotation() {
    glm::quat rot(1, 0, 0, 0);
    const glm::vec3 muzzle = MuzzlePosition();
    // A target outranks the aiming mode. An enemy target is aimed at its aim point; without a
    // target only a strafing hero or an enemy owner gets a direction of its own, and the rest keep
    // the identity rotation.
    if (engine::Object* target = TargetObj.Get()) {
        if (const EnemyController* e = target->GetComponentInChildren<EnemyController>()) {
            rot = TowardsOrIdentity(enemyaim::AimPosition(*e) - muzzle);
        } else if (WeaponOwnerType == OwnerType::Enemy) {
            const glm::vec3 d = target->transform()->position() - muzzle;
            const glm::vec3 back(0, 0, -1);
            const float pitch = AngleBetween(back, glm::vec3(0, d.y, d.z));
            // The angle is unsigned, so the sign of d.x picks the side. An offset of (3, 0, -3)
            // gives 45 and a yaw of 180 - 45 = 135; with x at -3 it becomes 225.
            const float yaw = AngleBetween(back, glm::vec3(d.x, 0, d.z));
            rot = engine::Transform::QuatFromEuler({pitch, d.x > 0 ? 180 - yaw : 180 + yaw, 0});
        } else {
            const glm::vec3 p = target->transform()->position();
            rot = TowardsOrIdentity(glm::vec3(p.x, muzzle.y, p.z) - muzzle);  // a level shot
        }
    } else if (aimingMode == AimingMode::Strafe && IsHero()) {
        if (HeroController::Active)
            if (engine::Object* dir = HeroController::Active->TargetDir.Get())
                rot = dir->transform()->rotation();
    } else if (WeaponOwnerType == OwnerType::Enemy) {
        rot = transform()->rotation();
    }
    const WeaponOffsetController* o = offsetCtrl.Get();
    targetingRotation = o ? rot * o->aimingOffsetCurrent : rot;
}

// Only returns the rotation: targetingRotation stays untouched and the offset controller is not
// applied.
glm::quat WeaponController::SetTargetingRotation(const EnemyController* enemyController) const {
    if (!enemyController) return glm::quat(1, 0, 0, 0);
    return TowardsOrIdentity(enemyaim::AimPosition(*enemyController) - MuzzlePosition());
}

int WeaponController::GetClosestEnemy(const std::vector<engine::Handle<EnemyController>>& Elist) const {
    // Index 0 is also the answer for an empty list, or when no live enemy is nearer than 9999, so
    // callers must check the entry before using it. On equal distances the first one wins.
    int best = 0;
    float d = 9999;
    const glm::vec3 muzzle = MuzzlePosition();
    for (size_t i = 0; i < Elist.size(); ++i) {
        if (!Elist[i]) continue;
        const float di = glm::distance(enemyaim::AimPosition(*Elist[i].Get()), muzzle);
        if (di < d) {
            d = di;
            best = int(i);
        }
    }
    return best;
}

std::string WeaponController::ShotPath(int ChargeStepIndex) const {
    if (!weaponDataNow) return {};
    return ChargeStepIndex == 2 ? weaponDataNow->m_ChargeStep2_Bullet : weaponDataNow->m_ChargeStep1_Bullet;
}

bool WeaponController::CheckBulletPath() {
    const float s1 = float(SetValue(int(WeaponAtt::SpecValue1)));
    const float s2 = float(SetValue(int(WeaponAtt::SpecValue2)));
    // Decides whether the shot uses the step 2 template. Some weapons roll a percent chance; ids 2
    // and 5 need a minimum load instead, so a value of 20 holds while at least 20 rounds are
    // loaded.
    switch (WeaponID()) {
        case 8:
        case 25:
            return Chance(s1);
        case 9:
        case 23:
            return Chance(s2);
        case 2:
        case 5:
            return s1 > 0 && float(ammoNow()) >= s1;
        default:
            return false;
    }
}

void WeaponController::GetDamageFixRatio(engine::Object* /*OBJ*/, bool BulletFlag) {
    // Starting from 1 keeps the factor of the previous shot from leaking into this one.
    DamageFixRatio = 1;
    const float s1 = float(SetValue(int(WeaponAtt::SpecValue1)));
    const float s2 = float(SetValue(int(WeaponAtt::SpecValue2)));
    const float s3 = float(SetValue(int(WeaponAtt::SpecValue3)));
    const float loaded = float(ammoNow());
    const float max = float(ammoMax());
    switch (WeaponID()) {
        case 1:
            // Grows with the load: a value of 2 and 30 loaded rounds give 1.6.
            if (s2 > 0) DamageFixRatio = 1 + s2 * loaded / 100;
            break;
        case 9:
            // Grows with the rounds already spent: 10 left of 30 at a value of 2 give 1 + 20 * 2 /
            // 100 = 1.4.
            if (s1 > 0) DamageFixRatio = 1 + (max - loaded) * s1 / 100;
            break;
        case 2:
        case 5:
        case 25:
            if (BulletFlag && s2 > 0) DamageFixRatio = 1 + s2 / 100;
            break;
        case 15:
            if (s1 > 0) DamageFixRatio = 1 + s1 / 100;
            break;
        case 26:
            // Two factors multiply here. With 20 rounds spent at a value of 1 the first is 1.2,
            // and a DamageAdd of 50 raises it to 1.8. DamageAdd is built up by FireDoSomething.
            if (s2 > 0) DamageFixRatio = 1 + (max - loaded) * s2 / 100;
            if (s3 > 0 && WeaponAttInfoNow) DamageFixRatio *= 1 + WeaponAttInfoNow->DamageAdd / 100;
            break;
        default:
            break;
    }
}

ShotAdjust WeaponController::KindShotAdjust(bool BulletFlag) const {
    ShotAdjust a;
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    const double s3 = SetValue(int(WeaponAtt::SpecValue3));
    switch (WeaponID()) {
        case 8:
            if (!BulletFlag) break;
            a.HitsMax = 999;
            a.PiercingRate = 1;
            a.MaxPiercingNum = 999;
            if (s2 > 0) a.DamageRateAdd = float(s2);
            break;
        case 9:
            if (BulletFlag) a.AttSets.emplace_back(WeaponAtt::Crit_Rate, 100);
            break;
        case 23:
            // Both conditions can hold for one shot, which then carries two separate HeadShot_Rate
            // entries.
            if (_FireState == 1 && s1 > 0) a.AttAdds.emplace_back(WeaponAtt::HeadShot_Rate, s1);
            if (BulletFlag) {
                a.PiercingRate = 1;
                a.AttAdds.emplace_back(WeaponAtt::HeadShot_Rate, s3);
            }
            break;
        default:
            break;
    }
    return a;
}

void WeaponController::FireDoSomething() {
    ShootTimes_Swich += 1;
    if (WeaponID() != 26 || !WeaponAttInfoNow) return;
    const float s1 = float(SetValue(int(WeaponAtt::SpecValue1)));
    const float s3 = float(SetValue(int(WeaponAtt::SpecValue3)));
    // The gains pile up in the bound set, not in this object: three shots at a value of 5 add 15.
    if (s1 > 0) WeaponAttInfoNow->CritAdd += s1;
    if (s3 > 0) WeaponAttInfoNow->DamageAdd += s3;
}

void WeaponController::EmitMuzzleFlash(int ChargeStepIndex) {
    if (!weaponDataNow) return;
    const std::string& path = ChargeStepIndex == 2 ? weaponDataNow->m_ChargeStep2_MuzzleFlash
                                                   : weaponDataNow->m_ChargeStep1_MuzzleFlash;
    // Earlier flashes go back first, so the list holds at most the one added below.
    MuzzleObjProcess();
    engine::Object* flash =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    MuzzleObj = flash;
    if (!flash) return;
    engine::Transform* m = muzzlePoint.Get();
    if (!m) m = transform();
    flash->transform()->SetParent(m, false);
    // The pooled flash may still have the pose of its last use, so it is put back to neutral under
    // its new parent.
    flash->transform()->setLocalPosition(glm::vec3(0.f));
    flash->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    flash->transform()->setLocalScale(glm::vec3(1.f));
    emittedMuzzleObj.push_back(flash);
}

void WeaponController::MuzzleObjProcess() {
    for (auto it = emittedMuzzleObj.rbegin(); it != emittedMuzzleObj.rend(); ++it)
        if (engine::Object* o = it->Get(); o && o->activeSelf()) ObjectPool::PutIntoPool(o);
    emittedMuzzleObj.clear();
}

void WeaponController::HideWeaponEffect() {
    ReturnToPool(MuzzleObj);
    MuzzleObj.Reset();
}

void WeaponController::HitEffectsProcess(engine::Object* target) {
    int count = 0;
    // Walks from the newest entry to the oldest. With a limit of 1, the second match for this
    // target is one too many; it is dropped with everything older, including effects on other
    // targets.
    for (size_t k = hitEffectList.size(); k-- > 0;) {
        const bool counts = !isEfxRespective || hitEffectList[k].target == target;
        if (counts) ++count;
        if (count > maxHitEffects) {
            // This entry and every older one go.
            for (size_t j = 0; j <= k; ++j) ReturnToPool(hitEffectList[j].hitEffect);
            hitEffectList.erase(hitEffectList.begin(), hitEffectList.begin() + std::ptrdiff_t(k) + 1);
            return;
        }
    }
}

bool WeaponController::BulletStatus(engine::Object* HitObj, float hitTime) {
    // Gone objects leave first, so guns that never pause keep a bounded list.
    for (size_t i = HitObjList.size(); i-- > 0;) {
        if (HitObjList[i]) continue;
        HitObjList.erase(HitObjList.begin() + std::ptrdiff_t(i));
        hitTimeList.erase(hitTimeList.begin() + std::ptrdiff_t(i));
    }
    for (size_t i = 0; i < HitObjList.size(); ++i) {
        if (!(HitObjList[i] == HitObj)) continue;
        // A refused hit leaves the stored time alone. With an interval of 0.5 and a hit at 10.0,
        // one at 10.3 is refused and one at 10.5 counts.
        if (hitTime - hitTimeList[i] < minHitInterval) return false;
        hitTimeList[i] = hitTime;
        return true;
    }
    HitObjList.emplace_back(HitObj);
    hitTimeList.push_back(hitTime);
    return true;
}

void WeaponController::BulletStatusReset() {
    HitObjList.clear();
    hitTimeList.clear();
}

void WeaponController::ResetSightBead() {
    // Restarts the countdown that UpdateSightBead runs, so steady fire keeps postponing the
    // cleanup. Steps and countdown apply to every owner; only the animation is for the hero.
    ClearFireStepTime = ClearFireStepTimeMax;
    FireStep = std::min(FireStep + 1, FireStepMax);
    if (!IsHero()) return;
    const SightBead* shown = UIManager::sightBead.Get();
    if (engine::Object* bead = SightBeadObj.Get(); bead && shown && !shown->isHiding()) {
        if (auto* a = bead->GetComponent<engine::Animator>()) {
            // The step is set before the trigger so the animator already has the new value when it
            // reacts.
            a->SetInteger("Step", FireStep);
            a->SetTrigger("Fire");
        }
    }
}

void WeaponController::UpdateSightBead() {
    // Setting the countdown to 0 at the end makes this test stop later calls, so the cleanup runs
    // once per pause in firing.
    if (FireStep <= 0 || ClearFireStepTime <= 0) return;
    ClearFireStepTime -= engine::Time::deltaTime();
    if (ClearFireStepTime > 0) return;
    ClearFireStepTime = 0;
    FireCount = 0;
    FireStep = FireStepDefault;
    if (BattleCameraShake::Active) BattleCameraShake::Active->ShakeFadeOut(0);
    // Forgetting past hits means the first hit after a pause counts whatever minHitInterval says.
    BulletStatusReset();
    // The pooled flashes and hit effects go back, so the pool never loses them.
    MuzzleObjProcess();
    for (auto& e : hitEffectList) ReturnToPool(e.hitEffect);
    hitEffectList.clear();
}

void WeaponController::FireShake() {
    const float a = _scatteringAngle();
    float strength = 0;
    // An angle of 10 gives 0.07, and 14 gives 0.11, which is over the limit and jumps to 0.15. An
    // angle of 6 gives 0.03, and 4 or less causes no shake.
    if (a > 8) {
        const float s = (a - 8) * 0.01f + 0.05f;
        strength = s > 0.1f ? 0.15f : s;
    } else if (a > 4) {
        strength = (a - 4) * 0.01f + 0.01f;
    } else {
        return;
    }
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(strength);
        shake->Shake(0);
    }
}

engine::Handle<engine::AudioSource> WeaponController::PlaySfxByType(const std::string& SfxName, bool isLoop) {
    float volume = 1;
    if (!IsHero()) {
        // The distance stays 0 when there is no hero to measure from.
        float D = 0;
        if (HeroController::Active && HeroController::Active->gameObject())
            D = glm::distance(HeroController::Active->transform()->position(), transform()->position());
        volume = Global::SetVolumeByDistance(D);
        if (WeaponOwnerType == OwnerType::AutoWeapon || WeaponOwnerType == OwnerType::Enemy) volume *= 0.8f;
    }
    return Global::PlaySFX(SfxName, true, isLoop, volume);
}

void WeaponController::StopShootLoopSfx() {
    isPlayingShootLoopSFX = false;
    if (weaponDataNow) Global::StopSFX(weaponDataNow->m_OtherSfx1);
}

void WeaponController::TryToStopShootLoopSfx() {
    if (isPlayingShootLoopSFX) StopShootLoopSfx();
}

void WeaponController::SetEnemyTarget(EnemyController* E) {
    TargetObj = enemyaim::Object(E);
    if (IsHero() && UIManager::Active) UIManager::Active->ShowSightBead(E);
}

float WeaponController::GetTurretDamageFix() const {
    // Outside a boss fight, or for a weapon not in the turret group, the factor is neutral.
    // Otherwise the map's percentage applies: 150 gives 1.5.
    if (BattleManager::NowState != BattleManager::State::Boss || !BattleManager::MapID_Now) return 1;
    if (!DataTables::GetWeaponGroupData(Global::TurretWeaponGroupID)) return 1;
    if (!DataTables::CheckGroupByWeaponID(WeaponID(), Global::TurretWeaponGroupID)) return 1;
    return float(BattleManager::MapID_Now->m_TurretAttackFix) / 100;
}
