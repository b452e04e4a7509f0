#include "ui/BattleCameraShake.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "ui/UIManager.h"

void BattleCameraShake::Start() {
    Active = this;
    if (!gameObject()->GetComponent<engine::CameraShaker>()) {
        auto* s = gameObject()->AddComponent<engine::CameraShaker>();
        s->shakeCanvases = true;
    }
}

void BattleCameraShake::OnDestroy() {
    if (Active == this) Active = nullptr;
}

engine::CameraShaker* BattleCameraShake::shaker() const {
    return gameObject()->GetComponent<engine::CameraShaker>();
}

engine::CameraShaker::ShakeId* BattleCameraShake::Slot(int type) {
    switch (type) {
        case 0:
            return &_earthQuakeInstance;
        case 1:
            return &_offRoadInstance;
        case 2:
            return &_ImpactInstance;
        case 3:
            return &_FrameThrowerInstance;
        default:
            return nullptr;
    }
}

const engine::ShakePreset* BattleCameraShake::Preset(int type) const {
    switch (type) {
        case 0:
            return &_earthquakeData;
        case 1:
            return &_offRoadData;
        case 2:
            return &_ImpactData;
        case 3:
            return &_FrameThrowerData;
        default:
            return nullptr;
    }
}

void BattleCameraShake::Shake(int type) {
    if (UIManager::Active && UIManager::Active->UIGroupObj &&
        UIManager::Active->UIGroupObj->activeInHierarchy())
        return;
    engine::CameraShaker* kit = shaker();
    engine::CameraShaker::ShakeId* slot = Slot(type);
    if (!kit || !slot) return;
    if (type == 2) {
        ImpactShakeTime = ImpactShakeTimeMax;
        *slot = kit->StartShake(_ImpactData);  // an earlier impact runs out by itself
        kit->SetMultiplier(*slot, 1);
        return;
    }
    // The other kinds toggle: a call while one runs fades it out.
    if (*slot && kit->IsShaking(*slot) && !kit->IsFadingOut(*slot)) {
        kit->FadeOut(*slot);
        *slot = 0;
    } else {
        *slot = kit->StartShake(*Preset(type));
    }
}

void BattleCameraShake::ShakeFadeOut(int type) {
    engine::CameraShaker* kit = shaker();
    engine::CameraShaker::ShakeId* slot = Slot(type);
    if (!kit || !slot || !*slot) return;
    kit->FadeOut(*slot);
    *slot = 0;
}

void BattleCameraShake::ShakeValueChanged(float value) {
    if (engine::CameraShaker* kit = shaker()) kit->globalScale = value;
}

void BattleCameraShake::HeadShotShake() {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("HeadShot");
}

void BattleCameraShake::Update() {
    if (ImpactShakeTime <= 0) return;
    ImpactShakeTime -= engine::Time::unscaledDeltaTime();
    if (ImpactShakeTime <= 0) ShakeFadeOut(2);
}
