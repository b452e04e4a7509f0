#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "projectiles/Area_Checker.h"
#include "projectiles/ProjectileBase.h"

class EnemyController;

// A fuzed shot that flies under rigid-body physics and ends in one blast: grenades, turret shells,
// launched grenades, acid charges, rockets, bricks and the small blasts other shots spawn. It arms
// on its first contact, when it passes low over a live enemy, or when its creator arms it; after
// the fuze it detonates once (effect, ground decal, shake, sound, a sphere checker of its blast
// radius), hits once what the checker hands back and goes back to the pool 1.5 s after the fuze.
class Explosive : public ProjectileBase, public AreaCheckOwner {
public:
    engine::Handle<engine::Object> explosionEffect;  // the effect or decal shown last; it pools itself
    engine::Handle<engine::Rigidbody> rb;            // its own, fetched on every activation
    std::string expldEffectPath;
    std::string expldDecalPath;
    std::string expldEffect_UnderWaterPath;
    std::string CheckerPath = "WeaponPrefab/Projectile/area_checker_explosion";
    engine::Handle<engine::Object> expObj;  // the visible body
    glm::vec3 initialVelocity{0.0f};
    glm::vec3 initialAngularVelocity{0.0f};
    float fuzeTime = 0;
    float radiusOfFuze = 0;
    float radiusOfBlast = 0;
    engine::Handle<engine::Collider> col;  // its first collider, fetched on every activation
    engine::Handle<engine::Object> areaChecker;
    float _fuzeTime = 0;
    bool isFuzeActive = false;
    bool isDetonated = false;
    glm::quat HitPosNormal{1, 0, 0, 0};
    float ShakeStrength = 0.2f;
    engine::Handle<engine::Object> colObj;
    float DelayHideTime = 0;
    // isChecked and targets come from AreaCheckOwner: the checker fills them.
    bool isHit = false;
    float ProximityFuzeDistance = 1.5f;
    // The battle's live list as the proximity fuze last read it; the list itself, not a copy.
    const std::vector<EnemyController*>* enemiesNow = nullptr;

    void ProjectileOnEnable() override;
    void UpdateProjectile(float DeltaTime) override;
    void LateUpdateProjectile(float DeltaTime) override;
    using ProjectileBase::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    void HideProjectile() override;
    void HitRagdoll(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos, RagdollBodyPart* bcs,
                    const glm::vec3& dir) override;
    int HitEndDosomething(int result, DamageTarget* enemyController) override;
    void ResetProjectile() override;

    // The collision handler: every contact of its solid collider.
    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual void ExplosiveStatusUpdate(float DeltaTime);
    virtual void Detonate();
    virtual void SetObjActive(bool b);
    virtual void CreatExplosiveEffect();
    virtual void CreatChecker();
    virtual void HitHeadCheck(engine::Object* /*Obj*/) {}
    virtual void ProximityFuze();

    // The blast's hits, once per detonation, after the checker has handed its list over.
    using AreaCheckOwner::ExplosiveHit;
    void ExplosiveHit();

protected:
    // Collision detection speculative, kinematic, no motion.
    void StopRigidbody();
    void SetTrigger(bool trigger);
    void SetGravity(bool on);
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    // The hero's SpecValue5 bonus of this weapon in percent; 0 for other owners or without one.
    float HeroBlastBonus() const;
    // Takes the blast effect (the in-water one below the water line) from the pool, places it at
    // the shot unrotated and keeps it in `explosionEffect`.
    engine::Object* TakeBlastEffect();
    // Takes CheckerPath from the pool and starts it here with the radius.
    void PlaceChecker(float radius);
    // Plays a row sound unless the row says "null".
    engine::Handle<engine::AudioSource> PlayRowSfx(const std::string& name, bool loop);

private:
    engine::Routine DelayHideProjectile();
    void ClearFuze();
    bool delayHideStarted = false;  // one delayed hide per flight out of the arena box
};
