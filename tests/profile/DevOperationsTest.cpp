#ifdef LD_DEV_OPERATIONS

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ProfileOpsTestSupport.h"
#include "combat/HeroTeamAtt.h"
#include "data/DataTables.h"
#include "data/HeroData.h"
#include "data/ItemData.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

namespace {

using Kind = Achievment::Type;

// Heroes 1 (no card yet) and 2 (owned: 2 cards, level 3, rank 2), and hero 7 listed without a
// record; weapons 5 (no card) and 6 (owned: 4 cards, rank 2); items 201 (5 held), 202 (8 held,
// at most 12) and 203 (none held).
class DevOperationsTest : public profiletest::ProfileOpsTest {
public:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        DataTables::HeroTable.emplace();
        for (int id : {1, 2, 7}) (*DataTables::HeroTable)[id] = std::make_shared<HeroData>();
        HeroData::HeroIDs = {1, 2, 7};
        DataTables::WeaponTable.emplace();
        for (int id : {5, 6}) (*DataTables::WeaponTable)[id] = std::make_shared<WeaponData>();
        WeaponData::WeaponIDs = {5, 6};
        DataTables::ItemTable.emplace();
        for (int id : {201, 202, 203}) (*DataTables::ItemTable)[id] = std::make_shared<ItemData>();
        (*DataTables::ItemTable)[202]->m_MaxNum = 12;
        ItemData::ItemList = {201, 202, 203};

        save().HeroInfos.clear();
        save().HeroInfos[1] = PlayerDataSave::HeroInfo(1);
        PlayerDataSave::HeroInfo owned(2);
        owned.CardNum = 2;
        owned.HeroLevel = 3;
        owned.HeroRank = 2;
        save().HeroInfos[2] = owned;
        save().WeaponInfos.clear();
        save().WeaponInfos[5] = PlayerDataSave::WeaponInfo(5);
        PlayerDataSave::WeaponInfo weapon(6);
        weapon.CardNum = 4;
        weapon.WeaponRank = 2;
        save().WeaponInfos[6] = weapon;
        save().ItemNums.clear();
        save().ItemNums[201] = 5;
        save().ItemNums[202] = 8;
        HeroTeamAtt::TotalHeroAtt.reset();
        engine::Random::InitState(11);
    }
    void TearDown() override {
        HeroTeamAtt::TotalHeroAtt.reset();
        ProfileOpsTest::TearDown();
    }
    static double Record(Kind kind) { return Achievment::GetRecord(int(kind)); }
    static bool Recounted() { return HeroTeamAtt::TotalHeroAtt.has_value(); }

    DataManager dm;
};

struct CardRow {
    int id;
    int cards;
    int levelOrRank;  // hero level, or weapon rank
    int rank;         // hero rank (unused for weapons)
};

TEST_F(DevOperationsTest, EveryHeroGetsACardAndOnlyNewOnesUnlock) {
    const double unlocked = Record(Kind::UnlockHeroNum), cards = Record(Kind::HeroCardNum);
    dm.GetAllHeroCard();
    // Hero 1 is new: level 1, rank 1. Hero 2 keeps its level 3 and rank 2.
    for (const CardRow& row : {CardRow{1, 1, 1, 1}, CardRow{2, 3, 3, 2}}) {
        const PlayerDataSave::HeroInfo& hero = save().HeroInfos[row.id];
        EXPECT_EQ(hero.CardNum, row.cards) << row.id;
        EXPECT_EQ(hero.HeroLevel, row.levelOrRank) << row.id;
        EXPECT_EQ(hero.HeroRank, row.rank) << row.id;
    }
    EXPECT_FALSE(save().HeroInfos.contains(7));  // no record is made for it
    EXPECT_EQ(Record(Kind::UnlockHeroNum), unlocked + 1);
    EXPECT_EQ(Record(Kind::HeroCardNum), cards);  // bulk cards do not count as card events
    EXPECT_TRUE(Recounted());
    EXPECT_TRUE(Saved());
}

