/*
 * Flies a homing ball and bursts it on contact. ProjectileInitialize scatters the launch; each
 * ExplosiveStatusUpdate then steers the yaw, drifts the height and runs the fuze. OnTriggerEnter
 * just arms the fuze and notes the target, leaving the burst to the next status update. The object
 * is pooled, so what one flight changes, such as the scatter direction, the turning time and the
 * box collider, has to be restored before the next.
 */
#include "projectiles/Bullet_MinigunEnegy.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "battle/RoadBlockGroup.h"
#include "battle/WaterInfo.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/EnemyRef.h"
#include "hero/HeroController.h"

namespace {

const glm::vec3 kForward(0, 0, 1);
const glm::vec3 kUp(0, 1, 0);
// A positive angle about this axis raises the shot: 90 degrees takes (0, 0, 1) to (0, 1, 0).
const glm::vec3 kLeft(-1, 0, 0);

bool Alive(const EnemyController* e) {
    return e && !e->IsDead();
}

}  // namespace

// --- Life cycle ---

void Bullet_MinigunEnegy::ProjectileOnEnable() {
    Explosive::ProjectileOnEnable();
    bCol = gameObject()->GetComponent<engine::BoxCollider>();
}

// Twelve uniform numbers sum to 6 on average with a deviation of 1, so the result is bell-shaped
// within -1 to 1 with a deviation of 1/6. A scatter angle of 12 degrees is thus a hard limit, and
// about two thirds of the shots stay within 2 degrees.
float Bullet_MinigunEnegy::RandomInNormal() {
    float sum = 0;
    for (int i = 0; i < 12; ++i) sum += engine::Random::Range(0.0f, 1.0f);
    return (sum - 6) / 6;
}

void Bullet_MinigunEnegy::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                               int ChargeComboStack, double EnemyAttack,
                                               const ShotAdjust& adjust) {
    Explosive::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    if (isHide) return;  // a template the base could not fly
    const float u = engine::Random::Range(0.0f, 1.0f);
    glm::quat roll;
    float angle;
    if (gaussianDistribution) {
        // Half a turn is enough here, because the angle below can be negative and so covers the
        // opposite side.
        roll = glm::angleAxis(glm::radians(u * 180), kForward);
        angle = scatteringAngle * RandomInNormal();
    } else {
        roll = glm::angleAxis(glm::radians(u * 360), kForward);
        angle = scatteringAngle * engine::Random::Range(0.0f, 1.0f);
    }
    // Multiplies onto the current direction, so ResetProjectile has to put it back to forward or
    // the scatter would add up from shot to shot.
    scatteringDir = roll * glm::angleAxis(glm::radians(angle), kUp) * scatteringDir;
    scatteringDir.y *= scatteringYCoe;
    aimingHigh = glm::angleAxis(glm::radians(aimingHighAngle), kLeft);
    // Applied right to left: the scatter is turned by the volley offset, then by the muzzle, then
    // raised about the world axis.
    initialVelocity = (aimingHigh * muzzleDir * volleyAngleOffset) * scatteringDir * initialSpeed;
    SetVelocity(initialVelocity);
    // Flattening can leave no direction at all, for instance a 90 degree scatter rolled straight
    // up with a vertical factor of 0; the rotation then stays as it is.
    if (glm::length(scatteringDir) > 0)
        transform()->setRotation(transform()->rotation() *
                                 glm::rotation(kForward, glm::normalize(scatteringDir)));
    initialRotation = transform()->rotation();
    BornTime = 0;
    // The box was switched off by the last burst or hide.
    SetBoxEnabled(true);
    SetTrigger(true);
    // Zero marks that no position has been recorded yet; UpdateRotation tests for it.
    LastPos = glm::vec3(0.0f);
}

void Bullet_MinigunEnegy::SetBoxEnabled(bool on) {
    if (engine::BoxCollider* box = bCol.Get()) box->setEnabled(on);
}

