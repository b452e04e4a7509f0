#pragma once
#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"

class BattleWeaponButton_Idle;

// The main screen's row of three weapon buttons. It sets itself up once per activation, as soon as
// the tables, the profile, the network time and the hero's first weapon are there.
class WeaponButtonGroup_Idle : public engine::Behaviour {
    ENGINE_REFLECTABLE(WeaponButtonGroup_Idle);

public:
    inline static WeaponButtonGroup_Idle* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    std::vector<engine::Handle<BattleWeaponButton_Idle>> battleWeaponButtons =
        std::vector<engine::Handle<BattleWeaponButton_Idle>>(3);
    // The empty-slot backgrounds of slots 1 and 2; slot 0 has none.
    std::vector<engine::Handle<engine::Object>> BGs = std::vector<engine::Handle<engine::Object>>(2);
    bool InitFlag = false;

    void InitWeaponButtons();
    // Only slots 0 to 2; any other k changes nothing.
    void ResetSelectWeaponButton(int k);
    void CancelSelectWeaponButton(int k);
    void PlayReloadOverAnimation(int k);

protected:
    void Awake() override { Active = this; }
    void Update() override;
    void OnDisable() override { InitFlag = false; }
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }

private:
    BattleWeaponButton_Idle* Button(int k) const;
    std::set<int> reportedRows_;  // deck weapon ids without a row, logged once each
};
