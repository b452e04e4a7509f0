// The idle map: its periodic spawns and flying chests.
#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/EnemyBornSchedule.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/SettingLog.h"
#include "engine/core/Random.h"
#include "profile/DataManager.h"
#include "profile/WebTime.h"
#include "shop/OfflineLootTime.h"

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
