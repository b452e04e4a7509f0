// The idle map: its build and seeding, its periodic spawns and flying chests.
#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/EnemyBornSchedule.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "data/DataTables.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/HeroData.h"
#include "data/IdleMapData.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "profile/WebTime.h"
#include "shop/OfflineLootTime.h"
#include "ui/BattleResultText.h"
#include "ui/KillNumUI.h"
#include "ui/StageIconGroup.h"

// Builds the idle map from its data row, seeds it with a first wave of enemies over several
// frames, then feeds it enemies and flying chests on a timer until enough kills lead to the next
// map. StartIdleMap sets the row the other steps read and starts the seeding coroutine.
// UpdateIdleMap asks IdleMapSpawnCheck what is due and spawns it at row 18; seeding and timer both
// go through CreatNewEnemy. Win_IdleMap saves the next map ID before the stage move starts,
// because a build takes its ID from DataManager.
void BattleManager::StartIdleMap() {
    NowIdleMapID = DataManager::IdleMapID();
    const IdleMapData* row = DataTables::GetIdleMapData(NowIdleMapID);
    // A missing row leaves idleMapDataNow and the built map as they were, though NowIdleMapID has
    // already changed.
    if (!row) {
        SettingLog::LogError("IdleMapID = " + std::to_string(NowIdleMapID) + ", Can't get IdleMapData.");
        return;
    }
    idleMapDataNow = row;
    IdleCheckTime = 0;
    if (KillNumUI::Active) KillNumUI::Active->Refresh();
    EnemyMoveManager::ResetUpdateTimes();
    for (auto& lane : enemyControllerByAttackPos) lane.clear();
    BuildMapObject(row->m_MapPrefab);
    BuildObstacles(row->m_ObstaclePrefab);
    DestroyAllEnemies();
    UpdateInitMapPointInfo();
    if (RoadBlockGroup::Active) RoadBlockGroup::Active->ResetRoadBlockGroup();
    AttClass::ResetAllBuffTimer();
    // Raised before the new coroutine starts, so that one copies the new number while a seeding
    // still waiting from an earlier build finds a mismatch and stops.
    ++IdleSeedGeneration;
    StartCoroutine(IdleMapCreatNewEnemy());
}

namespace {

// Takes a uniformly random cell out of a band; false when the band is empty.
bool TakeCell(std::vector<std::array<int, 2>>& band, std::array<int, 2>& cell) {
    if (band.empty()) return false;
    const size_t i = size_t(engine::Random::Range(0, int(band.size())));
    cell = band[i];
    // Removing the cell keeps two enemies of one seeding from landing on the same spot.
    band.erase(band.begin() + std::ptrdiff_t(i));
    return true;
}

// An entry of the kind list from the second on; a list of one falls back to its only entry.
int LaterGroupEntry(const std::vector<int>& group) {
    // An empty list gives 0, but the seeding tests for an empty group before it calls this.
    if (group.size() < 2) return group.empty() ? 0 : group[0];
    return group[size_t(engine::Random::Range(1, int(group.size())))];
}

// Draws a new pause on each call, so the seeded enemies appear one after another at uneven
// intervals instead of in a single frame.
engine::WaitForSeconds SeedWait() {
    return engine::WaitForSeconds{engine::Random::Range(0.1f, 0.2f)};
}

}  // namespace

