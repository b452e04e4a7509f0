#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "GameRecorders.h"
#include "ProfileTestSupport.h"
#include "data/Global.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "profile/WebTime.h"
#include "screens/WifiProblemUI.h"

namespace profiletest {

// A main scene with a created profile, the clock object and its dialog; no network unless a test
// names endpoints. The device has been up 5 s and reads 1700000000.
class WebTimeTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        ASSERT_TRUE(PlayerDataSave::LoadOrCreateForBoot());
        store = PlayerDataSave::Active;
        ui = WifiProblemUI::Create(*world);
        web = world->CreateObject("WebTime")->AddComponent<WebTime>();
        web->WifiUI = ui;
        engine::Reachability::SetEndpoints({});
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        world.reset();
        engine::Reachability::SetEndpoints({});
        GlobalTestAccess::ClearSoundRequests();
        ProfileTest::TearDown();
    }
    PlayerDataSave::SaveData& save() { return *PlayerDataSave::Save; }
    // Network time known, reckoned so that now is exactly `now`.
    void KnowTime(int64_t now) {
        WebTime::GetNetTimeOver = true;
        save().SystemStartTime = now - int64_t(device.tick / 1000);
    }
    bool DialogShown() const { return ui->gameObject()->activeSelf(); }

    std::unique_ptr<engine::World> world;
    PlayerDataSave* store = nullptr;
    WifiProblemUI* ui = nullptr;
    WebTime* web = nullptr;
};

}  // namespace profiletest
