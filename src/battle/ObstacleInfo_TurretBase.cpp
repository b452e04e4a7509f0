/*
 * Runs a turret slot through touch, preview, building, upgrading and removal, and writes its state
 * into the battle grid. TurretID decides whether the slot counts as built, and nearly every step
 * branches on it. TurretObj holds either the pooled preview or the real turret, so code must check
 * TurretID before giving that object back. Building and removing change the slot's fields first
 * and then raise the grid flag; InitMapPointInfoEnd turns those fields into a cell value after the
 * rebuild. Range squares, previews and level labels come from the object pool, while the turret
 * itself is instantiated and destroyed.
 */
#include "battle/ObstacleInfo_TurretBase.h"

#include <cstdlib>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfoFields.h"
#include "battle/TurretWeaponBase.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/DataManager.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "ui/BattleUI.h"
#include "ui/ErrorMsg.h"
#include "ui/TurretLevel.h"

REGISTER_COMPONENT(ObstacleInfo_TurretBase, ObstacleInfoFields::RootCell(), FIELD(CanNotPassVector2),
                   FIELD(ObstacleType), FIELD(DistroySfxName), FIELD(InitPosFlag), FIELD(ColliderObj),
                   FIELD(ToolFlagHightLight), FIELD(PosEffectObj), FIELD(AreaEfectRoot),
                   FIELD(BaseAreaEfectObj), FIELD(AreaSquarePrefabPath), FIELD(TurretLevelPrefabPath));

namespace {

constexpr int kNotEnoughGears = 1000065;
constexpr int kNoFurtherLevel = 1000066;
// The divisor 500 in DestroyTurret is 100 percent times this count, so the two must change
// together.
constexpr int kPickups = 5;
constexpr const char* kDestroyEffect = "EnemyPrefab/Effect/ExplosionRoundFire";

// L counts from zero, so a turret at level 3 has its data in row 2. An unknown ID, a negative L or
// one past the last row gives null.
const TurretData* Row(int ID, int L) {
    auto it = TurretData::TurretList.find(ID);
    if (it == TurretData::TurretList.end() || L < 0 || size_t(L) >= it->second.size()) return nullptr;
    return it->second[size_t(L)].get();
}

// Clears the local offset, scale and rotation the object brought along, so it sits exactly on its
// parent.
void PlaceUnder(engine::Object* o, engine::Object* parent) {
    o->SetParent(parent, false);
    o->transform()->setLocalPosition(glm::vec3(0));
    o->transform()->setLocalScale(glm::vec3(1));
    o->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
}

void GearsShown() {
    if (BattleUI::Active && BattleUI::Active->gameObject()->activeInHierarchy())
        BattleUI::Active->CheckGear();
}

}  // namespace

// Tests each cell of the grid against the shape instead of walking outwards from the root, so a
// reach that passes the map's edge is clipped without further checks.
std::vector<std::array<int, 2>> ObstacleInfo_TurretBase::AreaCells(int shape, int r, int x0, int y0) {
    std::vector<std::array<int, 2>> cells;
    for (int x = 0; x < BattleManager::MapPointInfoXLength; ++x)
        for (int y = 0; y < 18; ++y) {  // the last two rows never show squares
            if (x == x0 && y == y0) continue;
            const int dx = std::abs(x - x0), dy = std::abs(y - y0);
            bool in = false;
            switch (shape) {
                // A square with its far corners cut. For r = 3 the sum may reach 5, so only the
                // (3, 3) corners drop out; for r = 5 it may reach 8, which also drops (5, 4) and
                // (4, 5).
                case 0:
                    in = dx <= r && dy <= r && dx + dy <= (r < 5 ? 2 * r - 1 : 2 * r - 2);
                    break;
                case 1:
                    in = dx <= r && dy <= r;
                    break;
                // A strip up to three columns wide that runs only towards higher rows: r = 4 from
                // root row 6 covers rows 6 to 10.
                case 2:
                    in = dx <= 1 && y0 <= y && y <= y0 + r;
                    break;
                // An unknown shape yields an empty list, so no squares are shown.
                default:
                    break;
            }
            if (in) cells.push_back({x, y});
        }
    return cells;
}

