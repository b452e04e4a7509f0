/*
 * Flies a shot without a rigid body by casting rays over the stretch ahead, choosing which targets
 * it strikes there and applying each hit once the shot has flown that far. UpdateProjectile runs
 * HitsCheck before Move; HitsCheck filters, sorts and cuts the list in hitsValid, and
 * NonRbBulletHit carries out its entries. hitsMax holds the strikes left for the whole flight,
 * while hitsCount covers the last cast. ResetProjectile must come before ProjectileInitialize,
 * which builds on the values it restores. The later methods adjust crit, damage and after-effects,
 * largely by weapon id.
 */
#include "projectiles/Bullet.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/Equip_Enemy_GeneralHitCollider.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "projectiles/DamageContext.h"
#include "projectiles/DamageTarget.h"
#include "projectiles/Explosive_Minigun.h"
#include "ui/BattleCameraShake.h"
#include "weapons/M4Controller.h"
#include "weapons/SniperRifleController.h"
#include "weapons/WeaponController.h"

namespace {
const glm::vec3 kForward(0, 0, 1), kUp(0, 1, 0), kLeft(-1, 0, 0);
}  // namespace

// Hits wait in hitsValid across steps, so the collider is resolved on each call and callers must
// expect null.
engine::Object* BulletRayHit::object() const {
    engine::Collider* c = collider.Get();
    return c ? c->gameObject() : nullptr;
}

// --- Life cycle ---

void Bullet::ProjectileOnEnable() {
    ProjectileBase::ProjectileOnEnable();
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    NowHitIndex = -1;
    hitTimer = hitInterval;  // the first hit is never held back
}

// Clears the state of the previous flight. scatteringDir has to be forward again because
// ProjectileInitialize turns it in place, and a zero relayPos or checkPos tells HitsCheck that the
// flight has not been set up yet.
void Bullet::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    LastHitObj.Reset();
    LastHitPos = glm::vec3(0.0f);
    scatteringDir = kForward;
    hitsValid.clear();
    hitsNew.clear();
    targetBeenHit.clear();
    hitsMax = 0;
    distanceToStop = 0;
    hitsCount = 0;
    relayPos = checkPos = glm::vec3(0.0f);
    isOver = false;
    isBulletDisplay = true;
    isMoving = true;
}

// Approximates a normal distribution: twelve draws from 0 to 1 have a mean sum of 6 and a
// deviation of 1, so the result stays within -1 to 1 with a deviation of 1/6. Most shots therefore
// land well inside the scattering angle.
float Bullet::RandomInNormal() {
    float sum = 0;
    for (int i = 0; i < 12; ++i) sum += engine::Random::Value();
    return (sum - 6) / 6;
}

