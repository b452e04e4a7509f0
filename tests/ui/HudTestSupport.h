#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProcessReset.h"
#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "data/IdleMapData.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "profile/PlayerDataSave.h"

namespace hudtest {

// A manual-clock world, a fresh profile on a given idle map, an idle-map table this suite writes
// and a battle driver that is registered but never stepped.
class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        DataTables::IdleMapTable.emplace();
    }
    void TearDown() override {
        world.reset();
        testsupport::ResetProcessState();
    }
    static void SetIdleMap(int id) { PlayerDataSave::Save->IdleMapID = id - PlayerDataSave::IdleIDFix; }
    static IdleMapData& IdleRow(int id, int killNeed = 30, int bossMap = 1, int buttonType = -1) {
        auto row = std::make_shared<IdleMapData>();
        row->m_IdleMapID = id;
        row->m_KillNumMax = killNeed;
        row->m_MapID = bossMap;
        row->m_ButtonType = buttonType;
        (*DataTables::IdleMapTable)[id] = row;
        return *row;
    }
    // The battle runs idle map `id` with `kills` counted.
    void RunIdleMap(int id, int kills) {
        SetIdleMap(id);
        BattleManager::Active = &battle;
        BattleManager::NowIdleMapID = id;
        BattleManager::idleMapDataNow = DataTables::GetIdleMapData(id);
        BattleManager::KillNum = kills;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }

    std::unique_ptr<engine::World> world;
    BattleManager battle;
};

}  // namespace hudtest
