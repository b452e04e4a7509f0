/*
 * Gives the tank a slower end than other enemies. Die turns the hull into ground, DelayFadeOut
 * holds back the win through the battle manager's delay and then fades the wreck, and the loot
 * methods choose what to drop before handing over to coroutines that wait a second. The holdsWin
 * flag links the fade routine with OnDestroy, so whichever ends the hold resets the shared delay.
 */
#include "enemies/MBTController.h"

#include "battle/BattleLayers.h"
#include "data/EnemyData.h"
#include "data/MapData.h"
#include "data/SettingLog.h"
#include "enemies/EnemyMaterialManager.h"
#include "engine/core/Layers.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/LootManager.h"

REGISTER_COMPONENT(MBTController, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType), FIELD(PosFix),
                   FIELD(PiercingRateReduce), FIELD(HitRoadBlockSound), FIELD(DieSound), FIELD(turretObj),
                   FIELD(turretObjTarget), FIELD(gunObj), FIELD(gunObjTarget), FIELD(rotateSpeed),
                   FIELD(elevateSpeed), FIELD(BaseColliderObj));

void MBTController::Die() {
    EnemyController::Die();
    if (!BaseColliderObj) return;
    const int ground = engine::LayerMask::NameToLayer(BattleLayers::ColliderGroundName);
    // A negative index means the name is unknown and cannot be used as a layer.
    if (ground < 0) {
        SettingLog::LogError(std::string("No layer is named ") + BattleLayers::ColliderGroundName +
                             "; the wreck keeps its layer.");
        return;
    }
    BaseColliderObj->setLayer(ground);
}

engine::Routine MBTController::DelayFadeOut(float) {
    if (BattleManager::Active) BattleManager::Active->BossWinDelayTime = 1;
    // Marks the delay as set by this tank, so that destroying one that holds nothing leaves
    // another's delay alone.
    holdsWin = true;
    co_await engine::WaitForSeconds{1.5f};
    // The battle may have ended during the wait, so Active is tested again.
    if (BattleManager::Active) BattleManager::Active->BossWinDelayTime = 0;
    holdsWin = false;
    co_await engine::WaitForSeconds{0.5f};
    if (EnemyMaterialManager* m = enemyMaterialManager.Get()) m->DieFadeOut(0, 1);
}

void MBTController::OnDestroy() {
    // A wreck destroyed during the first wait would otherwise leave the delay at 1.
    if (holdsWin && BattleManager::Active) BattleManager::Active->BossWinDelayTime = 0;
    EnemyController::OnDestroy();
}

void MBTController::ShowBossLootObj() {
    // The id is read now, so a change of map during the wait does not alter the drop; -1 stands
    // for no map.
    StartCoroutine(DropLootLater(BattleManager::MapID_Now ? BattleManager::MapID_Now->m_BossLootID : -1));
}

void MBTController::ShowStageClearLootObj() {
    // No event-battle loot and no fall back to the enemy's own rule: without a stage-over id the
    // tank's own loot id drops as it is.
    if (const MapData* map = BattleManager::MapID_Now; map && map->m_StageOverLootID > 0)
        LootID = map->m_StageOverLootID;
    StartCoroutine(DropLootLater(LootID));
}

void MBTController::ShowLootObj_Enemy() {
    if (EnemyTableData && EnemyTableData->m_LootFlag == 0) return;
    StartCoroutine(DropOwnLootLater());
}

engine::Routine MBTController::DropLootLater(int lootId) {
    co_await engine::WaitForSeconds{1};
    LootManager::EnemyLoot(lootId, *this);
}

engine::Routine MBTController::DropOwnLootLater() {
    co_await engine::WaitForSeconds{1};
    // The qualified call runs the base rule; a virtual call would come back to the override and
    // start another wait.
    EnemyController::ShowLootObj_Enemy();
}
