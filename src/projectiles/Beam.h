#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "data/PoolLease.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "projectiles/Area_Checker.h"
#include "projectiles/ProjectileBase.h"

class EnemyController;
namespace engine {
class Collider;
}

// One shot of a beam cannon. It does not fly: on its first fixed step it asks a beam box checker
// for every target in a long narrow box ahead, hits each one a moment after the hand-over, marks
// each with an effect on the surface facing the beam, shakes the camera and hides 2 s later.
// Weapon 28 adds a critical bonus to its step-2 shots and a bonus against wounded enemies;
// weapon 40 throws ragdolls upward harder.
class Beam : public ProjectileBase, public AreaCheckOwner {
public:
    static constexpr const char* kCheckerPath = "WeaponPrefab/Projectile/area_checker_beam";

    float areaLength = 40;
    float areaWidth = 2;
    float ShakeValue = 0.2f;
    glm::vec3 emitPos{0.0f};
    // targets and isChecked: filled by the checker (AreaCheckOwner)
    PoolLease areaChecker;
    std::string hitEffectPath;
    bool isAlreadyChecked = false;
    bool isHit = false;
    int ChargeStep = 1;
    engine::Handle<EnemyController> TargetEnemy;

    // --- Overrides, in slot order ---
    void UpdateProjectile(float DeltaTime) override;
    void LateUpdateProjectile(float DeltaTime) override;
    using ProjectileBase::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    void HideProjectile() override;
    void HitDrone(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos) override;
    void HitTank(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos) override;
    void HitRagdoll(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos, RagdollBodyPart* bcs,
                    const glm::vec3& dir) override;
    float FixCrit() override;
    double FixDamageByBuff(double Damage, DamageTarget* enemyController, DamageType damageType) override;
    glm::vec3 GetForceDir(const glm::vec3& D, float Fix) override;
    void ResetProjectile() override;

    // --- Own operations ---
    void BeamUpdate();
    void BeamCheck();
    void BeamHit();
    engine::Routine HitDelay(engine::Handle<engine::Object> target, float rndTime);
    engine::Routine HideProjectileDelay(float t);
    // The point of the collider nearest the beam's axis that lies closest to the beam's origin.
    glm::vec3 ClosestPoint(const std::vector<engine::Collider*>& colliders) const;
    // How far the collider's point closest to the origin lies from the beam's axis.
    float RayToColliderDistance(const glm::vec3& origin, const glm::vec3& dir,
                                const engine::Collider& col) const;

private:
    void StrikeNow(engine::Object* target);
};
