/*
 * Checks how play is counted into achievement records and dailies, how dailies are drawn as time
 * passes, and how claims feed team experience and team levels. A test fills static tables and the
 * profile behind save(), calls a static Achievment method, then reads the profile and Saved()
 * back. Several groups are table-driven: a case struct holds the inputs and expected values, and
 * one TEST_P body runs them all. The tables and id lists are static, so the fixture sets them up
 * before a test and empties the id lists after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ProfileOpsTestSupport.h"
#include "data/AchievmentData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "engine/core/Random.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"

namespace {

using profiletest::ProfileOpsTest;
using Type = Achievment::Type;
using DailyRecord = PlayerDataSave::DailyRecord;
using State = PlayerDataSave::TechInfo::TechCardState;

// Starts a test with empty achievement and team level tables, empty id lists and no records, so a
// test sees just the rows it adds itself.
class AchievmentTest : public ProfileOpsTest {
protected:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        // The tables must hold a value before AddRow and AddTeamLevels dereference them.
        DataTables::AchievmentTable.emplace();
        DataTables::TeamLevelTable.emplace();
        AchievmentData::RandomIDList.clear();
        AchievmentData::NormalGroupIDList.clear();
        save().dailyRecords.clear();
        save().Records.clear();
        // A fixed seed makes the random daily draws the same on every run.
        engine::Random::InitState(7);
    }
    // The id lists are static and outlive the test, so ids left here would point later tests at
    // rows they never added.
    void TearDown() override {
        AchievmentData::RandomIDList.clear();
        AchievmentData::NormalGroupIDList.clear();
        ProfileOpsTest::TearDown();
    }
    // The group id is the row id without its last three digits: 70001001 / 1000 gives 70001, the
    // group whose level TeamExpTest reads. Adding an id twice replaces the first row. The table
    // shares ownership of the row, so the returned reference stays good while the entry is there.
    static AchievmentData& AddRow(int id, int needType, int value1 = 0, int value2 = 0, int award = 10,
                                  int unlockIdle = 0) {
        auto row = std::make_shared<AchievmentData>();
        row->m_Id = id;
        row->m_GroupID = id / 1000;
        row->m_NeedType = needType;
        row->m_Value1 = value1;
        row->m_Value2 = value2;
        row->m_Award = award;
        row->m_UnlockIdleID = unlockIdle;
        (*DataTables::AchievmentTable)[id] = row;
        return *row;
    }
    // The rows are blank because the tests need just their keys: the highest key is the top team
    // level, since no row follows it.
    static void AddTeamLevels(int highest) {
        for (int k = 1; k <= highest; ++k)
            (*DataTables::TeamLevelTable)[k] = std::make_shared<TeamLevelData>();
    }
    // Six unlocked daily lines of kinds that are not kills, plus the ad achievement.
    static void AddDailyPool() {
        // This id goes into the table but not into RandomIDList, so the pool proper holds the six
        // rows below.
        AddRow(Global::DailyAchievmentAdvID, 2);
        for (int k = 0; k < 6; ++k) {
            // Gives ids 30001001, 30002001 and so on to 30006001, each in a group of its own. Six
            // rows for a list of at most five leave a choice even for the last free place.
            AddRow(30001001 + k * 1000, 3);
            AchievmentData::RandomIDList.push_back(30001001 + k * 1000);
        }
    }
    static double Rec(Type t) { return Achievment::GetRecord(int(t)); }
};

// --- Counting ---

struct RecordCase {
    const char* name;
    Type type;
    double before;
    // The amount reported. Its use depends on the kind: added, counted as one, compared with the
    // record, or converted.
    double num;
    double after;
};
// GoogleTest finds this overload through the type's namespace and prints the case name in a
// failure message in place of the object's raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordRuleTest : public AchievmentTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordRuleTest, AppliesTheKindsRule) {
    const RecordCase& c = GetParam();
    Achievment::SetRecord(int(c.type), c.before);
    // The three -1 arguments are boss, hero and weapon, which do not matter for these records.
    Achievment::UpdateAchievment(c.type, -1, -1, -1, c.num);
    EXPECT_DOUBLE_EQ(Rec(c.type), c.after);
    // Counting changes the profile in memory only; writing it is left to a later save.
    EXPECT_FALSE(Saved());
}

// CardCountsOne reports 5 and still goes from 3 to 4. IdleMapFollowsId stores the id less one, 37
// - 1 = 36, although 50 was higher. HighestDamage and TurretMaxRank keep the larger value.
// PlayTimeInMinutes turns 120 seconds into 2 minutes, so 2 becomes 4.
INSTANTIATE_TEST_SUITE_P(Achievments, RecordRuleTest,
                         ::testing::Values(RecordCase{"GoldAddsAmount", Type::GetGold, 10, 250, 260},
                                           RecordCase{"CardCountsOne", Type::HeroCardNum, 3, 5, 4},
                                           RecordCase{"KillCountsOne", Type::KillEnemy, 0, 9, 1},
                                           RecordCase{"UnlockAddsAmount", Type::UnlockHeroNum, 1, 1, 2},
                                           RecordCase{"IdleMapFollowsId", Type::IdleMapIndex, 50, 37, 36},
                                           RecordCase{"LowerDamageKeepsBest", Type::HighestDamage, 500, 300,
                                                      500},
                                           RecordCase{"HigherRankReplaces", Type::TurretMaxRank, 2, 4, 4},
                                           RecordCase{"PlayTimeInMinutes", Type::GameTime, 2, 120, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievmentTest, KindOutsideTheTableIsIgnored) {
    // Fills in the records first, so the snapshot below would show an added entry as well as a
    // changed one.
    Achievment::Init(false);
    const std::string before = Json();
    // The records run from 0 to 23, which makes 24 the first value past the end.
    Achievment::UpdateAchievment(Type(24), -1, -1, -1, 1);
    Achievment::UpdateAchievment(Type(-1), -1, -1, -1, 1);
    EXPECT_EQ(Json(), before);
}

// Dailies: any kill, bound hero 2, bound weapon 3, bomb, automatic gun, boss-only, non-boss only.
struct KillCase {
    const char* name;
    // Passed to UpdateAchievment in this order; a hero of -1 means that no hero made the kill.
    int boss, hero, weapon;
    // Expected progress of the seven dailies, in the order of the list above.
    std::vector<double> progress;
};
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class KillFilterTest : public AchievmentTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillFilterTest, CountsOnlyMatchingDailies) {
    const KillCase& c = GetParam();
    const struct {
        // v1 is the boss filter: -1 takes any enemy, 1 bosses only, 0 the others only. v2 says
        // what must have made the kill: -1 anything, 0 the bound hero, 1 the bound weapon, 2 the
        // bomb, 3 the automatic gun. bound is the hero or weapon id, kept in the daily record and
        // not in the table row.
        int v1, v2, bound;
    } rows[] = {{-1, -1, 0}, {-1, 0, 2}, {-1, 1, 3}, {-1, 2, 0}, {-1, 3, 0}, {1, -1, 0}, {0, -1, 0}};
    int id = 40001001;
    for (const auto& r : rows) {
        AddRow(id, 0, r.v1, r.v2);
        save().dailyRecords.emplace_back(id, r.bound);
        id += 1000;
    }
    save().dailyRecords.emplace_back(99999001, 0);  // its row is gone: skipped

    Achievment::UpdateAchievment(Type::KillEnemy, c.boss, c.hero, c.weapon, 1);

    std::vector<double> progress;
    for (size_t i = 0; i < 7; ++i) progress.push_back(save().dailyRecords[i].AchRecord);
    EXPECT_EQ(progress, c.progress);
    // The record without a row keeps its progress of 0 and does not stop the seven others from
    // counting.
    EXPECT_EQ(save().dailyRecords[7].AchRecord, 0);
}

// In BossByBomb hero 2 kills a boss with the bomb, so the dailies for any kill, hero 2, the bomb
// and bosses advance, while those for weapon 3, the automatic gun and non-bosses stay at 0. One
// kill may thus advance several dailies at once.
INSTANTIATE_TEST_SUITE_P(
    Achievments, KillFilterTest,
    ::testing::Values(KillCase{"AutomaticGun", 0, -1, Global::AutoGunID, {1, 0, 0, 0, 1, 0, 1}},
                      KillCase{"BoundHeroAndWeapon", 0, 2, 3, {1, 1, 1, 0, 0, 0, 1}},
                      KillCase{"OtherHeroAndWeapon", 0, 4, 5, {1, 0, 0, 0, 0, 0, 1}},
                      KillCase{"BossByBomb", 1, 2, Global::SkilBoomID, {1, 1, 0, 1, 0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two rows of need type 10 differ only in m_Value2, and just the one with 1 advances. The gold
// daily takes the full amount of 250, while the 5 reported with the cards shows up nowhere as 5.
TEST_F(AchievmentTest, GoldAndSkillDailiesFollowTheirOwnRules) {
    AddRow(50001001, 1);
    AddRow(50002001, 10, 0, 1);
    AddRow(50003001, 10, 0, 2);
    AddRow(50004001, 12);
    for (int id : {50001001, 50002001, 50003001, 50004001}) save().dailyRecords.emplace_back(id, 0);
    Achievment::UpdateAchievment(Type::GetGold, -1, -1, -1, 250);
    Achievment::UpdateAchievment(Type::UseSkillTimes, -1, -1, -1, 1);
    Achievment::UpdateAchievment(Type::HeroCardNum, -1, -1, -1, 5);
    std::vector<double> progress;
    for (const auto& d : save().dailyRecords) progress.push_back(d.AchRecord);
    EXPECT_EQ(progress, (std::vector<double>{250, 1, 0, 1}));
}

// --- Daily draw ---

struct DrawCase {
    const char* name;
    int held;             // dailies held before, from the pool
    int64_t stampBefore;  // seconds before now; -1: a new profile's 0
    // How many dailies the call must add to those held.
    int drawn;
    int64_t stampAfter;  // seconds before now; -1: stays 0 + drawn intervals
};
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyDrawTest : public AchievmentTest, public ::testing::WithParamInterface<DrawCase> {};

// A draw needs a free place and a whole interval of 10800 s, and moves the stamp on by one
// interval instead of setting it to now. Time already waited therefore counts towards the next
// draw: after 30000 s two draws use 21600 s and 8400 s remain.
TEST_P(DailyDrawTest, DrawsOnePerIntervalUpToFive) {
    const DrawCase& c = GetParam();
    AddDailyPool();
    // The held dailies come from the front of the pool, so a draw that ignored them could pick one
    // again.
    for (int k = 0; k < c.held; ++k)
        save().dailyRecords.emplace_back(AchievmentData::RandomIDList[size_t(k)], 0);
    save().DailyAchievmentFinishTime = c.stampBefore < 0 ? 0 : Now() - c.stampBefore;
    const int64_t stamp = save().DailyAchievmentFinishTime;

    Achievment::InitRandomAchievmentList(true);

    const auto& dailies = save().dailyRecords;
    ASSERT_EQ(int(dailies.size()), c.held + c.drawn);
    // A set drops repeats, so a smaller size than the list reveals a duplicate.
    std::set<int> ids;
    for (const auto& d : dailies) ids.insert(d.AchID);
    EXPECT_EQ(ids.size(), dailies.size()) << "a daily drawn twice";
    EXPECT_EQ(save().DailyAchievmentFinishTime, stamp + int64_t(c.drawn) * 10800);
    // A save is expected even when nothing was drawn.
    EXPECT_TRUE(Saved());
}

// NotYetTime is one second short of an interval and JustTime exactly one, which is enough.
// FullListDrawsNothing has waited more than eight intervals, yet neither list nor stamp moves.
// NewProfileFillsFive starts from stamp 0, where the limit of five ends the draw and leaves the
// stamp at 5 * 10800 = 54000.
INSTANTIATE_TEST_SUITE_P(Achievments, DailyDrawTest,
                         ::testing::Values(DrawCase{"TwoHeldAfter30000s", 2, 30000, 2, 8400},
                                           DrawCase{"NotYetTime", 2, 10799, 0, 10799},
                                           DrawCase{"JustTime", 4, 10800, 1, 0},
                                           DrawCase{"FullListDrawsNothing", 5, 90000, 0, 90000},
                                           DrawCase{"NewProfileFillsFive", 0, -1, 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievmentTest, EmptyPoolDrawsNothing) {
    AddRow(Global::DailyAchievmentAdvID, 2);
    // The row unlocks at the current idle map itself, and being on that map is not enough.
    AddRow(30001001, 3, 0, 0, 10, /*unlockIdle=*/DataManager::IdleMapID());  // not yet unlocked
    AchievmentData::RandomIDList = {30001001};
    Achievment::InitRandomAchievmentList(false);
    EXPECT_TRUE(save().dailyRecords.empty());
    // A draw that finds no candidate must not use up an interval, so the stamp stays put.
    EXPECT_EQ(save().DailyAchievmentFinishTime, 0);
}