void Bullet::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                                  double EnemyAttack, const ShotAdjust& adjust) {
    ProjectileBase::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    if (OnGiven)
        OnGiven({weaponAttInfo.weaponData ? weaponAttInfo.weaponData->m_ID : 0, int(ownerType), DamageRate,
                 ChargeComboStack, damageFixRatio, scatteringAngle, transform()->position(), muzzleDir,
                 engine::Time::time()});
    const float r = engine::Random::Value();
    glm::quat roll;
    float angle;
    // The normal draw can be negative, so half a turn of roll already covers every direction. The
    // uniform angle is never negative for a positive scatteringAngle and needs the full turn.
    if (gaussianDistribution) {
        roll = glm::angleAxis(glm::radians(r * 180.0f), kForward);
        angle = scatteringAngle * RandomInNormal();
    } else {
        roll = glm::angleAxis(glm::radians(r * 360.0f), kForward);
        angle = scatteringAngle * engine::Random::Value();
    }
    // The right-hand rotation acts first: the direction is tilted sideways by angle, then rolled
    // around the forward axis. A tilt of 2 degrees with a roll of 90 ends up vertical.
    scatteringDir = (roll * glm::angleAxis(glm::radians(angle), kUp)) * scatteringDir;
    // Squeezes or stretches the vertical scatter only; 0.5 halves it. The vector may no longer
    // have unit length, hence the normalize below.
    scatteringDir.y *= scatteringYCoe;
    aimingHigh = glm::angleAxis(glm::radians(aimingHighAngle), kLeft);
    // aimingHigh stands leftmost, so it is applied last, about the world's left axis, where a
    // positive angle raises a forward shot.
    initialVelocity = (aimingHigh * muzzleDir * volleyAngleOffset) * scatteringDir * float(initialSpeed);
    if (glm::length(scatteringDir) > 0)
        transform()->setRotation(transform()->rotation() *
                                 glm::rotation(kForward, glm::normalize(scatteringDir)));
    if (rb) rb->setVelocity(initialVelocity);
    weaponController = Weapon ? Weapon->GetComponent<WeaponController>() : nullptr;
    piercingRate = weaponAttInfo.GetPtrRate();
    maxPiercingNum = int(std::trunc(weaponAttInfo.v(WeaponAtt::Ptr_MaxNum)));
    if (ownerType == OwnerType::Hero) maxPiercingNum += int(std::trunc(HeroBonus(WeaponAtt::Ptr_MaxNum)));
    // One more than the piercing count, because the target that stops the shot is struck too: a
    // count of 2 allows 3 targets.
    hitsMax = std::max(maxPiercingNum + 1, 1);  // a negative count still stops at the first target
    // The overrides come last and are independent of each other: a given MaxPiercingNum does not
    // change hitsMax, which was worked out above.
    if (adjust.PiercingRate) piercingRate = *adjust.PiercingRate;
    if (adjust.MaxPiercingNum) maxPiercingNum = *adjust.MaxPiercingNum;
    if (adjust.HitsMax) hitsMax = *adjust.HitsMax;
    MissList.clear();
    SetHitFlyRate();
}

// For the listed weapons 50 points come off an enemy's miss rate in PiercingPass, so a rate of 70
// acts as 20.
void Bullet::SetHitFlyRate() {
    const int id = projectileAttInfo.WeaponID();
    HitFlyObjRateAdd = (id == 1 || id == 4 || id == 11 || id == 24 || id == 36 || id == 10001) ? 50.0f : 0.0f;
}

void Bullet::UpdateProjectile(float dt) {
    ProjectileBase::UpdateProjectile(dt);
    if (isHide) return;  // removed at a map switch
    // A rigid body moves by the velocity set at initialization, so the ray check and the manual
    // move are left out. Without one, hits are judged at the current position before the shot
    // moves on.
    if (!rb) {
        HitsCheck(dt);
        Move(dt);
    }
    BulletDisplayUpdate();
    hitTimer += dt;
    // A hit or the display update may have hidden the shot; going on would count life time on a
    // shot that is already put away.
    if (isHide) return;
    // Compared before adding, so the shot is hidden on the step after the timer has passed the
    // limit.
    if (bulletLifeTimer <= bulletLifeTime)
        bulletLifeTimer += dt;
    else
        HideProjectile();
}

void Bullet::LateUpdateProjectile(float dt) {
    ProjectileBase::LateUpdateProjectile(dt);
}

void Bullet::FallInWaterDoSth() {
    isMoving = false;
    SetBulletDisplay(false);
}

void Bullet::HideProjectile() {
    ProjectileBase::HideProjectile();
    bulletLifeTimer = 0;
}

void Bullet::Move(float dt) {
    if (!isMoving) return;
    const glm::vec3 step = initialVelocity * dt;
    const glm::vec3 pos = transform()->position();
    // Once the flight is decided and the pending hit is closer than one step, the shot is put just
    // past the hit point, by 1% of a step, instead of flying on through it.
    if (!hitsValid.empty() && isOver && glm::distance(pos, hitsValid.back().point) < glm::length(step))
        transform()->setPosition(hitsValid.back().point + step * 0.01f);
    else
        transform()->setPosition(pos + step);
}

