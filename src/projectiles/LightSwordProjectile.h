#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/ProjectileBase.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

// A flying sword. Its path is not worked out here: the template's flight clip moves a child mover
// (MovePosition) and calls back at its key frames (SetObjActive, CreatExplosiveEffect, and
// MoveFinish at the end). Whatever its trigger passes through it strikes, each target at most once
// per HitInterval, and it grows stronger with each enemy struck and with each period in the air.
class LightSwordProjectile : public ProjectileBase {
public:
    engine::Handle<engine::Object> explosionEffect;
    engine::Handle<engine::Animator> animator;
    std::string expldEffectPath;
    engine::Handle<engine::Object> expObj;
    engine::Handle<engine::Collider> col;
    float ShakeStrength = 0.2f;
    float HitInterval = 0.2f;
    int HitEnemyTimes = 0;
    float DamageAddTimesByTime = 0;
    float DamageAddTimeMax = 0.2f;
    float DamageAddTime = 0;
    float RedDamageAdd = 0;
    std::vector<engine::Handle<engine::Object>> targets;
    std::vector<float> targetsTime;

    void ProjectileOnEnable() override;
    void LateUpdateProjectile(float DeltaTime) override;
    using ProjectileBase::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    void HideProjectile() override;
    void HitDrone(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos) override;
    void HitTank(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos) override;
    void HitRagdoll(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos, RagdollBodyPart* bcs,
                    const glm::vec3& dir) override;
    double FixDamage(double Damage, DamageTarget* Obj) override;
    void ResetProjectile() override;

    virtual void SetObjActive(bool b);
    virtual void CreatExplosiveEffect();

    // A collider entered the sword's trigger (forwarded by LightSwordCollider).
    void TriggerEnter(engine::Collider* other);
    void SwordHit(engine::Object* Obj);
    // The flight is over: tell the hero's sword weapon, then back to the pool.
    void ShowSword();

private:
    void PlayNoArmourSfx();
    void SetColTrigger();
};