int ObstacleInfo_TurretBase::LevelLimit(int ID) {
    // Without a saved record the turret counts as rank 1, the rank a new record starts at.
    const PlayerDataSave::TurretInfo* info = PlayerDataSave::Save ? DataManager::GetTurretInfo(ID) : nullptr;
    return DataManager::GetTurretLevelLimit(info ? info->Rank : 1);
}

// An unknown ID counts as 0 levels, which BuildTurret takes as a reason to refuse.
int ObstacleInfo_TurretBase::LevelCount(int ID) {
    auto it = TurretData::TurretList.find(ID);
    return it == TurretData::TurretList.end() ? 0 : int(it->second.size());
}

void ObstacleInfo_TurretBase::Start() {
    ObstacleInfo::Start();
    // The template can set another type, but a slot starts out empty, and InitMapPointInfoEnd
    // relies on this value to recognise that.
    ObstacleType = EnemyMoveManager::ObstacleType::NoObstacle;
    if (!AreaEfectRoot) ReportMissingPart("AreaEfectRoot");
    SetShown(PosEffectObj.Get(), false);
    SetShown(BaseAreaEfectObj.Get(), false);
}

void ObstacleInfo_TurretBase::OnDestroy() {
    ObstacleInfo::OnDestroy();
}

// One flag serves all parts, so after the first report a second missing part of the same slot
// stays unlogged.
void ObstacleInfo_TurretBase::ReportMissingPart(const char* part) {
    if (reportedMissingPart_) return;
    reportedMissingPart_ = true;
    SettingLog::LogError("turret slot '" + gameObject()->name() + "' at (" + std::to_string(RootVector2[0]) +
                         ", " + std::to_string(RootVector2[1]) + ") has no " + part);
}

// Accepts null, so callers can pass optional parts unchecked, and skips SetActive when the state
// is already right.
void ObstacleInfo_TurretBase::SetShown(engine::Object* o, bool b) {
    if (o && o->activeSelf() != b) o->SetActive(b);
}

void ObstacleInfo_TurretBase::MarkGridChanged() {
    BattleManager::obstacleChangeFlag = true;
}

// --- Touch and selection ---

void ObstacleInfo_TurretBase::Click() {
    BattleUI* hud = BattleUI::Active;
    if (!hud) return;
    if (!IsBuiltATurret()) {
        hud->ShowTurretUI(0, this);
        BeSelect();
        return;
    }
    // TurretLevel doubles as the index of the next level's row: at level 2 the call below reads
    // row 2, which describes level 3.
    hud->ShowTurretUI(1, this);
    BeSelect();
    // The range of the next level; a turret at its last level shows none.
    if (TurretLevel < LevelCount(TurretID))
        ShowArea(TurretID, TurretLevel);
    else
        ClearArea();
}

void ObstacleInfo_TurretBase::BeSelect() {
    if (!IsBuiltATurret()) SetShown(PosEffectObj.Get(), true);
    SetShown(BaseAreaEfectObj.Get(), true);
}

void ObstacleInfo_TurretBase::CancleSelect() {
    // Must come first: on an empty slot CanclePreview switches the selection marker on, and the
    // next line hides it again.
    CanclePreview();
    SetShown(PosEffectObj.Get(), false);
    SetShown(BaseAreaEfectObj.Get(), false);
}

void ObstacleInfo_TurretBase::ShowSelectArrow(bool b) {
    SetShown(PosEffectObj.Get(), b);
}

// --- Range and preview ---

void ObstacleInfo_TurretBase::ClearArea() {
    for (const auto& square : AreaEfectList)
        if (square) ObjectPool::PutIntoPool(square.Get());
    // Emptying the list keeps a later call from putting the same squares into the pool twice.
    AreaEfectList.clear();
}

