/*
 * Aims, fires and moves a character once a frame, in that order, so a volley leaves along the
 * facing just set and from the place held before the step. Aiming turns the transform and reads
 * the turn back as aimingAngle; Shooting times the bursts and calls Volley, which sets up the
 * bullets and moves nextFireTime on; Running swings the speed round at the borders. Start works
 * out borders, fire interval and camera tangent once, so later changes to their settings have no
 * effect.
 */
#include "hero/PlayerCharacterController.h"

#include <algorithm>
#include <cmath>

#include "data/SettingLog.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/BulletBehavior.h"

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
}  // namespace

void PlayerCharacterController::Start() {
    const engine::Transform* spawn = playerSpawningPoint.Get();
    const float x = spawn ? spawn->position().x : transform()->position().x;
    // A width of 7 around x = 0 gives borders at -3.5 and 3.5.
    leftBorder = x - runningAreaWidth / 2;
    rightBorder = x + runningAreaWidth / 2;
    runRate = turnBackDuration > 0 ? 1 / turnBackDuration : 1;
    fireInterval = 60.0f / float(std::max(RPM, 1));  // a rate of 0 would never come round
    engine::Camera* cam = mainCamera.Get() ? mainCamera.Get() : engine::Camera::main();
    if (cam && cam->orthographic) pitchTangent = std::tan(glm::radians(cam->transform()->eulerAngles().x));
    speed = runningSpeed;
}

void PlayerCharacterController::Update() {
    Aiming();
    Shooting();
    Running();
}

float PlayerCharacterController::CurrentAngle() const {
    // The second fmod brings a negative yaw into the range from 0 to 360 as well. With a limit of
    // 55, 350 then reads as -10 and 180 as 0.
    const float yaw = std::fmod(std::fmod(transform()->eulerAngles().y, 360.f) + 360.f, 360.f);
    if (yaw <= aimingAngleLimit) return yaw;
    if (yaw >= 360 - aimingAngleLimit) return yaw - 360;
    return 0;
}

void PlayerCharacterController::Aiming() {
    const float limit = aimingAngleLimit;
    switch (aimingMode) {
        case AimingMode::Auto:
            if (engine::Transform* t = targetTransform.Get()) transform()->LookAt(t->position());
            isRunningWhileAim = true;
            break;
        case AimingMode::Strafe:
            if (engine::Input::GetMouseButtonDown(0)) {
                rememberedMouseX = engine::Input::mousePosition().x;
                rememberedAngle = aimingAngle;
            }
            if (engine::Input::GetMouseButton(0)) {
                // The turn is measured from the press, not from the last frame: at a scaling of
                // 0.1, a drag of 100 pixels turns 10 degrees from the angle held at the press.
                const float yaw = std::clamp(
                    rememberedAngle + (engine::Input::mousePosition().x - rememberedMouseX) * aimingScaling,
                    -limit, limit);
                glm::vec3 e = transform()->eulerAngles();
                e.y = yaw;
                transform()->setEulerAngles(e);
            }
            break;
        case AimingMode::Focus: {
            engine::Camera* cam = mainCamera.Get() ? mainCamera.Get() : engine::Camera::main();
            if (cam && cam->orthographic && pitchTangent != 0 && engine::Input::GetMouseButton(0)) {
                const glm::vec3 p = cam->ScreenToWorldPoint(glm::vec3(engine::Input::mousePosition(), 0));
                // The screen point lies on the camera's plane; following the view down to y = 0
                // moves it on by height / tan(pitch), 10 units for a height of 10 at 45 degrees.
                // The shift is along z alone, so it fits a camera facing along +z.
                transform()->LookAt(glm::vec3(p.x, 0, p.z + p.y / pitchTangent));
            }
            break;
        }
        case AimingMode::Scope:
            break;
    }
    aimingAngle = std::clamp(CurrentAngle(), -limit, limit);
    // The indicator comes nearer as the aim turns aside: with a range of 2.2 to 3.7 and a limit of
    // 55 it sits at 3.7 straight ahead, 2.95 at 27.5 degrees and 2.2 at the limit.
    const float distance = limit > 0
                               ? aimingPointRangeMax - std::abs(aimingAngle) *
                                                           (aimingPointRangeMax - aimingPointRangeMin) / limit
                               : aimingPointRangeMax;
    if (engine::Transform* indicator = aimingIndicator.Get())
        indicator->setLocalPosition({0, 1.5f, distance});
}

void PlayerCharacterController::Shooting() {
    const float now = engine::Time::time();
    if (engine::Input::GetMouseButtonDown(0)) {
        triggerPulled = true;
        // A fresh click after a long enough wait cancels what is left of the pause between bursts.
        if (now - timeOfLastShot >= fireInterval + clickBurstInterval) nextFireTime = now;
    }
    if (now >= nextFireTime && triggerPulled && !safetyOn) {
        Volley();
        burstCount += 1;
        if (burstCount >= burstLength) {
            burstCount = 0;
            // Volley has already set nextFireTime, so this pause comes on top: with an interval of
            // 0.6, a pause of 0.2 and bursts of 3, volleys at 0, 0.6 and 1.2 are followed by one
            // at about 2.0 if the button stays down.
            nextFireTime += defaultBurstInterval;
        }
    }
    // Within a burst the trigger stays pulled after the button is let go, so the burst is
    // finished; between bursts it follows the button.
    if (burstCount == 0) triggerPulled = engine::Input::GetMouseButton(0);
}

