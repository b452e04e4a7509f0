#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/render/CameraShaker.h"

// The one front through which the game shakes the battle camera: kinds 0 (earthquake), 1
// (off-road) and 3 (flamethrower) toggle on and off, kind 2 (impact) is a short shake that ends
// itself after ImpactShakeTimeMax seconds of real time. Nothing starts while the menu group shows.
class BattleCameraShake : public engine::Behaviour {
public:
    inline static BattleCameraShake* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }

    engine::ShakePreset _earthquakeData{0.6f, 8, 0.1f, 0.5f};
    engine::ShakePreset _offRoadData{0.4f, 4, 0.1f, 0.5f};
    engine::ShakePreset _ImpactData{2.5f, 12, 0.02f, 0.4f};
    engine::ShakePreset _FrameThrowerData{0.5f, 10, 0.1f, 0.5f};
    engine::CameraShaker::ShakeId _earthQuakeInstance = 0;
    engine::CameraShaker::ShakeId _offRoadInstance = 0;
    engine::CameraShaker::ShakeId _ImpactInstance = 0;
    engine::CameraShaker::ShakeId _FrameThrowerInstance = 0;
    float ImpactShakeTimeMax = 0.6f;
    float ImpactShakeTime = 0.6f;

    void Shake(int type);
    void ShakeFadeOut(int type);
    void ShakeValueChanged(float value);
    void HeadShotShake();  // the camera's head-shot kick (animator trigger "HeadShot")

    engine::CameraShaker* shaker() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::CameraShaker::ShakeId* Slot(int type);
    const engine::ShakePreset* Preset(int type) const;
};
