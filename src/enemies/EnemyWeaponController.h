#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"

class EnemyController;
class WeaponController;
struct WeaponData;

// An enemy's gun: the adapter through which a behaviour aims and fires the weapon driver on the
// same object. The row loads once the tables, network time and profile exist; each Fire gives
// the driver exactly one frame with the trigger pressed, with the enemy's attack.
class EnemyWeaponController : public engine::Behaviour {
    ENGINE_REFLECTABLE(EnemyWeaponController);

public:
    engine::Handle<engine::Object> Target;
    engine::Handle<WeaponController> weaponController;
    int WeaponTableID = 901;
    const WeaponData* weaponData = nullptr;
    double EnemyAttack = 0;    // every shot's attack; the owner's Init writes its attack power
    int EnemyWeaponIndex = 0;  // order among the enemy's guns for the weapon-switching kind
    bool AttackFlag = false;   // a shot is asked for the next frame

    void SetTarget(engine::Object* E);
    void Fire() { AttackFlag = true; }
    // Aims at the road block of the owner's current lane; outside the lanes the aim stays.
    void AimAtLaneOf(const EnemyController& owner);

protected:
    void Awake() override;
    void Update() override;
};
