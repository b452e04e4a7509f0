/*
 * Flies, splits, sticks and fades pooled knives. On a hit, NonRbBulletHit lets FindNextTargets
 * count the enemy in the throw's tally and pick new targets, throws a pooled knife at each through
 * ThrowingKnifeInitialize, and only then runs the base bullet's hit handling. The new knives take
 * over the stats, the tally slot and the remaining split count, so the limits hold across
 * generations. isLastHit separates a knife that ends its branch, which lingers and clears the
 * tally when hidden, from one that split, which vanishes and leaves the tally to its successors.
 */
#include "projectiles/ThrowingKnife.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "battle/BattleManager.h"
#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/Equip_Enemy_GeneralHitCollider.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/ShotLog.h"
#include "projectiles/StuckFade.h"
#include "weapons/ThrowingKnifeController.h"

namespace {
const glm::vec3 kForward(0, 0, 1), kUp(0, 1, 0), kRight(1, 0, 0);

// Unsigned angle in degrees between two directions; 0 when either is zero.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 1e-6f || lb <= 1e-6f) return 0;
    // Rounding can lift the cosine of two parallel directions slightly above 1, where acos gives
    // NaN; a NaN angle would fail the limit in IsAngleValid and reject a target straight ahead.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}

// Linear search of the tally. An entry whose enemy is gone yields null and cannot match, since
// target is non-null by then. The result points into the vector, so it must not be used after a
// push_back.
ThrowingKnife::TargetsAndHits* EntryOf(std::vector<ThrowingKnife::TargetsAndHits>* tally,
                                       const engine::Object* target) {
    if (!tally || !target) return nullptr;
    for (ThrowingKnife::TargetsAndHits& t : *tally)
        if (t.targetObj.Get() == target) return &t;
    return nullptr;
}
}  // namespace

// --- Life cycle ---

void ThrowingKnife::ProjectileOnEnable() {
    if (isInstanced) return;
    isInstanced = true;
    if (engine::Object* child = bullet.Get())
        mesh = child->GetComponentInChildren<engine::MeshRenderer>(true);
}

void ThrowingKnife::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float rate, int ChargeComboStack,
                                         double EnemyAttack, const ShotAdjust& adjust) {
    Bullet::ProjectileInitialize(weaponAttInfo, rate, ChargeComboStack, EnemyAttack, adjust);
    isStop = false;
    isLastHit = true;
}

void ThrowingKnife::ResetProjectile() {
    Bullet::ResetProjectile();
    ricochetTimes = ricochetTimesMax;
    fadeTime = fadeTimeMax;
    if (engine::Object* child = bullet.Get()) child->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    // The last flight may have left the knife parented to an enemy, so it is detached before the
    // scale is set; a scale of 1 then counts from no parent.
    transform()->SetParent(nullptr, true);
    transform()->setLocalScale(glm::vec3(1.0f));
    StuckFade::Restore(mesh.Get());
}

void ThrowingKnife::HideProjectile() {
    Bullet::HideProjectile();
    nextTargets.clear();
    objJustHit.Reset();
    // A knife that split leaves the tally alone, because the knives it threw still count in it.
    if (isLastHit)
        if (auto* tally = Tally()) tally->clear();
}

// Without a tally, hits go uncounted and hitsMaxPerTarget does not limit the choice of targets.
std::vector<ThrowingKnife::TargetsAndHits>* ThrowingKnife::Tally() {
    if (!_targetsList || listsNum < 0 || size_t(listsNum) >= _targetsList->size()) return nullptr;
    return &(*_targetsList)[size_t(listsNum)];
}

void ThrowingKnife::OnDestroy() {
    ObjectPool::RemoveFromPool(gameObject());
}

// --- Hits and splits ---

