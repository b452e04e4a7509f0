#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

// The whole battlefield is the fire button: a touch that begins off the interface presses the
// hero's trigger, holding keeps it pressed, lifting releases it. Only the first finger counts;
// the left mouse button stands in for it in the queries that say so.
class InputControl : public engine::Behaviour {
public:
    inline static InputControl* Active = nullptr;
    inline static bool InputEnable = true;
    static void ResetStatics() {
        Active = nullptr;
        InputEnable = true;
    }

    // Scene layers the ray casts use.
    static constexpr int GroundLayer = 21;
    static constexpr int EnemyLayer = 19;
    static constexpr int EnemyPartLayer = 11;
    static constexpr int TurretBaseLayer = 22;
    static constexpr float RayLength = 500;

    static bool TouchBegin();
    static bool TouchBegin(int index);
    static bool TouchEnd();
    static bool TouchEnd(int index);
    static bool TouchIng();
    static bool TouchIng(int index);
    static bool isTapOnUI();

    glm::vec3 RayhitControl(int index, int LayerIndex, bool CheckUI) const;
    glm::vec3 RayhitControl(int LayerIndex, bool CheckUI) const;
    engine::Object* RayhitControl_Obj(int index, int Type) const;
    engine::Object* RayhitControl_Obj(int Type) const;
    glm::vec3 GetTouchPos(int LayerIndex, bool CheckUI) const;
    glm::vec3 GetTouchIngPos(int LayerIndex, bool CheckUI) const;
    engine::Object* GetTouchObj(int Type) const;

    virtual void UpdateInput();

protected:
    void Awake() override { Active = this; }
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
