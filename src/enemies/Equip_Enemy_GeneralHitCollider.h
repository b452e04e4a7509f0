#pragma once
#include "enemies/Equip_Enemy.h"
#include "engine/physics/Collider.h"

// A hit volume that follows its owner: it cannot be damaged itself, and it is switched on while
// the owner lives. It keeps its offset from the owner without turning with it.
class Equip_Enemy_GeneralHitCollider : public Equip_Enemy {
public:
    engine::Handle<engine::Collider> col;

    void UpdateDoSth() override;
    int GetDamage(double, DamageType, int) override { return -1; }
    void InitMaterialManager() override {}

    // Takes its collider and its offset from the owner (the enemy above it when none is set).
    void Init();
    void SetGeneralHitCollider(bool b);
};