void ObstacleInfo_TurretBase::ShowArea(int ID, int Level) {
    // The old squares go before the row is looked up, so a missing row leaves no stale range on
    // the map.
    ClearArea();
    const TurretData* row = Row(ID, Level);
    if (!row) return;
    const int r = row->m_AttackRange + TurretWeaponBase::GetSkillAddArea(ID);
    // The square under the slot lends its rotation, scale and world height to the range squares;
    // without it they lie unrotated at scale 1 and height 0.
    engine::Object* model = BaseAreaEfectObj.Get();
    if (!model) ReportMissingPart("BaseAreaEfectObj");
    const glm::quat rotation = model ? model->transform()->localRotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 scale = model ? model->transform()->localScale() : glm::vec3(1);
    const float height = model ? model->transform()->position().y : 0.0f;
    engine::Object* parent = AreaEfectRoot ? AreaEfectRoot.Get() : gameObject();
    for (const auto& [x, y] : AreaCells(row->m_AttackRangeType, r, RootVector2[0], RootVector2[1])) {
        engine::Object* square = ObjectPool::LoadFromResources(AreaSquarePrefabPath, true);
        if (!square) return;  // the pool has said which template is missing
        square->SetParent(parent, false);
        square->transform()->setLocalRotation(rotation);
        square->transform()->setLocalScale(scale);
        // This is a world position set after parenting, so the parent's own place does not shift
        // the square. Cell (5, 3) lands at x 6, z 11.
        square->transform()->setPosition({float(x) * 2 - 4, height, float(y) * 2 + 5});
        AreaEfectList.emplace_back(square);
    }
}

void ObstacleInfo_TurretBase::BuildPreview(int ID, int Level, bool ShowAlphaTurret) {
    SetShown(PosEffectObj.Get(), false);
    SetShown(ToolFlagHightLight.Get(), false);
    ShowArea(ID, Level);
    // On a built slot TurretObj is the real turret, so the method must leave before the code below
    // hands it to the pool. An upgrade preview therefore shows only the range.
    if (!ShowAlphaTurret || IsBuiltATurret()) return;
    if (TurretObj) {  // an earlier preview goes back first
        ObjectPool::PutIntoPool(TurretObj.Get());
        TurretObj.Reset();
    }
    const WeaponData* weapon = DataTables::GetWeaponData(ID);
    if (!weapon) return;
    engine::Object* alpha = ObjectPool::LoadFromResources(weapon->m_Prefab + "_Alpha", true);
    if (!alpha) return;
    PlaceUnder(alpha, gameObject());
    TurretObj = alpha;
}

void ObstacleInfo_TurretBase::CanclePreview() {
    ClearArea();
    if (IsBuiltATurret()) {
        SetShown(PosEffectObj.Get(), false);
        SetShown(ToolFlagHightLight.Get(), false);
        return;
    }
    // On an empty slot this brings back the marker and the highlight that BuildPreview hid.
    SetShown(PosEffectObj.Get(), true);
    SetShown(ToolFlagHightLight.Get(), true);
    // With no turret built, TurretObj can only be the translucent preview, which belongs to the
    // pool.
    if (TurretObj) ObjectPool::PutIntoPool(TurretObj.Get());
    TurretObj.Reset();
}

// --- Build, upgrade, remove ---

