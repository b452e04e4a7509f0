/*
 * Runs a chain-lightning shot as timed hops that alternate between choosing a target and striking
 * it. The update step picks a target through FirstHop or LaterHop, draws the bolt at once and arms
 * a strike; the late-update step lands that strike and reopens the choice. isReadyToCheck and
 * isReadyToHit pass the turn between the two steps, while emitPos, targetNow and noTargetObjs
 * carry the chain from one hop to the next. Setting nowCheckNum to maxCheckNum is how a hop ends
 * the chain early. HideProjectile clears this state, and ResetProjectile must run before the next
 * shot can hop.
 */
#include "projectiles/ChainLightningProjectile.h"

#include "projectiles/Lightning_Chain.h"
#include "projectiles/ShotLog.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/EnemyRef.h"

namespace {
constexpr float kFarZ = 39;        // enemies this deep or deeper are out of the chain's reach
constexpr float kBoltLength = 50;  // the straight bolt of a shot without a target
const glm::vec3 kWorldForward(0, 0, 1);

bool Contains(const std::vector<engine::Handle<engine::Object>>& list, const engine::Object* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& h) { return h.Get() == o; });
}
}  // namespace

// --- Life cycle ---

void ChainLightningProjectile::ProjectileOnEnable() {
    ProjectileBase::ProjectileOnEnable();
    // With the default three hops 0.1 apart this gives 0.1 * 3 + 1 = 1.3 seconds, so the last
    // strike has a full second to land before the shot is hidden.
    hideTime = checkInterval * float(maxCheckNum) + 1;
}

void ChainLightningProjectile::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    // HideProjectile leaves this flag false, so a reused shot would stay idle without setting it
    // here.
    isReadyToCheck = true;
    lifeFixed = false;
}

// Clears what one shot leaves behind, so a reused object starts with no old target or reached
// list. The tuning values, such as maxCheckNum and checkInterval, are left as they are.
void ChainLightningProjectile::HideProjectile() {
    ProjectileBase::HideProjectile();
    _hideTime = hideTime = 0;
    nowCheckNum = 0;
    nextCheckTime = nextHitTime = 0;
    emitPos = endPos = blockPos = glm::vec3(0.0f);
    firstTargetObj.Reset();
    firstStartObj.Reset();
    targetNow.Reset();
    startObj.Reset();
    blockObj.Reset();
    noTargetObjs.clear();
    validTargetObjs.clear();
    isBlocked = isReadyToHit = isReadyToCheck = false;
    lifeFixed = false;
}

// The base step can hide the shot, which clears the chain's state, so the chain step must run
// after it and only on a shot that is still live.
void ChainLightningProjectile::UpdateProjectile(float DeltaTime) {
    ProjectileBase::UpdateProjectile(DeltaTime);
    if (isHide || !gameObject()->activeInHierarchy()) return;  // removed at a map switch
    ChainLightningProjectileUpdate(DeltaTime);
}

// Strikes land in the late step. A shot hidden earlier in the frame has isReadyToHit cleared, so
// nothing is struck here.
void ChainLightningProjectile::LateUpdateProjectile(float DeltaTime) {
    ProjectileBase::LateUpdateProjectile(DeltaTime);
    ChainLightningHit();
}

// --- Hops ---

void ChainLightningProjectile::ChainLightningProjectileUpdate(float DeltaTime) {
    if (!lifeFixed) {
        // Activation saw the previous shot's values; the set-up has written this shot's since.
        hideTime = checkInterval * float(maxCheckNum) + 1;
        lifeFixed = true;
    }
    _hideTime += DeltaTime;
    if (_hideTime >= hideTime) {
        HideProjectile();
        return;
    }
    // A hop needs three things: the last strike has been dealt with, the check time has passed and
    // hops are left. With maxCheckNum 3, hops run at counts 0, 1 and 2, and count 3 closes the
    // gate.
    if (!isReadyToCheck || engine::Time::time() < nextCheckTime || nowCheckNum >= maxCheckNum) return;
    validTargetObjs.clear();
    const int k = nowCheckNum;
    // This adds to the old value, not to the current time. From a start of 0 it soon trails the
    // clock, and the wait for the strike then sets the pace.
    nextCheckTime += checkInterval;
    // The count moves on before the hop runs, and the hop may raise it to maxCheckNum to stop the
    // chain. k keeps the old count to tell the first hop from the later ones.
    nowCheckNum = k + 1;
    if (k == 0)
        FirstHop();
    else
        LaterHop();
}

// obj must not be null, since the fallback reads its transform.
glm::vec3 ChainLightningProjectile::AimOf(engine::Object* obj) {
    if (EnemyController* e = GetEnemyController(obj)) return enemyaim::AimPosition(*e);
    return obj->transform()->position();  // a target without an enemy: its own place
}

