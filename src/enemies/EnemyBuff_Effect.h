#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

class EnemyBuff;
class EnemyController;

// A pooled visual effect that shows one buff on its enemy and goes back to the pool once the buff
// or the enemy is gone.
class EnemyBuff_Effect : public engine::Behaviour {
public:
    enum class RootType { AimPoint = 0, ZeroPos = 1 };

    glm::quat RootQuaternion{1, 0, 0, 0};
    // The buff it shows, read only while its enemy still holds that very entry: a level take-over
    // changes the entry's id but not the entry.
    EnemyBuff* buff = nullptr;
    int buffSerial = 0;
    engine::Handle<EnemyController> enemyController;
    bool SetParentFlag = false;
    bool SetRotationWhenUpdate = false;
    RootType EffectRoot = RootType::AimPoint;
    bool HideFlag = false;

    void Init(EnemyController* e, EnemyBuff* b);

    virtual void InitDoSth() {}
    virtual void UpdateDoSth() {}
    virtual void RemoveEffect();

protected:
    void Update() override;
};

// The spinning shield of a disintegration shield buff; it plays its hide animation before it
// goes back to the pool.
class EnemyBuff_ShieldEffect : public EnemyBuff_Effect {
public:
    engine::Handle<engine::Object> RootCenter;
    float RollSpeed = 2;  // seconds per turn

    void UpdateDoSth() override;
    void RemoveEffect() override;

private:
    engine::Routine DelayDestroy();
};