// Seeds in three passes: the fixed list, then up to one random enemy per band, then the rest in
// random bands. After each wait it must check superseded() before touching the map or the cell
// lists, since both are shared with a newer build. It leaves the lists uncleared when superseded,
// as the newer run may be filling or using them.
engine::Routine BattleManager::IdleMapCreatNewEnemy() {
    const int generation = IdleSeedGeneration;
    // A newer build took over, or a staged battle began: the seeding is not theirs.
    auto superseded = [this, generation] {
        return IdleSeedGeneration != generation || NowState != State::Idle;
    };
    IdleCreatEnemy1PosList.clear();
    IdleCreatEnemy2PosList.clear();
    IdleCreatEnemy3PosList.clear();
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (superseded()) co_return;
    for (int x = 0; x < MapPointInfoXLength; ++x)
        for (int y = 0; y < 18; ++y) {
            // Cells with a nonzero entry are not used. Rows 0, 1 and 17 belong to no band, so
            // nothing is seeded there.
            if (MapPointInfo[size_t(x)][size_t(y)] != 0) continue;
            if (y >= 2 && y <= 7)
                IdleCreatEnemy1PosList.push_back({x, y});
            else if (y >= 8 && y <= 11)
                IdleCreatEnemy2PosList.push_back({x, y});
            else if (y >= 12 && y <= 16)
                IdleCreatEnemy3PosList.push_back({x, y});
        }
    // Read after the frame waits and the check, so the row belongs to the build this seeding was
    // started for.
    const IdleMapData* map = idleMapDataNow;
    if (!map) co_return;
    std::vector<std::array<int, 2>>* bands[3] = {&IdleCreatEnemy1PosList, &IdleCreatEnemy2PosList,
                                                 &IdleCreatEnemy3PosList};
    std::array<int, 2> cell{};
    for (size_t i = 0; i < map->m_EnemyDefaltList.size(); ++i) {
        const int id = map->m_EnemyDefaltList[i];
        // The ID and area lists run in parallel; an entry without an ID of at least 1 or without a
        // matching area is skipped before any time is spent waiting.
        if (id < 1 || i >= map->m_EnemyDefaltAreaList.size()) continue;
        co_await SeedWait();
        if (superseded()) co_return;
        const int area = map->m_EnemyDefaltAreaList[i];
        if (area < 0 || area > 2) continue;
        if (TakeCell(*bands[area], cell)) CreatNewEnemy(id, cell[0], cell[1], map->m_StartLootID);
    }
    // Counts the random enemies still owed; the fixed ones above do not reduce it. With
    // m_EnemyRandomNum = 5 and free cells everywhere, one goes to each band and the last loop
    // places the other 2.
    int n = map->m_EnemyRandomNum;
    // The first kind in the group is placed here, in the nearest rows, and the later draws use
    // LaterGroupEntry. If the band has no free cell, n stays as it is and the last loop gets
    // another try.
    if (n > 0 && !map->m_EnemyGroup.empty() && TakeCell(IdleCreatEnemy1PosList, cell)) {
        CreatNewEnemy(map->m_EnemyGroup[0], cell[0], cell[1], map->m_StartLootID);
        --n;
    }
    for (size_t band = 1; band < 3; ++band) {
        co_await SeedWait();
        if (superseded()) co_return;
        if (n > 0 && !map->m_EnemyGroup.empty() && TakeCell(*bands[band], cell)) {
            CreatNewEnemy(LaterGroupEntry(map->m_EnemyGroup), cell[0], cell[1], map->m_StartLootID);
            --n;
        }
    }
    // A draw that hits an empty band is not repeated, so m_EnemyRandomNum is an upper limit and
    // not a promise.
    for (int k = 0; k < n; ++k) {
        co_await SeedWait();
        if (superseded()) co_return;
        const int c = engine::Random::Range(0, 3);
        if (!map->m_EnemyGroup.empty() && TakeCell(*bands[c], cell))
            CreatNewEnemy(LaterGroupEntry(map->m_EnemyGroup), cell[0], cell[1], map->m_StartLootID);
    }
    IdleCreatEnemy1PosList.clear();
    IdleCreatEnemy2PosList.clear();
    IdleCreatEnemy3PosList.clear();
}

// Picks an index with the entries of RL as weights. A negative result from WeightedIndex becomes
// 0, which keeps the caller's cast to size_t from turning it into a huge index.
int BattleManager::IdleMapEnemyIDRand(const std::vector<int>& RL) {
    int total = 0;
    for (int w : RL) total += w;
    return std::max(0, EnemyBornSchedule::WeightedIndex(RL, engine::Random::Range(0, total)));
}

// Advances the timers and decides what is due, without spawning it. While the map is full it
// returns before any timer moves, so neither the delay nor the check time runs down.
BattleManager::IdleSpawn BattleManager::IdleMapSpawnCheck(float dt) {
    if (!idleMapDataNow || int(enemys.size()) >= idleMapDataNow->m_NumMax) return IdleSpawn::None;
    if (IdleMapCreatEnemyDelay > 0) {
        IdleMapCreatEnemyDelay -= dt;
        return IdleSpawn::None;
    }
    // The check time keeps growing through a fade, so the first spawn after it comes at once.
    IdleCheckTime += dt;
    if (!(IdleCheckTime > IdleCheckTimeMax) || NextStageAnimationFlag) return IdleSpawn::None;
    IdleCheckTime = 0;
    // Chest time grows by the nominal interval per check, not by real time. With an interval of 2
    // and a chest maximum of 10, the fifth check is the first that can draw a chest.
    IdleMapChestTime += IdleCheckTimeMax;

    if (IdleMapChestTime < IdleMapChestTimeMax || DataManager::IdleMapID() < Global::IdleChestUnlockLevel)
        return IdleSpawn::Enemy;
    // A failed draw leaves the chest time full, so the next check draws again.
    if (engine::Random::Range(0, 100) >= IdleMapChestChance) return IdleSpawn::Enemy;

    const bool offlineBonus = OfflineLootTime::IsOfflineLootTime();
    const int64_t window = offlineBonus ? Global::OfflineChestRefreshTime : Global::FlyChestRefreshTime;
    const int64_t now = WebTime::active ? WebTime::active->GetNowTimeStamp() : 0;
    // LastFlyChestTime is written just here, so it marks the start of the counting window and not
    // the latest chest. The per-window count restarts with it; the daily count is left alone.
    if (now - DataManager::LastFlyChestTime() > window) {
        DataManager::LastFlyChestTime(now);
        DataManager::FlyChestNum(0);
    }
    // The chest time is spent once the draw succeeds, even if a cap below turns the chest into an
    // ordinary enemy.
    IdleMapChestTime = 0;
    // The per-window cap applies in both modes. The offline bonus lifts the daily cap, yet its
    // chests still add to the daily count.
    if (DataManager::FlyChestNum() >= Global::FlyChestMax ||
        (!offlineBonus && DataManager::FlyChestDailyNum() >= Global::FlyChestMaxDaily))
        return IdleSpawn::Enemy;
    DataManager::FlyChestNum(DataManager::FlyChestNum() + 1);
    DataManager::FlyChestDailyNum(DataManager::FlyChestDailyNum() + 1);
    SettingLog::Log("New FlyChest,  DataManager.FlyChestDailyNum = " +
                    std::to_string(DataManager::FlyChestDailyNum()));
    return IdleSpawn::Chest;
}

