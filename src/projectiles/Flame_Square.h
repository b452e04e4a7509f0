#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "projectiles/Area_Checker.h"
#include "projectiles/ProjectileBase.h"

class EnemyController;

// One shot of a flame weapon. It does not fly: on its first fixed step it asks a box checker for
// everything in the rectangle ahead of the muzzle, then strikes each target once after its own
// random delay of up to 0.1 s. A dying enemy's flame-explosion buffs burst through TryToExplosion.
class Flame_Square : public ProjectileBase, public AreaCheckOwner {
public:
    static inline const std::string CheckerPath = "WeaponPrefab/Projectile/area_checker_flame";
    static inline const std::string ExplosionPath = "WeaponPrefab/Projectile/flame_Explosive";
    static constexpr int FlameWeaponID = 27;

    float areaLength = 22;
    float areaWidth = 3.5f;
    glm::vec3 emitPos{0.0f};  // the muzzle when fired; only its height is used
    engine::Handle<engine::Object> areaChecker;
    bool isBurnt = false;  // the checker has been asked for
    bool isHit = false;    // the delayed hits have been started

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
    int HitEndDosomething(int result, DamageTarget* enemyController) override;
    void ResetProjectile() override;

    // Asks for the checker once, as the first fixed step does.
    void FlameUpdate();
    void FlameCheck();
    void FlameHit();
    engine::Routine HitDelay(engine::Handle<engine::Object> target, float rndTime);

    // A dying enemy's buff of the flame-explosion group bursts into a flame explosion at the enemy,
    // worth a share of its own maximum hit points, while a deck set holds the flamethrower.
    static void TryToExplosion(int BuffID, EnemyController* enemyController);

private:
    void PlayNoArmourSfx();
};
