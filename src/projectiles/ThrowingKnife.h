#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "projectiles/Bullet.h"

struct WeaponData;

// The throwing knife: a ray-cast shot that spins in flight, sticks with a random tilt and fades.
// At an enemy it may split, throwing new knives at nearby enemies for a limited number of
// generations; all knives of one throw share a tally of how often each enemy was hit.
class ThrowingKnife : public Bullet {
public:
    // One enemy of a throw's tally. The enemy is held weakly: it may go while the tally lives.
    struct TargetsAndHits {
        engine::Handle<engine::Object> targetObj;
        int hitTimes = 0;
    };
    using TallyStore = std::vector<std::vector<TargetsAndHits>>;

    int listsNum = -1;
    TallyStore* _targetsList = nullptr;  // the weapons' store: it lives for the whole run
    int ricochetTimesMax = 1;
    int ricochetTimes = 1;
    int splitNum = 2;
    float DamageRate = 0;
    int DamageCombo = 0;
    const WeaponData* weaponDataNow = nullptr;
    bool isInstanced = false;
    engine::Handle<engine::MeshRenderer> mesh;
    int SplitDmamageAdd = 0;
    int SplitDmamageRatio = 100;
    int SplitChance = 50;
    std::vector<engine::Handle<engine::Object>> nextTargets;
    int hitsMaxPerTarget = 3;
    float maxRicochetDistance = 10;
    std::vector<engine::Handle<EnemyController>> enemyList_KnifeTarget;
    float maxRicochetAngle = 180;
    bool isLastHit = true;
    float DisapperDelayTime = 0.5f;
    float fadeTime = 0.3f;
    float fadeTimeMax = 0.3f;
    bool isStop = false;
    bool isAxe = false;
    float rotatingSpeed = 360;
    float hitRotationLimit = 0;

    using Bullet::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    void HideProjectile() override;
    float FixCrit() override;
    double DamageDeal() override;
    void ResetProjectile() override;
    void BulletDisplayUpdate() override;
    engine::Object* NonRbBulletHit(int i) override;
    void SetBulletDisplay(bool b) override;

    // Replaces the bullet's activation step, as the bolt's does.
    void ProjectileOnEnable() override;
    void FindNextTargets(int i);
    void ThrowingKnifeInitialize(engine::Object* targetObj, int ChargeStepIndex);
    bool IsAngleValid(const glm::vec3& offset, const glm::vec3& direction) const;
    void RndHitRotation();
    void HitPositionFix();
    void SelfRotating();
    engine::Routine ThrowingWeaponDisapperDelay(float t, bool b);

    // This throw's tally, or none while the knife holds no slot of a store.
    std::vector<TargetsAndHits>* Tally();

protected:
    void OnDestroy() override;

private:
    // The spin of the last step, kept while its angle (same bits) and axis repeat.
    uint32_t spinAngleBits_ = 0;
    bool spinAxe_ = false;
    bool spinKnown_ = false;
    glm::quat spin_{1, 0, 0, 0};
};