void Bullet::BulletDisplayUpdate() {
    engine::Object* child = bullet.Get();
    if (!child) return;
    // The model also stays hidden up to z = 1, whatever isBulletDisplay says.
    const bool want = transform()->position().z > 1 && isBulletDisplay;
    if (child->activeSelf() != want) child->SetActive(want);
}

void Bullet::SetBulletDisplay(bool b) {
    isBulletDisplay = b;
}

// --- Hit check ---

namespace {

// Identifies a step by world, frame and time together: two steps that share a frame but differ in
// time each get their own sync.
struct SyncStamp {
    const void* world = nullptr;
    int64_t frame = -1;
    double time = -1;
    bool operator==(const SyncStamp&) const = default;
};
SyncStamp lastColliderSync;

// Shots cast hundreds of rays a step while no collider moves among them: one sync serves all.
void SyncCollidersOncePerStep() {
    const SyncStamp now{engine::World::Current(), engine::Time::frameCount(), engine::Time::timeAsDouble()};
    if (!(now == lastColliderSync)) {
        engine::Physics::SyncTransforms();
        lastColliderSync = now;
    }
}

}  // namespace

// The emptied stamp has frame and time at -1, so the next check syncs again even if the world,
// frame and time have not changed.
void Bullet::ResetColliderSync() {
    lastColliderSync = {};
}