// Hero 1 has an entry but no cards, and hero 2 has no entry at all. Hero 3 is the only owned one,
// so the expected binding does not depend on the random choice.
TEST_F(AchievmentTest, KillDailyIsBoundToAnOwnedHero) {
    HeroData::HeroIDs = {1, 2, 3};
    save().HeroInfos.clear();
    save().HeroInfos[1] = PlayerDataSave::HeroInfo(1);
    save().HeroInfos[1].CardNum = 0;
    save().HeroInfos[3] = PlayerDataSave::HeroInfo(3);
    save().HeroInfos[3].CardNum = 2;
    AddRow(Global::DailyAchievmentAdvID, 2);
    // Any enemy counts, and m_Value2 of 0 asks for a bound hero.
    AddRow(60001001, 0, -1, 0);
    AchievmentData::RandomIDList = {60001001};
    save().dailyRecords.emplace_back(Global::DailyAchievmentAdvID, 0);  // forces the pool pick
    // Exactly one interval has passed, so one daily is drawn.
    save().DailyAchievmentFinishTime = Now() - 10800;
    Achievment::InitRandomAchievmentList(false);
    // Cleared before the ASSERT, which leaves the test when it fails and would keep the static
    // list filled.
    HeroData::HeroIDs.clear();
    ASSERT_EQ(save().dailyRecords.size(), 2u);
    EXPECT_EQ(save().dailyRecords[1], DailyRecord(60001001, 3));
}

