// Turret slots: which cells show range squares, and building, upgrading and removing with gears.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "TurretSlotTestSupport.h"
#include "battle/TurretWeaponBase.h"
#include "enemies/ObstacleController.h"
#include "engine/core/World.h"
#include "ui/BattleUI.h"
#include "ui/TurretLevel.h"

namespace {

using Cells = std::vector<std::array<int, 2>>;
using OT = EnemyMoveManager::ObstacleType;
using turrettest::TurretSlotFixture;

// Both sides of a comparison are sorted, so the order in which AreaCells lists cells does not
// matter. A cell listed twice would still fail, because the vectors would differ in length.
Cells Sorted(Cells c) {
    std::sort(c.begin(), c.end());
    return c;
}

bool Has(const Cells& cells, int x, int y) {
    return std::find(cells.begin(), cells.end(), std::array<int, 2>{x, y}) != cells.end();
}

// Shape 0 is the diamond, 1 the square and 2 the strip. The slot stands on (x0, y0) with reach r,
// and expected may be in any order.
struct AreaCase {
    const char* name;
    int shape, r, x0, y0;
    Cells expected;
};

// The strip is three columns wide and runs towards higher rows, starting with the slot's own row.
// From (0, 5) with reach 2 it covers rows 5 to 7; column -1 is off the field and the slot's own
// cell is left out, which leaves five cells. Rows above 17 show nothing, so from (2, 17) just the
// two side neighbours remain.
TEST(TurretRange, CellsByShapeReachAndRows) {
    const AreaCase cases[] = {
        {"diamond reach 1: the four side neighbours", 0, 1, 2, 8, {{1, 8}, {2, 7}, {2, 9}, {3, 8}}},
        {"square reach 1 on row 18: only row 17 shows", 1, 1, 2, 18, {{1, 17}, {2, 17}, {3, 17}}},
        {"strip from row 17 stops at row 17", 2, 3, 2, 17, {{1, 17}, {3, 17}}},
        {"strip from the left edge", 2, 2, 0, 5, {{0, 6}, {0, 7}, {1, 5}, {1, 6}, {1, 7}}},
        {"unknown shape", 3, 4, 2, 8, {}},
        {"reach 0 square", 1, 0, 2, 8, {}},
    };
    for (const AreaCase& c : cases)
        EXPECT_EQ(Sorted(ObstacleInfo_TurretBase::AreaCells(c.shape, c.r, c.x0, c.y0)), Sorted(c.expected))
            << c.name;
}

// The limits are on the sum of the column and row distances from the slot. They shave the corners
// of the block instead of forming a strict diamond, which would stop at a sum of r.
TEST(TurretRange, DiamondDropsCornersByTheTwoRules) {
    // Reach 2: the 5 x 5 block without its four corners and without the slot's own cell.
    const Cells r2 = ObstacleInfo_TurretBase::AreaCells(0, 2, 2, 8);
    // 25 cells less four corners less the slot's own make 20. Columns 0 to 4 and rows 6 to 10 lie
    // on the field, so nothing is lost at an edge.
    EXPECT_EQ(r2.size(), 20u);
    // Distances 2 + 2 = 4 exceed 2 x 2 - 1 = 3, while (0, 7) and (1, 6) come to exactly 3 and
    // stay.
    EXPECT_FALSE(Has(r2, 0, 6));
    EXPECT_FALSE(Has(r2, 4, 10));
    EXPECT_TRUE(Has(r2, 0, 7));
    EXPECT_TRUE(Has(r2, 1, 6));
    EXPECT_FALSE(Has(r2, 2, 8));
    // Below 5 the sum may reach 2r - 1; from 5 on only 2r - 2.
    const Cells r4 = ObstacleInfo_TurretBase::AreaCells(0, 4, 0, 8);
    EXPECT_TRUE(Has(r4, 4, 11));   // 4 + 3 = 7
    EXPECT_FALSE(Has(r4, 4, 12));  // 8
    const Cells r5 = ObstacleInfo_TurretBase::AreaCells(0, 5, 0, 8);
    EXPECT_TRUE(Has(r5, 4, 12));   // 8
    EXPECT_FALSE(Has(r5, 4, 13));  // 9
    // Straight up its own column the slot still has its full reach of 5. Cell (3, 3) is 3 + 5 = 8
    // away, just on the limit, and shows that the area extends to lower rows too.
    EXPECT_TRUE(Has(r5, 0, 13));
    EXPECT_TRUE(Has(r5, 3, 3));
}

TEST_F(TurretSlotFixture, SquaresCopyTheSlotSquareAndGoBackWhenReplaced) {
    // In each level row the first number is the price in gears, the third and fourth are shape and
    // reach, and the last is the reclaim value. Here row 0 is a square of reach 1 and row 1 a
    // diamond of reach 2.
    Turret(10901, {{100, 0, 1, 1, 40}, {150, 0, 0, 2, 47}});
    ObstacleInfo_TurretBase* slot = Slot(2, 8);
    ASSERT_NE(slot, nullptr);
    slot->ShowArea(10901, 0);
    ASSERT_EQ(slot->AreaEfectList.size(), 8u);  // the 3 x 3 block around (2, 8)
    engine::Object* base = slot->BaseAreaEfectObj.Get();
    std::vector<glm::vec3> at;
    for (const auto& s : slot->AreaEfectList) {
        EXPECT_EQ(s->transform()->localScale(), base->transform()->localScale());
        at.push_back(s->transform()->position());
    }
    // Squares lie at the height of the slot's own square, so the height is read from it. The two
    // cells checked are opposite corners of the block: (1, 7) gives x = 1 x 2 - 4 = -2 and z = 7 x
    // 2 + 5 = 19.
    const float h = base->transform()->position().y;
    EXPECT_NE(std::find(at.begin(), at.end(), glm::vec3(-2, h, 19)), at.end());  // cell (1, 7)
    EXPECT_NE(std::find(at.begin(), at.end(), glm::vec3(2, h, 23)), at.end());   // cell (3, 9)
    // This must be a copy, because the next ShowArea replaces the list. A square may serve again
    // in the new area, so just those missing from the new list have to be inactive.
    const auto first = slot->AreaEfectList;
    slot->ShowArea(10901, 1);
    EXPECT_EQ(slot->AreaEfectList.size(), 20u);  // row 1: the diamond of reach 2
    for (const auto& s : first) {
        if (std::find(slot->AreaEfectList.begin(), slot->AreaEfectList.end(), s) ==
            slot->AreaEfectList.end()) {
            EXPECT_FALSE(s->activeSelf());
        }
    }
    // The turret has rows 0 and 1. Asking for row 2 must clear the squares of row 1 rather than
    // leave them standing.
    slot->ShowArea(10901, 2);  // no such row
    EXPECT_TRUE(slot->AreaEfectList.empty());
}

// Gears run 260 - 100 = 160 after the build and 160 - 150 = 10 after the upgrade. The collider is
// 0.2 high on an empty slot and 0.8 high under a turret.
TEST_F(TurretSlotFixture, BuildTakesTheCellOnceAndRemovalFreesIt) {
    Turret(10901, {{100, 0, 1, 1, 40}, {150, 0, 1, 1, 47}});
    ObstacleInfo_TurretBase* slot = Slot(1, 6);
    ASSERT_NE(slot, nullptr);
    engine::Object* collider = slot->ColliderObj.Get();
    EXPECT_EQ(slot->ObstacleType, OT::NoObstacle);
    EXPECT_EQ(BattleManager::MapPointInfo[1][6], 0);
    EXPECT_FLOAT_EQ(collider->transform()->localScale().y, 0.2f);

    // One gear short of the price of 100: the build is refused with message 1000065 and leaves
    // gears and slot untouched.
    BattleManager::GearNum = 99;
    EXPECT_FALSE(slot->BuildTurret(10901));
    EXPECT_EQ(Toasts(), std::vector<int>{1000065});
    EXPECT_EQ(BattleManager::GearNum, 99);
    EXPECT_FALSE(slot->IsBuiltATurret());
    EXPECT_FALSE(slot->TurretObj);

    BattleManager::GearNum = 260;
    ASSERT_TRUE(slot->BuildTurret(10901));
    EXPECT_EQ(BattleManager::GearNum, 160);
    EXPECT_EQ(slot->TurretID, 10901);
    EXPECT_EQ(slot->TurretLevel, 1);
    ASSERT_TRUE(slot->TurretObj);
    EXPECT_EQ(slot->TurretObj->parent(), slot->gameObject());
    EXPECT_EQ(slot->ObstacleType, OT::ObstacleCanJump);
    // The slot's own type changes at once, but the map cell and its height are read after the next
    // frame, once the raised flag has been acted on.
    EXPECT_TRUE(BattleManager::obstacleChangeFlag);
    Frame();
    EXPECT_EQ(BattleManager::MapPointInfo[1][6], int(OT::ObstacleCanJump));
    EXPECT_FLOAT_EQ(BattleManager::MapPointObstacleHeightInfo[1][6], 2);
    EXPECT_FLOAT_EQ(collider->transform()->localScale().y, 0.8f);
    EXPECT_EQ(Registered(slot), 1);

    ASSERT_TRUE(slot->UpgradeTurret());
    EXPECT_EQ(BattleManager::GearNum, 10);
    // A handle reads as empty once its object is gone, so the turret can still be asked about
    // after the frame that removes it. A raw pointer could not be.
    engine::Handle<engine::Object> turret = slot->TurretObj;
    slot->DestroyTurret();
    EXPECT_FALSE(slot->IsBuiltATurret());
    EXPECT_EQ(slot->TurretLevel, 0);
    EXPECT_EQ(slot->ObstacleType, OT::NoObstacle);
    Frame();
    EXPECT_FALSE(turret);
    EXPECT_EQ(BattleManager::MapPointInfo[1][6], 0);
    EXPECT_FLOAT_EQ(BattleManager::MapPointObstacleHeightInfo[1][6], 0);
    EXPECT_TRUE(collider->activeSelf());
    EXPECT_FLOAT_EQ(collider->transform()->localScale().y, 0.2f);
    // The slot stays registered while it is empty, so building and removing change its type and
    // not its place in the list.
    EXPECT_EQ(Registered(slot), 1);  // never twice, however often it is built

    BattleManager::GearNum = 100;
    ASSERT_TRUE(slot->BuildTurret(10901));
    Frame();
    EXPECT_EQ(Registered(slot), 1);
}

TEST_F(TurretSlotFixture, RemovalPaysFivePickupsOfAFifthWhileTheButtonPromisesMore) {
    // Refund percent 50, level-2 reclaim 47: 50 / 100 x 47 = 23.5 promised as 23, paid as 5 x 4.
    Turret(10901, {{10, 0, 1, 1, 30}, {10, 0, 1, 1, 47}});
    ObstacleInfo_TurretBase* slot = Slot(3, 10);
    // Build and upgrade cost 10 each, so 20 gears are just enough to reach level 2.
    BattleManager::GearNum = 20;
    ASSERT_TRUE(slot->BuildTurret(10901));
    ASSERT_TRUE(slot->UpgradeTurret());
    EXPECT_EQ(TurretWeaponBase::GetDestroyGetGears(10901, 2), 23);
    // The pickups appear one unit above the slot. A fifth of the refund lies between 4 and 5 and
    // is cut to 4 for each, so the rounding loss is taken five times.
    const glm::vec3 above = slot->transform()->position() + glm::vec3(0, 1, 0);
    slot->DestroyTurret();
    ASSERT_EQ(pickups.size(), 5u);
    double paid = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pickups[size_t(i)].type, LootManager::LootType::TurretGear);
        EXPECT_EQ(pickups[size_t(i)].index, i);
        EXPECT_EQ(pickups[size_t(i)].count, 5);
        EXPECT_EQ(pickups[size_t(i)].at, above);
        paid += pickups[size_t(i)].value;
    }
    EXPECT_EQ(paid, 20);
    const auto& sounds = GlobalTestAccess::SoundRequests();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().name, "ChestDie");
    EXPECT_TRUE(sounds.back().isBattleSfx);
    // Depth 25 (row 10): 1 - 0.6 x 21 / 36 = 0.65 of the volume, times 0.8.
    EXPECT_NEAR(sounds.back().volume, 0.8f * 0.65f, 1e-4);
    pickups.clear();
    slot->DestroyTurret();  // an empty slot pays nothing
    EXPECT_TRUE(pickups.empty());
}

