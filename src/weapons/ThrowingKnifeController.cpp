/*
 * Fires one pooled knife per shot and manages the static store of tally lists, which all
 * controllers of this kind share. FixWeaponBySkill derives the ricochet and split values, and
 * ThrowingKnifeInitialize aims, takes a knife from the pool, fills it with those values and
 * settles its slot. ListsNum has to come before HoldSlot: the first marks a slot as handed out,
 * the second replaces the mark by a handle on the knife. SlotFree looks at both before a slot is
 * given away.
 */
#include "weapons/ThrowingKnifeController.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "projectiles/ShotLog.h"

void ThrowingKnifeController::FireProcess(int ChargeStepIndex) {
    ThrowingKnifeInitialize(glm::vec3(0.f), glm::quat(1, 0, 0, 0), ChargeStepIndex);
    FireAmmoCost(ChargeStepIndex);
    burstCount += 1;
}

void ThrowingKnifeController::FixWeaponBySkill() {
    RPM = WeaponAttInfoNow ? WeaponAttInfoNow->GetRateOfFire() : 0;
    RPM = std::max(RPM, 1);  // a rate of 0 would make the interval endless
    fireInterval = 60.0f / float(RPM);
    if (!IsHero()) return;
    // Starting from the template's values each time keeps repeated calls from piling skill bonuses
    // on top of each other.
    _SplitChance = SplitChance;
    _ricochetTimesMax = _ricochetTimes = ricochetTimesMax;
    _maxRicochetAngle = maxRicochetAngle;
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    const double s4 = SetValue(int(WeaponAtt::SpecValue4));
    const double s5 = SetValue(int(WeaponAtt::SpecValue5));
    if (s1 > 0) splitNum = int(std::trunc(s1));
    SplitDmamageAdd = s2 > 0 ? int(std::trunc(s2)) : 0;
    // The fraction is dropped before adding: ricochetTimesMax 1 with s4 = 2.9 gives 3. By
    // contrast, s1 above replaces the split count.
    if (s4 > 0) _ricochetTimesMax = _ricochetTimes = ricochetTimesMax + int(std::trunc(s4));
    if (s5 > 0) _SplitChance = SplitChance + int(std::trunc(s5));
}

void ThrowingKnifeController::ThrowingKnifeInitialize(const glm::vec3& /*volleyPosOffset*/,
                                                      const glm::quat& volleyAngleOffset,
                                                      int ChargeStepIndex) {
    const glm::vec3 muzzle = MuzzlePosition();
    if (!isAccurateTargeting) {
        SetTargetingRotation();
    } else if (HeroController::Active && HeroController::Active->TargetPos != glm::vec3(0.f)) {
        const glm::vec3 p = HeroController::Active->TargetPos;
        // The height is left out, so the knife is turned about the up axis alone and flies level.
        const glm::vec3 d(p.x - muzzle.x, 0, p.z - muzzle.z);
        if (glm::length(d) > 1e-6f) targetingRotation = glm::rotation(glm::vec3(0, 0, 1), glm::normalize(d));
    }
    if (!weaponDataNow || !WeaponAttInfoNow) return;
    const std::string path = ShotPath(ChargeStepIndex);
    engine::Object* obj =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (!obj) return;
    auto* knife = obj->GetComponent<ThrowingKnife>();
    if (!knife) {
        ShotLog::Report(path + "|ThrowingKnife", "shot template '" + path + "' has no ThrowingKnife");
        // The object has already left the pool, so it has to be put back before giving up.
        ObjectPool::PutIntoPool(obj);
        return;
    }
    obj->transform()->setPosition(muzzle);
    obj->transform()->setRotation(targetingRotation);
    // The reset has to precede the assignments, or it could undo what they set for this throw.
    knife->ResetProjectile();
    knife->initialSpeed = initialSpeed;
    knife->bulletLifeTime = projectileLifeTime;
    knife->scatteringAngle = _scatteringAngle();
    knife->volleyAngleOffset = volleyAngleOffset;
    knife->scatteringYCoe = scatteringYCoe;
    knife->muzzleDir = targetingRotation;
    knife->aimingHighAngle = aimingHighAngle;
    knife->gaussianDistribution = gaussianDistribution;
    knife->ownerType = WeaponOwnerType;
    knife->Weapon = gameObject();
    // The knife's own number goes in, so a knife reused from the pool keeps its slot and only one
    // without a valid number gets a new one. HoldSlot follows at once to tie the slot to this
    // object.
    knife->listsNum = ListsNum(knife->listsNum);
    HoldSlot(knife->listsNum, knife);
    knife->ricochetTimesMax = _ricochetTimesMax;
    knife->ricochetTimes = _ricochetTimes;
    knife->splitNum = splitNum;
    knife->SplitDmamageRatio = 100;
    knife->SplitDmamageAdd = SplitDmamageAdd;
    knife->SplitChance = _SplitChance;
    knife->maxRicochetAngle = _maxRicochetAngle;
    knife->WeaponAttInfoNow = WeaponAttInfoNow;
    knife->DamageRate = DamageRate;
    knife->ChargeStepIndex = ChargeStepIndex;
    knife->DamageCombo = DamageCombo;
    knife->_targetsList = &targetLists;
    knife->weaponDataNow = weaponDataNow;
    // The slot outlasts the throw but its contents must not: a reused knife would otherwise start
    // with the tally of its last flight.
    targetLists[size_t(knife->listsNum)].clear();
    // Runs last, when the slot, the skill values and the attribute set are all in place on the
    // knife.
    knife->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack);
}