engine::Object* ThrowingKnife::NonRbBulletHit(int i) {
    if (i < 0 || size_t(i) >= hitsValid.size()) return nullptr;
    engine::Object* obj = hitsValid[size_t(i)].object();
    if (!obj) return nullptr;
    // A dodge ends the hit here: it is not tallied, causes no split and never reaches the base
    // handling.
    if (DodgedBy(GetEnemyController(obj))) return nullptr;
    FindNextTargets(i);
    // A copy: the targets are handles and one may have gone by the time its knife is thrown.
    const std::vector<engine::Handle<engine::Object>> targets = nextTargets;
    for (const auto& t : targets)
        if (engine::Object* o = t.Get()) ThrowingKnifeInitialize(o, ChargeStepIndex);
    return Bullet::NonRbBulletHit(i);
}

void ThrowingKnife::FindNextTargets(int i) {
    if (i < 0 || size_t(i) >= hitsValid.size()) return;
    engine::Object* hit = hitsValid[size_t(i)].object();
    if (!hit) return;
    if (hit->CompareTag("Obstacle") || hit->CompareTag("RoadBlock")) {
        nextTargets.clear();
        return;
    }
    if (!hit->CompareTag("Enemy")) return;
    objJustHit = HitObj(hit->transform());
    engine::Object* justHit = objJustHit.Get();
    if (std::vector<TargetsAndHits>* tally = Tally(); tally && justHit) {
        if (TargetsAndHits* t = EntryOf(tally, justHit))
            t->hitTimes += 1;
        else
            tally->push_back({justHit, 1});
    }
    // The chance is rolled once per hit, not per new knife. A knife with ricochetTimes at 0 cannot
    // split.
    if (ricochetTimes > 0 && engine::Random::Range(0, 100) < SplitChance) {
        enemyList_KnifeTarget.clear();
        for (EnemyController* e : BattleManager::enemys)
            if (e && e->gameObject() != justHit) enemyList_KnifeTarget.emplace_back(e);
        const glm::vec3 pos = transform()->position();
        engine::Object* previous = nullptr;
        // Each pass takes the first enemy in list order that meets the conditions, not the
        // nearest. Removing the previous pick first keeps the targets of one split distinct; with
        // splitNum 3 and two suitable enemies, the third pass finds none.
        for (int pick = 0; pick < splitNum; ++pick) {
            if (previous)
                std::erase_if(enemyList_KnifeTarget, [previous](const engine::Handle<EnemyController>& h) {
                    return h && h->gameObject() == previous;
                });
            previous = nullptr;
            for (const auto& h : enemyList_KnifeTarget) {
                EnemyController* e = h.Get();
                if (!e) continue;
                const glm::vec3 p = e->transform()->position();
                if (p.z >= 39 || IsEnemyDead(e->gameObject())) continue;
                if (!IsAngleValid(p - pos, initialVelocity)) continue;
                if (glm::distance(p, pos) > maxRicochetDistance) continue;
                // The tally counts hits that have landed, not knives on their way. With
                // hitsMaxPerTarget 3, an enemy hit twice can still be chosen, one hit three times
                // cannot.
                const TargetsAndHits* t = EntryOf(Tally(), e->gameObject());
                if (t && t->hitTimes >= hitsMaxPerTarget) continue;
                previous = e->gameObject();
                nextTargets.emplace_back(previous);
                isLastHit = false;
                break;
            }
        }
        // A successful roll uses up one split even when no target was found. It is taken off
        // before the new knives copy the value: starting at 2, the next generation gets 1 and the
        // one after that 0, which ends the chain.
        ricochetTimes -= 1;
        return;
    }
    nextTargets.clear();
}

// Height is dropped, so only the direction over the ground counts. At the default maxRicochetAngle
// of 180 every direction passes, and an enemy directly above or below gives angle 0 and passes
// too.
bool ThrowingKnife::IsAngleValid(const glm::vec3& offset, const glm::vec3& direction) const {
    return AngleBetween({offset.x, 0, offset.z}, {direction.x, 0, direction.z}) <= maxRicochetAngle;
}

