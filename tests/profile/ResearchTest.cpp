/*
 * Follows a research line through DataManager: a study starts in a free slot, its time is cut with
 * diamonds or ads, and finishing it raises the line's level and rebuilds the tech bonuses. The
 * study lives in a TechInfo slot of the save, which starting fills, cutting shortens and finishing
 * frees. The fixture provides three slots and one line but no tech rows; cases add them through
 * AddRow, so that a missing row can be tested too. Refusals are checked by comparing the profile
 * text before and after. The last cases cover the ad stamp and the finished talks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "ProfileOpsTestSupport.h"
#include "combat/Tech.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"

namespace {

using profiletest::ProfileOpsTest;
using TechInfo = PlayerDataSave::TechInfo;
using State = TechInfo::TechCardState;

constexpr int Line = 101;

// With the state alone this gives an empty slot, which is also what a slot has to equal after its
// study is finished.
TechInfo Slot(State s, int group = 0, int64_t start = 0, int study = 0, int ads = 0) {
    TechInfo t(s);
    t.GroupID = group;
    t.StartTime = start;
    t.StudyTime = study;
    t.AdTimes = ads;
    return t;
}

class ResearchTest : public ProfileOpsTest {
protected:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        DataTables::TechTable.emplace();
        Tech::TechAttMap.clear();
        // Static lists of line ids, with Line in the first and the other two empty; TearDown
        // empties them again.
        TechData::GroupIDLists = {std::vector<int>{Line}, {}, {}};
        save().techInfos = {Slot(State::Available), Slot(State::Lock), Slot(State::Lock)};
        save().techGroupLevels.clear();
        save().TechPoint = {0, 0, 0};
        save().TeamLevel = 1;
        save().Diamond = 0;
        // Sound requests are kept outside the fixture, so they are cleared here to let a cut case
        // count its own alone.
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        Tech::TechAttMap.clear();
        TechData::GroupIDLists = {};
        ProfileOpsTest::TearDown();
    }
    // Level `level` of a line: costs 30 points of kind 1, takes 600 s, team level 5, two ads of 120 s.
    static TechData& AddRow(int group, int level) {
        auto row = std::make_shared<TechData>();
        row->m_Id = group * 10000 + level;
        row->m_GroupID = group;
        row->m_LevelIndex = level;
        // The index into TechPoint, which is why the cases put their points into the middle entry.
        row->m_CostType = 1;
        row->m_CostNum = 30;
        row->m_StudyTime = 600;
        row->m_UnlockLevel = 5;
        row->m_ADCutTime = 120;
        row->m_ADTimesMax = 2;
        (*DataTables::TechTable)[row->m_Id] = row;
        // The table shares ownership of the row, so the reference stays valid after this function
        // returns and the caller can edit the row in place.
        return *row;
    }
};

// --- Starting a study ---

struct StartCase {
    const char* name;
    std::vector<TechInfo> slots;
    // The level already reached. A study is for the next one and reads row lineLevel + 1, so a
    // line without an entry reads row 0.
    int lineLevel;  // -1: the line has no entry
    bool nextRow;   // the row of level lineLevel + 1 exists
    int points;     // research points of kind 1
    int teamLevel;
    bool networkTime;
    bool started;
    // Read only when the study is expected to start.
    int slot;  // where the study starts
    // Only the lack of a free slot shows a message; the other refusals in the list stay silent.
    bool toastNoSlot;
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class TechStudyStartTest : public ResearchTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TechStudyStartTest, StartsInFirstFreeSlotOrChangesNothing) {
    const StartCase& c = GetParam();
    save().techInfos = c.slots;
    // Skipped for -1, so the line really has no entry and AddRow below creates row 0.
    if (c.lineLevel >= 0) DataManager::SetTechGroupLevel(Line, c.lineLevel);
    if (c.nextRow) AddRow(Line, c.lineLevel + 1);
    save().TechPoint = {0, c.points, 0};
    save().TeamLevel = c.teamLevel;
    if (!c.networkTime) WebTime::GetNetTimeOver = false;
    const std::string before = Json();

    EXPECT_EQ(DataManager::TechStudyStart(Line), c.started);

    // Checked before the early return, so that it covers refusals as well as starts.
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), c.toastNoSlot ? std::vector<int>{1000016} : std::vector<int>{});
    if (!c.started) {
        EXPECT_EQ(Json(), before);
        EXPECT_FALSE(Saved());
        return;
    }
    EXPECT_TRUE(Saved());
    // The whole slot is compared: the start time is the present, the 600 seconds come from the row
    // and the ad count begins at 0.
    EXPECT_EQ(save().techInfos[size_t(c.slot)], Slot(State::Studying, Line, T0, 600, 0));
    EXPECT_EQ(save().TechPoint[1], c.points - 30);
    // The other slots have to stay untouched, above all a further free one, which a start that
    // does not stop at the first would fill too.
    for (size_t i = 0; i < 3; ++i) {
        if (int(i) != c.slot) {
            EXPECT_EQ(save().techInfos[i], c.slots[i]) << "slot " << i;
        }
    }
}

const TechInfo Free = Slot(State::Available);
const TechInfo Locked = Slot(State::Lock);
const TechInfo Busy = Slot(State::Studying, 202, 1699999950, 600);

// A refusal spoils one condition of a start that would otherwise succeed, such as 29 points of 30
// or team level 4 of 5. LineComplete stands at level 3 without a row 4. The lambda turns the case
// name into the test name, so names have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Research, TechStudyStartTest,
    ::testing::Values(
        StartCase{"FirstSlotFree", {Free, Locked, Locked}, 2, true, 40, 5, true, true, 0, false},
        StartCase{"SkipsLockedSlot", {Locked, Free, Free}, 2, true, 40, 5, true, true, 1, false},
        StartCase{"ExactPoints", {Busy, Free, Locked}, 0, true, 30, 5, true, true, 1, false},
        StartCase{"LineNeverSeenReadsRowZero", {Free, Locked, Locked}, -1, true, 30, 5, true, true, 0, false},
        StartCase{"LineAlreadyStudied",
                  {Slot(State::Studying, Line, 1700000000, 600), Free, Locked},
                  2,
                  true,
                  40,
                  5,
                  true,
                  false,
                  0,
                  false},
        StartCase{"NoFreeSlot", {Busy, Locked, Locked}, 2, true, 40, 5, true, false, 0, true},
        StartCase{"LineComplete", {Free, Locked, Locked}, 3, false, 40, 5, true, false, 0, false},
        StartCase{"PointsShort", {Free, Locked, Locked}, 2, true, 29, 5, true, false, 0, false},
        StartCase{"TeamLevelLow", {Free, Locked, Locked}, 2, true, 40, 4, true, false, 0, false},
        StartCase{"NoNetworkTime", {Free, Locked, Locked}, 2, true, 40, 5, false, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Cutting a study's time ---

struct CutCase {
    const char* name;
    // 0 is an ad cut, which is counted and limited; 1 is paid with diamonds. Another value, here
    // 5, neither pays nor counts, even when a cost is passed.
    int type;
    int diamonds;
    int cost;
    int adTimes;
    bool cut;
    // This and the two fields below are read only when the cut is expected to succeed.
    int studyAfter;
    int diamondsAfter;
    int adTimesAfter;
};
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class TechCutTimeTest : public ResearchTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(TechCutTimeTest, CutsPaysAndCountsOrChangesNothing) {
    const CutCase& c = GetParam();
    DataManager::SetTechGroupLevel(Line, 2);
    // The row of the level being studied holds the ad limit of two, so the ad cases depend on it.
    AddRow(Line, 3);
    save().techInfos[0] = Slot(State::Studying, Line, T0 - 100, 600, c.adTimes);
    save().Diamond = c.diamonds;
    const std::string before = Json();
    // An ad takes off 120 seconds and leaves 480 of 600; the other types take the whole time and
    // leave 0.
    const int cut = c.type == 0 ? 120 : 600;

    EXPECT_EQ(DataManager::TechCutTime(save().techInfos[0], cut, c.type, c.cost), c.cut);

    if (!c.cut) {
        EXPECT_EQ(Json(), before);
        EXPECT_FALSE(Saved());
        // The sound belongs to a successful cut, so a refusal has to stay silent.
        EXPECT_TRUE(GlobalTestAccess::SoundRequests().empty());
        return;
    }
    EXPECT_TRUE(Saved());
    EXPECT_EQ(save().techInfos[0].StudyTime, c.studyAfter);
    EXPECT_EQ(save().Diamond, c.diamondsAfter);
    EXPECT_EQ(save().techInfos[0].AdTimes, c.adTimesAfter);
    ASSERT_EQ(GlobalTestAccess::SoundRequests().size(), 1u);
    EXPECT_EQ(GlobalTestAccess::SoundRequests()[0].name, "StudyCutTime");
}

INSTANTIATE_TEST_SUITE_P(Research, TechCutTimeTest,
                         ::testing::Values(CutCase{"DiamondFinish", 1, 100, 40, 0, true, 0, 60, 0},
                                           CutCase{"DiamondExactCost", 1, 40, 40, 0, true, 0, 0, 0},
                                           CutCase{"DiamondShort", 1, 39, 40, 0, false, 0, 0, 0},
                                           CutCase{"SecondAd", 0, 7, 0, 1, true, 480, 7, 2},
                                           CutCase{"AdsUsedUp", 0, 7, 0, 2, false, 0, 0, 0},
                                           CutCase{"OtherTypeIsFree", 5, 7, 40, 1, true, 0, 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResearchTest, ThirdAdCutOnARowOfTwoIsRefused) {
    DataManager::SetTechGroupLevel(Line, 0);
    AddRow(Line, 1);
    save().techInfos[0] = Slot(State::Studying, Line, T0, 600);
    // A reference into the save, so the cuts shorten the stored study and not a copy.
    auto& slot = save().techInfos[0];
    EXPECT_TRUE(DataManager::TechCutTime(slot, 120, 0, 0));
    EXPECT_TRUE(DataManager::TechCutTime(slot, 120, 0, 0));
    EXPECT_FALSE(DataManager::TechCutTime(slot, 120, 0, 0));
    // Two cuts of 120 seconds from 600; the refused third one takes nothing.
    EXPECT_EQ(slot.StudyTime, 360);
    EXPECT_EQ(slot.AdTimes, 2);
}

TEST_F(ResearchTest, AdCutOnALineWithoutItsRowIsRefused) {
    // The ad limit would come from the row of level 4. Without that row the cut is refused rather
    // than allowed without limit.
    DataManager::SetTechGroupLevel(Line, 3);  // no row 1010004
    save().techInfos[0] = Slot(State::Studying, Line, T0, 600);
    const std::string before = Json();
    EXPECT_FALSE(DataManager::TechCutTime(save().techInfos[0], 120, 0, 0));
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Saved());
}

// --- Finishing a study ---

struct LevelUpCase {
    const char* name;
    int level;     // -1: no entry
    bool nextRow;  // row level + 1 exists
    // The level moves on only if the next row exists: 2 becomes 3 with row 3 present, and 3 stays
    // without row 4. A line without an entry stays at -1 even though row 0 exists.
    int levelAfter;
};
void PrintTo(const LevelUpCase& c, std::ostream* os) {
    *os << c.name;
}

class TechLevelUpTest : public ResearchTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(TechLevelUpTest, FreesEverySlotOfTheLineAndRebuilds) {
    const LevelUpCase& c = GetParam();
    if (c.level >= 0) DataManager::SetTechGroupLevel(Line, c.level);
    if (c.nextRow) AddRow(Line, c.level + 1);
    const TechInfo other = Slot(State::Studying, 202, T0 - 10, 600);
    save().techInfos = {Slot(State::Studying, Line, T0 - 700, 600, 1), other,
                        Slot(State::Studying, Line, 5, 6)};
    Achievment::Init(false);
    // Read as a baseline after Init, so the check below does not depend on the value the record
    // starts from.
    const double finished = Achievment::GetRecord(int(Achievment::Type::UpgradeTechTimes));
    // The level the line ends at carries a bonus, so the rebuilt map shows which row it read.
    if (c.levelAfter >= 0) {
        // When the level rises, the row was already added as the next one and is only edited.
        // Otherwise the row of the present level is created here, while the next one stays
        // missing.
        TechData& row = c.levelAfter > c.level ? *(*DataTables::TechTable)[Line * 10000 + c.levelAfter]
                                               : AddRow(Line, c.levelAfter);
        // 101 is a bonus kind here, not the line id.
        row.m_AttType1 = 101;
        row.m_Value1 = 7;
    }

    DataManager::TechLevelUp(Line);

    EXPECT_EQ(DataManager::GetTechGroupLevel(Line), c.levelAfter);
    EXPECT_EQ(save().techInfos, (std::vector<TechInfo>{Free, other, Free}));
    // The rebuilt map has an entry for each bonus kind, including those without a bonus.
    EXPECT_EQ(Tech::TechAttMap.size(), size_t(Tech::AttCount));
    EXPECT_EQ(Tech::Get(Tech::AttEnum(101)), c.levelAfter >= 0 ? 7.0 : 0.0);
    // The finished study counts even when the level could not rise.
    EXPECT_EQ(Achievment::GetRecord(int(Achievment::Type::UpgradeTechTimes)), finished + 1);
    EXPECT_TRUE(Saved());
}

INSTANTIATE_TEST_SUITE_P(Research, TechLevelUpTest,
                         ::testing::Values(LevelUpCase{"NextLevel", 2, true, 3},
                                           LevelUpCase{"LastLevelStays", 3, false, 3},
                                           LevelUpCase{"LineWithoutEntryGetsNone", -1, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResearchTest, StudyRunsFromStartToFinish) {
    DataManager::SetTechGroupLevel(Line, 0);
    AddRow(Line, 1);
    save().TechPoint = {0, 30, 0};
    save().TeamLevel = 5;
    ASSERT_TRUE(DataManager::TechStudyStart(Line));
    // Only 100 of the 600 seconds have passed, so the study is not over by time alone.
    device.Pass(100);
    // The screen's diamond finish: the whole time, 300-second price per started block.
    auto& slot = save().techInfos[0];
    save().Diamond = 1;
    // Cutting by the full study time leaves 0, so the 100 seconds that have passed are enough for
    // the check below.
    ASSERT_TRUE(DataManager::TechCutTime(slot, slot.StudyTime, 1, 1));
    EXPECT_GE(Now() - slot.StartTime, slot.StudyTime);
    DataManager::TechLevelUp(Line);
    EXPECT_EQ(DataManager::GetTechGroupLevel(Line), 1);
    EXPECT_EQ(save().techInfos[0], Free);
    EXPECT_EQ(save().TechPoint[1], 0);
    EXPECT_EQ(save().Diamond, 0);
}

// --- Records of seen things ---

TEST_F(ResearchTest, AdStampOnlyGrowsAndIsNotSaved) {
    // A stamp ahead of the present has to stay, while the older one further down moves up to the
    // present.
    save().TechWatchAdTime = T0 + 500;
    DataManager::SaveTechWatchAdTime();
    EXPECT_EQ(DataManager::TechWatchAdTime(), T0 + 500);
    save().TechWatchAdTime = T0 - 500;
    DataManager::SaveTechWatchAdTime();
    EXPECT_EQ(DataManager::TechWatchAdTime(), T0);
    // The stamp changes in memory only and has to wait for some other save to reach the file.
    EXPECT_FALSE(Saved());
}

TEST_F(ResearchTest, TalksKeepDuplicatesAndSave) {
    DataManager::TalkFinish(5);
    DataManager::TalkFinish(5);
    // A talk finished twice is listed twice, so the length of the list is not the number of
    // different talks.
    EXPECT_EQ(save().TalkFinishList, (std::vector<int>{5, 5}));
    EXPECT_TRUE(DataManager::IsTalkFinish(5));
    EXPECT_FALSE(DataManager::IsTalkFinish(6));
    EXPECT_TRUE(Saved());
    // Comparing addresses shows that the caller gets the save's own list, so edits to it change
    // the profile.
    EXPECT_EQ(&DataManager::GetGuideList(), &save().GuideTips);
}

}  // namespace
