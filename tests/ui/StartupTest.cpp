#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../profile/ProfileTestSupport.h"
#include "GameRecorders.h"
#include "engine/input/Input.h"
#include "engine/net/Reachability.h"
#include "profile/StartupSeam.h"
#include "profile/WebTime.h"
#include "screens/ChestButton.h"
#include "screens/ModelHooks.h"
#include "screens/NewPlayerAnimationMain.h"
#include "ui/ResourceUI.h"
#include "ui/UIBlackCover.h"

namespace uitest {
namespace {

// A main scene as the start-up driver sees it: the menu root with its chest button, the
// battlefield and the intro, all hidden; the tables already read. Hooks note what the driver did
// and on which frame.
class StartupTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        DataTables::TablesReadFinish = true;
        UIBlackCover::BlackFlag = true;
        engine::InputFeed::Reset();
        ui = world->CreateObject("UIObj");
        world->CreateObject("ChestButton", ui)->AddComponent<ChestButton>();
        ui->SetActive(false);
        battle = world->CreateObject("BattleObj");
        battle->SetActive(false);
        intro = world->CreateObject("AnimationObj");
        intro->AddComponent<NewPlayerAnimationMain>();
        intro->SetActive(false);
        StartupSeam::MainScreenUp = [] { return ChestButton::Active != nullptr; };
        StartupSeam::BlackFlag = [] { return UIBlackCover::BlackFlag; };
        StartupSeam::HideBlackCoverLater = [this] { Note("cover hidden later"); };
        StartupSeam::RefreshMainScreen = [this] { Note("main screen refreshed"); };
        StartupSeam::CreatTechAttMap = [this](bool save) {
            Note(save ? "research map saved" : "research map");
        };
        StartupSeam::ShowNormalMsg = [this](int id, const char* sound) {
            Note("toast " + std::to_string(id) + " '" + sound + "'");
        };
    }
    void TearDown() override {
        world.reset();
        StartupSeam::ResetStatics();
        DataTables::TablesReadFinish = false;
        engine::InputFeed::Reset();
        ProfileTest::TearDown();
    }
    DataManager* MakeDriver() {
        engine::Object* o = world->CreateObject("DataManager");
        auto* dm = o->AddComponent<DataManager>();
        dm->UIObj = ui;
        dm->BattleObj = battle;
        dm->AnimationObj = intro;
        return dm;
    }
    void Note(const std::string& what) { notes.push_back(std::to_string(frame) + ": " + what); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& note : notes)
            if (note.ends_with(": " + what)) ++n;
        return n;
    }
    // A returning player whose daily flying-chest count is 100, last refreshed `refreshAge` seconds
    // before the device's now; the driver has loaded it and network time is not known yet.
    void StartWithoutNetworkTime(int64_t refreshAge) {
        PlayerDataSave::SaveData save;
        save.UserID = "U1";
        save.APPversion = PlayerDataSave::RunningVersionNumber();
        save.FlyChestDailyNum = 100;
        save.FlyChestDailyNumRefreshTime = device.utc - refreshAge;
        WriteProfile(PlayerDataSave::CurrentFileName, save);
        StartupSeam::FirstMainButtonOpenLevel = [] { return 0; };
        StartupSeam::TryToCreatNewDailyAchievment = [this] { Note("daily check"); };
        MakeDriver();
        Frame();
        Frame();
        ASSERT_NE(PlayerDataSave::Active, nullptr);
        ASSERT_FALSE(WebTime::GetNetTimeOver);
    }
    // The first fetch ends: with no network the device clock is taken as network time.
    void NetworkTimeArrives() {
        engine::Reachability::SetEndpoints({});
        WebTime* web = world->CreateObject("WebTime")->AddComponent<WebTime>();
        web->TimeInit();
        ASSERT_TRUE(WebTime::GetNetTimeOver);
    }
    void Frame() {
        ++frame;
        world->Step(1.0 / 45);
    }

    std::unique_ptr<engine::World> world;
    engine::Object* ui = nullptr;
    engine::Object* battle = nullptr;
    engine::Object* intro = nullptr;
    std::vector<std::string> notes;
    int frame = 0;
};