TEST_F(DevOperationsTest, EveryWeaponGetsACardAndOnlyNewOnesUnlock) {
    const double unlocked = Record(Kind::UnlockWeaponNum), cards = Record(Kind::WeaponCardNum);
    dm.GetAllWeaponCard();
    for (const CardRow& row : {CardRow{5, 1, 1, 0}, CardRow{6, 5, 2, 0}}) {
        EXPECT_EQ(save().WeaponInfos[row.id].CardNum, row.cards) << row.id;
        EXPECT_EQ(save().WeaponInfos[row.id].WeaponRank, row.levelOrRank) << row.id;
    }
    EXPECT_EQ(Record(Kind::UnlockWeaponNum), unlocked + 1);
    EXPECT_EQ(Record(Kind::WeaponCardNum), cards);
    EXPECT_FALSE(Recounted());  // weapons do not change the hero team
    EXPECT_TRUE(Saved());
}

TEST_F(DevOperationsTest, EverySlotOfEveryHeroGetsAPiece) {
    // Hero 2's third slot already holds 4 points at level 3.
    save().HeroInfos[2].ItemNumList[2] = 4;
    save().HeroInfos[2].ItemLevelList[2] = 3;
    save().HeroInfos[2].ItemPointList[2] = 4;
    const double pieces = Record(Kind::HeroItemCardNum);
    dm.GetAllHeroItem();
    for (int id : {1, 2})
        for (size_t slot = 0; slot < 4; ++slot) {
            const PlayerDataSave::HeroInfo& hero = save().HeroInfos[id];
            const bool held = id == 2 && slot == 2;
            const int piece = hero.ItemNumList[slot] - (held ? 4 : 0);
            // Chance table 0 rolls points of any quality: 1 to 50.
            EXPECT_GE(piece, 1) << id << "/" << slot;
            EXPECT_LE(piece, 50) << id << "/" << slot;
            EXPECT_EQ(hero.ItemLevelList[slot], held ? 3 : 1) << id << "/" << slot;
            EXPECT_EQ(hero.ItemPointList[slot], held ? std::max(4, piece) : piece) << id << "/" << slot;
        }
    EXPECT_EQ(Record(Kind::HeroItemCardNum), pieces + 8);  // two heroes with a record, four slots each
    EXPECT_TRUE(Recounted());
    EXPECT_TRUE(Saved());
}

TEST_F(DevOperationsTest, ARandomItemIsOneOfTheWholeList) {
    (*DataTables::ItemTable)[202]->m_MaxNum = 0;  // no cap in the way of the count
    const std::vector<int> before = {5, 8, 0};
    constexpr int Draws = 300;
    for (int i = 0; i < Draws; ++i) dm.GetRandomItem_Test();
    int added = 0;
    for (size_t k = 0; k < 3; ++k) {
        const int id = ItemData::ItemList[k];
        const int gain = DataManager::GetItemNum(id) - before[k];
        EXPECT_GT(gain, 0) << id;  // the last id of the list is drawn too
        added += gain;
    }
    EXPECT_EQ(added, Draws);  // one item per call
    EXPECT_TRUE(Saved());
}

TEST_F(DevOperationsTest, TenOfEveryItemWithinItsCap) {
    dm.GetAllItem_Test();
    struct Row {
        int id, count;
    };
    // 5 + 10; 8 + 10 capped at 12; 0 + 10.
    for (const Row& row : {Row{201, 15}, Row{202, 12}, Row{203, 10}})
        EXPECT_EQ(DataManager::GetItemNum(row.id), row.count) << row.id;
    EXPECT_TRUE(Saved());
}

TEST_F(DevOperationsTest, RandomItemFromAnEmptyListGrantsNothing) {
    ItemData::ItemList.clear();
    const std::string before = Json();
    dm.GetRandomItem_Test();
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Saved());
}

}  // namespace

#endif  // LD_DEV_OPERATIONS
