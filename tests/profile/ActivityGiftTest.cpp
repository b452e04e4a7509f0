/*
 * Checks the claim of an activity's progress gift, from the call to GetActivityProgressGift down
 * to the written profile. The claim compares the gift index with the one in the activity's record,
 * moves the record on, and has the loot table rolled and granted. The grant in turn changes the
 * balance, fills the card list of BagUI and saves. The fixture plants one activity record and one
 * loot table with a known result, and resets the static loot and bag state around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ProfileOpsTestSupport.h"
#include "data/DataTables.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/BagUI.h"

namespace {

using LootType = LootManager::LootType;
using Card = LootManager::CardInfo;

constexpr int Activity = 3;      // its record has claimed gift 1
constexpr int DiamondGift = 70;  // loot table: 50 diamonds, always
constexpr int NoTable = 71;      // no loot table has this id

class ActivityGiftTest : public profiletest::ProfileOpsTest {
public:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        LootManager::ResetStatics();
        LootGrantSeam::ResetStatics();
        BagUI::cardInfos1.clear();
        BagUI::cardInfos2.clear();
        DataTables::LootRandomTable.emplace();
        auto table = std::make_shared<LootRandomData>();
        table->m_Id = DiamondGift;
        // A single element with a fixed amount, so a grant can be checked as exactly 50 diamonds.
        table->lootElements = {{int(LootType::Diamond), 50, 10000}};
        (*DataTables::LootRandomTable)[DiamondGift] = table;

        save().BActivityInfos.clear();
        PlayerDataSave::BActivityInfo info;
        info.ProgressGiftIndex = 1;
        save().BActivityInfos[Activity] = info;
        // Starts from zero, so the balance after a claim is the loot alone.
        save().Diamond = 0;
    }
    void TearDown() override {
        BagUI::cardInfos1.clear();
        BagUI::cardInfos2.clear();
        LootGrantSeam::ResetStatics();
        LootManager::ResetStatics();
        ProfileOpsTest::TearDown();
    }
};

// A refused claim changes nothing, grants nothing and saves nothing.
struct RefusedCase {
    const char* name;
    int activity;
    int giftIndex;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}
class ActivityGiftRefusedTest : public ActivityGiftTest, public ::testing::WithParamInterface<RefusedCase> {};

// Comparing the whole profile also catches a lookup that adds an empty record for an unknown
// activity.
TEST_P(ActivityGiftRefusedTest, ChangesNothing) {
    const RefusedCase& c = GetParam();
    const std::string before = Json();
    // The loot table is a valid one, so the refusal must come from the record or the index.
    EXPECT_FALSE(DataManager::GetActivityProgressGift(c.activity, c.giftIndex, DiamondGift));
    EXPECT_EQ(Json(), before);
    EXPECT_TRUE(LootGrantSeam::Granted.empty());
    EXPECT_TRUE(BagUI::cardInfos1.empty());
    EXPECT_FALSE(Saved());
}

// Index 2 would be new, but activity 9 has no record. For the planted activity, 1 equals the
// claimed index and 0 lies below it; a claim must be above.
INSTANTIATE_TEST_SUITE_P(Claims, ActivityGiftRefusedTest,
                         ::testing::Values(RefusedCase{"RecordMissing", 9, 2},
                                           RefusedCase{"IndexAlreadyClaimed", Activity, 1},
                                           RefusedCase{"IndexBelowTheClaimed", Activity, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivityGiftTest, ANewIndexIsClaimedAndItsLootGranted) {
    // Indexes may be skipped: the record goes from 1 straight to 3, after which gift 2 counts as
    // below the claimed one.
    EXPECT_TRUE(DataManager::GetActivityProgressGift(Activity, 3, DiamondGift));
    EXPECT_EQ(DataManager::BActivityInfos()[Activity].ProgressGiftIndex, 3);
    EXPECT_EQ(DataManager::GetNowDiamond(), 50);
    EXPECT_EQ(BagUI::cardInfos1, (std::vector<Card>{{LootType::Diamond, 50}}));
    EXPECT_TRUE(BagUI::cardInfos2.empty());
    // The grant's save holds the claim as well.
    ASSERT_TRUE(Saved());
    const PlayerDataSave::SaveData written = ReadProfile(PlayerDataSave::CurrentFileName);
    // Holds only if the index is stored before the loot is granted, since the grant is what saves.
    // With the order reversed, the file would hold the diamonds but still offer the gift.
    EXPECT_EQ(written.BActivityInfos.Find(Activity)->ProgressGiftIndex, 3);
    EXPECT_EQ(written.Diamond, 50);

    // The same index again is refused: the gift is claimed once.
    EXPECT_FALSE(DataManager::GetActivityProgressGift(Activity, 3, DiamondGift));
    EXPECT_EQ(DataManager::GetNowDiamond(), 50);
}

// The claim counts as successful even without loot, and its new index stays in memory until
// something else saves.
TEST_F(ActivityGiftTest, TheClaimItselfDoesNotSave) {
    // A gift table that rolls nothing: the index moves on, nothing is granted and nothing written.
    EXPECT_TRUE(DataManager::GetActivityProgressGift(Activity, 2, NoTable));
    EXPECT_EQ(DataManager::BActivityInfos()[Activity].ProgressGiftIndex, 2);
    EXPECT_TRUE(LootGrantSeam::Granted.empty());
    EXPECT_FALSE(Saved());
}

}  // namespace
