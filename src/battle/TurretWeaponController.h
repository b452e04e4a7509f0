#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/EnemyRef.h"

class EnemyController;
class ObstacleInfo_TurretBase;
class TurretWeaponBase;
class WeaponController;
struct WeaponData;

// The trigger on a turret's weapon part: it binds the turret's gun as an automatic weapon and
// pulls it once per burst interval while the body hands it a target. It also carries the bonuses
// the radars give, and every controller stands in one list for the radars to visit.
class TurretWeaponController : public engine::Behaviour {
    ENGINE_REFLECTABLE(TurretWeaponController);

public:
    enum class TurretWeaponType { Weapon = 0, Wall = 1, Radar = 2 };

    EnemyRef EnemyTarget;
    engine::Handle<WeaponController> weaponController;  // none for turrets without a gun
    const WeaponData* weaponData = nullptr;
    engine::Handle<TurretWeaponBase> turretWeaponBase;
    // Every controller initialised and not yet gone, in order of initialisation. Weak: a turret
    // destroyed without its teardown reads as none and leaves at the next radar pass.
    inline static std::vector<engine::Handle<TurretWeaponController>> turretWeaponControllers;
    float AttackAdd = 0;
    float CritAdd = 0;
    float CritDamageAdd = 0;
    bool isStop = false;
    float FireInterval = 3;
    TurretWeaponType TurretType = TurretWeaponType::Weapon;

    static void ResetStatics() { turretWeaponControllers.clear(); }

    // --- Virtual operations, in slot order ---
    virtual void Init(TurretWeaponBase* twb);
    virtual void LevelUp() {}
    virtual void DestroyTurret();
    virtual void UpdateDoSth() {}
    virtual void FireOnce();

    void SetTarget(EnemyController* E);
    void StopFire(bool b) { isStop = b; }
    ObstacleInfo_TurretBase* GetObstacleInfo_TurretBase() const;
    // The body's turret id and level; 0 without a body or once the slot is emptied.
    int TurretID() const;
    int TurretLevel() const;

protected:
    void Update() override;
    void OnDestroy() override;
};
