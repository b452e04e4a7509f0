/*
 * Runs EquipTips::CountValue through a table of named cases and compares each result with a
 * multiplier worked out by hand. The piece table and the save are static, so the fixture swaps in
 * its own before each case and puts the earlier ones back afterwards.
 */
#include "screens/EquipTips.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "data/DataTables.h"
#include "data/HeroItemData.h"
#include "profile/PlayerDataSave.h"

namespace {

// Hero 1 owns best pieces of 7, 7, 7 and 10 points in slots 1 to 4; every piece's steps carry a
// bonus of 5 at step 1 and 8 at step 3 (step 2 carries none). Hero 2 owns nothing.
class EquipTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedItems = DataTables::HeroItemTable;
        // The save is moved because a unique_ptr cannot be copied, while the table is copied and
        // shares its rows.
        savedSave = std::move(PlayerDataSave::Save);
        DataTables::HeroItemTable.emplace();
        for (int hero : {1, 2})
            for (int slot = 1; slot <= 4; ++slot) {
                auto item = std::make_shared<HeroItemData>();
                // Ids run from 101 to 104 and 201 to 204, which leaves 105 free as the unknown
                // piece.
                item->m_Id = hero * 100 + slot;
                item->m_UserID = hero;
                // Step 2 has 0 as its third number, so its 99 must not count: taken by mistake, it
                // would turn 1.085 into 2.025.
                item->AddAttList = {{1, 0, 1, 5}, {1, 0, 0, 99}, {1, 0, 1, 8}, {1, 0, 1, 20}};
                (*DataTables::HeroItemTable)[item->m_Id] = item;
            }
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        PlayerDataSave::HeroInfo owner(1);
        owner.ItemPointList = {7, 7, 7, 10};
        PlayerDataSave::Save->HeroInfos[1] = owner;
    }
    void TearDown() override {
        DataTables::HeroItemTable = savedItems;
        PlayerDataSave::Save = std::move(savedSave);
    }

private:
    std::optional<TableOf<HeroItemData>> savedItems;
    std::unique_ptr<PlayerDataSave::SaveData> savedSave;
};

struct Case {
    const char* name;
    int id, n, L;
    double expected;
};
// GoogleTest finds this overload by argument type and prints the case's name when a test fails.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
class CountValueTest : public EquipTipsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CountValueTest, SlotMultiplier) {
    const Case& c = GetParam();
    // Halves are kept and a later bonus replaces the earlier one: for piece 101 with L at 4, 7 / 2
    // is 3.5, plus 100 and the bonus of 8 makes 111.5, so 1.115.
    EXPECT_DOUBLE_EQ(EquipTips::CountValue(c.id, c.n, c.L), c.expected);
}
// Slots 1 and 3: 7 / 2 + 100; slot 2: 7 / 2 x 3 + 100; slot 4: 10 / 5 + 100; then + bonus, / 100.
INSTANTIATE_TEST_SUITE_P(
    Table, CountValueTest,
    ::testing::Values(Case{"NoPoints", 101, 0, 3, 1}, Case{"NoLevel", 101, 5, 0, 1},
                      Case{"UnknownPiece", 105, 5, 1, 1}, Case{"OwnerWithoutRecord", 201, 5, 1, 1},
                      Case{"AttackSlot", 101, 5, 1, 1.035}, Case{"AutoAttackSlot", 102, 5, 1, 1.105},
                      Case{"DefenceSlot", 103, 5, 1, 1.035}, Case{"GoldSlot", 104, 5, 1, 1.02},
                      Case{"FirstStepBonus", 101, 5, 2, 1.085},
                      Case{"StepWithoutBonusKeepsTheLastOne", 101, 5, 3, 1.085},
                      Case{"LaterBonusReplacesTheFirst", 101, 5, 4, 1.115},
                      Case{"StepsBeyondTheListStop", 104, 5, 12, 1.22}));

}  // namespace