// Builds a knife of the next generation. The order matters: ResetProjectile refills ricochetTimes,
// so the inherited values are written after it, and ProjectileInitialize comes last, when the
// fields are in place.
void ThrowingKnife::ThrowingKnifeInitialize(engine::Object* targetObj, int step) {
    EnemyController* e = GetEnemyController(targetObj);
    if (!e) return;
    const glm::vec3 pos = transform()->position();
    const glm::vec3 aim = e->AimPoint ? e->AimPoint->transform()->position() : e->transform()->position();
    const glm::vec3 d = aim - pos;
    const glm::quat q =
        glm::length(d) > 1e-6f ? glm::rotation(kForward, glm::normalize(d)) : glm::quat(1, 0, 0, 0);
    std::string path;
    if (weaponDataNow)
        path = step == 2 ? weaponDataNow->m_ChargeStep2_Bullet : weaponDataNow->m_ChargeStep1_Bullet;
    // The stats are dereferenced at the end, so a knife without them throws nothing.
    if (path.empty() || path == "null" || !WeaponAttInfoNow) return;
    engine::Object* obj = ObjectPool::LoadFromResources(path, true);
    if (!obj) return;
    auto* k = obj->GetComponent<ThrowingKnife>();
    if (!k) {
        ShotLog::Report(path + "|ThrowingKnife", "shot template '" + path + "' has no ThrowingKnife");
        ObjectPool::PutIntoPool(obj);
        return;
    }
    obj->transform()->setPosition(pos);
    obj->transform()->setRotation(q);
    k->ResetProjectile();
    k->initialSpeed = initialSpeed;
    k->bulletLifeTime = bulletLifeTime;
    k->scatteringAngle = scatteringAngle;
    k->scatteringYCoe = scatteringYCoe;
    k->volleyAngleOffset = volleyAngleOffset;
    k->aimingHighAngle = aimingHighAngle;
    k->gaussianDistribution = gaussianDistribution;
    k->ownerType = ownerType;
    k->Weapon = Weapon;
    k->listsNum = listsNum;
    k->ricochetTimesMax = ricochetTimesMax;
    k->ricochetTimes = ricochetTimes;
    k->splitNum = splitNum;
    k->SplitChance = SplitChance;
    k->SplitDmamageAdd = SplitDmamageAdd;
    k->WeaponAttInfoNow = WeaponAttInfoNow;
    k->DamageRate = DamageRate;
    k->DamageCombo = DamageCombo;
    k->_targetsList = _targetsList;
    k->weaponDataNow = weaponDataNow;
    k->objJustHit = objJustHit;
    k->muzzleDir = q;
    k->ChargeStepIndex = step;
    // The ratio is a percentage that compounds per generation and drops fractions: with
    // SplitDmamageAdd at -50 it goes from 100 to 50, 25 and then 12.
    k->SplitDmamageRatio = int(float((SplitDmamageAdd + 100) * SplitDmamageRatio) / 100.0f);
    if (_targetsList == &ThrowingKnifeController::targetLists) ThrowingKnifeController::HoldSlot(listsNum, k);
    // A reference of its own keeps the stats alive through the call below, even if a member
    // holding them is reassigned meanwhile.
    const std::shared_ptr<WeaponAttInfo> set = WeaponAttInfoNow;
    k->ProjectileInitialize(*set, DamageRate, DamageCombo, SelfAttck);
}

// --- Damage hooks ---

float ThrowingKnife::FixCrit() {
    float c = Bullet::FixCrit();
    const double s3 = S(WeaponAtt::SpecValue3);
    // The bonus starts after two used splits: with ricochetTimesMax 3, ricochetTimes must be down
    // to 1 or less.
    if (WeaponID() == 4 && ricochetTimesMax - ricochetTimes >= 2 && ownerType == OwnerType::Hero && s3 > 0)
        c += float(s3);
    return c;
}

double ThrowingKnife::DamageDeal() {
    return Bullet::DamageDeal() * SplitDmamageRatio / 100;
}

// --- Display ---

void ThrowingKnife::SetBulletDisplay(bool b) {
    if (isLastHit) {
        // The knife stays visible for DisapperDelayTime; its fade starts only once the coroutine
        // has changed isBulletDisplay.
        StartCoroutine(ThrowingWeaponDisapperDelay(DisapperDelayTime, b));
    } else {
        isBulletDisplay = b;
        fadeTime = 0.01f;  // a knife that split vanishes almost at once
    }
    if (!b && LastHitObj) {
        transform()->SetParent(LastHitObj->transform(), true);
        RndHitRotation();
        HitPositionFix();
    }
}