TEST_F(StartupTest, AFirstRunPlaysTheIntroThenCreatesTheProfile) {
    DataManager* dm = MakeDriver();
    Frame();
    EXPECT_EQ(dm->FirstAnimationStep, 1);
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_FALSE(ui->activeSelf());
    Frame();  // the intro ends; the driver reveals the main screen
    EXPECT_EQ(dm->FirstAnimationStep, 2);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_TRUE(battle->activeSelf());
    EXPECT_EQ(PlayerDataSave::Active, nullptr);
    Frame();  // the chest button has registered: the profile is made
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    EXPECT_TRUE(Exists(PlayerDataSave::CurrentFileName));
    EXPECT_EQ(notes, (std::vector<std::string>{"2: cover hidden later", "3: main screen refreshed",
                                               "3: research map saved"}));
    EXPECT_EQ(DataManager::techInfos().size(), 3u);
}

TEST_F(StartupTest, TheIntroHoldsTheMainScreenBackWhileTheCoverIsNotBlack) {
    DataManager* dm = MakeDriver();
    Frame();
    UIBlackCover::BlackFlag = false;
    Frame();
    Frame();
    EXPECT_EQ(dm->FirstAnimationStep, 2);
    EXPECT_FALSE(ui->activeSelf());
    UIBlackCover::BlackFlag = true;
    Frame();
    EXPECT_TRUE(ui->activeSelf());
}

