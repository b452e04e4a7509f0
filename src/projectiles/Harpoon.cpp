/*
 * Looks ahead of the moving shot with rays of fixed length, one segment at a time. The hits of a
 * segment are sorted, thinned by the piercing rolls and cut at the first obstacle, then wait in
 * hitsValid until the shot has travelled far enough to reach them. That travel is measured from
 * checkPos, the start of the current segment. BulletDisplayUpdate turns the stopped state into the
 * hit animation and the fade, and ResetProjectile readies the object for its next use.
 */
#include "projectiles/Harpoon.h"

#include <algorithm>
#include <cmath>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Explosive_LiquidAcid.h"
#include "projectiles/ShotLog.h"
#include "projectiles/StuckFade.h"

// --- Life cycle ---

void Harpoon::ProjectileOnEnable() {
    // StopWhenHitObstacle reads the hits through this pointer, so it has to aim at this object's
    // own list.
    obHitsValid = &hitsValid;
    if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
    // The mesh is looked up once per object; if bullet is empty at that time, no later activation
    // looks again.
    if (isInstanced) return;
    isInstanced = true;
    if (engine::Object* child = bullet.Get())
        mesh = child->GetComponentInChildren<engine::MeshRenderer>(true);
}

void Harpoon::ResetProjectile() {
    Bullet::ResetProjectile();
    isHitObstacle = false;
    obstacleObj.Reset();
    // A reused harpoon may come back faded, so the timer and the mesh are both restored.
    fadeTime = fadeTimeMax;
    StuckFade::Restore(mesh.Get());
}

void Harpoon::HideProjectile() {
    Bullet::HideProjectile();
    fadeTime = 0;
}

// --- Hit check: one ray a segment, no dodging, a stop at the first obstacle ---

void Harpoon::HitsCheck(float) {
    const float L = float(initialSpeed) * checkInterval;
    const glm::vec3 pos = transform()->position();
    const glm::vec3 fwd = transform()->forward();
    // A zero vector means not yet set. Putting checkPos one segment behind makes d equal L, so the
    // first call casts at once.
    if (relayPos == glm::vec3(0.0f)) relayPos = pos;
    if (checkPos == glm::vec3(0.0f)) checkPos = pos - fwd * L;
    if (distanceToStop == 0) distanceToStop = float(initialSpeed) * bulletLifeTime;
    float d = glm::distance(pos, checkPos);
    if (!isOver && d >= L && d < distanceToStop && pos.z < 40 && pos.x > -10 && pos.x < 10) {
        hitsValid.clear();
        // The ray below starts at this same point, so d and each hit's distance share one origin
        // and can be compared directly.
        checkPos = relayPos;
        d = glm::distance(pos, checkPos);
        std::vector<BulletRayHit> joined;
        for (const engine::RaycastHit& h : engine::Physics::RaycastAll(relayPos, fwd, L))
            joined.push_back({h.point, h.normal, h.distance, h.collider});
        relayPos += fwd * L;
        // Not thinned of the dead: a dead enemy on the line stays pending.
        HitsSort(joined);
        hitsValid = HitOnce(joined);
        obHitsValid = &hitsValid;
        PiercingPass();
        StopWhenHitObstacle(hitsCount);
        const float limit = distanceToStop + 0.1f;
        std::erase_if(hitsValid, [limit](const BulletRayHit& h) { return h.distance > limit; });
    }
    // A fresh list runs nearest first, so after the reversal the backward walk strikes the nearest
    // hit first and can erase entry i without moving those still to visit.
    std::reverse(hitsValid.begin(), hitsValid.end());
    for (int i = int(hitsValid.size()) - 1; i >= 0; --i) {
        if (size_t(i) >= hitsValid.size()) continue;
        if (hitsValid[size_t(i)].distance <= d) {
            engine::Object* struck = NonRbBulletHit(i);
            PoisonExplosive(i, struck);
            if (size_t(i) < hitsValid.size()) hitsValid.erase(hitsValid.begin() + i);
        }
    }
    if (d >= distanceToStop && isMoving) {
        isMoving = false;
        SetBulletDisplay(false);
        if (!hitsValid.empty()) transform()->setPosition(hitsValid.back().point);
    } else {
        const glm::vec3 p = transform()->position();
        if (std::abs(p.x) > 20 || std::abs(p.z) > 45) isMoving = false;  // no fade: its life time ends it
    }
}

// Rolls hit by hit. A roll below piercingRate uses up one of hitsMax and goes on; any other ends
// the pass with hitsMax at 0. With hitsMax 2 and two lucky rolls hitsCount reaches 2, and a third
// hit ends the pass uncounted.
void Harpoon::PiercingPass() {
    hitsCount = 0;
    for (size_t i = 0; i < hitsValid.size(); ++i) {
        if (hitsMax >= 1) ++hitsCount;
        const float u = engine::Random::Value();
        if (u < piercingRate && hitsMax >= 1) {
            --hitsMax;
            continue;
        }
        hitsMax = 0;
        break;
    }
    StopAtLastPiercedHit();
}

