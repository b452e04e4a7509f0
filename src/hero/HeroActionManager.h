#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {
class Animator;
class ParticleEmitter;
}  // namespace engine
struct WeaponData;

// The hero's walk along its short line behind the road blocks, the turn of its upper body towards
// the aim and the pose values its animator blends. Standing wins while the held weapon fires.
class HeroActionManager : public engine::Behaviour {
    ENGINE_REFLECTABLE(HeroActionManager);

public:
    enum class PoseType { Front = 0, Flank = 1 };
    enum class WeaponPoseType {
        HandGun = 1,
        Auto = 2,
        ShotGun = 4,
        Rifle = 5,
        SubMachineGun = 7,
        RPG = 8,
        MiniGun = 9,
        GrenadeThrow = 10
    };
    using Pose = std::array<float, 4>;  // head horizontal, head vertical, body vertical, body horizontal

    inline static HeroActionManager* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }

    engine::Handle<engine::Animator> HeroAnimator;
    PoseType PoseTypeNow = PoseType::Flank;
    WeaponPoseType WeaponPoseTypeNow = WeaponPoseType::HandGun;
    Pose Rifle_LeftBack_f{-0.6f, 0, -0.1f, 0.6f}, Rifle_LeftForward_f{-0.6f, 0, -0.1f, 0.6f};
    Pose Rifle_RightBack_f{-0.6f, 0, -0.1f, 0.6f}, Rifle_RightForward_f{-0.6f, 0, -0.1f, 0.6f};
    Pose Rifle_LeftWalk_f{-0.6f, 0, -0.1f, 0.3f}, Rifle_RightWalk_f{-0.6f, 0, -0.1f, 0.3f};
    Pose Rifle_Stand_f{-0.6f, 0, -0.1f, 0.3f};
    Pose Handgun_LeftBack_f{0, 0, -0.1f, 0}, Handgun_LeftForward_f{0, 0, -0.1f, 0};
    Pose Handgun_RightBack_f{0, 0, -0.1f, 0}, Handgun_RightForward_f{0, 0, -0.1f, 0};
    Pose Handgun_LeftWalk_f{0, 0, -0.1f, -0.36f}, Handgun_RightWalk_f{0, 0, -0.1f, -0.36f};
    Pose Handgun_Stand_f{0, 0, -0.1f, -0.3f};
    float MoveLimitX_min = -4.5f;
    float MoveLimitX_max = 4;
    float runningAcc = 5;
    float _TableMoveSpeed = 2;
    float turnBackDuration = 0.2f;
    float runningVChange = 0;
    bool isTurningBack = false;
    float HeroRoteSpeed = 360;
    float HeroRotateSpeedStrafe = 90;
    engine::Handle<engine::ParticleEmitter> TargetArrowEffect;
    float BaseArrowSpeed = 7;
    float Speed_Pre = 0;
    float nowSpeed = 0;  // 0 while the hero stands
    float StandOverTimer = 0;
    float SpeedWalkToRun = 2;
    float Head_Horizontal_f = 0, Head_Vertical_f = 0, Body_Vertical_f = 0, Body_Horizontal_f = 0;
    float PoseChangeSpeedRatio = 2;
    float arrowSpeedMultiplier = 7;  // what the arrow's start speed is set to

    void Init(engine::Animator* animator);
    void StartMove();
    void ResetAction(const WeaponData* weaponData);
    void UpdateActionManager();
    void MoveUpdate();
    void RotatinonUpdate();
    void SetMoveValue();
    void SetAnimatorValue(const Pose& fArray, float speed);
    void ResetPosition();
    void PlayFireAnimation();
    void PlayReloadAnimation();
    void ReloadOver();
    void SetArrowEffect(bool b);
    float MoveSpeed() const;
    void setMoveSpeed(float v) { _TableMoveSpeed = v; }
    float GetNowMoveSpeed() const { return nowSpeed; }
    void StopMove() {
        nowSpeed = 0;
        _TableMoveSpeed = 0;
    }
    // The arrow's start-speed factor for a body yaw: 1 straight ahead, 0.5 from 90 degrees aside.
    static float ArrowSpeedShare(float yaw);

protected:
    void OnDestroy() override;

private:
    engine::Transform* Model() const;  // the animated model: the animator's object
};
