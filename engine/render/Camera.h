#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class DepthTextureMode { None = 0, Depth = 1 };

// Looks along its forward axis. Screen points are pixels with the origin at the bottom left;
// z of a screen point is the distance in front of the camera.
class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;             // cameras draw in increasing depth
    int cullingMask = -1;        // layers drawn
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1.f};
    // Depth: the camera's image effects can read the scene's depth (ImageEffectContext::depthTexture).
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    bool allowMSAA = true;  // false: never multisampled, whatever its post-processing asks (PostProcessing)

    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // The enabled camera tagged "MainCamera" (else the first enabled one), or null.
    static Camera* main();

    glm::mat4 viewMatrix() const;  // into a right-handed eye space (-z forward)
    glm::mat4 projectionMatrix(float aspect) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    float aspect() const;
};

}  // namespace engine
