#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameRecorders.h"
#include "ProfileTestSupport.h"
#include "data/IOHelper.h"
#include "engine/core/World.h"
#include "profile/WebTime.h"
#include "ui/ErrorMsg.h"

namespace profiletest {

// A created profile with network time known, the save file removed so a test sees whether an
// operation wrote it, and no toasts or achievement reports yet.
class ProfileOpsTest : public ProfileTest {
public:
    static constexpr int64_t T0 = 1700000000;

    void SetUp() override {
        ProfileTest::SetUp();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        ASSERT_TRUE(PlayerDataSave::LoadOrCreateForBoot());
        world->CreateObject("WebTime")->AddComponent<WebTime>();
        WebTime::GetNetTimeOver = true;
        save().SystemStartTime = T0 - int64_t(device.tick / 1000);
        ErrorMsgTestAccess::ClearShown();
        AchievmentTestAccess::ClearReports();
        ForgetSave();
    }
    void TearDown() override {
        world.reset();
        ErrorMsgTestAccess::ClearShown();
        ProfileTest::TearDown();
    }
    static PlayerDataSave::SaveData& save() { return *PlayerDataSave::Save; }
    void ForgetSave() { std::filesystem::remove(SaveFile(PlayerDataSave::CurrentFileName)); }
    bool Saved() const { return Exists(PlayerDataSave::CurrentFileName); }
    static std::string Json() { return IOHelper::SerializeObject(save()); }
    static int64_t Now() { return DataManager::NowTimeStamp(); }

    std::unique_ptr<engine::World> world;
};

}  // namespace profiletest
