#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

// A marker on the screen layer that jumps to the ground point of each new touch and stays there.
// Its touch queries are the battle's (InputControl) except that a held touch is one that moved or
// stood still (not one that began this frame), the object casts take a layer of their own and also
// see enemy parts, and the mouse point cast never looks at the interface.
class FingerControl : public engine::Behaviour {
public:
    inline static FingerControl* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    static bool TouchBegin();
    static bool TouchBegin(int index);
    static bool TouchEnd();
    static bool TouchEnd(int index);
    static bool TouchIng();
    static bool TouchIng(int index);
    static bool isTapOnUI();

    glm::vec3 RayhitControl(int index, int LayerIndex, bool CheckUI) const;
    glm::vec3 RayhitControl(int LayerIndex, bool CheckUI) const;
    engine::Object* RayhitControl_Obj(int index, int LayerIndex) const;
    engine::Object* RayhitControl_Obj(int LayerIndex) const;
    glm::vec3 GetTouchPos(int LayerIndex, bool CheckUI) const;
    glm::vec3 GetTouchIngPos(int LayerIndex, bool CheckUI) const;
    engine::Object* GetTouchObj(int LayerIndex) const;

protected:
    void Awake() override { Active = this; }
    void Update() override;
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