glm::quat PlayerCharacterController::VolleyOffset(int i) const {
    // Bullets lie mirrored about the middle number c, and k is the distance from it. Five bullets
    // over 60 degrees at density 2 turn by -30, -10, 0, 10 and 30. A single bullet has k = 0 and
    // returns early, before c - 1 = 0 could become a divisor.
    const float c = float(bulletsPerVolley + 1) / 2;
    const float k = std::abs(float(i) - c);
    if (k == 0) return glm::quat(1, 0, 0, 0);
    const float d = volleyDensity;
    // With d = 1 the geometric spacing is 0/0; its limit is the even spacing.
    const float share =
        std::abs(d - 1) < 1e-6f ? k / (c - 1) : (1 - std::pow(d, k)) / (1 - std::pow(d, c - 1));
    const float angle = volleyScatteringAngle / 2 * share * (float(i) < c ? -1.f : 1.f);
    return glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
}

void PlayerCharacterController::Volley() {
    engine::Transform* muzzle = muzzlePoint.Get();
    if (!muzzle) muzzle = transform();
    for (int i = 1; i <= bulletsPerVolley; ++i) {
        if (bulletChecked && !bulletUsable) break;
        engine::Object* obj = Bullet.empty() ? nullptr : engine::Instantiate(Bullet);
        BulletBehavior* b = obj ? obj->GetComponent<BulletBehavior>() : nullptr;
        if (!bulletChecked) {
            // Said once: without a bullet that its own body carries there is nothing to fire.
            bulletChecked = true;
            bulletUsable = b && obj->GetComponent<engine::Rigidbody>();
            if (!bulletUsable)
                SettingLog::LogError("PlayerCharacterController: bullet template \"" + Bullet +
                                     "\" is missing or has no BulletBehavior with a rigid body");
        }
        if (!bulletUsable) {
            if (obj) obj->world()->Destroy(obj);
            break;
        }
        obj->transform()->setPosition(muzzle->position());
        // Multiplying on the right turns the bullet about the muzzle's own vertical axis, not the
        // world's.
        obj->transform()->setRotation(muzzle->rotation() * VolleyOffset(i));
        b->initialSpeed = initialSpeed;
        b->bulletLifeTime = bulletLifeTime;
        b->scatteringAngle = scatteringAngle;
        b->scatteringYCoe = scatteringYCoe;
        b->volleyOffset = VolleyOffset(i);
        b->playerDir = transform()->rotation();
        b->aimingHighAngle = aimingHighAngle;
        b->gaussianDistribution = gaussianDistribution;
    }
    if (!MuzzleFlash.empty())
        if (engine::Object* flash = engine::Instantiate(MuzzleFlash, muzzle->gameObject())) {
            flash->transform()->setLocalPosition(glm::vec3(0.f));
            flash->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
        }
    const float now = engine::Time::time();
    timeOfLastShot = now;
    nextFireTime = now + fireInterval;
}

void PlayerCharacterController::Running() {
    const float dt = engine::Time::deltaTime();
    const float v = runningSpeed;
    const float x = transform()->position().x;
    if (x >= rightBorder) {
        // The turn happens beyond the border: at speed 2 and a turn of 1 second the character runs
        // on by about 0.5, stops halfway through and is back at the border with full reverse
        // speed.
        speed = Lerp(v, -v, turnChange);
        turnChange += runRate * dt;
    } else if (x <= leftBorder) {
        speed = Lerp(-v, v, turnChange);
        turnChange += runRate * dt;
    } else {
        turnChange = 0;
    }
    if (!isRunningWhileAim) return;
    const engine::Transform* spawn = playerSpawningPoint.Get();
    glm::vec3 p = transform()->position();
    p.x += speed * dt;
    if (spawn) {
        p.y = spawn->position().y;
        p.z = spawn->position().z;
    }
    transform()->setPosition(p);
}

REGISTER_COMPONENT(PlayerCharacterController, FIELD(runningSpeed), FIELD(runningAreaWidth),
                   FIELD(turnBackDuration), FIELD(aimingMode), FIELD(aimingScaling), FIELD(isRunningWhileAim),
                   FIELD(aimingPointRangeMin), FIELD(aimingPointRangeMax), FIELD(aimingAngleLimit),
                   FIELD(initialSpeed), FIELD(bulletLifeTime), FIELD(RPM), FIELD(bulletsPerVolley),
                   FIELD(volleyScatteringAngle), FIELD(volleyDensity), FIELD(defaultBurstInterval),
                   FIELD(clickBurstInterval), FIELD(burstLength), FIELD(safetyOn), FIELD(scatteringAngle),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(mainCamera), FIELD(playerSpawningPoint), FIELD(muzzlePoint), FIELD(aimingIndicator),
                   FIELD(targetTransform), FIELD(MuzzleFlash), FIELD(Bullet));