TEST_F(StartupTest, AReturningPlayerSeesTheMainScreenAtOnceAndTheProfileANextFrame) {
    const engine::Handle<engine::Object> introHandle(intro);
    PlayerDataSave::SaveData save;
    save.UserID = "U1";
    save.APPversion = PlayerDataSave::RunningVersionNumber();
    WriteProfile(PlayerDataSave::CurrentFileName, save);
    DataManager* dm = MakeDriver();
    Frame();
    EXPECT_EQ(dm->FirstAnimationStep, 2);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_FALSE(introHandle);  // never shown, and gone with the reveal
    Frame();
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    EXPECT_EQ(DataManager::GetUserID(), "U1");
    EXPECT_EQ(notes, (std::vector<std::string>{"1: cover hidden later", "2: main screen refreshed",
                                               "2: research map saved"}));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

// The battle screen hides the main menu and its chest button during a fight: the driver goes on
// as it did, without revealing the screens and hiding the cover again.
TEST_F(StartupTest, TheMainMenuHiddenByAFightDoesNotTakeTheDriverBack) {
    PlayerDataSave::SaveData save;
    save.APPversion = PlayerDataSave::RunningVersionNumber();
    WriteProfile(PlayerDataSave::CurrentFileName, save);
    MakeDriver();
    Frame();
    Frame();
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    engine::Object* chest = ui->FindChild("ChestButton");
    ASSERT_TRUE(chest);
    chest->SetActive(false);
    ASSERT_EQ(ChestButton::Active, nullptr);
    battle->SetActive(false);
    notes.clear();
    Frame();
    Frame();
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_FALSE(battle->activeSelf());
}

TEST_F(StartupTest, AFailedLoadPutsTheBackupBackAndQuitsOnTheNextFrame) {
    PlayerDataSave::SaveData backup;
    backup.UserID = "from the backup";
    backup.APPversion = PlayerDataSave::RunningVersionNumber();
    WriteBytes(PlayerDataSave::CurrentFileName, "not a profile");
    WriteProfile(PlayerDataSave::BackupFileName, backup);
    DataManager* dm = MakeDriver();
    Frame();
    Frame();
    EXPECT_TRUE(dm->SaveLoaded);
    EXPECT_EQ(PlayerDataSave::Active, nullptr);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Frame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(ReadProfile(PlayerDataSave::CurrentFileName).UserID, "from the backup");
    EXPECT_EQ(notes, std::vector<std::string>{"1: cover hidden later"});  // nothing else of start-up ran
}

TEST_F(StartupTest, AProfileOfANewerGameQuitsWithoutWritingIt) {
    PlayerDataSave::SaveData save;
    save.UserID = "U2";
    save.APPversion = PlayerDataSave::RunningVersionNumber() + 5;
    WriteProfile(PlayerDataSave::CurrentFileName, save);
    const std::string before = ReadBytes(PlayerDataSave::CurrentFileName);
    MakeDriver();
    Frame();
    Frame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(ReadBytes(PlayerDataSave::CurrentFileName), before);
}

TEST_F(StartupTest, TwoBackPressesWithinTwoSecondsQuit) {
    MakeDriver();
    Frame();
    Frame();
    Frame();  // intro, reveal, profile
    notes.clear();
    engine::InputFeed::BackKey();
    Frame();
    EXPECT_EQ(notes, std::vector<std::string>{std::to_string(frame) + ": toast 1000055 ''"});
    world->Advance(2.5, 45);  // the window has closed
    notes.clear();
    engine::InputFeed::BackKey();
    Frame();
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    engine::Time::setTimeScale(0);  // the window runs on real time
    world->Advance(1.5, 45);
    engine::InputFeed::BackKey();
    Frame();
    engine::Time::setTimeScale(1);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// The game's own hooks: the profile start writes the three balances into the resource bar as
// compact numbers, before the first change of any of them.
TEST_F(StartupTest, TheProfileStartShowsTheBalancesOnTheResourceBar) {
    PlayerDataSave::SaveData save;
    save.UserID = "U1";
    save.APPversion = PlayerDataSave::RunningVersionNumber();
    save.Gold = 1234567;
    save.Diamond = 999;
    save.DiamondRed = 25000;
    WriteProfile(PlayerDataSave::CurrentFileName, save);
    InstallModelHooks();
    auto* bar = world->CreateObject("ResourceUI", ui)->AddComponent<ResourceUI>();
    MakeDriver();
    Frame();
    EXPECT_EQ(bar->GoldShown, "");
    Frame();
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    EXPECT_EQ(bar->GoldShown, "1.2M");
    EXPECT_EQ(bar->GemShown, "999");
    EXPECT_EQ(bar->GemRedShown, "25.0K");
}

// Network time that first comes 25 s into play: the short check, whose timer ran all along, runs
// on that very frame, then every 10 s; the long check keeps its own 120 s from the start.
TEST_F(StartupTest, NetworkTimeComingLateRunsTheShortCheckAtOnceThenEveryTenSeconds) {
    StartWithoutNetworkTime(9000);  // two and a half refresh periods of 3600 s
    world->Advance(25, 45);
    EXPECT_EQ(Count("daily check"), 0);
    EXPECT_EQ(DataManager::FlyChestDailyNum(), 100);
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 0);

    NetworkTimeArrives();
    Frame();
    EXPECT_EQ(notes.back(), std::to_string(frame) + ": daily check");
    EXPECT_EQ(DataManager::FlyChestDailyNum(), 60);  // two whole periods, 20 each
    EXPECT_EQ(DataManager::FlyChestDailyNumRefreshTime(), device.utc);
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 1);  // the first time known

    world->Advance(9.9, 45);
    EXPECT_EQ(Count("daily check"), 1);
    world->Advance(0.2, 45);
    EXPECT_EQ(Count("daily check"), 2);
    EXPECT_EQ(DataManager::FlyChestDailyNum(), 60);  // refreshed just now: nothing more to take

    world->Advance(119.5 - 35.1, 45);  // 119.5 s since the profile was loaded
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 1);
    world->Advance(1, 45);
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 2);
    EXPECT_EQ(Count("daily check"), 10);  // at 25 s, then every 10 s (and a frame) up to 120 s
}

// Network time coming after 130 s: the long check, overdue, runs on that frame beside the
// first-time grant, and then every 120 s.
TEST_F(StartupTest, NetworkTimeComingAfterTheLongPeriodRunsTheLongCheckAtOnce) {
    StartWithoutNetworkTime(0);
    world->Advance(130, 45);
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 0);
    NetworkTimeArrives();
    Frame();
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 2);
    EXPECT_EQ(Count("daily check"), 1);
    world->Advance(119.5, 45);
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 2);
    world->Advance(1, 45);
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 3);
}

}  // namespace
}  // namespace uitest