// Works in stretches of length L, the way flown in one checkInterval: at speed 100 and interval
// 0.1 that is 10 units. checkPos is the start of the stretch being flown and relayPos the start of
// the next one. Hit distances are measured from the same start as d, which is why the two can be
// compared.
void Bullet::HitsCheck(float) {
    const float L = float(initialSpeed) * checkInterval;
    const glm::vec3 pos = transform()->position();
    const glm::vec3 fwd = transform()->forward();
    if (relayPos == glm::vec3(0.0f)) relayPos = pos;
    // Set one stretch behind, so that d reaches L and the first cast happens at once.
    if (checkPos == glm::vec3(0.0f)) checkPos = pos - fwd * L;
    // Until a stopping hit is known, the limit is the way flown in a whole life time.
    if (distanceToStop == 0) distanceToStop = float(initialSpeed) * bulletLifeTime;
    float d = glm::distance(pos, checkPos);
    // No new rays are cast once the flight is decided or the shot has left this part of the field.
    if (!isOver && d >= L && d < distanceToStop && pos.z < 40 && pos.x > -10 && pos.x < 10) {
        hitsValid.clear();
        checkPos = relayPos;
        d = glm::distance(pos, checkPos);
        // Both lists keep their room from one check to the next.
        std::vector<BulletRayHit>& joined = joinedHits_;
        joined.clear();
        SyncCollidersOncePerStep();
        const bool autoSync = engine::Physics::autoSyncTransforms;
        // The colliders were just synced by hand, so automatic syncing is switched off for the
        // rays and put back to its earlier value afterwards.
        engine::Physics::autoSyncTransforms = false;
        auto cast = [&](const glm::vec3& origin) {
            engine::Physics::RaycastAll(origin, fwd, L, rayHits_);
            for (const engine::RaycastHit& h : rayHits_) {
                BulletRayHit& b = joined.emplace_back();
                b.point = h.point;
                b.normal = h.normal;
                b.distance = h.distance;
                b.collider = h.collider;
            }
        };
        // One ray runs through the centre, two run 0.1 above and below it, three form a small
        // triangle around it. Any other number casts nothing, so the shot finds no targets.
        switch (numHitsRay) {
            case 1:
                cast(relayPos);
                break;
            case 2:
                cast(relayPos + kUp * 0.1f);
                cast(relayPos - kUp * 0.1f);
                break;
            case 3:
                cast(relayPos + kUp * 0.1f);
                cast(relayPos - kUp * 0.1f + kLeft * 0.1f);
                cast(relayPos - kUp * 0.1f - kLeft * 0.1f);
                break;
            default:
                break;
        }
        engine::Physics::autoSyncTransforms = autoSync;
        // Advanced by exactly L and not to the shot's position, so overshooting the end of a
        // stretch leaves no gap between casts.
        relayPos += fwd * L;
        {
            // Owner lookups are remembered only inside this block; the hits applied further down
            // look their enemies up afresh.
            const OwnersHeld held(*this);
            RemoveInvalidHits(joined);
            // Sorting has to come before HitOnce, which keeps the first hit on each target, and
            // before PiercingPass, which spends the strikes in list order.
            HitsSort(joined);
            hitsValid = HitOnce(joined);
            PiercingPass();
        }
        StopWhenHitObstacle(hitsCount);
    }
    // After a cast the list runs nearest first. Reversed, it lets the backward loop apply the
    // nearest hit first and erase entries without moving the ones still to be visited.
    std::reverse(hitsValid.begin(), hitsValid.end());
    for (int i = int(hitsValid.size()) - 1; i >= 0; --i) {
        // The size is tested again around each hit, in case applying one has shortened the list.
        if (size_t(i) >= hitsValid.size()) continue;
        // A hit is due once the shot has flown its distance, with 0.1 of slack; later ones stay in
        // the list for a following step.
        if (hitsValid[i].distance <= d + 0.1f) {
            NonRbBulletHit(i);
            if (size_t(i) < hitsValid.size()) hitsValid.erase(hitsValid.begin() + i);
        }
    }
    // The shot has reached its stopping hit. LastHitObj or the position is settled before
    // SetBulletDisplay, because an override may attach the model to LastHitObj.
    if (d >= distanceToStop && isMoving && LastHitObj) {
        isMoving = false;
        auto* general = LastHitObj->GetComponent<Equip_Enemy_GeneralHitCollider>();
        if (general && general->AimPoint)
            LastHitObj = general->AimPoint;
        else
            transform()->setPosition(LastHitPos);
        SetBulletDisplay(false);
    } else {
        const glm::vec3 p = transform()->position();
        // Far outside the field the shot just stops. The flag is written directly, so an override
        // of SetBulletDisplay does not treat this as a hit.
        if (std::abs(p.x) > 20 || std::abs(p.z) > 45) {
            isMoving = false;
            isBulletDisplay = false;
        }
    }
}

// Turns the owner cache on for one scope. Clearing it at both ends keeps its plain pointers from
// being used after the pass.
Bullet::OwnersHeld::OwnersHeld(Bullet& b) : bullet(b) {
    bullet.ownersSeen_.clear();
    bullet.ownersHeld_ = true;
}

Bullet::OwnersHeld::~OwnersHeld() {
    bullet.ownersHeld_ = false;
    bullet.ownersSeen_.clear();
}

// Inside an OwnersHeld scope each object is resolved once. A null owner is remembered too, so
// things that are not enemies are not searched again.
EnemyController* Bullet::GetEnemyController(const engine::Object* obj) {
    if (!ownersHeld_) return ProjectileBase::GetEnemyController(obj);
    for (const auto& [seen, owner] : ownersSeen_)
        if (seen == obj) return owner;
    EnemyController* owner = ProjectileBase::GetEnemyController(obj);
    ownersSeen_.emplace_back(obj, owner);
    return owner;
}