// --- Claims and team experience ---

struct ExpCase {
    const char* name;
    // now is the experience on the bar and additional the experience waiting behind it; the After
    // fields are what a claim worth award must leave.
    int now, additional, award, nowAfter, additionalAfter;
};
void PrintTo(const ExpCase& c, std::ostream* os) {
    *os << c.name;
}

class TeamExpTest : public AchievmentTest, public ::testing::WithParamInterface<ExpCase> {};

// The bar holds at most 100 and the surplus is kept, not lost: 90 + 25 = 115 becomes 100 on the
// bar and 15 waiting. On a full bar the whole award waits, so 5 + 10 gives 15.
TEST_P(TeamExpTest, ExperienceAbove100Waits) {
    const ExpCase& c = GetParam();
    AddRow(70001001, 3, 0, 0, c.award);
    save().TeamExpNow = c.now;
    save().TeamExpAdditional = c.additional;
    Achievment::FinishNormalAchievment(*DataTables::GetAchievmentData(70001001));
    EXPECT_EQ(save().TeamExpNow, c.nowAfter);
    EXPECT_EQ(save().TeamExpAdditional, c.additionalAfter);
    // Claiming a normal achievement raises the level of its group, here from none to 1.
    EXPECT_EQ(Achievment::GetNormalAchievmentLevel(70001), 1);
    EXPECT_TRUE(Saved());
}

