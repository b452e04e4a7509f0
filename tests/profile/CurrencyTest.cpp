/*
 * Checks the DataManager calls that change amounts in the profile: balances, items, chests, gift
 * codes, values that only grow, and spirit with its timers. A test usually plants a start value
 * through save(), makes the call, and then checks both the new value and whether the profile was
 * saved. For refused calls the profile's JSON is compared before and after, so an unwanted change
 * in another field shows too. Side effects are read from the recorded achievement reports and
 * toasts and from the live UI components, and the spirit tests move the clock with device.Pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "ProfileOpsTestSupport.h"
#include "data/ChestData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/ItemData.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"
#include "screens/ChestButton.h"
#include "ui/ErrorMsg.h"
#include "ui/ResourceUI.h"

namespace {

using profiletest::ProfileOpsTest;
using Kind = Achievment::Type;

// Reports marked isInit are skipped, so a result of 0 means that no ordinary report of this kind
// was made.
int CountReports(Kind kind) {
    int n = 0;
    for (const auto& r : AchievmentTestAccess::Reports())
        if (!r.isInit && r.type == kind) ++n;
    return n;
}

// --- Balances ---

enum class Balance { Gold, Diamond, DiamondRed, TechPoint2 };
// Amounts are doubles because gold is one; for the other balances they are cast to int, which
// every value used here survives exactly. saveFlag is both the argument passed and the expected
// answer of Saved().
struct BalanceCase {
    const char* name;
    Balance balance;
    double start;
    double change;
    bool saveFlag;
    double expected;
};
void PrintTo(const BalanceCase& c, std::ostream* os) {
    *os << c.name;
}

class BalanceTest : public ProfileOpsTest, public ::testing::WithParamInterface<BalanceCase> {
protected:
    // Writes the field directly, so the start value meets no floor or cap and causes no save.
    static void Set(Balance b, double v) {
        switch (b) {
            case Balance::Gold:
                save().Gold = v;
                break;
            case Balance::Diamond:
                save().Diamond = int(v);
                break;
            case Balance::DiamondRed:
                save().DiamondRed = int(v);
                break;
            case Balance::TechPoint2:
                save().TechPoint[2] = int(v);
                break;
        }
    }
    static void Change(Balance b, double k, bool flag) {
        switch (b) {
            case Balance::Gold:
                DataManager::ChangeGoldNum(k, flag);
                break;
            case Balance::Diamond:
                DataManager::ChangeDiamondNum(int(k), flag);
                break;
            case Balance::DiamondRed:
                DataManager::ChangeDiamondRedNum(int(k), flag);
                break;
            case Balance::TechPoint2:
                DataManager::ChangeTechPointNum(2, int(k), flag);
                break;
        }
    }
    static double Get(Balance b) {
        switch (b) {
            case Balance::Gold:
                return DataManager::GetNowGold();
            case Balance::Diamond:
                return DataManager::GetNowDiamond();
            case Balance::DiamondRed:
                return DataManager::GetNowDiamondRed();
            case Balance::TechPoint2:
                return DataManager::GetNowTechPoint(2);
        }
        // Reached by none of the four balances; it gives every path a return value, and no case
        // expects -1.
        return -1;
    }
};

// No balance falls below 0. For both diamond kinds the cap of 10000 applies to a single gain and
// not to the balance: 7 + 10000 gives 10007, while a gain of 25000 on 0 gives 10000. Spending has
// no such cap, and neither has a gain of tech points.
TEST_P(BalanceTest, ChangesWithinFloorAndGainCap) {
    const auto& c = GetParam();
    Set(c.balance, c.start);
    Change(c.balance, c.change, c.saveFlag);
    EXPECT_EQ(Get(c.balance), c.expected);
    EXPECT_EQ(Saved(), c.saveFlag);
}
// DiamondSpendLowestInt uses the one int that cannot be negated without overflow, and the balance
// must still end at 0. No name generator is passed, so GoogleTest numbers these cases and PrintTo
// supplies their names.
INSTANTIATE_TEST_SUITE_P(
    Currencies, BalanceTest,
    ::testing::Values(BalanceCase{"GoldSpendBelowZero", Balance::Gold, 3, -5, true, 0},
                      BalanceCase{"GoldGainUnsaved", Balance::Gold, 3, 5, false, 8},
                      BalanceCase{"DiamondGainCapped", Balance::Diamond, 0, 25000, true, 10000},
                      BalanceCase{"DiamondGainAtCap", Balance::Diamond, 7, 10000, true, 10007},
                      BalanceCase{"DiamondSpendUncapped", Balance::Diamond, 300, -25000, true, 0},
                      BalanceCase{"DiamondSpendLowestInt", Balance::Diamond, 300,
                                  double(std::numeric_limits<int>::min()), false, 0},
                      BalanceCase{"RedGainCapped", Balance::DiamondRed, 5, 12000, false, 10005},
                      BalanceCase{"RedSpendBelowZero", Balance::DiamondRed, 5, -6, true, 0},
                      BalanceCase{"TechPointNoCap", Balance::TechPoint2, 1, 25000, true, 25001},
                      BalanceCase{"TechPointBelowZero", Balance::TechPoint2, 5, -9, false, 0}));

TEST_F(ProfileOpsTest, OnlyAGoldGainIsReported) {
    save().Gold = 3;
    // Spending 5 of 3 leaves 0, so the gain below ends at 5 and not at 3.
    DataManager::ChangeGoldNum(-5, true);
    EXPECT_EQ(CountReports(Kind::GetGold), 0);
    DataManager::ChangeGoldNum(5, true);
    // Must be an ASSERT, since back() on an empty list would be undefined.
    ASSERT_EQ(CountReports(Kind::GetGold), 1);
    EXPECT_EQ(AchievmentTestAccess::Reports().back().Num, 5);
    EXPECT_EQ(DataManager::GetNowGold(), 5);
}

// These setters bypass the floor, the cap and the saving of the Change calls, so the caller
// answers for the value.
TEST_F(ProfileOpsTest, BalanceFieldsOfTheInstanceStoreWithoutSaving) {
    DataManager dm;
    dm.PlayerNowGold(12.5);
    dm.PlayerNowDiamond(-4);  // the plain store keeps what it is given
    dm.PlayerNowDiamondRed(9);
    EXPECT_EQ(dm.PlayerNowGold(), 12.5);
    EXPECT_EQ(save().Diamond, -4);
    EXPECT_EQ(dm.PlayerNowDiamondRed(), 9);
    EXPECT_FALSE(Saved());
}

// --- Items ---

struct ItemCase {
    const char* name;
    // Picks one of the three rows from SetUp; 99 has none.
    int id;
    int have;  // -1: no entry
    int change;
    bool hasEntry;  // after the change
    int expected;
    bool changed;  // false: profile byte-for-byte unchanged and unsaved
    bool toast;
};
void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.name;
}

class ItemTest : public ProfileOpsTest, public ::testing::WithParamInterface<ItemCase> {
protected:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        DataTables::ItemTable.emplace();
        Add(1, 1);  // a one-off item
        Add(2, 0);  // no limit of its own
        Add(3, 5);
    }
    // The row's m_MaxNum is the item's own limit, where 0 leaves just the general ceiling of
    // 99999999.
    static void Add(int id, int max) {
        auto row = std::make_shared<ItemData>();
        row->m_Id = id;
        row->m_MaxNum = max;
        (*DataTables::ItemTable)[id] = row;
    }
};

// A gain stops at the item's own limit or at the ceiling, and a spend stops at 0. Going past the
// ceiling shows a toast; reaching the item's own limit does not.
TEST_P(ItemTest, ChangesWithinItsLimits) {
    const auto& c = GetParam();
    if (c.have >= 0) save().ItemNums[c.id] = c.have;
    // Taken after the start count is planted, so it shows what the call itself changed.
    const std::string before = Json();
    DataManager::ChangeItemNum(c.id, c.change, true);
    // An absent item also reads as 0, so the entry is checked separately from the count.
    EXPECT_EQ(save().ItemNums.contains(c.id), c.hasEntry);
    EXPECT_EQ(DataManager::GetItemNum(c.id), c.expected);
    // The save flag is true in every case, so a missing save means that the call gave up early.
    EXPECT_EQ(Saved(), c.changed);
    if (!c.changed) {
        EXPECT_EQ(Json(), before);
    }
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), c.toast ? std::vector<int>{1000037} : std::vector<int>{});
}
// SpendAboveOwnMaxKeepsCount goes from 7 to 6 and is not cut to the limit of 5, since limits bind
// gains only. At the ceiling, 99999990 + 9 just fits without a toast, and + 10 would be 100000000,
// so it is held and reported. In the last case a plain int sum would overflow to a negative
// number.
INSTANTIATE_TEST_SUITE_P(
    Limits, ItemTest,
    ::testing::Values(ItemCase{"NoTableRow", 99, -1, 1, false, 0, false, false},
                      ItemCase{"GainAtOwnMax", 1, 1, 1, true, 1, false, false},
                      ItemCase{"SpendToZeroKeepsEntry", 1, 1, -1, true, 0, true, false},
                      ItemCase{"SpendBelowZeroCreatesEntry", 3, -1, -2, true, 0, true, false},
                      ItemCase{"GainHeldAtOwnMax", 3, 3, 5, true, 5, true, false},
                      ItemCase{"SpendAboveOwnMaxKeepsCount", 3, 7, -1, true, 6, true, false},
                      ItemCase{"GainHeldBelowCeiling", 2, 99999990, 20, true, 99999999, true, true},
                      ItemCase{"GainJustBelowCeiling", 2, 99999990, 9, true, 99999999, true, false},
                      ItemCase{"GainReachingCeiling", 2, 99999990, 10, true, 99999999, true, true},
                      ItemCase{"NearIntMaxDoesNotWrap", 2, 99999999, std::numeric_limits<int>::max(), true,
                               99999999, true, true}));

// --- Chests and gift codes ---

class ChestTest : public ProfileOpsTest {
protected:
    // Chest 7 is the only one with a row, so 8 serves as the unknown id.
    void SetUp() override {
        ProfileOpsTest::SetUp();
        DataTables::ChestTable.emplace();
        (*DataTables::ChestTable)[7] = std::make_shared<ChestData>();
    }
};

// Nine chests are the most the list takes; the tenth is refused before anything changes, and the
// player is told.
TEST_F(ChestTest, AFullListRefusesWithToast) {
    save().ChestIDs = std::vector<int>(9, 7);
    const std::string before = Json();
    DataManager::GetNewChest(7, true);
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Saved());
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), std::vector<int>{1000010});
}

TEST_F(ChestTest, TheNinthChestFits) {
    save().ChestIDs = std::vector<int>(8, 7);
    DataManager::GetNewChest(7, true);
    EXPECT_EQ(DataManager::GetChestList().size(), 9u);
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(ErrorMsgTestAccess::ShownIds().empty());
}

// The toast is for a full list only; an unknown id is dropped silently.
TEST_F(ChestTest, AnUnknownChestWithRoomLeftDoesNothing) {
    const std::string before = Json();
    DataManager::GetNewChest(8, true);
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(ErrorMsgTestAccess::ShownIds().empty());
}

// The main menu's chest button follows every chest added, once it exists.
TEST_F(ChestTest, ANewChestRedrawsTheChestButton) {
    (*DataTables::ChestTable)[7]->m_Icon = "UI/Chest/Chest7";
    DataManager::GetNewChest(7, true);  // no button yet: nothing to draw
    engine::Object* object = world->CreateObject("ChestButton");
    ChestButton* button = object->AddComponent<ChestButton>();
    ASSERT_EQ(ChestButton::Active, button);
    struct Step {
        // Chests in the list before one more is added, so the button shows this number plus one.
        size_t heldBefore;
        const char* text;
    };
    // From 1 to 2 the button shows the number; from 8 to 9 the list is full and it shows "Max".
    for (const Step& step : {Step{1, "2"}, Step{8, "Max"}}) {
        save().ChestIDs = std::vector<int>(step.heldBefore, 7);
        DataManager::GetNewChest(7, true);
        EXPECT_EQ(button->CountText, step.text) << step.heldBefore;
        EXPECT_EQ(button->ChestCount, int(step.heldBefore) + 1);
        EXPECT_EQ(button->IconPath, "UI/Chest/Chest7");
        EXPECT_FALSE(button->IsHide);
    }
    world->Destroy(object);
    // The world is stepped once after Destroy before Active is expected to be null.
    world->Step(0.02);
    EXPECT_EQ(ChestButton::Active, nullptr);
    save().ChestIDs.clear();
    DataManager::GetNewChest(7, true);  // the button is gone: nothing to draw, no fault
    EXPECT_EQ(DataManager::GetChestList().size(), 1u);
}

TEST_F(ChestTest, RemovingOutsideTheListChangesNothing) {
    save().ChestIDs = {7, 8, 9};
    const std::string before = Json();
    // One below the first position and one past the last of three.
    for (int index : {-1, 3}) {
        // Declared inside the loop, so each index has to log its own message.
        profiletest::LogCapture log;
        DataManager::RemoveChestFromList(index);
        EXPECT_TRUE(log.Has("PlayerDataSave.ChestIDs doesn't has index = " + std::to_string(index)));
    }
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Saved());
    // Removes by position, not by id: position 1 holds chest 8.
    DataManager::RemoveChestFromList(1);
    EXPECT_EQ(save().ChestIDs, (std::vector<int>{7, 9}));
    EXPECT_TRUE(Saved());
}

TEST_F(ProfileOpsTest, GiftCodesAreKeptInOrderOfUse) {
    DataManager::GetItemByGiftCode(4);
    DataManager::GetItemByGiftCode(2);
    EXPECT_EQ(DataManager::GetGiftCodeBeUsedList(), (std::vector<int>{4, 2}));
    // The argument is a position counted from 0, not a gift code.
    EXPECT_EQ(DataManager::GetGiftCodeBeUsedID(1), 2);
    EXPECT_TRUE(Saved());
}

// --- Values that only grow ---

enum class Grows { IdleMap, BossFights, TeamLevel };
// start is planted in the profile and set goes through the DataManager setter; expected equals
// start where the setter must refuse.
struct GrowCase {
    const char* name;
    Grows value;
    int start;
    int set;
    int expected;
};
void PrintTo(const GrowCase& c, std::ostream* os) {
    *os << c.name;
}

class GrowTest : public ProfileOpsTest, public ::testing::WithParamInterface<GrowCase> {
protected:
    static void Set(Grows g, int v) {
        switch (g) {
            case Grows::IdleMap:
                DataManager::IdleMapID(v);
                break;
            case Grows::BossFights:
                DataManager::BossFightTimes(v);
                break;
            case Grows::TeamLevel:
                DataManager::TeamLevel(v);
                break;
        }
    }
    static int Get(Grows g) {
        switch (g) {
            case Grows::IdleMap:
                return DataManager::IdleMapID();
            case Grows::BossFights:
                return DataManager::BossFightTimes();
            case Grows::TeamLevel:
                return DataManager::TeamLevel();
        }
        return -1;
    }
};

// A new value must be larger than the old one and below 99999. A refused value leaves the profile
// untouched and unsaved.
TEST_P(GrowTest, IgnoresAValueThatIsNotLarger) {
    const auto& c = GetParam();
    switch (c.value) {
        case Grows::IdleMap:
            // The profile stores the map id less IdleIDFix, and the getter adds it back, so
            // writing a plain 5 here would read as another map.
            save().IdleMapID = c.start - PlayerDataSave::IdleIDFix;
            break;
        case Grows::BossFights:
            save().BossFightTimes = c.start;
            break;
        case Grows::TeamLevel:
            save().TeamLevel = c.start;
            break;
    }
    const std::string before = Json();
    Set(c.value, c.set);
    EXPECT_EQ(Get(c.value), c.expected);
    const bool changed = c.expected != c.start;
    EXPECT_EQ(Saved(), changed);
    if (!changed) {
        EXPECT_EQ(Json(), before);
    }
}
// The limit itself is excluded: 99998 is taken and 99999 refused. An equal value counts as no
// change, so it causes no save either.
INSTANTIATE_TEST_SUITE_P(Limits, GrowTest,
                         ::testing::Values(GrowCase{"IdleMapAboveLimit", Grows::IdleMap, 5, 99999, 5},
                                           GrowCase{"IdleMapSame", Grows::IdleMap, 5, 5, 5},
                                           GrowCase{"IdleMapLower", Grows::IdleMap, 5, 4, 5},
                                           GrowCase{"IdleMapAtLimit", Grows::IdleMap, 5, 99998, 99998},
                                           GrowCase{"BossFightsSame", Grows::BossFights, 3, 3, 3},
                                           GrowCase{"BossFightsUp", Grows::BossFights, 3, 4, 4},
                                           GrowCase{"BossFightsAboveLimit", Grows::BossFights, 3, 99999, 3},
                                           GrowCase{"TeamLevelLower", Grows::TeamLevel, 4, 2, 4},
                                           GrowCase{"TeamLevelUp", Grows::TeamLevel, 4, 9, 9},
                                           GrowCase{"TeamLevelAboveLimit", Grows::TeamLevel, 4, 100000, 4}));

TEST_F(ProfileOpsTest, ANewIdleMapZeroesItsCountersAndIsReported) {
    save().IdleMapKillNum = 40;
    save().BossFightTimes = 2;
    DataManager::IdleMapID(1);  // the current map again: counters kept, nothing reported
    EXPECT_EQ(save().IdleMapKillNum, 40);
    EXPECT_EQ(CountReports(Kind::IdleMapIndex), 0);
    DataManager::IdleMapID(3);
    // Reads the raw field, which holds the shifted id.
    EXPECT_EQ(save().IdleMapID, 3 - 99999);
    // Both counters belong to the map being left, so a new map starts them at 0.
    EXPECT_EQ(save().IdleMapKillNum, 0);
    EXPECT_EQ(save().BossFightTimes, 0);
    ASSERT_EQ(CountReports(Kind::IdleMapIndex), 1);
    // The report carries the real id and not the shifted one stored in the profile.
    EXPECT_EQ(AchievmentTestAccess::Reports().back().Num, 3);
}

// A negative count is refused, and one above the map's m_KillNumMax is cut to it: 500 becomes 200.
// Without a row the count is stored as given.
TEST_F(ProfileOpsTest, KillCountIsHeldToTheMapsNeed) {
    DataManager::IdleMapKillNum(-1);
    EXPECT_FALSE(Saved());
    DataManager::IdleMapKillNum(500);  // no idle map row yet: nothing to hold it to
    EXPECT_EQ(DataManager::IdleMapKillNum(), 500);
    DataTables::IdleMapTable.emplace();
    auto map = std::make_shared<IdleMapData>();
    map->m_KillNumMax = 200;
    (*DataTables::IdleMapTable)[DataManager::IdleMapID()] = map;
    DataManager::IdleMapKillNum(500);
    EXPECT_EQ(DataManager::IdleMapKillNum(), 200);
    EXPECT_TRUE(Saved());
    // The idle map the battle runs wins over the profile's row.
    IdleMapData running;
    running.m_KillNumMax = 50;
    ProfileSeam::IdleMapDataNow = [&running] { return &running; };
    DataManager::IdleMapKillNum(500);
    EXPECT_EQ(DataManager::IdleMapKillNum(), 50);
    // Replaces the lambda that refers to the local running before that object goes away. A null
    // map also has to fall back to the profile's row, which gives 200 again.
    ProfileSeam::IdleMapDataNow = [] { return static_cast<const IdleMapData*>(nullptr); };
    DataManager::IdleMapKillNum(500);
    EXPECT_EQ(DataManager::IdleMapKillNum(), 200);
}

// Every balance change redraws its counter on the resource bar while the bar exists.
TEST_F(ProfileOpsTest, BalanceChangesRedrawTheResourceBar) {
    save().Gold = 0;
    save().Diamond = 0;
    save().DiamondRed = 0;
    // Still counts although nothing is drawn: 100 + 1400 = 1500 is what the bar shows as 1.5K.
    DataManager::ChangeGoldNum(100, false);  // no bar yet: nothing to draw
    engine::Object* object = world->CreateObject("ResourceUI");
    ResourceUI* bar = object->AddComponent<ResourceUI>();
    ASSERT_EQ(ResourceUI::Active, bar);
    DataManager::ChangeGoldNum(1400, false);
    DataManager::ChangeDiamondNum(25, false);
    DataManager::ChangeDiamondRedNum(999, false);
    EXPECT_EQ(bar->GoldShown, "1.5K");
    EXPECT_EQ(bar->GemShown, "25");
    EXPECT_EQ(bar->GemRedShown, "999");
    // Spending 30 of 25 stops at 0, and the bar must show the stored balance, not the raw
    // difference of -5.
    DataManager::ChangeDiamondNum(-30, false);
    EXPECT_EQ(bar->GemShown, "0");
    world->Destroy(object);
    world->Step(0.02);
    EXPECT_EQ(ResourceUI::Active, nullptr);
    DataManager::ChangeGoldNum(1, false);  // the bar is gone: nothing to draw, no fault
    // All three gold changes were applied, with or without a bar: 100 + 1400 + 1.
    EXPECT_EQ(DataManager::GetNowGold(), 1501);
}

TEST_F(ProfileOpsTest, OfflineGoldIgnoresNegativeAndNaN) {
    save().OfflineGold = 7;
    DataManager::OfflineGoldCanGet(-1);
    // Every ordered comparison with NaN is false, so a plain check for values below 0 would let it
    // through.
    DataManager::OfflineGoldCanGet(std::nan(""));
    EXPECT_EQ(DataManager::OfflineGoldCanGet(), 7);
    EXPECT_FALSE(Saved());
    // Zero is a valid amount; it clears the 7 and is saved.
    DataManager::OfflineGoldCanGet(0);
    EXPECT_EQ(DataManager::OfflineGoldCanGet(), 0);
    EXPECT_TRUE(Saved());
}

// --- Spirit ---

TEST_F(ProfileOpsTest, SpiritAboveTheCeilingNeverRegenerates) {
    // A new profile starts with 30, well above the 10 at which regeneration stops.
    ASSERT_EQ(DataManager::Spirit(), 30);
    device.Pass(86400);
    // A start time of 0 means that no regeneration is running.
    EXPECT_EQ(DataManager::GetSpiritTime(), 0);
    EXPECT_EQ(DataManager::Spirit(), 30);
    EXPECT_FALSE(Saved());
}

TEST_F(ProfileOpsTest, SpiritRegeneratesOnePointPerWholeInterval) {
    // Falling from 30 to 5 crosses the ceiling of 10, which starts the timer at the present
    // moment.
    DataManager::ChangeSpirit(-25, false);
    EXPECT_EQ(DataManager::Spirit(), 5);
    EXPECT_EQ(save().GetSpiritStartTime, T0);
    EXPECT_TRUE(Saved());  // the setter saves whatever the flag says

    struct Step {
        int64_t pass;
        int spirit;
        int64_t startTime;
    };
    // A point comes only once more than 600 s have passed. The start time moves by whole
    // intervals, so waiting is not lost: at 1799 s it moves to T0 + 1200 and 599 s stay on the
    // clock. At 10 points the timer is cleared to 0.
    const Step steps[] = {
        {600, 5, T0},          // exactly one interval is not yet past it
        {1, 6, T0 + 600},      // 601 s
        {1198, 7, T0 + 1200},  // 1799 s: the waited part carries over
        {86400, 10, 0},        // a day away stops at the ceiling
    };
    for (const auto& s : steps) {
        device.Pass(s.pass);
        // The return value already shows the moved start time, so this call settles the waited
        // intervals itself.
        EXPECT_EQ(DataManager::GetSpiritTime(), s.startTime);
        EXPECT_EQ(DataManager::Spirit(), s.spirit);
    }
}

// A start time in the future gives no points, and it is neither reset nor saved; regeneration goes
// on once the clock has caught up.
TEST_F(ProfileOpsTest, SpiritWaitsWhileTheClockStepsBack) {
    save().SpiritNow = 4;
    save().GetSpiritStartTime = T0 + 5000;  // a stamp from a clock that ran ahead
    EXPECT_EQ(DataManager::GetSpiritTime(), T0 + 5000);
    EXPECT_EQ(DataManager::Spirit(), 4);
    EXPECT_FALSE(Saved());
}

TEST_F(ProfileOpsTest, SpiritNeverRegeneratesWithoutNetworkTime) {
    save().SpiritNow = 4;
    // Ten intervals have passed, enough to reach the ceiling, so only the missing network time can
    // hold the points back.
    save().GetSpiritStartTime = T0 - 6000;
    WebTime::GetNetTimeOver = false;
    EXPECT_EQ(DataManager::GetSpiritTime(), T0 - 6000);
    EXPECT_EQ(DataManager::Spirit(), 4);
}

// The ceiling of 10 binds regeneration only; direct gains go up to 999, and a loss of any size
// stops at 0.
TEST_F(ProfileOpsTest, SpiritStopsAtItsLimitAndFloor) {
    DataManager::ChangeSpirit(2000, true);
    EXPECT_EQ(DataManager::Spirit(), 999);
    DataManager::ChangeSpirit(std::numeric_limits<int>::min(), true);
    EXPECT_EQ(DataManager::Spirit(), 0);
}

// The timer value is not the time left. During the cooldown it is the seconds since the last
// refill plus one, so 100 s give 101 and a fresh refill gives 1. It is 0 once 7200 s have passed
// and a refill is allowed.
TEST_F(ProfileOpsTest, SpiritAdWaitsForItsCooldown) {
    // Above the ceiling of 10, so no regenerated points mix in while the clock moves on.
    save().SpiritNow = 12;
    DataManager::BuytSpiritTime(T0 - 100);
    EXPECT_EQ(DataManager::GetSpiritByAdTimer(), 101);
    // Called too early, so it must change nothing and save nothing.
    DataManager::GetSpiritByAd();
    EXPECT_EQ(DataManager::Spirit(), 12);
    EXPECT_FALSE(Saved());
    device.Pass(7100);  // 7200 s after the refill
    EXPECT_EQ(DataManager::GetSpiritByAdTimer(), 0);
    DataManager::GetSpiritByAd();
    // One refill adds 10 points and stamps the present time, which starts the next cooldown.
    EXPECT_EQ(DataManager::Spirit(), 22);
    EXPECT_EQ(DataManager::BuytSpiritTime(), T0 + 7100);
    EXPECT_EQ(DataManager::GetSpiritByAdTimer(), 1);
}

// An older stamp is ignored, so the cooldown cannot be moved back in time. Setting the stamp does
// not save by itself.
TEST_F(ProfileOpsTest, BuytSpiritTimeKeepsTheLatestStamp) {
    DataManager::BuytSpiritTime(500);
    DataManager::BuytSpiritTime(400);
    EXPECT_EQ(DataManager::BuytSpiritTime(), 500);
    EXPECT_FALSE(Saved());
}

}  // namespace