// --- The tally store ---

bool ThrowingKnifeController::SlotFree(size_t slot) {
    const SlotHolders& s = slotHolders_[slot];
    if (s.handedOut) return false;
    // A handle to a destroyed knife gives null and does not block the slot, nor does a knife that
    // has since moved to another number.
    for (const auto& h : s.knives)
        if (const ThrowingKnife* k = h.Get(); k && k->listsNum == int(slot)) return false;
    return true;
}

// Keeps a valid number, else takes the first free slot, else grows the store. In a store of 3 with
// slots 0 and 2 held, -1 gives 1; with all three held it appends a list and gives 3. A number past
// the end, such as 7, is treated like -1.
int ThrowingKnifeController::ListsNum(int num) {
    if (num >= 0 && size_t(num) < targetLists.size()) return num;
    // The store is public and can change on its own, so the holders are brought to the same length
    // before they are indexed.
    slotHolders_.resize(targetLists.size());
    for (size_t i = 0; i < targetLists.size(); ++i) {
        if (!SlotFree(i)) continue;
        targetLists[i].clear();
        // The mark bridges the time until HoldSlot; without it, a second call in between would
        // hand out the same slot again.
        slotHolders_[i] = {{}, true};
        return int(i);
    }
    targetLists.emplace_back();
    slotHolders_.push_back({{}, true});
    return int(targetLists.size() - 1);
}

void ThrowingKnifeController::HoldSlot(int slot, ThrowingKnife* knife) {
    if (slot < 0 || size_t(slot) >= targetLists.size() || !knife) return;
    slotHolders_.resize(targetLists.size());
    SlotHolders& s = slotHolders_[size_t(slot)];
    s.handedOut = false;
    // Handles of destroyed knives are dropped here, so the list does not grow as knives come and
    // go.
    std::erase_if(s.knives, [](const engine::Handle<ThrowingKnife>& h) { return !h; });
    for (const auto& h : s.knives)
        if (h.Get() == knife) return;
    s.knives.emplace_back(knife);
}

REGISTER_COMPONENT(ThrowingKnifeController, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(ricochetTimesMax),
                   FIELD(maxRicochetAngle), FIELD(splitNum), FIELD(SplitDmamageAdd), FIELD(SplitChance),
                   FIELD(isAccurateTargeting));