INSTANTIATE_TEST_SUITE_P(Achievments, TeamExpTest,
                         ::testing::Values(ExpCase{"Overflow", 90, 0, 25, 100, 15},
                                           ExpCase{"ExactlyFull", 75, 0, 25, 100, 0},
                                           ExpCase{"Below", 50, 0, 30, 80, 0},
                                           ExpCase{"AlreadyFull", 100, 5, 10, 100, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievmentTest, ClaimFromAFullListRestartsTheRefillClock) {
    AddDailyPool();
    for (int k = 0; k < 5; ++k) save().dailyRecords.emplace_back(AchievmentData::RandomIDList[size_t(k)], 0);
    // The stamp went stale while the list was full. If the claim left it there, the place just
    // freed would be filled again at once.
    save().DailyAchievmentFinishTime = Now() - 50000;
    save().TeamExpNow = 0;
    // Copied before the claim, since the pointer passed below refers to an element that the claim
    // removes from the list.
    const DailyRecord claimed = save().dailyRecords[2];
    Achievment::FinishDailyAchievment(&save().dailyRecords[2]);
    EXPECT_EQ(save().dailyRecords.size(), 4u);
    EXPECT_EQ(std::count(save().dailyRecords.begin(), save().dailyRecords.end(), claimed), 0);
    EXPECT_EQ(save().DailyAchievmentFinishTime, Now());
    // AddRow's default award of 10.
    EXPECT_EQ(save().TeamExpNow, 10);
    EXPECT_TRUE(Saved());

    // One second short of the interval counted from the claim; the next second completes it.
    device.Pass(10799);
    Achievment::InitRandomAchievmentList(false);
    EXPECT_EQ(save().dailyRecords.size(), 4u);
    device.Pass(1);
    Achievment::InitRandomAchievmentList(false);
    EXPECT_EQ(save().dailyRecords.size(), 5u);
}

// The record is still removed, or it would hold a place forever. Experience and stamp stay as they
// were, the stamp because the list was not full.
TEST_F(AchievmentTest, ClaimOfADailyWhoseRowIsGoneGivesNothing) {
    save().dailyRecords = {DailyRecord(99999001, 0), DailyRecord(0, 0)};
    save().DailyAchievmentFinishTime = 123;
    save().TeamExpNow = 20;
    Achievment::FinishDailyAchievment(&save().dailyRecords[0]);
    EXPECT_EQ(save().dailyRecords, std::vector<DailyRecord>{DailyRecord(0, 0)});
    EXPECT_EQ(save().TeamExpNow, 20);
    EXPECT_EQ(save().DailyAchievmentFinishTime, 123);
    // A null pointer is accepted, and the call removes the remaining record with id 0 and binding
    // 0.
    Achievment::FinishDailyAchievment(nullptr);
    EXPECT_TRUE(save().dailyRecords.empty());
}

// --- Team level-up ---

struct LevelCase {
    const char* name;
    // One flag for each of the four awards of a team level; 1 means taken.
    std::array<int, 4> flags;
    // The award taken by this call.
    int index;
    int teamLevel;
    int additional;
    bool levelled;
    int nowAfter, additionalAfter;
    std::array<int, 4> flagsAfter;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class TeamLevelUpTest : public AchievmentTest, public ::testing::WithParamInterface<LevelCase> {};

// Taking the fourth award raises the level, clears the flags and spends the full bar. The waiting
// experience then moves onto the bar, again up to 100: 130 gives 100 and leaves 30, while 40 gives
// 40 and leaves 0.
TEST_P(TeamLevelUpTest, LastAwardRaisesTheTeamCarryingExperience) {
    const LevelCase& c = GetParam();
    // Level 20 is the last row, which the TopLevel case relies on.
    AddTeamLevels(20);
    save().TeamAwardFlag = c.flags;
    save().TeamLevel = c.teamLevel;
    save().TeamExpNow = 100;
    save().TeamExpAdditional = c.additional;
    save().techInfos = {PlayerDataSave::TechInfo(State::Studying), PlayerDataSave::TechInfo(State::Lock),
                        PlayerDataSave::TechInfo(State::Lock)};

    EXPECT_EQ(Achievment::PlayerGetItem(c.index, true), c.levelled);

    EXPECT_EQ(save().TeamLevel, c.teamLevel + (c.levelled ? 1 : 0));
    EXPECT_EQ(save().TeamExpNow, c.nowAfter);
    EXPECT_EQ(save().TeamExpAdditional, c.additionalAfter);
    EXPECT_EQ(save().TeamAwardFlag, c.flagsAfter);
    // Slot 1 opens at team level 15, slot 2 only at 40; a studying slot stays as it is.
    const bool slot1Open = save().TeamLevel >= 15;
    EXPECT_EQ(save().techInfos[0].Type, State::Studying);
    // Slots open as part of a level-up and not by the level alone: in TopLevel the team is at 20,
    // past 15, and slot 1 stays locked.
    EXPECT_EQ(save().techInfos[1].Type, slot1Open && c.levelled ? State::Available : State::Lock);
    EXPECT_EQ(save().techInfos[2].Type, State::Lock);
    EXPECT_TRUE(Saved());
}

// AwardsLeft takes award 2 while award 1 is still open, so the level stays. TopLevel takes the
// last award, but there is no level 21: the flags remain set and the experience keeps waiting.
INSTANTIATE_TEST_SUITE_P(
    Achievments, TeamLevelUpTest,
    ::testing::Values(LevelCase{"CarriesOver100", {1, 1, 0, 1}, 2, 3, 130, true, 100, 30, {0, 0, 0, 0}},
                      LevelCase{"CarriesTheRest", {1, 1, 0, 1}, 2, 3, 40, true, 40, 0, {0, 0, 0, 0}},
                      LevelCase{"OpensSecondSlot", {1, 1, 1, 0}, 3, 14, 0, true, 0, 0, {0, 0, 0, 0}},
                      LevelCase{"AwardsLeft", {1, 0, 0, 1}, 2, 3, 40, false, 100, 40, {1, 0, 1, 1}},
                      LevelCase{"TopLevel", {1, 1, 1, 0}, 3, 20, 40, false, 100, 40, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Seeding ---

TEST_F(AchievmentTest, InitSeedsFromOwnedCardsAndKeepsPresentRecords) {
    HeroData::HeroIDs = {1, 2};
    WeaponData::WeaponIDs = {1};
    auto& heroes = save().HeroInfos;
    heroes.clear();
    heroes[1] = PlayerDataSave::HeroInfo(1);
    heroes[1].CardNum = 3;
    heroes[1].HeroRank = 2;
    heroes[1].HeroLevel = 9;
    // Item card counts are summed, 1 + 2 = 3, while for item levels the highest counts, here 4.
    heroes[1].ItemNumList = {1, 2, 0, 0};
    heroes[1].ItemLevelList = {0, 4, 0, 0};
    heroes[2] = PlayerDataSave::HeroInfo(2);
    heroes[2].CardNum = 0;
    // Hero 2 has no cards, so this rank must not beat hero 1's rank of 2.
    heroes[2].HeroRank = 7;
    heroes[2].HeroLevel = 12;  // unowned, yet its level still counts
    // Present before Init, so seeding must leave it at 55.
    save().Records[int(Type::KillEnemy)] = 55;
    // Group 80 has no level yet and must get an entry; group 81 already has one and must keep it.
    AchievmentData::NormalGroupIDList = {80, 81};
    save().RecordGroupLevels.clear();
    save().RecordGroupLevels[81] = 2;

    Achievment::Init(true);

    HeroData::HeroIDs.clear();
    WeaponData::WeaponIDs.clear();
    EXPECT_EQ(save().Records.size(), 24u);
    EXPECT_EQ(Rec(Type::KillEnemy), 55);
    EXPECT_EQ(Rec(Type::UnlockHeroNum), 1);
    EXPECT_EQ(Rec(Type::HeroCardNum), 3);
    EXPECT_EQ(Rec(Type::HeroMaxRank), 2);
    EXPECT_EQ(Rec(Type::HeroItemCardNum), 3);
    EXPECT_EQ(Rec(Type::HeroItemMaxLevel), 4);
    EXPECT_EQ(Rec(Type::HighestHeroLevel), 12);
    EXPECT_EQ(Achievment::GetNormalAchievmentLevel(80), 0);
    EXPECT_EQ(Achievment::GetNormalAchievmentLevel(81), 2);
    // Asks for the entry itself, which is stricter than reading a level of 0.
    EXPECT_TRUE(save().RecordGroupLevels.contains(80));
    EXPECT_TRUE(Saved());
}

}  // namespace
