#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/EnemyRef.h"

class AutoWeaponBase;
class WeaponController;
struct WeaponData;

// The timer on a road-block gun: after a delay it pulls its driver's trigger once per interval
// (both scaled by the automatic-gun speed-up) while its mount hands it a target.
class AutoWeaponController : public engine::Behaviour {
    ENGINE_REFLECTABLE(AutoWeaponController);

public:
    EnemyRef EnemyTarget;
    engine::Handle<WeaponController> weaponController;
    engine::Handle<AutoWeaponBase> autoWeaponBase;
    int WeaponTableID = 901;
    const WeaponData* weaponData = nullptr;
    float FireDelayMax = 1.5f;
    float FireIntervalMax = 3;
    float FireDelay = 1.5f;
    float FireInterval = 3;

    void SetTarget(EnemyController* E);
    void ResetTimer();

protected:
    void Awake() override;
    void Update() override;
};
