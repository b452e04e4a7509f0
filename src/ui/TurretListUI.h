#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "ui/TurretButton.h"

class ObstacleInfo_TurretBase;

// The short list of turret buttons the battle HUD opens beside a touched slot: the turrets the
// team level allows on an empty slot, upgrade and remove on a built one. A button is carried out
// by a second touch on it.
class TurretListUI : public engine::Behaviour {
    ENGINE_REFLECTABLE(TurretListUI);

public:
    engine::Handle<engine::Animator> animator;  // triggers "Show" and "Hide"
    std::string TurretButtonPrefabPath = "UI/UIPrefab/Battle/TurretButton";
    std::vector<engine::Handle<TurretButton>> turretButtons;  // top to bottom
    engine::Handle<ObstacleInfo_TurretBase> obstacleInfo_TurretBase_Select;
    std::vector<int> TurretIDList;
    std::vector<int> TempTurretIDList;
    engine::Handle<TurretButton> NowSelectTurretButton;  // touched once, waiting for the second touch
    float BaseYMove = 40;                                // half the spacing

    // ShowType 0 the build list, 1 the upgrade list of slot; the same slot again without Reset
    // leaves the list as it is.
    void Show(int ShowType, ObstacleInfo_TurretBase* slot, bool Reset);
    void Hide();
    void ClickButton(TurretButton* button);
    void AddOneButton(int ID, int Level, TurretButton::ButtonType type);
    void DestroyAllButton();
    void ResetButtonPos();

    // The turrets an empty slot offers: quality 0 to 3 in turn, table order within a quality, those
    // the team level has unlocked.
    static std::vector<int> BuildList(int teamLevel);

protected:
    void Awake() override;

private:
    void Trigger(const char* name);
};