void BattleManager::UpdateIdleMap() {
    const IdleSpawn spawn = IdleMapSpawnCheck(engine::Time::deltaTime());
    if (spawn == IdleSpawn::None) return;
    // Not null here, because IdleMapSpawnCheck returns None without a row.
    const IdleMapData* map = idleMapDataNow;
    if (map->m_EnemyLine.empty()) return;
    if (spawn == IdleSpawn::Chest) {
        const int lane = map->m_EnemyLine[size_t(engine::Random::Range(0, int(map->m_EnemyLine.size())))];
        // The comparison is strict: on the unlock map itself the chest still carries the plain
        // loot.
        const int loot = DataManager::IdleMapID() > Global::EquipShopUnlockIdleMapID
                             ? Global::IdleChestLootID_Equip
                             : Global::IdleChestLootID;
        CreatNewEnemy(Global::IdleChestID, lane, 18, loot);
        return;
    }
    if (map->m_EnemyGroup.empty()) return;
    // A chance list shorter than the group falls back to the first kind.
    size_t pick = size_t(IdleMapEnemyIDRand(map->m_EnemyChance));
    if (pick >= map->m_EnemyGroup.size()) pick = 0;
    const int lane = map->m_EnemyLine[size_t(engine::Random::Range(0, int(map->m_EnemyLine.size())))];
    CreatNewEnemy(map->m_EnemyGroup[pick], lane, 18, map->m_LootID);
}

// Shared by seeding and timed spawns. Returns null when the row, the object or its controller is
// missing; x and y are grid cells, which Place turns into a world position and a facing.
EnemyController* BattleManager::CreatNewEnemy(int EnemyId, int x, int y, int LootID) {
    const EnemyData* row = DataTables::GetEnemyData(EnemyId);
    if (!row) {
        engine::Log::Warning("No enemy row " + std::to_string(EnemyId) + ": no enemy spawned");
        return nullptr;
    }
    const auto place = EnemyBornSchedule::Place(float(x), float(y));
    engine::Object* obj =
        engine::Instantiate(row->m_Prefab, place.position, {0, place.yaw, 0}, EnemyRoot.Get());
    if (!obj) return nullptr;
    auto* enemy = obj->GetComponent<EnemyController>();
    if (!enemy) return nullptr;
    enemy->Init(EnemyId, idleMapDataNow ? idleMapDataNow->m_EnemyLevel : 1, 100, 100, LootID, 100, 0);
    enemy->SetBornPos(x, y);
    return enemy;
}

void BattleManager::Win_IdleMap() {
    // Does nothing until the kill goal is met. Resetting KillNum further down keeps the next call
    // from counting the same win twice.
    if (!idleMapDataNow || KillNum < idleMapDataNow->m_KillNumMax) return;
    NowState = State::Idle;
    // Holds back timed spawns during the move: the flag blocks them in IdleMapSpawnCheck, and the
    // delay set next must run down before the check time grows again.
    NextStageAnimationFlag = true;
    IdleMapCreatEnemyDelay = IdleMapCreatEnemyDelayMax;
    KillNum = 0;
    // From here on the ID is that of the next map, and the cheer test below uses it. Clearing map
    // 6 gives 7, and 7 % 5 == 2, so the hero speaks.
    ++NowIdleMapID;
    DataManager::IdleMapID(NowIdleMapID);
    BattleResultText::ShowResultText(0, 1, 1);
    if (RoadBlockGroup::Active) RoadBlockGroup::Active->HideAutoWeapon();
    StartCoroutine(StageMoveStart(true));
    if (StageIconGroup::Active) StageIconGroup::Active->RefreshWhenIdleMapClear();
    // Every few maps the hero cheers the win in its own voice.
    if (NowIdleMapID % 5 == 2 || NowIdleMapID % 5 == 0)
        if (const HeroController* hero = HeroController::Active)
            if (const HeroData* h = DataTables::GetHeroData(hero->HeroIndex))
                Global::PlaySFX(h->m_VoiceSelect, true, false, 1);
}
