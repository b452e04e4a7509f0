#pragma once
#include "hero/HeroController.h"

// A showcase hero: one fixed hero holding one fixed weapon, standing still. It runs its own frame
// step and never becomes HeroController::Active.
class HeroController_Pic : public HeroController {
    ENGINE_REFLECTABLE(HeroController_Pic);

public:
    int WeaponID = 0;  // weapon table id shown
    int HeroID = 0;    // hero table id shown

    void UpdateHeroController() override;
    void ResetWeapon(int k, bool ForceInitWeapon) override;
    void ResetHeroMesh(int NewIndex) override;

protected:
    void Awake() override {}
    void Update() override { UpdateHeroController(); }
};