// Needs a sorted list, so that the first obstacle found is the nearest. With hits at 3, 5
// (obstacle) and 9, distanceToStop becomes 5 and the hit at 9 is dropped, while the obstacle stays
// listed to be struck. isOver keeps HitsCheck from casting again.
void Harpoon::StopWhenHitObstacle(int) {
    std::vector<BulletRayHit>& hits = *obHitsValid;
    for (size_t i = 0; i < hits.size(); ++i) {
        engine::Object* o = hits[i].object();
        if (!o || !o->CompareTag("Obstacle")) continue;
        isHitObstacle = true;
        obstacleObj = o;
        distanceToStop = hits[i].distance;
        hits.erase(hits.begin() + std::ptrdiff_t(i) + 1, hits.end());
        isOver = true;
        return;
    }
}

const std::string& Harpoon::GetHitEffectPath(engine::Object* Obj) {
    return Obj && !Obj->CompareTag("Obstacle") ? hitEffectPath : HitObstacleEffect;
}

// --- The acid burst ---

void Harpoon::PoisonExplosive(int i, engine::Object* EObj) {
    // Called after the strike, so an enemy already dead by then gives no burst.
    EnemyController* e = EObj ? GetEnemyController(EObj) : nullptr;
    if (!e || e->IsDead() || e->CheckBuff(AcidMarkBuffGroup) <= 0) return;
    // A chance in percent: at 30, a roll of 12 passes and a roll of 30 does not.
    if (!(S(WeaponAtt::SpecValue1) > double(engine::Random::Range(0, 100)))) return;
    if (i < 0 || size_t(i) >= hitsValid.size() || !WeaponAttInfoNow) return;
    const BulletRayHit h = hitsValid[size_t(i)];
    engine::Object* obj = ObjectPool::LoadFromResources(AcidBurstPath, true);
    if (!obj) return;
    auto* acid = obj->GetComponent<Explosive_LiquidAcid>();
    if (!acid) {
        ShotLog::Report(AcidBurstPath + "|Explosive_LiquidAcid",
                        "shot template '" + AcidBurstPath + "' has no Explosive_LiquidAcid");
        ObjectPool::PutIntoPool(obj);
        return;
    }
    obj->transform()->setPosition(h.point);
    obj->transform()->setRotation(glm::quat(1, 0, 0, 0));
    // The reset comes first so that it cannot overwrite the values set below, which keep the burst
    // still at the struck point.
    acid->ResetProjectile();
    acid->initialVelocity = glm::vec3(0.f);
    acid->initialAngularVelocity = glm::vec3(0.f);
    acid->fuzeTime = 0;
    acid->straightFlightDistance = 0;
    acid->radiusOfBlast = 4;
    if (auto* body = obj->GetComponent<engine::Rigidbody>()) body->useGravity = false;
    acid->ownerType = ownerType;
    // SpecValue2 loses its fraction and adds to a base of 100: 50.7 with a damage rate of 1.2
    // gives 150 * 1.2 / 100 = 1.8.
    const float r = (float(std::trunc(S(WeaponAtt::SpecValue2))) + 100.f) *
                    float(projectileAttInfo.WeaponDamageRate) / 100.f;
    // Holding a shared pointer keeps the attribute set alive for the whole call.
    const std::shared_ptr<WeaponAttInfo> set = WeaponAttInfoNow;
    acid->ProjectileInitialize(*set, r, 0, 0);
    acid->ForceActive(h.object());
    PlaySFXByType("Impact_SmallBomb", false);
}

// --- Display ---

void Harpoon::SetBulletDisplay(bool b) {
    // The flag changes one second later, so a stopped harpoon stays visible for that time before
    // it fades.
    StartCoroutine(HarpoonDisapperDelay(1, b));
}

engine::Routine Harpoon::HarpoonDisapperDelay(float t, bool b) {
    co_await engine::WaitForSeconds{t};
    isBulletDisplay = b;
}

void Harpoon::BulletDisplayUpdate() {
    if (isBulletDisplay && isHitObstacle) {
        // A destroyed obstacle has left its handle empty: the harpoon fades as for a dead one.
        engine::Object* ob = obstacleObj.Get();
        if (!ob || IsEnemyDead(ob)) isBulletDisplay = false;
        // True only on the update where movement ends, so the animation is set off once per stop.
        if (isLastMoving && !isMoving) isHitting = true;
    }
    if (isHitting) {
        isHitting = false;
        if (engine::Animator* a = animator.Get()) a->SetBool("isHitting", true);
    }
    if (isBulletDisplay) {
        if (engine::Object* child = bullet.Get(); child && !child->activeSelf()) child->SetActive(true);
    } else if (StuckFade::Step(mesh.Get(), fadeTime, fadeTimeMax)) {
        bulletLifeTimer = bulletLifeTime;  // the life-time rule hides it on the next step
    }
    isLastMoving = isMoving;
}

REGISTER_COMPONENT(
    Harpoon, ::engine::MakeField("damageType", static_cast<DamageType Harpoon::*>(&Harpoon::damageType)),
    FIELD(hitInterval), FIELD(hitEffectPath), FIELD(bullet), FIELD(fadeTimeMax), FIELD(HitObstacleEffect));