// Ends in one of three ways: on an obstacle in the way, on the weapon's target, or as a straight
// bolt when that target is missing, dead or too deep. Only a clear hit on the target lets the
// chain go on.
void ChainLightningProjectile::FirstHop() {
    engine::Object* first = firstTargetObj.Get();
    if (first && !IsEnemyDead(first) && first->transform()->position().z < kFarZ) {
        CheckRay(emitPos, AimOf(first), GetEnemyController(first));
        startObj = firstStartObj;
        if (isBlocked) {
            nowCheckNum = maxCheckNum;
            endPos = blockPos;
            // startObj and targetNow must be set before the visual is generated, because it takes
            // both ends of the bolt from them. The obstacle is not added to noTargetObjs, so it
            // does not raise the damage bonus.
            targetNow = blockObj;
            Lightning_Chain_Generate(emitPos, endPos);
            ArmStrike();
            return;
        }
        targetNow = firstTargetObj;
        HopEnd();
        return;
    }
    // No living target within reach: one straight bolt that only an obstacle stops.
    startObj = firstStartObj;
    nowCheckNum = maxCheckNum;
    targetNow.Reset();
    endPos = transform()->position() + kBoltLength * kWorldForward;
    // The null controller turns off the obstacle-as-target rule in CheckRay, leaving the ray
    // itself to find a block.
    CheckRay(emitPos, endPos, nullptr);
    if (isBlocked) {
        endPos = blockPos;
        targetNow = blockObj;
        // The strike is armed only when something was hit; a free bolt is drawn and deals nothing.
        ArmStrike();
    }
    Lightning_Chain_Generate(emitPos, endPos);
}

// Collects living, unreached enemies within the distance band, sorts them nearest first and takes
// the first with a clear line. If every line is blocked, the chain ends at the obstacle in front
// of the nearest one.
void ChainLightningProjectile::LaterHop() {
    if (BattleManager::enemys.empty()) {
        isReadyToCheck = false;
        nowCheckNum = maxCheckNum;
    }
    for (EnemyController* e : BattleManager::enemys) {
        engine::Object* o = e ? enemyaim::Object(e) : nullptr;
        if (!o || Contains(noTargetObjs, o) || e->IsDead()) continue;
        const float d = Distance(o, emitPos);
        // Both ends of the band count as inside: with 0 and 10, an enemy exactly 10 away is still
        // a candidate.
        if (d < minCheckDistance || d > maxCheckDistance) continue;
        if (o->transform()->position().z >= kFarZ) continue;
        validTargetObjs.emplace_back(o);
    }
    // There is no return here. With no candidates the loop below is skipped and firstBlockPos
    // stays zero, so no bolt is drawn, and the armed strike finds no target.
    if (validTargetObjs.empty()) {
        isReadyToCheck = false;
        nowCheckNum = maxCheckNum;
    }
    SortByDistance(validTargetObjs, emitPos);

    engine::Object* taken = nullptr;
    glm::vec3 firstBlockPos(0.0f);
    engine::Handle<engine::Object> firstBlockObj;
    for (size_t i = 0; i < validTargetObjs.size(); ++i) {
        engine::Object* c = validTargetObjs[i].Get();
        CheckRay(emitPos, AimOf(c), GetEnemyController(c));
        // CheckRay overwrites its result on each call, so the nearest candidate's block is saved
        // for the case where none is clear. For candidates at 3, 5 and 8 with only the first
        // blocked, the loop takes the one at 5.
        if (i == 0) {
            firstBlockPos = blockPos;
            firstBlockObj = blockObj;
        }
        if (!isBlocked) {
            taken = c;
            break;
        }
    }
    if (!taken) {
        nowCheckNum = maxCheckNum;
        endPos = firstBlockPos;
        startObj = targetNow;
        targetNow = firstBlockObj;
        Lightning_Chain_Generate(emitPos, endPos);
        ArmStrike();
        return;
    }
    // The old target becomes the start of this bolt, so it must be copied before targetNow
    // changes.
    startObj = targetNow;
    targetNow = taken;
    HopEnd();
}

void ChainLightningProjectile::HopEnd() {
    endPos = AimOf(targetNow.Get()) + posModifer;
    Lightning_Chain_Generate(emitPos, endPos);
    // The start moves only after the bolt is drawn from the old one. The next hop measures
    // distances and casts rays from here, offset included.
    emitPos = endPos;
    // Added before the strike lands, so FixDamage already counts this target, and LaterHop will
    // not choose it again.
    noTargetObjs.push_back(targetNow);
    ArmStrike();
}

void ChainLightningProjectile::ArmStrike() {
    isReadyToHit = true;
    isReadyToCheck = false;
    nextHitTime = engine::Time::time() + checkInterval;
}

void ChainLightningProjectile::ChainLightningHit() {
    if (engine::Time::time() < nextHitTime || !isReadyToHit) return;
    // Both flags flip before the target is looked at, so a target that died or vanished during the
    // wait costs its strike but does not stall the chain.
    isReadyToHit = false;
    isReadyToCheck = true;
    engine::Object* t = targetNow.Get();
    if (!t || IsEnemyDead(t)) return;
    TargetedHit(t);
}

