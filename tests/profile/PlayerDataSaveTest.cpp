/*
 * Boots the saved player profile against files placed in a test data folder, then compares the
 * profile in memory, the stored preferences and the bytes on disk. ProfileStore is the common
 * fixture: a test writes files, calls Boot, and may call Restart and Boot again to play the next
 * run. The fixtures for version steps, backup timing, damaged files and a blocked folder derive
 * from it and take their cases as parameters. The profile, app version, data tables and quit
 * request are static state, so the version and tables must be set before Boot.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <ostream>
#include <string>

#include "FilesTestAccess.h"
#include "GameRecorders.h"
#include "PlayerDataSaveTestAccess.h"
#include "ProfileTestSupport.h"
#include "data/BattleActivityInfoData.h"
#include "data/BattleActivityMainData.h"
#include "data/Global.h"
#include "data/RankInfoData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

using Save = PlayerDataSave::SaveData;
using State = PlayerDataSave::TechInfo::TechCardState;
using profiletest::LogCapture;

// The folder checks below expect these names in byte order: GameData1.sav comes before
// GameDataNew.sav because '1' sorts before 'N'.
const std::string Current = "GameDataNew.sav";
const std::string Backup = "GameData1.sav";
const std::string Legacy = "GameData.sav";

// Default decks, so comparing with Decks(5) checks both the count and that each deck is still
// untouched.
std::vector<PlayerDataSave::DeckInfo> Decks(size_t n) {
    return std::vector<PlayerDataSave::DeckInfo>(n);
}

class ProfileStore : public profiletest::ProfileTest {
protected:
    // The base set-up runs first, then the turret ids and version are put in place for Boot. A
    // test that changes the version member afterwards must pass it to SetAppVersion again or call
    // Restart, because the member alone has no effect.
    void SetUp() override {
        ProfileTest::SetUp();
        SetTurretIds({10301, 10302});
        PlayerDataSaveTestAccess::SetAppVersion(version);
    }
    bool Boot() { return PlayerDataSave::LoadOrCreateForBoot(); }
    // The next run of the game on the same data folder.
    void Restart() {
        // The reset comes before the version is set again. Files on disk must survive this, since
        // the tests read back what the previous run wrote. To play a different version next,
        // assign the version member before calling.
        ResetProfileState();
        PlayerDataSaveTestAccess::SetAppVersion(version);
    }
    // A stored profile of the running version that needs no conversion.
    static Save Stored() {
        Save s;
        // Idle map ids are stored with 99999 taken off, so map 3 is held as -99996. The negative
        // sign tells the load that the offset is already applied.
        s.IdleMapID = 3 - 99999;
        // Equals the number read from "1.0.54", the default running version, so no step is
        // crossed.
        s.APPversion = 0.54f;
        // Five decks and three tech slots are the full sets; with fewer, the load would add some
        // and the profile would no longer match what was written.
        s.deckInfos = Decks(5);
        s.techInfos = {PlayerDataSave::TechInfo(State::Available), PlayerDataSave::TechInfo(State::Lock),
                       PlayerDataSave::TechInfo(State::Lock)};
        // These are the two ids registered in SetUp. Leaving one out would make the load add it at
        // rank 1.
        s.TurretInfos[10301] = PlayerDataSave::TurretInfo(10301, 0, 1);
        s.TurretInfos[10302] = PlayerDataSave::TurretInfo(10302, 0, 1);
        return s;
    }
    // Fills the three places that describe an event: the table row, the id list and the level
    // list. With levels at 0 the loop never touches the map, so the event has no level entry at
    // all. Repeated calls add to the same table.
    static void AddEventRow(int id, int attempts, size_t levels) {
        if (!DataTables::BattleActivityMainTable) DataTables::BattleActivityMainTable.emplace();
        auto row = std::make_shared<BattleActivityMainData>();
        row->m_ID = id;
        row->m_TimsRefresh = attempts;
        (*DataTables::BattleActivityMainTable)[id] = row;
        BattleActivityMainData::BattleActivityMainIDs.push_back(id);
        for (size_t i = 0; i < levels; ++i)
            BattleActivityInfoData::BattleActivityInfoMap[id].push_back(
                std::make_shared<BattleActivityInfoData>());
    }
    // Starts from an empty table on each call, so costs from an earlier call do not remain. A rank
    // that is not listed has no row.
    static void SetTurretRankCosts(std::initializer_list<std::pair<int, int>> costs) {
        DataTables::RankInfoTable.emplace();
        for (auto [rank, cost] : costs) {
            auto row = std::make_shared<RankInfoData>();
            row->m_Rank = rank;
            row->m_TurretRank_Cost = cost;
            (*DataTables::RankInfoTable)[rank] = row;
        }
    }

    std::string version = "1.0.54";
};

TEST_F(ProfileStore, FirstStartCreatesTheDefaultProfile) {
    // Seeded with values other than zero, so the zeros expected later prove a reset. The -1
    // fallback in those checks tells a stored zero from a missing key.
    engine::Prefs::SetInt("OfflineTime", 9);
    engine::Prefs::SetInt("AdErrorTimes", 4);
    ASSERT_TRUE(Boot());
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    const Save& s = *PlayerDataSave::Save;

    ASSERT_EQ(s.HeroInfos.size(), 1u);
    EXPECT_EQ(s.HeroInfos.at(1).HeroLevel, 1);
    EXPECT_EQ(s.HeroInfos.at(1).HeroRank, 1);
    EXPECT_EQ(s.HeroInfos.at(1).CardNum, 1);
    ASSERT_EQ(s.WeaponInfos.size(), 1u);
    EXPECT_EQ(s.WeaponInfos.at(1).WeaponRank, 1);
    EXPECT_EQ(s.WeaponInfos.at(1).CardNum, 1);
    EXPECT_FALSE(s.WeaponInfos.at(1).IsTrial());
    EXPECT_EQ(s.deckInfos, Decks(5));
    ASSERT_EQ(s.techInfos.size(), 3u);
    EXPECT_EQ(s.techInfos[0].Type, State::Available);
    EXPECT_EQ(s.techInfos[1].Type, State::Lock);
    EXPECT_EQ(s.techInfos[2].Type, State::Lock);
    ASSERT_EQ(s.TurretInfos.size(), 2u);
    EXPECT_EQ(s.TurretInfos.begin()->first, 10301);
    EXPECT_EQ(s.TurretInfos.at(10302), PlayerDataSave::TurretInfo(10302, 0, 1));
    // Map 1 with the offset applied: 1 - 99999.
    EXPECT_EQ(s.IdleMapID, -99998);
    EXPECT_EQ(s.SpiritNow, 30);
    EXPECT_EQ(s.APPversion, 0.54f);
    EXPECT_FALSE(s.UserID.empty());
    // The new id must be the same in the profile and in the preferences.
    EXPECT_EQ(s.UserID, engine::Prefs::GetString("UserID"));
    EXPECT_EQ(engine::Prefs::GetInt("OfflineTime", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("AdErrorTimes", -1), 0);

    EXPECT_TRUE(Exists(Current));
    // A first start writes the current file but no backup, unlike the conversion of a legacy
    // profile, which writes both.
    EXPECT_FALSE(Exists(Backup));
    EXPECT_EQ(ReadProfile(Current), s);
    // Exactly one report is expected from the boot, flagged as initial and not asking for a save.
    ASSERT_EQ(AchievmentTestAccess::Reports().size(), 1u);
    EXPECT_TRUE(AchievmentTestAccess::Reports()[0].isInit);
    EXPECT_FALSE(AchievmentTestAccess::Reports()[0].needSave);
}

TEST_F(ProfileStore, LegacyProfileIsConvertedOnceAndLeftInPlace) {
    Save old = Stored();
    old.IdleMapID = 5;  // from before the stored offset
    old.Gold = 10;
    // The last argument picks the key. Legacy files are written with false; passing true makes the
    // file unreadable, as a later test relies on.
    WriteProfile(Legacy, old, false);
    const std::string legacyBytes = ReadBytes(Legacy);
    LogCapture log;

    ASSERT_TRUE(Boot());
    // The offset is applied once: 5 becomes -99994.
    EXPECT_EQ(PlayerDataSave::Save->IdleMapID, 5 - 99999);
    EXPECT_EQ(PlayerDataSave::Save->Gold, 10);
    EXPECT_TRUE(log.Has("File Update"));
    EXPECT_EQ(ReadProfile(Current), *PlayerDataSave::Save);
    EXPECT_EQ(ReadProfile(Backup), *PlayerDataSave::Save);
    EXPECT_EQ(ReadBytes(Legacy), legacyBytes);

    // The next start reads the current file, whatever the legacy file holds by then.
    old.Gold = 999;
    // The legacy file now holds 999 gold, so still finding 10 after the restart proves that the
    // current file was the one read.
    WriteProfile(Legacy, old, false);
    Restart();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(PlayerDataSave::Save->Gold, 10);
    EXPECT_TRUE(log.Has("File exist"));
}

// One stored profile loaded by a running version: what the conversions leave.
struct VersionCase {
    // The name becomes part of the test name, so it may hold only letters, digits and underscores.
    // The running text is the app version, stored is the version in the file. The prepare function
    // may be null; check must be set, as it is called without a test.
    const char* name;
    const char* running;
    float stored;
    std::function<void(Save&)> prepare;
    std::function<void(const Save&)> check;
};
// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionSteps : public ProfileStore, public ::testing::WithParamInterface<VersionCase> {
protected:
    // Shared by every case: team level 3, idle map 150, turret 10301 at rank 3, three event records.
    static Save Before(float version) {
        // Starts from a complete profile, so that any difference after the load comes from a
        // version step and not from a repair.
        Save s = Stored();
        s.APPversion = version;
        s.TeamLevel = 3;
        s.Diamond = 100;
        s.DiamondRed = 10;
        // Lies above 100, the map from which the equipment items are counted.
        s.IdleMapID = 150 - 99999;
        PlayerDataSave::TurretInfo& turret = s.TurretInfos.at(10301);
        // Rank 3 means that ranks 2 and 3 were paid for; the skill levels are set so that their
        // return to zero can be seen.
        turret.Rank = 3;
        turret.SkillLevelList = {1, 2, 3, 4};
        // The first and second ids lie inside the range that the event reset covers; 740002 lies
        // just past its end.
        for (int id : {710001, 740001, 740002}) {
            PlayerDataSave::BActivityInfo e(1651334400, 2);
            e.LevelIndex = 2;
            e.StarNum = 1;
            e.Progress = 5;
            e.MaxLevel = 2;
            e.ProgressGiftIndex = 1;
            e.GoldMost = 50;
            s.BActivityInfos[id] = e;
        }
        return s;
    }
};

// True only when all six fields are zero, so EXPECT_FALSE on it proves that at least one kept its
// value, not that all did. The unlock time and the number of attempts are not looked at.
bool EventReset(const Save& s, int id) {
    const auto& e = s.BActivityInfos.at(id);
    return e.LevelIndex == 0 && e.StarNum == 0 && e.Progress == 0 && e.MaxLevel == 0 &&
           e.ProgressGiftIndex == 0 && e.GoldMost == 0.0;
}
// A returned turret is back at rank 1 with four zero skill levels. The items paid back for it are
// checked separately, under id 300.
bool TurretReturned(const Save& s) {
    const auto& t = s.TurretInfos.at(10301);
    return t.Rank == 1 && t.SkillLevelList == std::array<int, 4>{0, 0, 0, 0};
}

TEST_P(VersionSteps, ConvertOnlyTheCrossedSteps) {
    // SetUp has already applied the default version, so the case's own version has to be set again
    // before the boot.
    version = GetParam().running;
    PlayerDataSaveTestAccess::SetAppVersion(version);
    // Ranks 2 and 3 together cost 35 and the whole table costs 75; the expected item counts below
    // come from these sums.
    SetTurretRankCosts({{2, 10}, {3, 25}, {4, 40}});
    Save s = Before(GetParam().stored);
    // Runs after the common profile is built and before it is written, so a case can override any
    // field of it.
    if (GetParam().prepare) GetParam().prepare(s);
    WriteProfile(Current, s);
    ASSERT_TRUE(Boot());
    GetParam().check(*PlayerDataSave::Save);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Crossings, VersionSteps,
    ::testing::Values(VersionCase{"From020OnlyEquipmentItems", "1.0.54", 0.20f, nullptr,
                                  [](const Save& s) {
                                      // Whole-number division drops the remainder: for map 150, 50
                                      // / 25 + 1 gives 3, while 50 / 100 + 1 gives 1.
                                      EXPECT_EQ(s.ItemNums.at(211), 3);  // (150 - 100) / 25 + 1
                                      EXPECT_EQ(s.ItemNums.at(212), 1);  // (150 - 100) / 100 + 1
                                      // The later gifts are not given here. A profile from 0.20
                                      // takes the equipment step alone, yet its version still
                                      // moves up to 0.54.
                                      EXPECT_EQ(s.Diamond, 100);
                                      EXPECT_EQ(s.TurretInfos.at(10301).Rank, 3);
                                      EXPECT_FALSE(EventReset(s, 710001));
                                      EXPECT_EQ(s.APPversion, 0.54f);
                                  }},
                      VersionCase{"From028LowIdleMapGetsNothing", "1.0.54", 0.28f,
                                  [](Save& s) {
                                      // Map 90 is below 100, so neither item is given: the 8
                                      // already held stay 8 and no entry for 212 appears.
                                      s.IdleMapID = 90 - 99999;
                                      s.ItemNums[211] = 8;
                                  },
                                  [](const Save& s) {
                                      EXPECT_EQ(s.ItemNums.at(211), 8);
                                      EXPECT_FALSE(s.ItemNums.contains(212));
                                      EXPECT_EQ(s.Diamond, 100);
                                  }},
                      VersionCase{"From045DiamondsAndTurretNotEvents", "1.0.54", 0.45f, nullptr,
                                  [](const Save& s) {
                                      // Team level 3 goes with the factor 2 in both sums; the
                                      // gifts are added to the 100 and 10 already held.
                                      EXPECT_EQ(s.Diamond, 380);     // 100 + 140 x 2
                                      EXPECT_EQ(s.DiamondRed, 150);  // 10 + 70 x 2
                                      // This step clears the best gold even for 740002, which the
                                      // later event reset leaves alone, and it keeps the other
                                      // progress, such as the level index.
                                      EXPECT_EQ(s.BActivityInfos.at(740002).GoldMost, 0.0);
                                      EXPECT_EQ(s.BActivityInfos.at(710001).LevelIndex, 2);
                                      EXPECT_TRUE(TurretReturned(s));
                                      EXPECT_EQ(s.ItemNums.at(300), 35);  // ranks 2 and 3
                                      EXPECT_FALSE(s.ItemNums.contains(211));
                                  }},
                      VersionCase{"From050TurretAddsToHeldItems", "1.0.54", 0.50f,
                                  [](Save& s) { s.ItemNums[300] = 5; },
                                  [](const Save& s) {
                                      EXPECT_EQ(s.Diamond, 100);
                                      EXPECT_EQ(s.BActivityInfos.at(710001).GoldMost, 50.0);
                                      EXPECT_TRUE(TurretReturned(s));
                                      // The 5 items held plus 10 + 25 for ranks 2 and 3 make 40:
                                      // the refund adds to the count instead of replacing it.
                                      EXPECT_EQ(s.ItemNums.at(300), 40);
                                      EXPECT_FALSE(EventReset(s, 710001));
                                  }},
                      VersionCase{"From053EventsResetInsideTheirRange", "1.0.54", 0.53f, nullptr,
                                  [](const Save& s) {
                                      // The reset includes 740001 and stops before 740002, so a
                                      // change to the range's upper end shows up here.
                                      EXPECT_TRUE(EventReset(s, 710001));
                                      EXPECT_TRUE(EventReset(s, 740001));
                                      EXPECT_FALSE(EventReset(s, 740002));
                                      EXPECT_EQ(s.TurretInfos.at(10301).Rank, 3);
                                  }},
                      VersionCase{"GapBelowAThousandthConvertsNothing", "1.0.5405", 0.54f, nullptr,
                                  [](const Save& s) {
                                      // "1.0.5405" reads as 0.5405, which is 0.0005 above the
                                      // stored number. That is under the 0.001 needed to count as
                                      // newer, so even the stored version stays.
                                      EXPECT_EQ(s.APPversion, 0.54f);
                                      EXPECT_EQ(s.TurretInfos.at(10301).Rank, 3);
                                      EXPECT_FALSE(EventReset(s, 710001));
                                  }},
                      VersionCase{"TurretRankBeyondTheTableCostsOnlyItsRows", "1.0.54", 0.50f,
                                  [](Save& s) { s.TurretInfos.at(10301).Rank = 2000000000; },
                                  [](const Save& s) {
                                      // 10 + 25 + 40: a rank of two billion is charged only for
                                      // the three ranks that have a row, and the load still has to
                                      // finish promptly.
                                      EXPECT_EQ(s.ItemNums.at(300), 75);
                                      EXPECT_TRUE(TurretReturned(s));
                                  }},
                      // "" is this build's own version: every older profile goes through.
                      VersionCase{"BuildFrom028EquipmentItems", "", 0.28f, nullptr,
                                  [](const Save& s) {
                                      // The same equipment gifts as for a jump to 0.54, so a
                                      // higher running version does not change the first step
                                      // taken.
                                      EXPECT_EQ(s.ItemNums.at(211), 3);
                                      EXPECT_EQ(s.ItemNums.at(212), 1);
                                      EXPECT_EQ(s.Diamond, 100);
                                      EXPECT_EQ(s.TurretInfos.at(10301).Rank, 3);
                                      EXPECT_EQ(s.APPversion, PlayerDataSave::RunningVersionNumber());
                                  }},
                      VersionCase{"BuildFrom029DiamondsAndTurret", "", 0.29f, nullptr,
                                  [](const Save& s) {
                                      // At 0.29 the equipment step no longer applies, while at
                                      // 0.28 it does; the two cases together pin its boundary.
                                      EXPECT_FALSE(s.ItemNums.contains(211));
                                      EXPECT_EQ(s.Diamond, 380);
                                      EXPECT_EQ(s.DiamondRed, 150);
                                      EXPECT_TRUE(TurretReturned(s));
                                      EXPECT_EQ(s.ItemNums.at(300), 35);
                                      EXPECT_FALSE(EventReset(s, 710001));  // 0.52 ends the call
                                      EXPECT_EQ(s.APPversion, PlayerDataSave::RunningVersionNumber());
                                  }},
                      VersionCase{"BuildFrom054ConvertsNothing", "", 0.54f, nullptr,
                                  [](const Save& s) {
                                      // Nothing is converted from 0.54 on, but the profile is
                                      // still stamped with the running version.
                                      EXPECT_EQ(s.Diamond, 100);
                                      EXPECT_EQ(s.TurretInfos.at(10301).Rank, 3);
                                      EXPECT_FALSE(EventReset(s, 710001));
                                      EXPECT_FALSE(s.ItemNums.contains(211));
                                      EXPECT_EQ(s.APPversion, PlayerDataSave::RunningVersionNumber());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// This build's version with the patch one higher: "1.1.00" -> "1.1.01".
std::string NextBuildVersion() {
    const std::string own = engine::Application::version();
    const size_t dot = own.rfind('.');
    const int patch = std::stoi(own.substr(dot + 1)) + 1;
    return own.substr(0, dot + 1) + (patch < 10 ? "0" : "") + std::to_string(patch);
}

TEST_F(ProfileStore, NewProfileStandsAboveEveryConversionStep) {
    // An empty version selects the build's own one, and it must be set again because SetUp applied
    // "1.0.54".
    version = "";
    PlayerDataSaveTestAccess::SetAppVersion(version);
    ASSERT_TRUE(Boot());
    const float stamped = PlayerDataSave::Save->APPversion;
    EXPECT_EQ(stamped, PlayerDataSave::RunningVersionNumber());
    EXPECT_GT(stamped, 0.54f + 0.001f);  // past the last conversion step

    // The next build loads it without any conversion, even with a high idle map and items held.
    PlayerDataSave::Save->IdleMapID = 150 - 99999;
    // These values would give a conversion away: the equipment step would raise 211 and create
    // 212, and the diamond step would leave a count above zero for team level 3.
    PlayerDataSave::Save->ItemNums[211] = 7;
    PlayerDataSave::Save->TeamLevel = 3;
    ASSERT_TRUE(PlayerDataSave::SavePlayerData());
    // Must be assigned before Restart, which is what hands it to the game.
    version = NextBuildVersion();
    Restart();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(PlayerDataSave::Save->ItemNums.at(211), 7);
    EXPECT_FALSE(PlayerDataSave::Save->ItemNums.contains(212));
    EXPECT_EQ(PlayerDataSave::Save->Diamond, 0);
    // The stamp rises with each newer build, even when no step runs.
    EXPECT_GT(PlayerDataSave::Save->APPversion, stamped);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(ProfileStore, ProfileAboveTheBuildIsRefused) {
    version = "";
    PlayerDataSaveTestAccess::SetAppVersion(version);
    Save newer = Stored();
    // Only one patch above the running build, the smallest difference that has to be refused.
    newer.APPversion = PlayerDataSave::VersionNumber(NextBuildVersion());
    WriteProfile(Current, newer);
    const std::string before = ReadBytes(Current);
    // The boot itself reports success; the refusal shows in the quit request, the message and the
    // untouched file.
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_NE(PlayerDataSave::DataProblem().find("newer version"), std::string::npos);
    EXPECT_EQ(ReadBytes(Current), before);
}

TEST_F(ProfileStore, DecksAreFilledAtMostTwoPerLoad) {
    Save s = Stored();
    // One deck grows to three on the first load and to five on the second. The second boot starts
    // from three because the first one stored its result.
    s.deckInfos = Decks(1);
    WriteProfile(Current, s);
    ASSERT_TRUE(Boot());
    EXPECT_EQ(PlayerDataSave::Save->deckInfos.size(), 3u);
    Restart();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(PlayerDataSave::Save->deckInfos, Decks(5));
}

TEST_F(ProfileStore, LaterEventsJoinTheFirstEventWhenTheTableKnowsThem) {
    AddEventRow(160001, 4, 0);
    AddEventRow(170001, 6, 0);  // 180001 has no row
    Save s = Stored();
    // The first event, 110001, is what brings in the later ones. Its unlock time of 777 is unlike
    // the default, so a change to it would be noticed.
    s.BActivityInfos[110001] = PlayerDataSave::BActivityInfo(777, 1);
    WriteProfile(Current, s);
    ASSERT_TRUE(Boot());
    const auto& events = PlayerDataSave::Save->BActivityInfos;
    // The three are 110001, 160001 and 170001; 180001 is left out for want of a row.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::next(events.begin())->first, 160001);
    // The attempts of a joined event come from its table row, here 4 and 6.
    EXPECT_EQ(events.at(160001).NowTimes, 4);
    EXPECT_EQ(events.at(170001).NowTimes, 6);
    EXPECT_FALSE(events.contains(180001));
    // The unlock time is then forced to the default, like that of every event with a row.
    EXPECT_EQ(events.at(160001).UnlockTime, Global::DefaultUnlockActivityTime);
    EXPECT_EQ(events.at(110001).UnlockTime, 777);  // no row: left alone
}

TEST_F(ProfileStore, EventsWithThreeStarsMoveToTheirNextLevel) {
    // Three levels give the indexes 0 to 2, so an event at index 2 has no next level.
    AddEventRow(210001, 2, 3);
    AddEventRow(220001, 2, 3);
    Save s = Stored();
    // Starts at level 0 with three stars, so it moves to level 1, loses its stars and progress,
    // and has its highest level raised to 1.
    PlayerDataSave::BActivityInfo first(5, 1);
    first.StarNum = 3;
    first.Progress = 9;
    // Already at the top index, so it keeps its level and its three stars.
    PlayerDataSave::BActivityInfo last(5, 1);
    last.StarNum = 3;
    last.LevelIndex = 2;
    last.MaxLevel = 2;
    // Has three stars but no table row, so the whole record, including the unlock time of 5, must
    // come back equal.
    PlayerDataSave::BActivityInfo noRow(5, 1);
    noRow.StarNum = 3;
    s.BActivityInfos[210001] = first;
    s.BActivityInfos[220001] = last;
    s.BActivityInfos[230001] = noRow;
    WriteProfile(Current, s);
    ASSERT_TRUE(Boot());
    const auto& events = PlayerDataSave::Save->BActivityInfos;
    EXPECT_EQ(events.at(210001).LevelIndex, 1);
    EXPECT_EQ(events.at(210001).StarNum, 0);
    EXPECT_EQ(events.at(210001).Progress, 0);
    EXPECT_EQ(events.at(210001).MaxLevel, 1);
    EXPECT_EQ(events.at(210001).UnlockTime, 1651334400);
    EXPECT_EQ(events.at(220001).LevelIndex, 2);
    EXPECT_EQ(events.at(220001).StarNum, 3);
    EXPECT_EQ(events.at(230001), noRow);
}

TEST_F(ProfileStore, LoadRepairsIdsSlotsAndTurrets) {
    Save s = Stored();
    // Written without the offset, so the load has to apply it.
    s.IdleMapID = 5;
    // Points past the five decks; an index out of range falls back to the first deck.
    s.DeckIndex = 9;
    // The slot in use keeps its state, and the missing two are appended as locked.
    s.techInfos = {PlayerDataSave::TechInfo(State::Studying)};
    s.TurretInfos.clear();
    // 10302 is present at rank 4 and must keep it, while the absent 10301 is added at rank 1.
    s.TurretInfos[10302] = PlayerDataSave::TurretInfo(10302, 0, 0);
    s.TurretInfos.at(10302).Rank = 4;
    WriteProfile(Current, s);
    ASSERT_TRUE(Boot());
    const Save& loaded = *PlayerDataSave::Save;
    EXPECT_EQ(loaded.IdleMapID, 5 - 99999);
    EXPECT_EQ(loaded.DeckIndex, 0);
    ASSERT_EQ(loaded.techInfos.size(), 3u);
    EXPECT_EQ(loaded.techInfos[0].Type, State::Studying);
    EXPECT_EQ(loaded.techInfos[2].Type, State::Lock);
    EXPECT_EQ(loaded.TurretInfos.at(10302).Rank, 4);
    EXPECT_EQ(loaded.TurretInfos.at(10301).Rank, 1);

    Restart();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(PlayerDataSave::Save->IdleMapID, 5 - 99999);  // a stored negative id is left alone
}

TEST_F(ProfileStore, ProfileOfANewerGameIsNeverOverwritten) {
    Save newer = Stored();
    newer.APPversion = 0.60f;
    newer.Gold = 8;
    WriteProfile(Current, newer);
    const std::string before = ReadBytes(Current);
    engine::World world(std::make_unique<engine::ManualClock>());
    // Raises the limit on a single step so that the long steps in this test count in full.
    engine::Time::setMaximumDeltaTime(1000);

    ASSERT_TRUE(Boot());
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // 400 seconds is past the five-minute backup interval, so a missing backup is due to the
    // refusal and not to the clock.
    world.Step(400);
    // Changes the profile first, so that a write would alter the file and be caught by the byte
    // comparison.
    PlayerDataSave::Save->Gold = 1;
    EXPECT_FALSE(PlayerDataSave::SavePlayerData());
    EXPECT_EQ(ReadBytes(Current), before);
    EXPECT_FALSE(Exists(Backup));
}

// The backup clock starts at the load, whatever game time the boot happens at.
class BackupClock : public ProfileStore, public ::testing::WithParamInterface<double> {};

TEST_P(BackupClock, BackupIsWrittenAtMostOncePerFiveMinutesOfGameTime) {
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::Time::setMaximumDeltaTime(1000);
    // Moves game time forward before the boot, so an interval counted from zero instead of from
    // the load would fail the 400-second run.
    if (GetParam() > 0) world.Step(GetParam());
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(Exists(Backup));  // the load's own save makes no backup
    // An ASSERT inside the lambda returns from the lambda alone: a failed save is recorded and the
    // test carries on.
    auto saveWithGold = [](double gold) {
        PlayerDataSave::Save->Gold = gold;
        ASSERT_TRUE(PlayerDataSave::SavePlayerData());
    };
    // One second short of the 300-second interval; the step of 2 then brings it to 301 and the
    // next save makes the backup.
    world.Step(299);
    saveWithGold(1);
    EXPECT_FALSE(Exists(Backup));
    world.Step(2);
    saveWithGold(2);
    EXPECT_EQ(ReadProfile(Backup).Gold, 2);
    // The interval restarts at the last backup. After 200 seconds the current file takes gold 3
    // while the backup keeps 2; with 101 more the total is 301 and the backup follows.
    world.Step(200);
    saveWithGold(3);
    EXPECT_EQ(ReadProfile(Backup).Gold, 2);
    EXPECT_EQ(ReadProfile(Current).Gold, 3);
    world.Step(101);
    saveWithGold(4);
    EXPECT_EQ(ReadProfile(Backup).Gold, 4);
    // Paused game time does not count.
    engine::Time::setTimeScale(0);
    // With a time scale of 0 this step adds no game time, so the save updates no backup.
    world.Step(1000);
    saveWithGold(5);
    EXPECT_EQ(ReadProfile(Backup).Gold, 4);
}
// The cast to int keeps the decimal point out of the names, which would not be allowed there:
// BootAt0s and BootAt400s.
INSTANTIATE_TEST_SUITE_P(BootTimes, BackupClock, ::testing::Values(0.0, 400.0),
                         [](const auto& info) { return "BootAt" + std::to_string(int(info.param)) + "s"; });

TEST_F(ProfileStore, EraseRemovesEveryFileAndLocksWriting) {
    // Booting from a legacy file leaves all three files in the folder, so the erase has each of
    // them to remove.
    WriteProfile(Legacy, Stored(), false);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Exists(Backup));
    engine::Prefs::SetInt("AgreeInfo", 1);
    engine::Prefs::SetInt("OfflineTime", 3);
    engine::Prefs::SetInt("AdErrorTimes", 2);
    EXPECT_TRUE(PlayerDataSave::ClearPlayerData(true));
    EXPECT_TRUE(SaveFolderNames().empty());
    EXPECT_EQ(engine::Prefs::GetInt("AgreeInfo", -1), 0);
    // An empty result in place of the fallback "x" shows that the id is stored as empty text, not
    // removed.
    EXPECT_EQ(engine::Prefs::GetString("UserID", "x"), "");
    EXPECT_EQ(engine::Prefs::GetInt("OfflineTime", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("AdErrorTimes", -1), 0);
    // The profile is still in memory, so a later save could bring the erased files back; it has to
    // be refused.
    EXPECT_FALSE(PlayerDataSave::SavePlayerData());
    EXPECT_TRUE(SaveFolderNames().empty());
}

TEST_F(ProfileStore, FailedWriteLeavesTheProfileInMemoryAndTheGameRunning) {
    ASSERT_TRUE(Boot());
    // A plain file where the folder should be makes any write below it fail whatever rights the
    // test runs with, which permission bits would not ensure for root.
    std::filesystem::remove_all(dataDir() / "Save");
    std::ofstream(dataDir() / "Save") << "a file where the folder was";
    PlayerDataSave::Save->Gold = 12;
    EXPECT_FALSE(PlayerDataSave::SaveAndWait());
    EXPECT_EQ(PlayerDataSave::Save->Gold, 12);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_NE(PlayerDataSave::DataProblem().find("could not be saved"), std::string::npos);

    // A later save that works keeps the data again: the run ends well.
    std::filesystem::remove(dataDir() / "Save");
    std::filesystem::create_directories(dataDir() / "Save");
    EXPECT_TRUE(PlayerDataSave::SaveAndWait());
    // A successful save also clears the earlier message, so the run does not end with an outdated
    // problem.
    EXPECT_EQ(PlayerDataSave::DataProblem(), "");
    EXPECT_EQ(ReadProfile(Current).Gold, 12);
}

TEST_F(ProfileStore, TimeStampsFollowTheirRules) {
    ASSERT_TRUE(Boot());
    PlayerDataSave& store = *PlayerDataSave::Active;
    // With true the new time is written to disk at once; with false it changes only the profile in
    // memory.
    store.SetLastRewardTime(1000, true);
    const std::string written = ReadBytes(Current);
    store.SetLastRewardTime(999, true);  // earlier: nothing changes, nothing is written
    EXPECT_EQ(store.GetLastRewardTime(), 1000);
    EXPECT_EQ(ReadBytes(Current), written);
    store.SetLastRewardTime(1000, false);
    store.SetLastRewardTime(1500, false);
    EXPECT_EQ(store.GetLastRewardTime(), 1500);
    // The 1500 set with false is in memory only, so the file still holds 1000.
    EXPECT_EQ(ReadProfile(Current).LastRewardTime, 1000);

    store.SetSystemBootTime(-5, false);  // stored as given
    EXPECT_EQ(store.GetSystemStartTime(), -5);
    // The difference is the first time minus the second: 100 - 140 = -40.
    store.SetSystemLocalDeltaTime(100, 140, true);
    EXPECT_EQ(store.GetSystemLocalDeltaTime(), -40);
    EXPECT_EQ(ReadProfile(Current).SystemLocalDeltaTime, -40);
    // The save above stores the whole profile, so the 1500 that was waiting in memory reaches the
    // file with it.
    EXPECT_EQ(ReadProfile(Current).LastRewardTime, 1500);
}

struct VersionTextCase {
    const char* text;
    float number;
};
void PrintTo(const VersionTextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class VersionNumbers : public ::testing::TestWithParam<VersionTextCase> {};

TEST_P(VersionNumbers, LastTwoPartsReadAsADecimal) {
    // Compared exactly, not within a tolerance. "2.1.7" drops its first part and gives 1.7, "7"
    // has one part and is read whole, and empty or non-numeric text gives 0.
    EXPECT_EQ(PlayerDataSave::VersionNumber(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionNumbers,
                         ::testing::Values(VersionTextCase{"1.0.54", 0.54f}, VersionTextCase{"1.0.0", 0.0f},
                                           VersionTextCase{"2.1.7", 1.7f}, VersionTextCase{"0.54", 0.54f},
                                           VersionTextCase{"7", 7.0f}, VersionTextCase{"", 0.0f},
                                           VersionTextCase{"1.a.b", 0.0f}));

// A damaged current file, made from the good one.
struct DamageCase {
    const char* name;
    // Receives the bytes of a valid current file. Cases that build their content from nothing
    // ignore them.
    std::function<std::string(const std::string& good)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedProfile : public ProfileStore, public ::testing::WithParamInterface<DamageCase> {
protected:
    std::string Damaged() {
        // Built in memory in the form of a current file, so the test decides where the damaged
        // result goes.
        const std::string good = IOHelper::EncryptSaveText(IOHelper::SerializeObject(Stored()), true);
        return GetParam().damage(good);
    }
    static Save WithGold(double gold) {
        Save s = Stored();
        s.Gold = gold;
        return s;
    }
};

TEST_P(DamagedProfile, ReadableBackupIsRestoredAndTheGameQuits) {
    const std::string damaged = Damaged();
    WriteBytes(Current, damaged);
    // Removes all permission bits, so a restored file that took over this mode could not be opened
    // normally at the next start.
    std::filesystem::permissions(SaveFile(Current), std::filesystem::perms::none);
    WriteProfile(Backup, WithGold(42));
    // False here, because the restored profile is not played in this run; it is picked up by the
    // next start.
    EXPECT_FALSE(Boot());
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_NE(PlayerDataSave::DataProblem().find("backup was restored"), std::string::npos);
    EXPECT_EQ(ReadProfile(Current).Gold, 42);
    // The backup is copied, not moved, so it remains for another failure.
    EXPECT_EQ(ReadProfile(Backup).Gold, 42);
    // The file it replaced may hold newer progress: kept, byte for byte.
    EXPECT_EQ(ReadBytes(Current + ".unreadable"), damaged);
    EXPECT_EQ(SaveFolderNames(), (std::vector<std::string>{Backup, Current, Current + ".unreadable"}));
    // Written anew, not with the broken file's mode, or every start would restore and quit again.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can be read only by setting it, hence the two calls above. A new file gets 0666
    // without the masked bits, for example 0644 under a mask of 022.
    EXPECT_EQ(std::filesystem::status(SaveFile(Current)).permissions(), std::filesystem::perms(0666 & ~mask));

    // The next start goes on with the restored profile.
    Restart();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(PlayerDataSave::Save->Gold, 42);
}

TEST_P(DamagedProfile, WithoutABackupTheFileIsKeptAsideAndANewProfileStarts) {
    const std::string damaged = Damaged();
    WriteBytes(Current, damaged);
    // With no backup to go back to, the game starts anew instead of quitting, and the damaged file
    // stays under another name.
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    EXPECT_EQ(PlayerDataSave::Save->HeroInfos.size(), 1u);  // a new profile
    EXPECT_EQ(ReadBytes(Current + ".unreadable"), damaged);
    EXPECT_EQ(ReadProfile(Current), *PlayerDataSave::Save);

    // A second failure keeps the first one's file too.
    WriteBytes(Current, damaged);
    // The file is damaged again before the restart. The name ".unreadable" is taken by then, so
    // the second copy gets a number and the first is not overwritten.
    Restart();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(ReadBytes(Current + ".unreadable"), damaged);
    EXPECT_EQ(ReadBytes(Current + ".unreadable2"), damaged);
}

TEST_P(DamagedProfile, WithAnUnreadableBackupBothAreKeptAside) {
    const std::string damaged = Damaged();
    WriteBytes(Current, damaged);
    // The extra character makes the two files differ, so the checks can tell which one was kept
    // under which name.
    WriteBytes(Backup, damaged + "x");
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(ReadBytes(Current + ".unreadable"), damaged);
    EXPECT_EQ(ReadBytes(Backup + ".unreadable"), damaged + "x");
    // No new backup appears: the folder holds the two kept files and the new current file.
    EXPECT_EQ(SaveFolderNames(),
              (std::vector<std::string>{Backup + ".unreadable", Current, Current + ".unreadable"}));
}

// The damage ranges from encrypted text cut short to plain text that was never encrypted. Each
// must count as unreadable, so a profile that parses without its encryption is not accepted
// either.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedProfile,
    ::testing::Values(
        DamageCase{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        DamageCase{"TruncatedAtABlock",
                   [](const std::string& good) { return good.substr(0, good.size() - 24); }},
        DamageCase{"WrongKey",
                   [](const std::string&) {
                       // Properly encrypted, but with another key, so the content is intact and
                       // only the decryption goes wrong.
                       return IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(Save{}),
                                                        "another-key-0123456789abcdefghij");
                   }},
        DamageCase{"Garbage",
                   [](const std::string&) {
                       // A fixed seed gives the same bytes on each run, so a failure can be
                       // repeated.
                       engine::Random::InitState(11);
                       std::string bytes;
                       for (int i = 0; i < 300; ++i) bytes.push_back(char(engine::Random::Range(0, 256)));
                       return bytes;
                   }},
        DamageCase{"Empty", [](const std::string&) { return std::string(); }},
        DamageCase{"PlainJson", [](const std::string&) { return IOHelper::SerializeObject(Save{}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A current file that cannot even be looked at (here a link to itself) is unreadable, not missing.
TEST_F(ProfileStore, CurrentFileThatCannotBeLookedAtIsNeverTakenForMissing) {
    std::filesystem::create_directories(dataDir() / "Save");
    // The relative target is resolved inside the folder, so the link leads back to itself and
    // following it ends in an error, not in "not found".
    std::filesystem::create_symlink(Current, SaveFile(Current));
    WriteProfile(Backup, Stored());
    EXPECT_FALSE(Boot());
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // is_symlink looks at the link without following it, which shows that the link itself was
    // renamed and not some copy of its content.
    EXPECT_TRUE(std::filesystem::is_symlink(SaveFile(Current + ".unreadable")));
    EXPECT_EQ(ReadProfile(Current), Stored());
}

struct BlockedFolderCase {
    const char* name;
    // Called with the path of the save folder before the boot, and has to leave something there
    // that is not a usable folder.
    std::function<void(const std::filesystem::path& save)> block;
};
void PrintTo(const BlockedFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockedSaveFolder : public ProfileStore, public ::testing::WithParamInterface<BlockedFolderCase> {};

// Said once and the game quits, instead of playing a profile that is never stored.
TEST_P(BlockedSaveFolder, EndsTheRunBeforeAnyPlay) {
    // Has to run before Boot, since the folder must already be unusable when the load looks for
    // it.
    GetParam().block(dataDir() / "Save");
    EXPECT_FALSE(Boot());
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // No profile object may exist after this, so nothing can be played or saved by accident.
    EXPECT_EQ(PlayerDataSave::Active, nullptr);
    EXPECT_NE(PlayerDataSave::DataProblem().find("save folder"), std::string::npos)
        << PlayerDataSave::DataProblem();
    // What blocked the folder is left as it was.
    std::error_code ec;
    // The overload with an error code is needed because a link to itself makes the lookup fail,
    // and the other overload would throw.
    EXPECT_FALSE(std::filesystem::is_directory(dataDir() / "Save", ec));
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockedSaveFolder,
                         ::testing::Values(BlockedFolderCase{"FileInItsPlace",
                                                             [](const std::filesystem::path& save) {
                                                                 // The temporary stream is closed at the end of the
                                                                 // statement, so the file is complete before the
                                                                 // boot.
                                                                 std::ofstream(save) << "not a folder";
                                                             }},
                                           BlockedFolderCase{"LinkToItself",
                                                             [](const std::filesystem::path& save) {
                                                                 // The target is relative to the link's own folder,
                                                                 // so "Save" points to itself.
                                                                 std::filesystem::create_symlink("Save",
                                                                                                 save);
                                                             }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileStore, ProfileThatCannotBeStoredAtStartEndsTheRun) {
    // Every rename onto the current file fails: a folder stands in its way.
    engine::FilesTestAccess::SetBeforeRenameHook(
        [this] { std::filesystem::create_directories(SaveFile(Current) / "in-the-way"); });
    EXPECT_FALSE(Boot());
    // Cleared right after the boot, because the hook is static and captures this fixture, which is
    // gone once the test ends.
    engine::FilesTestAccess::SetBeforeRenameHook(nullptr);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_NE(PlayerDataSave::DataProblem().find("could not be saved"), std::string::npos);
}

TEST_F(ProfileStore, UnreadableLegacyFileIsKeptAsideAndANewProfileStarts) {
    WriteProfile(Legacy, Stored(), true);  // written with the wrong key
    const std::string bytes = ReadBytes(Legacy);
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(ReadBytes(Legacy + ".unreadable"), bytes);
    // The kept legacy file is listed first because '.' sorts before 'N'.
    EXPECT_EQ(SaveFolderNames(), (std::vector<std::string>{Legacy + ".unreadable", Current}));
}

TEST_F(ProfileStore, LeftoversOfAnInterruptedWriteAreCleared) {
    WriteProfile(Current, Stored());
    // A temporary file carries a leading dot, the name of its target and a ".tmp" ending. The load
    // removes such files for both targets and leaves the finished current file in place.
    WriteBytes("." + Current + ".tmp123-4", "half a save");
    WriteBytes("." + Backup + ".tmp123-5", "half a backup");
    ASSERT_TRUE(Boot());
    EXPECT_EQ(SaveFolderNames(), (std::vector<std::string>{Current}));
}

TEST_F(ProfileStore, MainSceneLoadsTheProfileOnceTheTablesAreRead) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* driver = world.CreateObject("DataManager")->AddComponent<DataManager>();
    // The tables are not marked as read yet, so this step must neither create a profile nor write
    // a file.
    world.Step(0.1);
    EXPECT_EQ(PlayerDataSave::Active, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "Save" / Current));
    DataTables::TablesReadFinish = true;
    world.Step(0.1);
    // Marking the tables as read is not enough on a first run: the profile waits until the intro
    // has moved this value on to 2.
    ASSERT_EQ(driver->FirstAnimationStep, 1);  // a first run: the intro plays first
    driver->FirstAnimationStep = 2;            // as the intro does when it ends
    world.Step(0.1);
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    EXPECT_EQ(ReadProfile(Current), *PlayerDataSave::Save);
    // The flag is static, so it is put back for the tests that follow.
    DataTables::TablesReadFinish = false;
}

}  // namespace
