#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "../profile/ProfileTestSupport.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "data/DataTables.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"

namespace battletest {

// 45-fps frames until `done` holds or `seconds` of game time have passed; answers whether it held.
template <class F>
bool StepUntil(engine::World& world, F done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 45) {
        world.Step(1.0 / 45);
        if (done()) return true;
    }
    return false;
}

// A manual-clock world over the shipped tables and templates with a loaded profile and the
// network time known; MakeField adds the battle driver with its enemy and map roots.
class ShippedBattleTest : public profiletest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        if (IsSkipped()) return;
        BattleManager::ResetStatics();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        DataTables tables;
        for (int index = 0; index < DataTables::TableCount; ++index) tables.ReadOneTable(index);
        DataTables::TablesReadFinish = true;
        ASSERT_TRUE(PlayerDataSave::LoadOrCreateForBoot());
        WebTime::GetNetTimeOver = true;
    }
    void TearDown() override {
        world.reset();
        BattleManager::ResetStatics();
        ChangeStageAnimation::MapSwitchFlag = false;
        WebTime::GetNetTimeOver = false;
        DataTables::TablesReadFinish = false;
        ShippedContentTest::TearDown();
    }
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }
    BattleManager* MakeField() {
        engine::Object* field = world->CreateObject("BattleManager");
        auto* bm = field->AddComponent<BattleManager>();
        bm->EnemyRoot = world->CreateObject("EnemyRoot", field);
        bm->MapRoot = world->CreateObject("MapRoot", field);
        return bm;
    }

    std::unique_ptr<engine::World> world;
};

}  // namespace battletest