// Decides, nearest first, how far the shot gets. With hitsMax 3 and four targets that are all
// pierced, the first three bring hitsMax to 0, the fourth ends the loop uncounted, and
// StopAtLastPiercedHit cuts it off. hitsMax carries over to the next cast, while hitsCount starts
// again.
void Bullet::PiercingPass() {
    hitsCount = 0;
    for (const BulletRayHit& h : hitsValid) {
        // Counts the entries to keep from the front of the list, so dodged hits are included.
        if (hitsMax >= 1) ++hitsCount;
        float p = piercingRate;
        EnemyController* e = GetEnemyController(h.object());
        const bool listed = e && std::find(MissList.begin(), MissList.end(), e) != MissList.end();
        const int missRate = e && e->EnemyTableData ? e->EnemyTableData->m_MissRate : 0;
        if (listed || (e && e->EnemyTableData && missRate >= 1)) {
            const int f = engine::Random::Range(0, 100);
            // A miss rate of 70 with 50 taken off dodges on draws of 0 to 19. The dodge uses up no
            // strike, and the entry stays listed so that NonRbBulletHit can show the miss text
            // when the shot gets there.
            if (float(missRate) - HitFlyObjRateAdd > float(f)) {
                MissList.emplace_back(e);
                continue;
            }
        }
        // The reduction is in percent: a rate of 0.8 against a reduction of 30 leaves 0.5. Dead
        // enemies do not slow the shot.
        if (e && !e->IsDead()) p -= e->GetPiercingRateReduce() / 100;
        const float u = engine::Random::Value();
        if (u < p && hitsMax >= 1) {
            --hitsMax;
            continue;
        }
        // A failed roll ends the flight at this target, however many strikes were left.
        hitsMax = 0;
        break;
    }
    StopAtLastPiercedHit();
}

// Acts only when no strikes are left: drops the entries beyond the counted ones and makes the last
// one's distance the stopping distance. isOver then prevents further casts.
void Bullet::StopAtLastPiercedHit() {
    if (hitsCount < int(hitsValid.size()) && hitsMax == 0) {
        hitsValid.erase(hitsValid.begin() + hitsCount, hitsValid.end());
        if (!hitsValid.empty()) distanceToStop = hitsValid.back().distance;
        isOver = true;
    }
    if (!hitsValid.empty() && int(hitsValid.size()) == hitsCount && hitsMax == 0) {
        distanceToStop = hitsValid.back().distance;
        isOver = true;
    }
}

void Bullet::RemoveInvalidHits(std::vector<BulletRayHit>& hits) {
    // Looked up on each pass: the scene names its layers after the first shot may have flown.
    const int ground = engine::LayerMask::NameToLayer("ColliderGround");
    // Runs backwards so that erasing does not skip an entry.
    for (int i = int(hits.size()) - 1; i >= 0; --i) {
        engine::Object* obj = hits[i].object();
        engine::Object* g = obj ? HitObj(obj->transform()) : nullptr;
        // Drops repeats on the target just hit. With no such target both sides can be null, so
        // this also removes hits that resolve to nothing. Hits on the ground layer are kept either
        // way.
        if (g == objJustHit.Get()) {
            if (!obj || obj->layer() != ground) hits.erase(hits.begin() + i);
        } else if (IsEnemyDead(obj)) {
            hits.erase(hits.begin() + i);
        }
    }
}

// Each ray appends its own hits, so the joined list is not in order of distance.
void Bullet::HitsSort(std::vector<BulletRayHit>& hits) {
    for (size_t i = 0; i < hits.size(); ++i)
        for (size_t j = i + 1; j < hits.size(); ++j)
            if (hits[i].distance > hits[j].distance) std::swap(hits[i], hits[j]);
}