bool ObstacleInfo_TurretBase::BuildTurret(int ID) {
    // Every refusal comes before the first change to the slot, so a failed build keeps the gears,
    // the preview and the empty state.
    if (IsBuiltATurret()) return false;
    const WeaponData* weapon = DataTables::GetWeaponData(ID);
    if (!weapon || LevelCount(ID) == 0) {
        SettingLog::LogError("turret " + std::to_string(ID) +
                             (weapon ? " has no level rows" : " has no weapon row") + ": nothing is built");
        return false;
    }
    // The cost index counts from zero like the level rows: 0 pays for level 1.
    const int c = TurretWeaponBase::GetBuildCost(ID, 0);
    if (BattleManager::GearNum < c) {
        ErrorMsg::ShowErrorMsg(kNotEnoughGears);
        return false;
    }
    // The turret is made before the gears are taken, so a missing template costs nothing.
    engine::Object* turret = engine::Instantiate(weapon->m_Prefab);
    if (!turret) {
        SettingLog::LogError("turret " + std::to_string(ID) + ": no template '" + weapon->m_Prefab + "'");
        return false;
    }
    if (TurretObj) ObjectPool::PutIntoPool(TurretObj.Get());  // the preview makes way
    BattleManager::GearNum -= c;
    GearsShown();
    // ID and level are set before the weapon and the grid are told: SetInfoWhenBuild receives this
    // slot, and AddNewObstacle sizes the collider by whether a turret is built.
    TurretID = ID;
    TurretLevel = 1;
    PlaceUnder(turret, gameObject());
    TurretObj = turret;
    if (auto* body = turret->GetComponent<TurretWeaponBase>())
        body->SetInfoWhenBuild(this);
    else
        SettingLog::LogError("turret " + std::to_string(ID) + ": template '" + weapon->m_Prefab +
                             "' has no TurretWeaponBase; it stays silent");
    AddNewObstacle();
    // A label left from an earlier turret on this slot goes back to the pool before its handle is
    // lost.
    if (levelLabel_) ObjectPool::PutIntoPool(levelLabel_->gameObject());
    levelLabel_.Reset();
    if (engine::Object* label = ObjectPool::LoadFromResources(TurretLevelPrefabPath, true)) {
        if (auto* l = label->GetComponent<::TurretLevel>()) {
            l->Init(this);
            levelLabel_ = l;
        } else {
            // A label without the component cannot be initialised, so it is returned instead of
            // staying in the scene.
            ObjectPool::PutIntoPool(label);
        }
    }
    Global::PlaySFX("BuildTurret", true, false, 1);
    return true;
}

bool ObstacleInfo_TurretBase::UpgradeTurret() {
    if (!IsBuiltATurret()) return false;
    // The current level is the zero-based index of the next one: going from level 1 to 2 asks for
    // cost 1.
    const int c = TurretWeaponBase::GetBuildCost(TurretID, TurretLevel);
    // Gears are tested before the limit, so a player who fails both tests sees only the gears
    // message.
    if (BattleManager::GearNum < c) {
        ErrorMsg::ShowErrorMsg(kNotEnoughGears);
        return false;
    }
    // At the rank's limit no further level is bought, whoever asks.
    if (TurretLevel >= LevelCount(TurretID) || TurretLevel >= LevelLimit(TurretID)) {
        ErrorMsg::ShowErrorMsg(kNoFurtherLevel);
        return false;
    }
    BattleManager::GearNum -= c;
    GearsShown();
    // The level rises before the weapon is told, because SetInfoWhenLevelUp is passed no level.
    ++TurretLevel;
    if (TurretObj)
        if (auto* body = TurretObj->GetComponent<TurretWeaponBase>()) {
            body->SetInfoWhenLevelUp();
            body->Shake();
        }
    Global::PlaySFX("BuildTurret", false, false, 1);
    return true;
}

