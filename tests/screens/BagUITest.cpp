/*
 * Rolls loot through BagUI::GetRandomLoot and checks the card rows it fills, the currency it adds
 * and that the profile is saved. The fixture builds two loot tables with known outcomes and starts
 * both balances at zero, so every expected total can be added up by hand. Rows, tables and the
 * loot classes' state are static, so the fixture resets the loot classes on both sides of a test
 * and empties the rows afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../profile/ProfileOpsTestSupport.h"
#include "data/DataTables.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "screens/BagUI.h"

namespace {

using LootType = LootManager::LootType;
using Card = LootManager::CardInfo;

// Loot table 1 gives 1 to 5 diamonds (five sure elements), table 2 gives 7 red diamonds.
class BagUITest : public profiletest::ProfileOpsTest {
public:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        LootManager::ResetStatics();
        LootGrantSeam::ResetStatics();
        DataTables::LootRandomTable.emplace();
        auto five = std::make_shared<LootRandomData>();
        for (int n = 1; n <= 5; ++n) five->lootElements.push_back({int(LootType::Diamond), n, 10000});
        (*DataTables::LootRandomTable)[1] = five;
        auto red = std::make_shared<LootRandomData>();
        red->lootElements = {{int(LootType::DiamondRed), 7, 10000}};
        (*DataTables::LootRandomTable)[2] = red;
        save().Diamond = 0;
        save().DiamondRed = 0;
    }
    void TearDown() override {
        BagUI::cardInfos1.clear();
        BagUI::cardInfos2.clear();
        LootGrantSeam::ResetStatics();
        LootManager::ResetStatics();
        ProfileOpsTest::TearDown();
    }
};

TEST_F(BagUITest, TwoTablesFillTwoRowsOfAtMostThreeAndGrantEverything) {
    BagUI::GetRandomLoot(1, 2);
    EXPECT_EQ(BagUI::cardInfos1,
              (std::vector<Card>{{LootType::Diamond, 1}, {LootType::Diamond, 2}, {LootType::Diamond, 3}}));
    // A row is not padded: one element gives one card.
    EXPECT_EQ(BagUI::cardInfos2, (std::vector<Card>{{LootType::DiamondRed, 7}}));
    EXPECT_EQ(DataManager::GetNowDiamond(), 1 + 2 + 3 + 4 + 5);  // cards not shown are granted too
    EXPECT_EQ(DataManager::GetNowDiamondRed(), 7);
    EXPECT_TRUE(Saved());
}

TEST_F(BagUITest, ANewRollEmptiesBothRowsFirst) {
    BagUI::GetRandomLoot(1, 2);
    BagUI::GetRandomLoot(2, 0);  // no second table
    EXPECT_EQ(BagUI::cardInfos1, (std::vector<Card>{{LootType::DiamondRed, 7}}));
    EXPECT_TRUE(BagUI::cardInfos2.empty());
    // The balance keeps growing while the rows show only the latest roll: 7 from the first call
    // plus 7 from the second.
    EXPECT_EQ(DataManager::GetNowDiamondRed(), 14);
    BagUI::GetRandomLoot(99, -1);  // no such table: nothing to show
    EXPECT_TRUE(BagUI::cardInfos1.empty());
    EXPECT_TRUE(BagUI::cardInfos2.empty());
}

}  // namespace
