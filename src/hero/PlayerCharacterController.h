#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// A self-contained shooter character driven by the mouse: it runs to and fro along x between two
// borders, aims by one of four modes and fires volleys of physical bullets (BulletBehavior) in
// bursts. Only a scene that carries it uses it; nothing else in the game refers to it.
class PlayerCharacterController : public engine::Behaviour {
    ENGINE_REFLECTABLE(PlayerCharacterController);

public:
    enum class AimingMode { Auto = 0, Strafe = 1, Focus = 2, Scope = 3 };

    float runningSpeed = 2;
    float runningAreaWidth = 7;
    float turnBackDuration = 1;
    AimingMode aimingMode = AimingMode::Auto;
    float aimingScaling = 0.1f;
    bool isRunningWhileAim = true;
    float aimingPointRangeMin = 2.2f;
    float aimingPointRangeMax = 3.7f;
    float aimingAngleLimit = 55;
    float initialSpeed = 200;
    float bulletLifeTime = 2;
    int RPM = 100;
    int bulletsPerVolley = 1;
    float volleyScatteringAngle = 60;
    float volleyDensity = 2;
    float defaultBurstInterval = 0.2f;
    float clickBurstInterval = 0;
    int burstLength = 3;
    bool safetyOn = true;
    float scatteringAngle = 0;
    float scatteringYCoe = 0.4f;
    float aimingHighAngle = 0;
    bool gaussianDistribution = true;

    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Transform> playerSpawningPoint;
    engine::Handle<engine::Transform> muzzlePoint;
    engine::Handle<engine::Transform> aimingIndicator;
    engine::Handle<engine::Transform> targetTransform;
    std::string MuzzleFlash;  // template paths
    std::string Bullet;

    // State, readable by the scene's own displays.
    float leftBorder = 0;
    float rightBorder = 0;
    float runRate = 1;
    float fireInterval = 0.6f;
    float speed = 0;
    float turnChange = 0;
    float nextFireTime = 0;
    float timeOfLastShot = -1e9f;
    int burstCount = 0;
    bool triggerPulled = false;
    float aimingAngle = 0;

    // The turn of bullet i (1-based) of a volley about the vertical axis.
    glm::quat VolleyOffset(int i) const;
    // The facing yaw read within the aiming limit: yaw, yaw - 360 near a full turn, else 0.
    float CurrentAngle() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Aiming();
    void Shooting();
    void Volley();
    void Running();

    bool bulletChecked = false;
    bool bulletUsable = false;
    float pitchTangent = 0;  // of an orthographic camera, for Focus aiming
    float rememberedMouseX = 0;
    float rememberedAngle = 0;
};