void ObstacleInfo_TurretBase::DestroyTurret() {
    if (!IsBuiltATurret()) return;
    glm::vec3 at = transform()->position() + glm::vec3(0, 1, 0);
    if (engine::Object* effect = ObjectPool::LoadFromResources(kDestroyEffect, true)) {
        effect->transform()->setPosition(at);
        at = effect->transform()->position();
    }
    // Each pickup carries a fifth of the refund, truncated.
    if (const TurretData* row = Row(TurretID, TurretLevel - 1)) {
        // With 60 percent and a reclaim value of 130, 7800 / 500 gives 15 per pickup, so the five
        // return 75 and not 78.
        const double v = double(TurretWeaponBase::GetReclaimPercent(TurretID) * row->m_ReclaimGold / 500);
        for (int i = 0; i < kPickups; ++i)
            LootManager::CreatOneLoot(at, LootManager::LootType::TurretGear, v, i, kPickups);
    } else {
        SettingLog::LogError("turret " + std::to_string(TurretID) + " has no row for level " +
                             std::to_string(TurretLevel) + ": no gears back");
    }
    if (TurretObj)
        if (auto* body = TurretObj->GetComponent<TurretWeaponBase>()) body->SetInfoWhenDestroy();
    // The ID is cleared only after the refund and SetInfoWhenDestroy have used the old state, yet
    // before SetColliderObj, which then picks the low collider of an empty slot.
    TurretID = 0;
    TurretLevel = 0;
    // The turret was instantiated, not drawn from the pool, so the world destroys it.
    if (TurretObj) world()->Destroy(TurretObj.Get());
    TurretObj.Reset();
    // The cell is freed on the next frame's rebuild.
    ObstacleType = EnemyMoveManager::ObstacleType::NoObstacle;
    SetColliderObj(true);
    MarkGridChanged();
    Global::PlaySFX("ChestDie", true, false, 0.8f * Global::SetVolumeByDistance(transform()->position().z));
}

// --- Grid ---

void ObstacleInfo_TurretBase::AddNewObstacle() {
    SetColliderObj(true);
    // Registered once: a slot that a stage change dropped from the register takes its place again.
    bool listed = false;
    for (ObstacleInfo* o : BattleManager::obstacles) listed = listed || o == this;
    if (!listed) BattleManager::AddNewObstacle(this);
    ObstacleType = EnemyMoveManager::ObstacleType::ObstacleCanJump;
    // Needed even when the slot was already listed, since its type has changed and the grid must
    // pick that up.
    MarkGridChanged();
}

// Takes the slot off the grid and stops touches on it, but leaves TurretID and the turret object
// alone; AddNewObstacle reverses this.
void ObstacleInfo_TurretBase::RemoveObstacle() {
    SetColliderObj(false);
    BattleManager::RemoveObstacle(this);
    ObstacleType = EnemyMoveManager::ObstacleType::NoObstacle;
}

void ObstacleInfo_TurretBase::InitMapPointInfoEnd() {
    const int x = RootVector2[0], y = RootVector2[1];
    if (x < 0 || x >= BattleManager::MapPointInfoXLength || y < 0 || y >= BattleManager::MapPointInfoYLength)
        return;
    int& cell = BattleManager::MapPointInfo[size_t(x)][size_t(y)];
    float& height = BattleManager::MapPointObstacleHeightInfo[size_t(x)][size_t(y)];
    // Slots take no cell in the rebuild, so a nonzero value comes from elsewhere, such as a
    // footprint covering this cell. An empty slot yields to it; a built one passes this test and
    // writes its own type over it.
    if (cell != 0 && ObstacleType == EnemyMoveManager::ObstacleType::NoObstacle) {
        SetColliderObj(false);  // no building on a blocked cell
        return;
    }
    if (!IsBuiltATurret()) {
        cell = int(EnemyMoveManager::ObstacleType::NoObstacle);
        height = 0;
    } else {
        cell = int(ObstacleType);
        height = 2;
    }
    SetColliderObj(true);
}

void ObstacleInfo_TurretBase::SetColliderObj(bool b) {
    engine::Object* c = ColliderObj.Get();
    if (!c) {
        ReportMissingPart("ColliderObj");
        return;
    }
    SetShown(c, b);
    // The height follows TurretID at the moment of the call, so callers must change the ID first:
    // 0.8 when built, 0.2 when empty.
    if (b) c->transform()->setLocalScale({1.4f, IsBuiltATurret() ? 0.8f : 0.2f, 1.4f});
}