// rank goes into the weapon data, rows is the number of level rows the turret gets, and reached is
// the level at which upgrading must stop.
struct LimitCase {
    const char* name;
    int rank, rows, reached;
};

// The level reached is the smaller of the row count and the rank's limit. That limit is 3 for
// ranks 2 and 3, then 4 for rank 4 and 5 for rank 5.
TEST_F(TurretSlotFixture, UpgradesStopAtTheRankLimitOrTheLastRow) {
    const LimitCase cases[] = {
        {"rank 2 allows 3 of 5 rows", 2, 5, 3},
        {"rank 3 allows 3", 3, 5, 3},
        {"rank 4 allows 4", 4, 5, 4},
        {"rank 5 reaches level 5", 5, 5, 5},
        {"rank 6 stops at the last of 5 rows", 6, 5, 5},
        {"rank 5 with 2 rows stops at 2", 5, 2, 2},
    };
    int x = 0;
    for (const LimitCase& c : cases) {
        // Each case has its own turret id and slot, so no level carries over. The remainder keeps
        // the column within 0 to 4: the sixth case stands on (0, 7).
        const int id = 10900 + x + 1;
        Turret(id, std::vector<TurretSlotFixture::Level>(size_t(c.rows), {10, 0, 1, 1, 10}), c.rank);
        ObstacleInfo_TurretBase* slot = Slot(x % 5, 2 + x);
        ++x;
        // Far more than five levels at 10 cost, so a lack of gears cannot be what ends the loop
        // below.
        BattleManager::GearNum = 1000;
        ASSERT_TRUE(slot->BuildTurret(id)) << c.name;
        while (slot->UpgradeTurret()) {
        }
        EXPECT_EQ(slot->TurretLevel, c.reached) << c.name;
        // The build counts as the first level's price. Reaching level 3 leaves 970, which also
        // shows that the refused upgrade took nothing.
        EXPECT_EQ(BattleManager::GearNum, 1000 - 10 * c.reached) << c.name;
        EXPECT_EQ(Toasts().back(), 1000066) << c.name;
    }
}

