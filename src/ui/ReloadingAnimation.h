#pragma once
#include "engine/core/Behaviour.h"

// The reload gauge over the hero. It keeps whether it shows and how full it is, and draws nothing.
class ReloadingAnimation : public engine::Behaviour {
public:
    inline static ReloadingAnimation* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }

    bool shown = false;
    float percent = 1;

    void ShowReloadUI(bool show) { shown = show; }
    void UpdatePercent(float k) { percent = k; }
    void TryToHideReloadUI() {
        if (!shown) return;
        percent = 1;
        shown = false;
    }

protected:
    void Awake() override { Active = this; }
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
