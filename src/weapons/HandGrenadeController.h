#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "weapons/WeaponController.h"

// Thrown explosives: every pull throws a grenade on an arc that lands on the aimed ground point,
// hides the grenade model in the hand for a moment, and counts the throws since the last reset
// (weapon 17's special first grenade, weapons 7 and 17's bonus that shrinks with every throw).
// The brick, the axe and the throwing turrets' guns are kinds of it.
class HandGrenadeController : public WeaponController {
    ENGINE_REFLECTABLE(HandGrenadeController);

public:
    // A throw never lands sooner than this: a point under the hand or no flat speed would need an
    // endless upward speed.
    static constexpr float kShortestFlight = 0.05f;

    float ShootTimes = 0;  // throws since the last reset
    engine::Handle<engine::Object> hideObj;
    std::vector<engine::Handle<engine::MeshRenderer>> meshRenderers;
    float timeOfHide = 1;
    float _timeOfHide = 1.1f;
    bool isHide = false;
    bool _isHide = false;
    float fuzeTime = 0;
    float radiusOfBlast = 5;
    glm::vec3 initialVelocity{0.f};
    glm::vec3 initialAngularVelocity{0.f};
    glm::vec3 targetPos{0.f};
    glm::vec2 SpeedLimitVector2{20.f, 20.f};

    void ShootingUpdate() override;
    void FireProcess(int ChargeStepIndex) override;
    bool CheckBulletPath() override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    // Weapon 17's later grenades lose the special value of the first.
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;
    void ResetValue() override;
    void ReloadWhenChangeWeaponDoSth() override;

    virtual void HandGrenadeInitialize(int ChargeStepIndex);
    virtual float distanceModifer() const { return 0; }
    virtual glm::vec3 InitialVelocity();
    virtual float hSpeedMin() const { return SpeedLimitVector2.x; }
    virtual float hSpeedMax() const { return SpeedLimitVector2.y; }
    virtual float HSpeed(float d) const;
    virtual glm::vec3 InitialAngularVelocity();

    void HideObjUpdate();
    void ReDisplay();
    void UnDisplay();

protected:
    // The throw's rotation and ground point: the aimed point, or `ahead` units along the lane.
    void AimThrow(float ahead);
    // Flat flight time for a flat distance and speed, never below kShortestFlight.
    static float FlightTime(float d, float h);
};