engine::Routine ThrowingKnife::ThrowingWeaponDisapperDelay(float t, bool b) {
    co_await engine::WaitForSeconds{t};
    isBulletDisplay = b;
}

void ThrowingKnife::RndHitRotation() {
    // Only the first call of a flight draws a tilt, so a knife already stuck keeps its pose.
    if (isStop) return;
    isStop = true;
    const float angle = engine::Random::Range(-hitRotationLimit, hitRotationLimit);
    if (engine::Object* child = bullet.Get())
        child->transform()->setLocalRotation(glm::angleAxis(glm::radians(angle), isAxe ? kRight : kForward));
}

void ThrowingKnife::HitPositionFix() {
    engine::Object* last = LastHitObj.Get();
    if (!last || !last->CompareTag("Enemy")) return;
    if (last->name() == "General_Hit_Collider") {
        auto* equip = last->GetComponent<Equip_Enemy_GeneralHitCollider>();
        if (engine::Object* aim = equip ? equip->AimPoint.Get() : nullptr) {
            transform()->SetParent(aim->transform(), true);
            const float x = 0.1f * engine::Random::Value();
            const float y = 0.1f * engine::Random::Value();
            transform()->setPosition(aim->transform()->position() + glm::vec3(x, y, 0.1f));
        }
    }
    glm::vec3 p = transform()->position();
    const float z = last->transform()->position().z;
    // The knife is kept on the low-z side of the enemy: for an enemy at z 10, a knife at 9.8 moves
    // to 9.6, while one at 9.3 stays.
    if (p.z > z - 0.5f) {
        p.z = z - 0.4f;
        transform()->setPosition(p);
        if (engine::Object* fx = bulletImpact.Get())
            fx->transform()->setPosition(fx->transform()->position() + glm::vec3(0, 0, -1));
    }
}

void ThrowingKnife::BulletDisplayUpdate() {
    if (isBulletDisplay) {
        if (engine::Object* child = bullet.Get(); child && !child->activeSelf()) child->SetActive(true);
    } else if (StuckFade::Step(mesh.Get(), fadeTime, fadeTimeMax)) {
        bulletLifeTimer = bulletLifeTime;  // the life-time rule hides it on the next step
    }
    SelfRotating();
}

void ThrowingKnife::SelfRotating() {
    if (!isMoving) return;
    engine::Object* child = bullet.Get();
    if (!child) return;
    const float angle = rotatingSpeed * engine::Time::deltaTime();
    // Every fixed step turns by the same angle: its sine and cosine are worked out once.
    const uint32_t bits = std::bit_cast<uint32_t>(angle);
    // Comparing the bits makes any change of the time step or speed rebuild the quaternion. At 360
    // degrees per second, a step of 0.02 seconds turns 7.2 degrees.
    if (!spinKnown_ || bits != spinAngleBits_ || isAxe != spinAxe_) {
        spin_ = glm::angleAxis(glm::radians(angle), isAxe ? kRight : kUp);
        spinAngleBits_ = bits;
        spinAxe_ = isAxe;
        spinKnown_ = true;
    }
    // Multiplying on the right turns the child about its own axis, on top of the rotation it
    // already has.
    child->transform()->setLocalRotation(child->transform()->localRotation() * spin_);
}

REGISTER_COMPONENT(ThrowingKnife,
                   ::engine::MakeField("damageType",
                                       static_cast<DamageType ThrowingKnife::*>(&ThrowingKnife::damageType)),
                   FIELD(hitInterval), FIELD(numHitsRay), FIELD(hitEffectPath), FIELD(bullet),
                   FIELD(fadeTimeMax), FIELD(hitsMaxPerTarget), FIELD(maxRicochetDistance),
                   FIELD(maxRicochetAngle), FIELD(DisapperDelayTime), FIELD(isAxe), FIELD(rotatingSpeed),
                   FIELD(hitRotationLimit));