void Bullet_MinigunEnegy::HideProjectile() {
    Explosive::HideProjectile();
    SetBoxEnabled(false);
}

void Bullet_MinigunEnegy::ResetProjectile() {
    Explosive::ResetProjectile();
    scatteringDir = kForward;
    rotateTime = 0;
}

// --- Flight ---

void Bullet_MinigunEnegy::ExplosiveStatusUpdate(float DeltaTime) {
    if (isHide) return;
    // UpdateRotation takes no argument and reads the step from here.
    stepNow = DeltaTime;
    BornTime += DeltaTime;
    if (Alive(EnemyTarget.Get()) && TargetDir) {
        // When its own target is gone, a hero's ball takes over the hero's current one. An enemy's
        // ball gets no new target and keeps its last velocity.
        UpdateRotation();
    } else if (ownerType == OwnerType::Hero && HeroController::Active && TargetDir) {
        EnemyController* heroTarget = HeroController::Active->EnemyTarget.Get();
        if (Alive(heroTarget)) {
            EnemyTarget = heroTarget;
            UpdateRotation();
        }
    }
    // Runs without a living target too, heading for the height last stored in TargetVector3.
    UpdateY(DeltaTime);
    const glm::vec3 p = transform()->position();
    const bool outside = std::abs(p.x) > 20 || std::abs(p.z) > 45;
    if (!isFuzeActive) {
        bool arms = false;
        if (ownerType == OwnerType::Enemy) {
            RoadBlockGroup* group = RoadBlockGroup::Active;
            engine::Object* first =
                group && !group->RoadPosObj.empty() ? group->RoadPosObj[0].Get() : nullptr;
            // An enemy's ball also arms by position: with the first road object at z = -30, it
            // does so from z = -29 downward, without touching anything.
            arms = first && p.z <= first->transform()->position().z + 1;
        }
        if (!arms) {
            if (outside) HideProjectile();
            return;
        }
        isFuzeActive = true;
    }
    _fuzeTime += DeltaTime;
    if (_fuzeTime >= fuzeTime && !isDetonated) {
        isDetonated = true;
        Detonate();
        isChecked = true;  // the target is in the list already
    }
    if (_fuzeTime >= fuzeTime + 0.5f && !isHide) HideProjectile();
}

void Bullet_MinigunEnegy::UpdateRotation() {
    EnemyController* target = EnemyTarget.Get();
    engine::Object* dirObj = TargetDir.Get();
    if (!target || !dirObj) return;
    const engine::Object* aim = target->AimPoint.Get();
    TargetVector3 = aim ? aim->transform()->position() : target->transform()->position();
    rotateTime += stepNow;
    const glm::vec3 p = transform()->position();
    // Uses the ball's own height for the target, so that the difference in height is left to
    // UpdateY.
    const glm::vec3 look = glm::vec3(TargetVector3.x, p.y, TargetVector3.z) - dirObj->transform()->position();
    if (glm::length(look) > 1e-6f)
        dirObj->transform()->setRotation(engine::Transform::LookRotation(glm::normalize(look)));
    const float f = transform()->eulerAngles().y;
    const float g = dirObj->transform()->eulerAngles().y;
    float angleDiff = 0;
    if (f != g) {
        // Turning speeds up with the time spent homing: at RotateSpeed 1 and a 0.02 s step it is
        // 0.02 degrees at first and 0.08 after one second.
        const float turn = RotateSpeed * stepNow * (rotateTime + 1) * (rotateTime + 1);
        const float direct = std::abs(f - g);
        const float around = 360 - direct;
        bool decreasing;
        // Picks the shorter way round: from 350 to 10 degrees is 340 directly but 20 across zero,
        // so the yaw increases.
        if (direct < around)
            decreasing = g < f;
        else if (around < direct)
            decreasing = g > f;
        else
            decreasing = true;  // straight behind
        float yaw;
        if (decreasing) {
            float m = f - turn;
            if (m < 0) m += 360;
            // Stops at the wanted yaw instead of swinging past it. From 10 towards 350 with a turn
            // of 30, m wraps to 340, which is beyond 350, so the yaw becomes 350.
            const bool passes = (f >= g && m < g) || (f < g && f < m && m < g);
            yaw = passes ? g : m;
        } else {
            float m = f + turn;
            if (m > 360) m -= 360;
            // The mirrored case: from 350 towards 10 with a turn of 30, m wraps to 20 and the yaw
            // is held at 10.
            const bool passes = (m < f && f >= g && m > g) || (g > f && m > g);
            yaw = passes ? g : m;
        }
        // Pitch and roll are dropped, so the forward direction taken from this rotation is level.
        transform()->setRotation(engine::Transform::QuatFromEuler({0, yaw, 0}));
        angleDiff = f > g ? f - g : f - g + 360;
    }
    // The first call just records the position, which lets the launch velocity stand until the
    // ball has moved.
    if (LastPos != glm::vec3(0.0f) && LastPos != p) {
        const glm::vec3 forward = transform()->rotation() * kForward;
        // Uses the difference from before this turn: full speed at 0 degrees, 0.6 of it at 90 or
        // 270, and 0.2 when the target is straight behind.
        SetVelocity(forward * glm::length(initialVelocity) * (0.2f + 0.8f * std::abs(angleDiff - 180) / 180));
    }
    LastPos = p;
}

