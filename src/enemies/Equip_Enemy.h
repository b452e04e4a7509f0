#pragma once
#include "enemies/EnemyController.h"

// An armour or weapon part carried by an enemy: hits on it belong to its owner. A part has no hit
// points of its own and never breaks.
class Equip_Enemy : public EnemyController {
public:
    engine::Handle<EnemyController> enemyController_Owner;
};

// The shared hit collider of an enemy's equipment.
class Equip_Enemy_GeneralHitCollider : public Equip_Enemy {
public:
    void SetGeneralHitCollider(bool enabled) { generalHitColliderOn = enabled; }
    bool generalHitColliderOn = false;
};
