#pragma once
#include "enemies/EnemyController.h"

// The tank body: its wreck stays on the field as ground, holds back a battle's win while it
// burns out, and drops every kind of loot a second late, one unit above its aim point.
class MBTController : public EnemyController {
public:
    // Set on the template; the tank behaviour turns the turret and the gun towards their targets.
    engine::Handle<engine::Object> turretObj;
    engine::Handle<engine::Object> turretObjTarget;
    engine::Handle<engine::Object> gunObj;
    engine::Handle<engine::Object> gunObjTarget;
    float rotateSpeed = 0;
    float elevateSpeed = 0;
    engine::Handle<engine::Object> BaseColliderObj;  // the hull's collider object

    void Die() override;
    void ShowBossLootObj() override;
    void ShowStageClearLootObj() override;
    void ShowLootObj_Enemy() override;
    // Holds the win 1.5 s, then fades the wreck from 2 s after death; t is not used.
    engine::Routine DelayFadeOut(float t) override;

    LootEnemySource GetLootSource() const override {
        LootEnemySource source = EnemyController::GetLootSource();
        source.isTank = true;
        return source;
    }

protected:
    // A wreck taken away while it holds the win (a stage load, the idle map's rebuild) lets go of it.
    void OnDestroy() override;

private:
    bool holdsWin = false;
    engine::Routine DropLootLater(int lootId);
    engine::Routine DropOwnLootLater();
};