// Keeps the first hit on each target, so several rays or colliders on one enemy count once. Enemy
// shots take road blocks and obstacles, others take obstacles and enemies; the rest is dropped.
// The result refers to a member that the next call overwrites, so callers copy it.
std::vector<BulletRayHit>& Bullet::HitOnce(const std::vector<BulletRayHit>& hits) {
    hitsNew.clear();
    targetBeenHit.clear();
    for (const BulletRayHit& h : hits) {
        engine::Object* obj = h.object();
        if (!obj) continue;
        engine::Object* target = nullptr;
        if (ownerType == OwnerType::Enemy) {
            if (obj->CompareTag("RoadBlock") || obj->CompareTag("Obstacle")) target = obj;
        } else if (obj->CompareTag("Obstacle")) {
            target = obj;
        } else if (obj->CompareTag("Enemy")) {
            target = HitObj(obj->transform());
        }
        if (!target) continue;
        if (std::find(targetBeenHit.begin(), targetBeenHit.end(), target) != targetBeenHit.end()) continue;
        targetBeenHit.emplace_back(target);
        hitsNew.push_back(h);
    }
    return hitsNew;
}

const std::string& Bullet::GetHitEffectPath(engine::Object*) {
    return hitEffectPath;
}

namespace {
// The effect of one hit, from the kind's path for what it struck.
engine::Object* PlaceHitEffect(const BulletRayHit& h, const std::string& path) {
    engine::Object* fx = path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (fx) {
        fx->transform()->setPosition(h.point);
        // A zero normal cannot be normalized; the effect then keeps the rotation it has.
        if (glm::length(h.normal) > 0)
            fx->transform()->setRotation(glm::rotation(kUp, glm::normalize(h.normal)));
    }
    return fx;
}
}  // namespace

void Bullet::ShowHitEffect(const BulletRayHit& h) {
    bulletImpact = PlaceHitEffect(h, hitEffectPath);
}

// Reports whether PiercingPass put this living enemy on the miss list, and shows the miss text if
// so.
bool Bullet::DodgedBy(EnemyController* e) {
    if (!e || e->IsDead() || std::find(MissList.begin(), MissList.end(), e) == MissList.end()) return false;
    e->ShowMissText();
    return true;
}

// Carries out one entry of hitsValid and returns the target struck, or null if nothing was dealt.
// The caller erases the entry in both cases, so a hit that comes too soon after the last one is
// lost, not delayed.
engine::Object* Bullet::NonRbBulletHit(int i) {
    // A copy, so the hit stays usable even if the list changes while it is being applied.
    const BulletRayHit h = hitsValid[i];
    engine::Object* obj = h.object();
    if (!obj) return nullptr;
    EnemyController* e = GetEnemyController(obj);
    if (DodgedBy(e)) return nullptr;
    NowHitIndex = i;
    if (hitTimer < hitInterval) return nullptr;
    engine::Object* target = HitObj(obj->transform());
    LastHitObj = obj;
    LastHitPos = h.point;
    WeaponController* weapon = weaponController.Get();
    if (target) {
        // The weapon, if there is one, decides whether the shot takes effect; without one it does.
        isBulletEffective = weapon ? weapon->BulletStatus(target, engine::Time::time()) : true;
    } else {
        isBulletEffective = false;
        bulletImpact = PlaceHitEffect(h, GetHitEffectPath(target));
    }
    if (!IsEnemyDead(target) && isBulletEffective) {
        if (weapon) weapon->HitEffectsProcess(target);
        bulletImpact = PlaceHitEffect(h, GetHitEffectPath(target));
        if (weapon && bulletImpact) weapon->hitEffectList.push_back({bulletImpact.Get(), target});
        const glm::vec3 dir = glm::length(initialVelocity) > 0 ? glm::normalize(initialVelocity) : kForward;
        HitAny(obj->transform(), dir, h.point);
        // Only a hit that was dealt restarts the interval.
        hitTimer = 0;
        if (EnemyController* te = GetEnemyController(target)) PlayImpactSfx(te);
        if (LiveWeaponID() == 701) {
            PlaySFXByType(WeaponAttInfoNow->weaponData->m_HitNoAmorSfx, false);
            if (BattleCameraShake::Active) {
                BattleCameraShake::Active->ShakeValueChanged(0.4f);
                BattleCameraShake::Active->Shake(2);
            }
        }
        return target;
    }
    // A hit that is not dealt hides the model at once but does not stop the movement here.
    isBulletDisplay = false;
    if (engine::Object* child = bullet.Get()) child->SetActive(false);
    return nullptr;
}

