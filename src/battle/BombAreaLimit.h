#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

// A box in a map template that moves an air-strike target point falling inside it onto one set
// coordinate, so strikes land where the map's lanes are. Boxes register when they become active.
class BombAreaLimit : public engine::Behaviour {
public:
    enum class Type { SetX = 0, SetY = 1 };

    // Every activation appends; ClearInfo empties it and a destroyed box leaves it.
    inline static std::vector<BombAreaLimit*> bombArea1Limits;

    glm::vec2 XLimit{0.0f, 0.0f};  // min, max of the point's x, both included
    glm::vec2 YLimit{0.0f, 0.0f};  // min, max of the point's second coordinate (world z)
    Type type = Type::SetX;
    float SetValue = 0;

    static void ClearInfo() { bombArea1Limits.clear(); }
    static void ResetStatics() { ClearInfo(); }
    // The point moved by every box containing it, in list order.
    static glm::vec2 GetPos(glm::vec2 TapPos);

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
