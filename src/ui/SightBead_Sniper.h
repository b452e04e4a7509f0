#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "ui/SightBead.h"

// The sniper rifle's aim marker: red right after a shot, over yellow to green as the rifle
// settles, with its cross closing from two and a half times its size to its rest.
class SightBead_Sniper : public SightBead {
    ENGINE_REFLECTABLE(SightBead_Sniper);

public:
    static constexpr float ReadyAt = 0.9f;  // progress at which the marker plays "Ready"
    static constexpr float SpreadAtZero = 2.5f;

    float lastSniper_k = 1;
    std::vector<engine::Handle<engine::Image>> images_Plus;  // the cross parts that close in
    std::vector<engine::Handle<engine::Image>> images_All;   // the parts that change colour
    glm::vec4 GreenCol{0.2f, 0.9f, 0.3f, 1};
    glm::vec4 RedCol{0.95f, 0.2f, 0.15f, 1};
    glm::vec4 YellowCol{1, 0.85f, 0.1f, 1};
    glm::vec4 TempColor{0.2f, 0.9f, 0.3f, 1};
    std::vector<glm::vec2> vector2List;  // rest places of images_Plus, taken at the first showing

    void Init(EnemyController* enemyController) override;
    // k: seconds since the last shot over the aim time (1 and above: fully aimed).
    void SetSniperSightBead(float k);

private:
    void Colour(const glm::vec4& c);  // keeps each image's own alpha
};
