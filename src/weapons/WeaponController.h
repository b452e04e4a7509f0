#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "data/PoolLease.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/ShotTypes.h"

class EnemyController;
class WeaponAttInfo;
struct ShotAdjust;
class WeaponOffsetController;
struct WeaponData;

// The weapon driver on every weapon object (hero guns, road-block guns, turrets, enemy guns).
// The owner writes FireState during the frame; the driver turns it into shots after the frame
// (LateUpdate), so it always sees this frame's state. The weapon kinds override the virtuals.
class WeaponController : public engine::Behaviour {
    ENGINE_REFLECTABLE(WeaponController);

public:
    using OwnerType = ::OwnerType;
    using DamageType = ::DamageType;
    enum class AimingMode { Auto = 0, Front = 1, Strafe = 2, TapPos = 3 };
    enum class ShootingMode { Normal = 0, TapTimer = 1, Area = 2, Sword = 3 };
    enum class AmmoType { All = 0, Magzine = 1, Enegy = 2, Shotgun = 3 };
    enum class FireMode { General = 0, Shotgun = 1, Minigun = 2 };

    struct hitEffectStruct {
        PoolLease hitEffect;  // none once the effect went back to the pool on its own
        engine::Handle<engine::Object> target;
    };

    // Seconds since the hero last fired; a hero shot sets it back to 0.
    inline static float PlayerIdleTime = 0;
    static void ResetStatics() { PlayerIdleTime = 0; }

    const WeaponData* weaponDataNow = nullptr;
    glm::vec3 lPosition{1.f};
    glm::quat lRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 lScale{0.f};
    // A deck set or privateAttInfo; shared with the shots in flight, which may outlive this binding.
    std::shared_ptr<WeaponAttInfo> WeaponAttInfoNow;
    double WeaponAttack = 0;
    OwnerType WeaponOwnerType = OwnerType::Hero;
    AimingMode aimingMode = AimingMode::Auto;
    ShootingMode shootingMode = ShootingMode::Normal;
    float ShootIdleTime = 0;
    engine::Handle<engine::Object> TargetObj;
    glm::vec3 TargetPos{0.f};
    float TapTimeWhenSafetyOn = 0;
    float maxFireTimeAfterTapWhenSafetyOn = 0.2f;
    int NoAmmoTimes = 0;
    int _FireState = 0;
    engine::Handle<engine::Object> SightBeadObj;
    engine::Handle<engine::Transform> muzzlePoint;
    engine::Handle<WeaponOffsetController> offsetCtrl;
    AmmoType WeaponAmmoType = AmmoType::Magzine;
    int initialSpeed = 200;
    float projectileLifeTime = 2;
    int RPM = 100;
    FireMode fireMode = FireMode::General;
    int bulletsPerVolley = 1;
    float volleyScatteringAngle = 60;
    float volleyDensity = 2;
    float fireInterval = 0;
    float nextFireTime = 0;
    float timeOfLastShot = 0;
    float defaultBurstInterval = 0.2f;
    float defaultBurstIntervalBase = 0.2f;
    float clickBurstInterval = 0;
    float clickBurstIntervalBase = 0;
    int burstLength = 3;
    int burstLengthBase = 3;
    int burstCount = 0;
    bool isFiring = false;
    bool safetyOn = false;
    float scatteringAngle = 0;
    float scatteringAngleAdd = 2;
    int scatteringAngleHalfAddChances = 3;
    int FireCount = 0;
    int _FireCount = 0;
    int FireCountMax = 10;
    float scatteringYCoe = 0.4f;
    float aimingHighAngle = 0;
    bool gaussianDistribution = true;
    float ChargeTimeMax = 2;
    float ChargeTime = 0;
    std::array<float, 3> ChargeTimeArray{1.f, 0.5f, 0.1f};
    std::array<float, 3> DamageChargeArray{0.f, 0.5f, 1.f};
    float ReloadDelayTime_ShotGun = 0;
    float ShotAfterReloadDelayTime = 0;
    float DamageFixRatio = 1;
    float timeSafetyOff = 0;
    float DamageRate = 100;
    int DamageCombo = 0;
    engine::Handle<engine::AudioSource> ChargeAudioSource;
    float properFireTime = 0;
    bool isPlayingShootLoopSFX = false;
    int ShootTimes_Swich = 0;  // shots since the last weapon switch
    PoolLease MuzzleObj;
    std::vector<PoolLease> emittedMuzzleObj;
    int maxHitEffects = 1;
    bool isEfxRespective = true;
    std::vector<hitEffectStruct> hitEffectList;
    glm::quat targetingRotation{1.f, 0.f, 0.f, 0.f};
    int FireStep = 0;
    int FireStepDefault = 3;
    int FireStepMax = 8;
    float ClearFireStepTime = 0;
    float ClearFireStepTimeMax = 0.3f;
    std::vector<engine::Handle<engine::Object>> HitObjList;
    std::vector<float> hitTimeList;
    float minHitInterval = 0;