void ChainLightningProjectile::CheckRay(const glm::vec3& startPos, const glm::vec3& end,
                                        EnemyController* enemyController) {
    isBlocked = false;
    blockPos = glm::vec3(0.0f);
    blockObj.Reset();
    const glm::vec3 d = end - startPos;
    // Hits come nearest first, so the obstacle farthest along the line is the one kept.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(startPos, d, glm::length(d))) {
        engine::Object* o = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!o || !o->CompareTag("Obstacle")) continue;
        isBlocked = true;
        blockPos = hit.point;
        blockObj = o;
    }
    // Runs after the ray so that the target itself replaces any obstacle found on the way. A null
    // controller makes the cast null and skips this.
    if (auto* obstacle = dynamic_cast<ObstacleController*>(enemyController)) {
        // An obstacle as target always ends the chain on it.
        isBlocked = true;
        const engine::Object* aim = obstacle->AimPoint.Get();
        blockPos = aim ? aim->transform()->position() : obstacle->transform()->position();
        blockObj = obstacle->gameObject();
    }
}

void ChainLightningProjectile::Lightning_Chain_Generate(const glm::vec3& from, const glm::vec3& to) {
    // A zero end point stands for no end, as when LaterHop had no candidates; neither bolt nor
    // sound is made.
    if (to == glm::vec3(0.0f)) return;
    engine::Object* visual = Lightning_Chain_path.empty() || Lightning_Chain_path == "null"
                                 ? nullptr
                                 : ObjectPool::LoadFromResources(Lightning_Chain_path, true);
    if (auto* chain = visual ? visual->GetComponent<Lightning_Chain>() : nullptr) {
        chain->ResetChainLightning();
        chain->StartPos = from;
        chain->HitPos = to;
        chain->StartObj = startObj.Get();
        chain->TargetObj = targetNow.Get();
    } else if (visual) {
        ShotLog::MissingComponent(Lightning_Chain_path, "Lightning_Chain");
    }
    // The listener is told even if the visual lacks its chain component, but not when there is no
    // visual. The sound below depends on neither.
    if (visual && ShowHop) ShowHop(visual, Hop{from, to, startObj.Get(), targetNow.Get()});
    if (const WeaponData* row = projectileAttInfo.weaponData; row && row->m_OtherSfx2 != "null")
        PlaySFXByType(row->m_OtherSfx2, false);
}

// Exchange sort in place: after pass i, slot i holds the nearest of the rest. Distances 8, 3, 5
// become 3, 8, 5 and then 3, 5, 8.
void ChainLightningProjectile::SortByDistance(std::vector<engine::Handle<engine::Object>>& objList,
                                              const glm::vec3& pos) const {
    for (size_t i = 0; i < objList.size(); ++i)
        for (size_t j = i + 1; j < objList.size(); ++j)
            if (Distance(objList[j].Get(), pos) < Distance(objList[i].Get(), pos))
                std::swap(objList[i], objList[j]);
}

float ChainLightningProjectile::Distance(const engine::Object* obj, const glm::vec3& pos) {
    return obj ? glm::length(obj->transform()->position() - pos) : 0.0f;
}

// --- Hits ---

void ChainLightningProjectile::HitDrone(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    ProjectileBase::HitDrone(Obj, t, p);
    if (const WeaponData* row = projectileAttInfo.weaponData) PlaySFXByType(row->m_HitNoAmorSfx, false);
}

void ChainLightningProjectile::HitTank(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    ProjectileBase::HitTank(Obj, t, p);
    if (const WeaponData* row = projectileAttInfo.weaponData) PlaySFXByType(row->m_HitNoAmorSfx, false);
}

void ChainLightningProjectile::HitRagdoll(engine::Object* Obj, DamageType t, const glm::vec3& p,
                                          RagdollBodyPart* bcs, const glm::vec3& dir) {
    ProjectileBase::HitRagdoll(Obj, t, p, bcs, dir);
    if (const WeaponData* row = projectileAttInfo.weaponData) PlaySFXByType(row->m_HitNoAmorSfx, false);
}

// Adds SpecValue1 percent of the base for each target reached before this one, without
// compounding. At 20, the first takes d, the second 1.2d and the third 1.4d.
double ChainLightningProjectile::FixDamage(double Damage, DamageTarget* Obj) {
    const double d = ProjectileBase::FixDamage(Damage, Obj);
    const size_t c = noTargetObjs.size();
    // Covers a first hop that ended on an obstacle. c is unsigned, so c - 1 at zero would wrap to
    // a huge number.
    if (c == 0) return d;
    return d + d * double(c - 1) * double(float(S(WeaponAtt::SpecValue1))) / 100;
}

// damageType is inherited, so its address has the base class's member type and needs the cast. The
// per-shot state, such as emitPos and the target lists, is not registered.
REGISTER_COMPONENT(ChainLightningProjectile,
                   ::engine::MakeField("damageType", static_cast<DamageType ChainLightningProjectile::*>(
                                                         &ChainLightningProjectile::damageType)),
                   FIELD(Lightning_Chain_path), FIELD(maxCheckNum), FIELD(checkInterval),
                   FIELD(minCheckDistance), FIELD(maxCheckDistance), FIELD(posModifer));
