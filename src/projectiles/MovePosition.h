#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

// The moving part of a flying sword. The flight clip writes x, y, z (a world offset from the launch
// point) every frame and calls PlaySfx and MoveFinish at its key frames; with FollowHero the launch
// point slides sideways after the hero's weapon hand.
class MovePosition : public engine::Behaviour {
    ENGINE_REFLECTABLE(MovePosition);

public:
    float x = 0, y = 0, z = 0;
    bool FollowHero = false;
    float FollowSpeed = 2;
    glm::vec3 BasePos{0.0f};
    std::string SFX1;
    std::string SFX2;

    void Init();
    void PlaySfx(int k);
    void MoveFinish();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Straighten();
};