    // --- Properties ---
    int FireState() const { return _FireState; }
    void SetFireState(int v);
    bool isReloading() const;
    bool isNoAmmo() const;
    bool isUnlimitedAmmo() const;
    int ammoNow() const;
    void setAmmoNow(int v);
    int ammoReserveNow() const;
    void setAmmoReserveNow(int v);
    int ammoMax() const;
    int ammoReserveMax() const;
    float reloadingTimeMax() const;
    float _reloadingTime() const;
    void set_reloadingTime(float v);
    float SwitchCD() const;
    void setSwitchCD(float v);
    float _timeOfLastShot() const { return timeOfLastShot; }
    void set_timeOfLastShot(float v) { timeOfLastShot = v; }

    // --- Overridable, in the kinds' slot order ---
    virtual ShootingMode _ShootingMode() const { return shootingMode; }
    virtual void set_ShootingMode(ShootingMode m) { shootingMode = m; }
    virtual float _fireInterval() const { return fireInterval; }
    virtual float _defaultBurstInterval() const;
    virtual float _clickBurstInterval() const { return clickBurstIntervalBase; }
    virtual int _burstLength() const;
    virtual float _scatteringAngle() const;
    virtual void WeaponStart();
    virtual void SaveDefaultValue();
    virtual void WeaponUpdate() {}
    virtual void ReloadFinishDoSth() {}
    virtual float _ChargeSpeedUp_Combo() const { return 1; }
    virtual void ShootingUpdate();
    virtual bool ClickCanFire() const;
    virtual void Fire(int ChargeStepIndex);
    virtual void FireProcess(int ChargeStepIndex);
    virtual void FireAmmoCost(int ChargeStepIndex);
    virtual void FireDoSomething();
    virtual void EmitMuzzleFlash(int ChargeStepIndex);
    virtual bool BulletInitialize(const glm::vec3& volleyPosOffset, const glm::quat& volleyAngleOffset,
                                  int ChargeStepIndex);
    virtual bool CheckBulletPath();
    // The row's shot template for the charge step (step 2's, else step 1's); empty without a row.
    std::string ShotPath(int ChargeStepIndex) const;
    virtual void FixTargetingRotation() {}
    virtual void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag);
    // This kind's changes to the shot it fires now, handed to the shot's set-up.
    virtual ShotAdjust KindShotAdjust(bool BulletFlag) const;
    virtual void SetTargetingRotation();
    virtual glm::quat SetTargetingRotation(const EnemyController* enemyController) const;
    virtual int GetClosestEnemy(const std::vector<engine::Handle<EnemyController>>& Elist) const;
    virtual void PostFireProcess(int ChargeStepIndex);
    virtual void FireShake();
    virtual void HideWeaponEffect();
    virtual void WeaponInitialize(const WeaponData* weaponData, int index);
    virtual void OnDestroyDoSth() {}
    virtual void DoSthBlackReady() {}
    virtual void ResetValue();
    virtual void ReloadWhenChangeWeapon();
    virtual void ReloadWhenChangeWeaponDoSth() {}
    virtual void FixWeaponBySkill();
    virtual float GetTurretDamageFix() const;

    // --- Plain operations ---
    void FixWeapon();
    void StopShooting();
    void ReloadingUpdate();
    void UpdateSightBead();
    void ResetSightBead();
    void SetEnemyTarget(EnemyController* E);
    void SetPosTarget(const glm::vec3& Pos) { TargetPos = Pos; }
    bool BulletStatus(engine::Object* HitObj, float hitTime);
    void BulletStatusReset();
    void HitEffectsProcess(engine::Object* target);
    void MuzzleObjProcess();
    engine::Handle<engine::AudioSource> PlaySfxByType(const std::string& SfxName, bool isLoop);
    void StopShootLoopSfx();
    void TryToStopShootLoopSfx();
    engine::Routine DelayPlaySfx(std::string name, float t);
    engine::Routine DelayShowPowerCircle(float t);

    // Where shots start: the muzzle point, or the weapon object itself without one.
    glm::vec3 MuzzlePosition() const;
    // The private set of a weapon not held by the hero.
    WeaponAttInfo* PrivateAttInfo() const { return privateAttInfo.get(); }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Fills the load from the reserve (a finished reload, or putting the weapon away).
    void FillFromReserve();
    // The hero bonus block's add for this weapon's id; 0 for other owners or without a block.
    double HeroBonus(int weaponAtt) const;
    double SetValue(int weaponAtt) const;
    int WeaponID() const;
    bool IsHero() const { return WeaponOwnerType == OwnerType::Hero; }
    // Whole-percent chance: true when chance > 0 and a draw from 0 to 99 is below it.
    static bool Chance(float chance);

private:
    std::shared_ptr<WeaponAttInfo> privateAttInfo;
};