// --- Damage-formula hooks ---

int Bullet::LiveWeaponID() const {
    // Gives 0 when there is no weapon row, so a match with a real id also proves that
    // WeaponAttInfoNow and its row are set.
    return WeaponAttInfoNow && WeaponAttInfoNow->weaponData ? WeaponAttInfoNow->weaponData->m_ID : 0;
}

double Bullet::HeroBonus(WeaponAtt key) const {
    if (ownerType != OwnerType::Hero || !AttClass::heroAttInfo) return 0;
    return AttClass::heroAttInfo->Get(key, LiveWeaponID());
}

float Bullet::FixCrit() {
    float c = ProjectileBase::FixCrit();
    if (IsPiercingHit()) c += float(S(WeaponAtt::Ptr_CritPercent) + HeroBonus(WeaponAtt::Ptr_CritPercent));
    if (LiveWeaponID() == 26) c += WeaponAttInfoNow->CritAdd;
    const double t = T(int(Tech::AttEnum::AutoWeaponCritChanceAddPercent));
    if (WeaponID() == Global::AutoGunID && t > 0) c += float(t);
    return c;
}

double Bullet::FixDamage(double Damage, DamageTarget* Obj) {
    double D = ProjectileBase::FixDamage(Damage, Obj);
    // The rate is a whole percentage: 80 in total leaves 0.8 of the damage.
    if (IsPiercingHit()) D *= (S(WeaponAtt::Ptr_DamageRate) + HeroBonus(WeaponAtt::Ptr_DamageRate)) / 100;
    // Grows with the targets counted in the last cast: three targets at 10 percent give (2 * 10 +
    // 100) / 100 = 1.2. The count is fixed before the hits are applied, so hits from the same cast
    // share it.
    if (hitsCount > 1)
        D *= ((hitsCount - 1) * (S(WeaponAtt::Ptr_DamagePercent) + HeroBonus(WeaponAtt::Ptr_DamagePercent)) +
              100) /
             100;
    // The two bonuses multiply: 20 percent for idling and 50 percent for kills give 1.8.
    if (WeaponID() == Global::AutoGunID) {
        const double idle = T(int(Tech::AttEnum::AutoWeaponIdleModeDamageAddPercent));
        if (BattleManager::NowState == BattleManager::State::Idle && idle > 0) D *= (idle + 100) / 100;
        if (BattleManager::Active && BattleManager::Active->IsAutoSpeedUpByKill())
            D *= (T(int(Tech::AttEnum::AutoWeaponKillDamageAddPercent)) + 100) / 100;
    }
    return D;
}

// The crit effects need the hero to be holding the same weapon at the time of the hit, since a
// swap is possible while the shot is in flight.
void Bullet::CritDoSth(double, DamageTarget*) {
    const int id = LiveWeaponID();
    if (!id) return;
    const double s1 = S(WeaponAtt::SpecValue1);
    WeaponController* heroWeapon =
        HeroController::Active ? HeroController::Active->weaponController : nullptr;
    const int heroWeaponId = heroWeapon && heroWeapon->weaponDataNow ? heroWeapon->weaponDataNow->m_ID : 0;
    if (id == 24) {
        if (s1 > 0 && heroWeaponId == 24)
            if (auto* m4 = dynamic_cast<M4Controller*>(heroWeapon)) m4->HeadShot_M4 = float(s1);
        return;
    }
    if (id == 14 && s1 > 0 && heroWeaponId == 14)
        RoadBlockGroup::ChangeRoadBlockHp(RoadBlockGroup::RoadBlockHpMax * s1 / 100);
}

