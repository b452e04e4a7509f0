#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/ObstacleInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"

class TurretLevel;

// A turret slot: one grid cell on which the player builds, upgrades and removes a turret with the
// battle's gears. It is registered once as a footprint; its cell is written after each grid
// rebuild, a jumpable obstacle while a turret stands on it. It owns the built turret object and
// shows the selection marker and the range squares.
class ObstacleInfo_TurretBase : public ObstacleInfo {
    ENGINE_REFLECTABLE(ObstacleInfo_TurretBase);

public:
    engine::Handle<engine::Object> ColliderObj;  // touch collider; its height shows the state
    engine::Handle<engine::Object> ToolFlagHightLight;
    engine::Handle<engine::Object> PosEffectObj;  // selection marker
    engine::Handle<engine::Object> AreaEfectRoot;
    std::vector<engine::Handle<engine::Object>> AreaEfectList;  // the range squares shown
    engine::Handle<engine::Object> BaseAreaEfectObj;            // square under the slot; model of the squares
    std::string AreaSquarePrefabPath = "MapPrefab/Other/MapEffect/Square";
    std::string TurretLevelPrefabPath = "UI/UIPrefab/Battle/TurretLevel";
    int TurretID = 0;                          // 0 or less: empty
    int TurretLevel = 0;                       // 1 upward while built
    engine::Handle<engine::Object> TurretObj;  // the turret, or the translucent preview

    ObstacleInfo_TurretBase() { ObstacleType = EnemyMoveManager::ObstacleType::NoObstacle; }

    bool IsBuiltATurret() const { return TurretID > 0; }
    int GetTurretID() const { return TurretID; }
    int GetTurretLevel() const { return TurretLevel; }

    // A touch on the slot's collider: opens the battle HUD's turret list for this slot.
    void Click();
    void BeSelect();
    void CancleSelect();
    void ShowSelectArrow(bool b);
    // The range squares of turret ID's row Level (Level + 1 is the level); none for a missing row.
    void ShowArea(int ID, int Level);
    void BuildPreview(int ID, int Level, bool ShowAlphaTurret);
    void CanclePreview();
    // Build at level 1; false, with a toast or a log line, when refused.
    bool BuildTurret(int ID);
    bool UpgradeTurret();
    void DestroyTurret();
    // The slot takes its cell: collider on, type jumpable, the grid rebuilt on the next frame.
    void AddNewObstacle();
    void RemoveObstacle() override;
    void InitMapPointInfoEnd() override;
    bool IsTurretSlot() const override { return true; }
    void SetColliderObj(bool b);

    // The cells (column, row) that show range squares for shape `shape` and reach `r` around the
    // root cell (x0, y0): rows 0 to 17 only, never the root cell itself.
    static std::vector<std::array<int, 2>> AreaCells(int shape, int r, int x0, int y0);
    // The level limit of turret ID by its saved rank.
    static int LevelLimit(int ID);
    // How many level rows turret ID has.
    static int LevelCount(int ID);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ClearArea();
    void SetShown(engine::Object* o, bool b);
    void MarkGridChanged();
    // Says once per slot which template part is missing.
    void ReportMissingPart(const char* part);

    engine::Handle<::TurretLevel> levelLabel_;
    bool reportedMissingPart_ = false;
};
