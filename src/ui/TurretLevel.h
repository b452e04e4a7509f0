#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Text.h"

class ObstacleInfo_TurretBase;

// The pooled label that shows a built turret's level on screen above its slot. It follows the
// slot every 0.3 s of unscaled time and goes back to the pool once the slot is empty or gone.
class TurretLevel : public engine::Behaviour {
    ENGINE_REFLECTABLE(TurretLevel);

public:
    engine::Handle<engine::Text> LevelText;
    engine::Handle<ObstacleInfo_TurretBase> obstacleInfo_TurretBase;
    float DelayCheckTime = 0.3f;
    float DelayCheckTimeMax = 0.3f;
    glm::vec2 AddVector2{0, -5};  // screen offset

    // Parents the label under the screen layer's DamageTextRoot and places it over the slot.
    virtual void Init(ObstacleInfo_TurretBase* slot);
    // The text and place now; back to the pool without a built slot.
    void CheckPos();

protected:
    void Update() override;
};