// Runs the weapon's after-effects on top of the base result, which is returned unchanged. Shots of
// enemies or of no owner get none.
int Bullet::HitEndDosomething(int result, DamageTarget* enemyController) {
    const int r = ProjectileBase::HitEndDosomething(result, enemyController);
    if (ownerType == OwnerType::Enemy || ownerType == OwnerType::None) return r;
    const int id = WeaponID();
    const double s2 = S(WeaponAtt::SpecValue2);
    if (r < 2 && id == 3 && s2 > 0 && enemyController) enemyController->AddBuff(int(std::trunc(s2)));
    WeaponController* heroWeapon =
        HeroController::Active ? HeroController::Active->weaponController : nullptr;
    const int heroWeaponId = heroWeapon && heroWeapon->weaponDataNow ? heroWeapon->weaponDataNow->m_ID : 0;
    if (r >= 2 && id == 36 && s2 > 0 && heroWeaponId == 36)
        if (auto* sniper = dynamic_cast<SniperRifleController*>(heroWeapon)) {
            sniper->DamgeAddByKill = float(s2);
            sniper->set_timeOfLastShot(sniper->_timeOfLastShot() - sniper->AimTimeMax);  // aimed at once
        }
    const double s1 = S(WeaponAtt::SpecValue1);
    // s1 is a chance in percent: 30 passes on draws of 0 to 29. s2 then becomes the blast's extra
    // damage rate.
    if (id == 34 && s1 > 0 && heroWeaponId == 34 && s1 > double(engine::Random::Range(0, 100)))
        SmallBlast(s2);
    return r;
}

// Sets off a pooled shell where the shot is. The reset precedes the settings so that it cannot
// undo them, and initialization comes last. A damageRateAdd of 50 is passed on as a rate of 150.
void Bullet::SmallBlast(double damageRateAdd) {
    const WeaponData* row = WeaponAttInfoNow ? WeaponAttInfoNow->weaponData : nullptr;
    if (!row || row->m_ChargeStep2_Bullet.empty() || row->m_ChargeStep2_Bullet == "null") return;
    engine::Object* obj = ObjectPool::LoadFromResources(row->m_ChargeStep2_Bullet, true);
    if (!obj) return;
    auto* shell = obj->GetComponent<Explosive_Minigun>();
    if (!shell) {
        ObjectPool::PutIntoPool(obj);  // a template without the shell: no blast
        return;
    }
    obj->transform()->setPosition(transform()->position());
    obj->transform()->setRotation(glm::quat(1, 0, 0, 0));
    shell->ResetProjectile();
    shell->initialVelocity = glm::vec3(0.0f);
    shell->initialAngularVelocity = glm::vec3(0.0f);
    shell->fuzeTime = 0;
    shell->radiusOfBlast = 1.5f;
    // With no gravity and no velocity the shell stays at the point of impact.
    if (engine::Rigidbody* body = obj->GetComponent<engine::Rigidbody>()) body->useGravity = false;
    shell->ownerType = OwnerType::Hero;
    PlaySFXByType("Impact_SmallBomb", false);
    shell->ForceActive();
    shell->ProjectileInitialize(*WeaponAttInfoNow, float(damageRateAdd + 100), 0, 0);
}

// Cuts the vertical part of the push to a tenth, so a steep shot drives the body mostly sideways:
// a y of -0.5 becomes -0.05.
void Bullet::HitRagdoll(engine::Object* Obj, DamageType type, const glm::vec3& HitPos, RagdollBodyPart* bcs,
                        const glm::vec3& dir) {
    glm::vec3 flat = dir;
    flat.y *= 0.1f;
    ProjectileBase::HitRagdoll(Obj, type, HitPos, bcs, flat);
}

REGISTER_COMPONENT(Bullet,
                   ::engine::MakeField("damageType", static_cast<DamageType Bullet::*>(&Bullet::damageType)),
                   FIELD(hitInterval), FIELD(numHitsRay), FIELD(hitEffectPath), FIELD(bullet));
