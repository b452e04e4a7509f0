#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Physics.h"
#include "projectiles/ProjectileBase.h"

class LightningEmitterController;

// One pulse of the lightning emitter. It does not fly: in its first fixed step it casts one ray
// from the muzzle towards the weapon's target, strikes the nearest enemy or obstacle on it in the
// late part of the same step, lets the weapon count the stacks and points the weapon's beam at
// what it struck. Then it idles until hideTime and goes back to the pool.
class LightningProjectile : public ProjectileBase {
    ENGINE_REFLECTABLE(LightningProjectile);

public:
    float hideTime = 2;
    float _hideTime = 0;
    glm::vec3 emitPos{0.f};
    glm::vec3 endPos{0.f};
    engine::Handle<engine::Object> weaponObj;
    engine::Handle<LightningEmitterController> wC;
    engine::Handle<engine::Object> targetObj;
    float nextHitTime = 0;
    bool isReadyToHit = false;
    bool isReadyToCheck = true;
    int stacksNum = 0;
    int stacksDamageAdd = 5;
    glm::vec3 hitPos{0.f};
    engine::Handle<engine::Object> hitObj;
    // Handed over by the weapon with the rest; the pulse reads the stacks from the weapon itself.
    engine::Handle<engine::Object> startObj;
    int stacksNumMax = 0;

    void ProjectileStart() override;
    void UpdateProjectile(float DeltaTime) override;
    void LateUpdateProjectile(float DeltaTime) override;
    void HideProjectile() override;
    void HitDrone(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos) override;
    void HitTank(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos) override;
    void HitRagdoll(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos, RagdollBodyPart* bcs,
                    const glm::vec3& dir) override;
    double FixDamage(double Damage, DamageTarget* Obj) override;
    int HitEndDosomething(int result, DamageTarget* enemyController) override;
    void ResetProjectile() override;

    void LightningProjectileUpdate(float DeltaTime);
    void LightningHit();
    void CheckRay(const glm::vec3& startPos, const glm::vec3& endPos);
    static void HitsSort(std::vector<engine::RaycastHit>& hits);
    std::vector<engine::RaycastHit> HitOnce(const std::vector<engine::RaycastHit>& hits);

private:
    void PlayNoArmourSfx();
    // The weapon is looked up once; again only when the one found is gone or belongs to another object.
    LightningEmitterController* Weapon();
};
