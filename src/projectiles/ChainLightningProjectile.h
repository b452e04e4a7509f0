#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/ProjectileBase.h"

class EnemyController;

// One shot of the chain-lightning weapon and its turret. It does not fly: the first hop goes from
// the muzzle to the weapon's target, each later one from the end of the previous hop to the
// nearest enemy of this shot's band not reached yet. Every hop draws its visual at once and
// strikes checkInterval later; the next hop waits for that strike. An obstacle on the way ends
// the chain on the obstacle. Each enemy reached after the first takes SpecValue1 percent more
// than the one before.
class ChainLightningProjectile : public ProjectileBase {
public:
    // What one hop hands to the chain visual on the object taken from Lightning_Chain_path.
    struct Hop {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        engine::Object* startObj = nullptr;
        engine::Object* targetObj = nullptr;
    };
    // Told of every hop drawn, after its visual is set up (recorders listen here).
    inline static void (*ShowHop)(engine::Object* visual, const Hop& hop) = nullptr;
    static void ResetStatics() { ShowHop = nullptr; }

    std::string Lightning_Chain_path;
    int maxCheckNum = 3;
    int nowCheckNum = 0;
    float nextCheckTime = 0;
    float _hideTime = 0;
    float hideTime = 0;
    float checkInterval = 0.1f;
    float minCheckDistance = 0;
    float maxCheckDistance = 10;
    glm::vec3 emitPos{0.0f};
    glm::vec3 endPos{0.0f};
    engine::Handle<engine::Object> firstTargetObj;
    engine::Handle<engine::Object> firstStartObj;
    std::vector<engine::Handle<engine::Object>> noTargetObjs;
    std::vector<engine::Handle<engine::Object>> validTargetObjs;
    engine::Handle<engine::Object> targetNow;
    engine::Handle<engine::Object> startObj;
    glm::vec3 posModifer{0.0f};
    float nextHitTime = 0;
    bool isReadyToHit = true;
    bool isReadyToCheck = true;
    bool isBlocked = false;
    glm::vec3 blockPos{0.0f};
    engine::Handle<engine::Object> blockObj;

    // --- Overrides, in slot order ---
    void ProjectileOnEnable() override;
    void UpdateProjectile(float DeltaTime) override;
    void LateUpdateProjectile(float DeltaTime) override;
    void HideProjectile() override;
    void HitDrone(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos) override;
    void HitTank(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos) override;
    void HitRagdoll(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos, RagdollBodyPart* bcs,
                    const glm::vec3& dir) override;
    double FixDamage(double Damage, DamageTarget* Obj) override;
    void ResetProjectile() override;

    // --- Own operations ---
    void ChainLightningProjectileUpdate(float DeltaTime);
    void ChainLightningHit();
    void CheckRay(const glm::vec3& startPos, const glm::vec3& endPos, EnemyController* enemyController);
    void Lightning_Chain_Generate(const glm::vec3& from, const glm::vec3& to);
    void SortByDistance(std::vector<engine::Handle<engine::Object>>& objList, const glm::vec3& pos) const;
    static float Distance(const engine::Object* obj, const glm::vec3& pos);

private:
    // The life counts this shot's hops, so it is fixed on the first step after the weapon's set-up.
    bool lifeFixed = false;

    void FirstHop();
    void LaterHop();
    // The hop to targetNow: its visual, the next start and the strike.
    void HopEnd();
    void ArmStrike();
    // Where a hop to `obj` ends before the template's offset: its enemy's aim point.
    glm::vec3 AimOf(engine::Object* obj);
};
