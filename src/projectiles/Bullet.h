#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "projectiles/ProjectileBase.h"

class WeaponController;

// One ray hit kept across steps: the collider is a handle, since it may be destroyed meanwhile.
struct BulletRayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    engine::Handle<engine::Collider> collider;
    engine::Object* object() const;
};

namespace engine {
class Rigidbody;
}

// The ray-cast shot of most guns. No physics body moves it: every fixed step it moves by the
// velocity fixed when it was fired, and it finds its targets by casting rays over check segments
// of fixed length ahead of itself; it applies each pending hit once it has reached it.
class Bullet : public ProjectileBase {
public:
    engine::Handle<engine::Rigidbody> rb;
    float hitInterval = 0;
    float hitTimer = 0;
    int initialSpeed = 200;
    float scatteringAngle = 0;
    glm::vec3 initialVelocity{0.0f};
    glm::vec3 scatteringDir{0, 0, 1};
    float scatteringYCoe = 0;
    glm::quat volleyAngleOffset{1, 0, 0, 0};
    glm::quat muzzleDir{1, 0, 0, 0};
    glm::quat aimingHigh{1, 0, 0, 0};
    float aimingHighAngle = 0;
    bool gaussianDistribution = false;
    float bulletLifeTime = 2;
    float bulletLifeTimer = 0;
    engine::Handle<engine::Object> bullet;  // the visible child
    engine::Handle<engine::Object> bulletImpact;
    std::string hitEffectPath;
    bool isBulletDisplay = true;
    bool isBulletEffective = true;
    engine::Handle<engine::Object> Weapon;
    engine::Handle<WeaponController> weaponController;
    bool isMoving = true;
    float piercingRate = 1;
    int maxPiercingNum = 1;
    float checkInterval = 0.1f;
    std::vector<BulletRayHit> hitsValid;
    int hitsMax = 0;
    float distanceToStop = 0;
    glm::vec3 relayPos{0.0f};
    glm::vec3 checkPos{0.0f};
    bool isOver = false;
    int hitsCount = 0;
    int numHitsRay = 1;
    std::vector<engine::Handle<EnemyController>> MissList;
    float HitFlyObjRateAdd = 0;
    engine::Handle<engine::Object> objJustHit;
    std::vector<BulletRayHit> hitsNew;
    std::vector<engine::Handle<engine::Object>> targetBeenHit;
    engine::Handle<engine::Object> LastHitObj;
    glm::vec3 LastHitPos{0.0f};
    int NowHitIndex = -1;

    // A live enemy that dodged this shot shows its miss text; the hit then counts for nothing.
    bool DodgedBy(EnemyController* e);
    void ProjectileOnEnable() override;
    void UpdateProjectile(float DeltaTime) override;
    void FallInWaterDoSth() override;
    void LateUpdateProjectile(float DeltaTime) override;
    using ProjectileBase::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    void HideProjectile() override;
    void HitRagdoll(engine::Object* Obj, DamageType damageType, const glm::vec3& HitPos, RagdollBodyPart* bcs,
                    const glm::vec3& dir) override;
    float FixCrit() override;
    void CritDoSth(double Damage, DamageTarget* Obj) override;
    double FixDamage(double Damage, DamageTarget* Obj) override;
    int HitEndDosomething(int result, DamageTarget* enemyController) override;
    void ResetProjectile() override;
    EnemyController* GetEnemyController(const engine::Object* Obj) override;

    virtual void BulletDisplayUpdate();
    virtual void SetHitFlyRate();
    virtual void HitsCheck(float DeltaTime);
    virtual void RemoveInvalidHits(std::vector<BulletRayHit>& hits);
    virtual engine::Object* NonRbBulletHit(int i);
    virtual const std::string& GetHitEffectPath(engine::Object* Obj);
    virtual void StopWhenHitObstacle(int /*hitsCount*/) {}
    virtual void SetBulletDisplay(bool b);

    // Each initialised shot as its weapon set it up, told to the listener when one is set.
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
    inline static void (*OnGiven)(const Given& given) = nullptr;
    // Forgets the last collider sync, so the next shot's cast brings them up to date.
    static void ResetColliderSync();
    static void ResetStatics() { ResetColliderSync(); }  // the listener stays its setter's

    void Move(float DeltaTime);
    static void HitsSort(std::vector<BulletRayHit>& hits);
    std::vector<BulletRayHit>& HitOnce(const std::vector<BulletRayHit>& hits);
    static float RandomInNormal();
    // After a piercing pass: a shot out of piercings drops the hits past its last and stops there.
    void StopAtLastPiercedHit();

private:
    bool IsPiercingHit() const { return NowHitIndex >= 0 && (!isOver || NowHitIndex < hitsCount - 1); }
    double HeroBonus(WeaponAtt key) const;  // the team bonus of this hero shot's weapon, else 0
    int LiveWeaponID() const;               // row id of WeaponAttInfoNow, 0 without one
    void PiercingPass();
    // Weapon 34's burst at the bullet: the row's step-2 shell, armed at once.
    void SmallBlast(double damageRateAdd);
    void ShowHitEffect(const BulletRayHit& h);

    // While a check sorts out its hits nothing moves, dies or changes hands, so each object's
    // enemy is looked up once for all the passes over them.
    struct OwnersHeld {
        explicit OwnersHeld(Bullet& b);
        ~OwnersHeld();
        Bullet& bullet;
    };
    bool ownersHeld_ = false;
    std::vector<std::pair<const engine::Object*, EnemyController*>> ownersSeen_;

    std::vector<engine::RaycastHit> rayHits_;  // one cast's hits
    std::vector<BulletRayHit> joinedHits_;     // a check's hits from all its rays
};