void Bullet_MinigunEnegy::UpdateY(float DeltaTime) {
    glm::vec3 p = transform()->position();
    const float d = TargetVector3.y - p.y;
    const float most = 0.5f * DeltaTime;
    if (d == 0) return;
    // At most 0.5 units per second, 0.01 in a 0.02 s step; a smaller gap is closed exactly, so the
    // height doesn't swing around the target's.
    p.y += std::abs(d) <= most ? d : (d > 0 ? most : -most);
    transform()->setPosition(p);
}

// --- Burst ---

void Bullet_MinigunEnegy::OnTriggerEnter(engine::Collider* other) {
    // Once armed, further contacts are ignored, which keeps the burst to one target.
    if (isFuzeActive || !other || isHide) return;
    engine::Object* o = HitObj(other->transform());
    if (!o) return;
    // An enemy's ball passes through other enemies without bursting.
    if (o->CompareTag("Enemy") && ownerType == OwnerType::Enemy) return;
    // With no fuze left, the next status update detonates.
    fuzeTime = 0;
    isFuzeActive = true;
    // A dead enemy still sets off the burst but isn't added as a target.
    if (!IsEnemyDead(o)) targets.emplace_back(o);
}

void Bullet_MinigunEnegy::Detonate() {
    SetBoxEnabled(false);
    Explosive::Detonate();
}

void Bullet_MinigunEnegy::CreatExplosiveEffect() {
    const glm::vec3 p = transform()->position();
    const bool underWater = p.y < WaterInfo::WaterY && !expldEffect_UnderWaterPath.empty();
    const std::string& path = underWater ? expldEffect_UnderWaterPath : expldEffectPath;
    explosionEffect = path.empty() ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (engine::Object* fx = explosionEffect.Get()) {
        // Shifted against EffectZFix: with the default, a ball at z = 5 shows its burst at z =
        // 4.9.
        fx->transform()->setPosition(p - EffectZFix);
        fx->transform()->setRotation(glm::quat(1, 0, 0, 0));
    }
}

REGISTER_COMPONENT(Bullet_MinigunEnegy,
                   ::engine::MakeField("damageType", static_cast<DamageType Bullet_MinigunEnegy::*>(
                                                         &Bullet_MinigunEnegy::damageType)),
                   FIELD(expldEffectPath), FIELD(expldEffect_UnderWaterPath), FIELD(expObj), FIELD(TargetDir),
                   FIELD(RotateSpeed), FIELD(SpeedMax), FIELD(EffectZFix));
