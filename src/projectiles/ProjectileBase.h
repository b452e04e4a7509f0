#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "combat/AttPair.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/DamageFormula.h"

class EnemyController;
class RagdollBodyPart;
class WeaponAttInfo;
struct WeaponData;

namespace engine {
class Transform;
}

// What a weapon kind changes on one of its shots beyond its attribute set. The shot applies it as
// it sets itself up: the snapshot changes after the magazine's first-shot adds, the piercing
// changes after the set's own piercing.
struct ShotAdjust {
    float DamageRateAdd = 0;         // onto the snapshot's weapon damage rate
    std::vector<AttPair> AttAdds;    // onto snapshot values, in order
    std::vector<AttPair> AttSets;    // replace snapshot values, after the adds
    std::vector<AttPair> AttScales;  // multiply snapshot values, after the sets
    std::optional<float> PiercingRate;
    std::optional<int> MaxPiercingNum;
    std::optional<int> HitsMax;
};

// Base of every pooled shot, blast, beam, thrown blade, bomb and area checker. It runs the shared
// life cycle in the fixed step (UpdateProjectile, then LateUpdateProjectile), the water entry and
// drag, the removal at a map switch, the per-shot snapshot and the hit dispatch; the damage formula
// comes from DamageFormula. Kinds override the virtual hooks.
class ProjectileBase : public engine::Behaviour, public DamageFormula {
public:
    // Which hit operation an "Enemy" collider takes, by the enemy kind on it or a parent.
    enum class EnemyHitKind { Ragdoll, Drone, WithoutRagdoll, Tank };
    // Filled at start-up (`InstallModelHooks`); unset, every enemy is a ragdoll enemy.
    inline static EnemyHitKind (*EnemyHitKindOf)(const engine::Object* colliderObject) = nullptr;
    static void ResetStatics() { EnemyHitKindOf = nullptr; }

    bool FallInWaterFlag = false;
    int ChargeStepIndex = 1;
    glm::vec3 FallInWaterVelocity{0.0f};
    bool isHide = false;

    // --- Virtual operations, in slot order ---
    virtual void ProjectileOnEnable();
    virtual void ProjectileStart() {}
    virtual void UpdateProjectile(float DeltaTime);
    virtual void FallInWaterDoSth() {}
    virtual void RemoveOldProjectile() { HideProjectile(); }
    virtual void LateUpdateProjectile(float DeltaTime);
    virtual void ProjectileOnDisable() {}
    // Fills the snapshot from the set and the weapon kind's adjustments in one step.
    virtual void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                      int ChargeComboStack, double EnemyAttack,
                                      const ShotAdjust& adjust = {});
    virtual void ProjectileInitialize(const WeaponData& weaponData, float DamageRate, int ChargeComboStack,
                                      double EnemyAttack);
    virtual void HideProjectile();
    virtual void HitAny(engine::Transform* hitTransform, const glm::vec3& dir, const glm::vec3& HitPos);
    virtual void HitEnemyWhitoutRagdoll(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos);
    virtual void HitDrone(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos);
    virtual void HitTank(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos);
    virtual void HitRagdoll(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos,
                            RagdollBodyPart* bcs, const glm::vec3& dir);
    virtual void HitObstacle(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos);
    using DamageFormula::HitEnemy;
    virtual int HitEnemy(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos);
    virtual void HitRoadBlock(engine::Object* Obj, DamageType damageType);
    virtual void HitObstacle_Enemy(engine::Object* Obj, DamageType damageType);
    virtual bool isAttacking(engine::Object* Obj);
    virtual EnemyController* GetEnemyController(const engine::Object* Obj);
    virtual void Ragdoll(RagdollBodyPart* bcs, int hitResult, const glm::vec3& dirV3);
    virtual glm::vec3 GetForceDir(const glm::vec3& D, float Fix);
    virtual engine::Object* HitObj(engine::Transform* transform);
    virtual bool IsEnemyDead(engine::Object* obj);
    virtual void ResetProjectile();
    virtual void PlayImpactSfx(EnemyController* enemyController);

    engine::Handle<engine::AudioSource> PlaySFXByType(const std::string& SfxName, bool isLoop);

    // Strikes a target picked earlier (handed over by a checker, delayed or chosen by a hop): an
    // "Enemy" through its aim point, an obstacle through the formula with the row's no-armour
    // sound; anything else is left alone.
    void TargetedHit(engine::Object* target);
    // The same strike without the sound, as a blast deals it to each target its checker handed
    // over; true when it struck an obstacle.
    bool StrikeTarget(engine::Object* target);
    // Where a targeted hit aims: the aim point of the enemy behind the object, if any.
    engine::Object* TargetAimPoint(engine::Object* target);
    // The first collider on the object or below it, or the first box collider there, is tagged
    // "Obstacle".
    static bool ObstacleTagged(const engine::Object* target);

protected:
    void OnEnable() override { ProjectileOnEnable(); }
    void Start() override { ProjectileStart(); }
    void OnDisable() override { ProjectileOnDisable(); }
    void FixedUpdate() override;
    // Area checkers never enter the water.
    virtual bool IsAreaChecker() const { return false; }
};