TEST_F(TurretSlotFixture, UpgradeShortOfGearsChangesNothing) {
    Turret(10901, {{100, 0, 1, 1, 40}, {150, 0, 1, 1, 47}});
    ObstacleInfo_TurretBase* slot = Slot(2, 4);
    // 249 pays the build and leaves 149, one short of the 150 for level 2.
    BattleManager::GearNum = 249;
    ASSERT_TRUE(slot->BuildTurret(10901));
    EXPECT_FALSE(slot->UpgradeTurret());
    EXPECT_EQ(Toasts(), std::vector<int>{1000065});
    EXPECT_EQ(slot->TurretLevel, 1);
    EXPECT_EQ(BattleManager::GearNum, 149);
}

TEST_F(TurretSlotFixture, SlotOnABlockedCellLosesItsCollider) {
    Turret(10901, {{100, 0, 1, 1, 40}});
    engine::Object* crate = world->CreateObject("Crate");
    crate->AddComponent<ObstacleController>()->Hp = 10;
    auto* footprint = crate->AddComponent<ObstacleInfo>();
    footprint->RootVector2 = {2, 9};
    footprint->CanNotPassVector2 = {0, 0};
    footprint->ObstacleType = OT::HighObstacle;
    // The crate's footprint is set up before the slot, on the same cell. The slot must then give
    // up its collider and not overwrite the HighObstacle entry, while its neighbour on (3, 9) is
    // unaffected.
    ObstacleInfo_TurretBase* blocked = Slot(2, 9);
    ObstacleInfo_TurretBase* free = Slot(3, 9);
    EXPECT_FALSE(blocked->ColliderObj->activeSelf());
    EXPECT_EQ(BattleManager::MapPointInfo[2][9], int(OT::HighObstacle));  // the crate's cell stays its own
    EXPECT_TRUE(free->ColliderObj->activeSelf());
    world->Destroy(crate);
    Frame();
    Frame();
    EXPECT_TRUE(blocked->ColliderObj->activeSelf());
}

