#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"

// The kill count that pops up over an enemy killed on the idle map. It sits on the child of a
// pooled container; the container is placed over the enemy once and does not follow it.
class KillNumText : public engine::Behaviour {
    ENGINE_REFLECTABLE(KillNumText);

public:
    inline static const char* const Prefab = "UI/UIPrefab/Battle/KillNumText";

    glm::vec3 TargetPos{0.0f};  // world point of the killed enemy's bar anchor

    // Takes a label from the pool, puts it under the screen layer's CritTextRoot and starts it;
    // the label found, or none without a screen layer or a template.
    static KillNumText* Spawn(engine::Object* Obj, int Num, int Max);
    void Init(engine::Object* Obj, int Num, int Max);
    void InitPos();
};
