#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"

// The pooled four-corner frame that marks a large obstacle on screen. It follows a point of the
// obstacle every frame; the corners stand apart by the obstacle's offset.
class ObstacleBorder : public engine::Behaviour {
    ENGINE_REFLECTABLE(ObstacleBorder);

public:
    static constexpr const char* Path = "UI/UIPrefab/Battle/BattleUI/ObstacleBorder";

    engine::Handle<engine::Object> RObj;  // the world point the frame follows
    // The corner pieces: top left, top right, bottom left, bottom right.
    std::vector<engine::Handle<engine::Object>> Border;

    // Follows rootObj; the corners go to (-x, y), (x, y), (-x, -y), (x, -y) of Offset. A template
    // with fewer than four corners only follows.
    void Init(engine::Object* rootObj, const glm::vec2& Offset);
    void SetPos();
    // Back to the pool.
    void HideBorder();

protected:
    void Update() override;
};