TEST_F(TurretSlotFixture, BadRowsBuildNothingAndTakeNoGears) {
    Turret(10901, {{100, 0, 1, 1, 40}});
    TurretData::TurretList[10902];  // a turret without level rows
    ObstacleInfo_TurretBase* slot = Slot(2, 4);
    BattleManager::GearNum = 500;
    // The three builds fail for different reasons: no weapon row, no level rows, and a prefab that
    // cannot be found. The price may therefore be taken only after the turret itself could be
    // made.
    EXPECT_FALSE(slot->BuildTurret(10999));  // no weapon row
    EXPECT_FALSE(slot->BuildTurret(10902));
    (*DataTables::WeaponTable)[10901]->m_Prefab = "Test/NoSuchTurret";
    EXPECT_FALSE(slot->BuildTurret(10901));
    EXPECT_EQ(BattleManager::GearNum, 500);
    EXPECT_FALSE(slot->IsBuiltATurret());
    EXPECT_EQ(slot->ObstacleType, OT::NoObstacle);
}

TEST_F(TurretSlotFixture, LevelLabelFollowsTheSlotOnUnscaledTimeAndLeavesWithTheTurret) {
    Turret(10901, {{10, 0, 1, 1, 40}, {10, 0, 1, 1, 47}});
    engine::Object* root = world->CreateObject("DamageTextRoot");
    ui->DamageTextRoot = root;
    ObstacleInfo_TurretBase* slot = Slot(2, 4);
    BattleManager::GearNum = 100;
    ASSERT_TRUE(slot->BuildTurret(10901));
    ASSERT_EQ(root->children().size(), 1u);
    // The raw pointer stays usable to the end, because the label is switched off and kept in the
    // pool instead of being destroyed.
    engine::Object* label = root->children()[0].get();
    auto* text = label->GetComponent<TurretLevel>()->LevelText.Get();
    EXPECT_EQ(text->text, "1");
    ASSERT_TRUE(slot->UpgradeTurret());
    engine::Time::setTimeScale(0);  // a dialog stops the game; the label still follows
    // The new level appears with a delay: after 0.2 s the label still reads 1, after 0.4 s it
    // reads 2. With the time scale at 0, a label on scaled time would never get there.
    Frame(0.2);
    EXPECT_EQ(text->text, "1");
    Frame(0.2);
    EXPECT_EQ(text->text, "2");
    slot->DestroyTurret();
    Frame(0.35);
    EXPECT_FALSE(label->activeSelf());  // back in the pool
}

}  // namespace
