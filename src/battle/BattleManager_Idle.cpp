// The idle map: its periodic spawns and flying chests.
#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/EnemyBornSchedule.h"
#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resource/Template.h"
#include "profile/DataManager.h"
#include "profile/WebTime.h"
#include "shop/OfflineLootTime.h"
#include "ui/StageIconGroup.h"

int BattleManager::IdleMapEnemyIDRand(const std::vector<int>& RL) {
    int total = 0;
    for (int w : RL) total += w;
    return std::max(0, EnemyBornSchedule::WeightedIndex(RL, engine::Random::Range(0, total)));
}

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
    IdleMapChestTime += IdleCheckTimeMax;

    if (IdleMapChestTime < IdleMapChestTimeMax || DataManager::IdleMapID() < Global::IdleChestUnlockLevel)
        return IdleSpawn::Enemy;
    // A failed draw leaves the chest time full, so the next check draws again.
    if (engine::Random::Range(0, 100) >= IdleMapChestChance) return IdleSpawn::Enemy;

    const bool offlineBonus = OfflineLootTime::IsOfflineLootTime();
    const int64_t window = offlineBonus ? Global::OfflineChestRefreshTime : Global::FlyChestRefreshTime;
    const int64_t now = WebTime::active ? WebTime::active->GetNowTimeStamp() : 0;
    if (now - DataManager::LastFlyChestTime() > window) {
        DataManager::LastFlyChestTime(now);
        DataManager::FlyChestNum(0);
    }
    IdleMapChestTime = 0;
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
    const IdleMapData* map = idleMapDataNow;
    if (map->m_EnemyLine.empty()) return;
    if (spawn == IdleSpawn::Chest) {
        const int lane = map->m_EnemyLine[size_t(engine::Random::Range(0, int(map->m_EnemyLine.size())))];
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

EnemyController* BattleManager::CreatNewEnemy(int EnemyId, int x, int y, int LootID) {
    const EnemyData* row = DataTables::GetEnemyData(EnemyId);
    if (!row) return nullptr;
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
    if (!idleMapDataNow || KillNum < idleMapDataNow->m_KillNumMax) return;
    NowState = State::Idle;
    NextStageAnimationFlag = true;
    IdleMapCreatEnemyDelay = IdleMapCreatEnemyDelayMax;
    KillNum = 0;
    ++NowIdleMapID;
    DataManager::IdleMapID(NowIdleMapID);
    if (RoadBlockGroup::Active) RoadBlockGroup::Active->HideAutoWeapon();
    StartCoroutine(StageMoveStart(true));
    if (StageIconGroup::Active) StageIconGroup::Active->RefreshWhenIdleMapClear();
}
