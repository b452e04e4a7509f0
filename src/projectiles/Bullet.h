#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/ProjectileBase.h"

// A straight shot. Until bullets fly, a bullet keeps the fields its weapon wrote and every
// initialisation is logged, so a weapon can be followed up to the shot it set up.
class Bullet : public ProjectileBase {
public:
    int initialSpeed = 0;
    float bulletLifeTime = 0;
    float scatteringAngle = 0;
    float scatteringYCoe = 0;
    glm::quat volleyAngleOffset{1.f, 0.f, 0.f, 0.f};
    glm::quat muzzleDir{1.f, 0.f, 0.f, 0.f};
    float aimingHighAngle = 0;
    bool gaussianDistribution = true;
    engine::Handle<engine::Object> Weapon;
    int hitsMax = 1;
    float piercingRate = 0;
    int maxPiercingNum = 0;

    // One initialised shot as the weapon gave it.
    struct Given {
        int weaponId = 0;
        int ownerType = 0;
        float damageRate = 100;
        int comboStack = 0;
        float damageFixRatio = 1;
        float scatteringAngle = 0;
        glm::vec3 position{0.f};
        glm::quat muzzleDir{1.f, 0.f, 0.f, 0.f};
        float time = 0;
    };
    // The latest shots, oldest first (the log keeps the last few thousand).
    static const std::vector<Given>& GivenLog();
    static void ClearGivenLog();

    void ResetProjectile() override;
    void ProjectileInitialize(const WeaponAttInfo& info, float DamageRate, int ChargeComboStack,
                              double EnemyAttack) override;
};
