// The special turrets: radar bonuses and marks, the gear rock, the ground-point trigger and the
// throwing body.
#include <gtest/gtest.h>

#include <map>

#include "TurretTestSupport.h"
#include "battle/TurretIdleBase.h"
#include "battle/TurretWeaponBase_Throw.h"
#include "battle/TurretWeaponController_Pos.h"
#include "battle/TurretWeaponController_Radar.h"
#include "battle/TurretWeaponController_Rock.h"
#include "combat/Tech.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "profile/LootManager.h"

using turrettest::Level;
using turrettest::TurretFixture;

namespace {

// Records every buff put on it, with the time.
class Marked : public EnemyController {
public:
    // Pairs of buff id and the game time at which it was put on.
    std::vector<std::pair<int, float>> added;
    // The base version is not called, so a buff here is only logged and changes nothing on the
    // enemy.
    void AddBuff(int id) override { added.emplace_back(id, float(engine::Time::time())); }
};

// Fixture for all special-turret tests. Rock drops are caught in `drops`, while marks are caught
// on the Marked enemies that a test places itself.
class SpecialTurretTest : public TurretFixture {
protected:
    void SetUp() override {
        TurretFixture::SetUp();
        // The spawn hook is replaced, so a drop becomes a record with its game time instead of a
        // pickup in the world. The name and the last argument are ignored, because no test here
        // checks them.
        LootManager::SpawnPickup = [this](const std::string&, glm::vec3 at, int index, int count,
                                          LootManager::LootType type, double value, int) {
            drops.push_back({float(engine::Time::time()), at, index, count, int(type), value});
        };
    }
    TurretWeaponController* GunAt(int x, int y) { return Trigger(Build(Slot(x, y), GunID)); }
    // The cast gives null when the built trigger is not a radar, which is why the mark test
    // asserts the pointer first.
    TurretWeaponController_Radar* RadarAt(int x, int y) {
        return dynamic_cast<TurretWeaponController_Radar*>(Trigger(Build(Slot(x, y), RadarID)));
    }
    // Placed by hand and pushed into the shared enemy list, which is where the radar has to find
    // it. EnemyTableData is left alone; a test that needs a move type sets it afterwards.
    Marked* MarkedEnemy(float x, float z) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition({x, 0, z});
        Marked* m = o->AddComponent<Marked>();
        BattleManager::enemys.push_back(m);
        return m;
    }
    // A radar skill 4 of value `v` (the mark's level) and slots 2 and 3 for the critical bonuses.
    void RadarSkills(int mark, int crit, int critDamage) {
        // Five rows with `v` in the first column of each, so the skill gives the same value
        // whichever row is read.
        auto values = [](float v) {
            return std::vector<std::array<float, 3>>{{v, 0, 0}, {v, 0, 0}, {v, 0, 0}, {v, 0, 0}, {v, 0, 0}};
        };
        // A skill id is the turret id times 1000 plus its slot, and each slot feeds its own
        // SpecValue attribute: 2 the critical chance, 3 the critical damage, 4 the mark.
        Skill(RadarID * 1000 + 2, 0, int(WeaponAtt::SpecValue2), 0, 0, values(float(crit)));
        Skill(RadarID * 1000 + 3, 0, int(WeaponAtt::SpecValue3), 0, 0, values(float(critDamage)));
        Skill(RadarID * 1000 + 4, 0, int(WeaponAtt::SpecValue4), 0, 0, values(float(mark)));
        // The record holds one level per slot. A bonus of 0 leaves its slot at level 0, so
        // RadarSkills(3, 0, 0) has only the mark learned.
        Record(RadarID, {0, crit > 0 ? 1 : 0, critDamage > 0 ? 1 : 0, mark > 0 ? 1 : 0});
    }
    struct Drop {
        float time;
        glm::vec3 at;
        int index, count, type;
        double value;
    };
    // In spawn order; the tests index into it and compare times between entries.
    std::vector<Drop> drops;
};

// --- Radar reach, in slot cells ---

struct ReachCase {
    // One radar and several guns; `reached` runs parallel to `guns`, so both lists need the same
    // length.
    const char* name;
    int rangeType, range;
    glm::ivec2 radar;
    std::vector<glm::ivec2> guns;
    std::vector<bool> reached;
};

class RadarReach : public SpecialTurretTest, public ::testing::WithParamInterface<ReachCase> {};

// The guns stand before the radar is built, so this covers a new radar finding existing turrets.
// The opposite order is covered by AGunBuiltByAStandingRadarIsBoostedAtOnceAndShowsItsMarker.
TEST_P(RadarReach, GunTurretsInTheAreaGetTheBonus) {
    const ReachCase& c = GetParam();
    GunRows({{}});
    // A radar row reads as attack bonus, range type, range; the bonus of 20 is what a reached gun
    // must show.
    RadarRows({{20, c.rangeType, c.range}});
    std::vector<TurretWeaponController*> guns;
    for (const glm::ivec2& g : c.guns) guns.push_back(GunAt(g.x, g.y));
    TurretWeaponController* radar = RadarAt(c.radar.x, c.radar.y);
    for (size_t i = 0; i < guns.size(); ++i)
        EXPECT_EQ(guns[i]->AttackAdd, c.reached[i] ? 20 : 0) << "gun " << i;
    EXPECT_EQ(radar->AttackAdd, 0) << "a radar gives no bonus to itself";
}

// For range type 0 the distance is |dx| + |dy|. B = 2 reaches 3 cells: from {0, 5}, gun {3, 5} is
// 3 away and boosted, {2, 7} is 4 away and not. B = 5 reaches 8: {4, 9} is in, {4, 10} is out.
// Type 1 is a square of B cells each way. Type 2 takes B cells to the sides but only 0 to B ahead,
// so {2, 4} behind the radar gets nothing. Type 3 reaches no gun.
INSTANTIATE_TEST_SUITE_P(
    Table, RadarReach,
    ::testing::Values(
        // Diamond: 2B - 1 cells below B = 5, 2B - 2 from 5 on.
        ReachCase{"DiamondB2", 0, 2, {0, 5}, {{3, 5}, {2, 7}, {0, 8}, {1, 3}}, {true, false, true, true}},
        ReachCase{"DiamondB5", 0, 5, {0, 5}, {{4, 9}, {4, 10}, {0, 13}, {0, 14}}, {true, false, true, false}},
        ReachCase{"AheadOnly",
                  2,
                  2,
                  {2, 5},
                  {{0, 5}, {3, 7}, {4, 6}, {2, 4}, {2, 8}},
                  {true, true, true, false, false}},
        ReachCase{"Square", 1, 1, {2, 5}, {{3, 4}, {1, 6}, {2, 7}, {4, 5}}, {true, true, false, false}},
        ReachCase{"OtherShapeNone", 3, 4, {2, 5}, {{2, 6}}, {false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialTurretTest, RadarsAddUpAndRemovingOneTakesOnlyItsShare) {
    GunRows({{}});
    // Both levels use a square of 2 cells, so the gun at {2, 5} stays inside both radars' reach
    // throughout and only the amounts change.
    RadarRows({{20, 1, 2}, {35, 1, 2}});
    RadarSkills(0, 4, 25);
    TurretWeaponController* gun = GunAt(2, 5);
    ObstacleInfo_TurretBase* first = Slot(1, 5);
    Build(first, RadarID);
    ObstacleInfo_TurretBase* second = Slot(3, 6);
    Build(second, RadarID);
    // Two level 1 radars stack: 2 x 20 attack, 2 x 4 critical and 2 x 25 critical damage.
    EXPECT_EQ(gun->AttackAdd, 40);
    EXPECT_EQ(gun->CritAdd, 8);
    EXPECT_EQ(gun->CritDamageAdd, 50);
    Upgrade(second);
    // The upgraded radar's old 20 has to go before its 35 is added; keeping both would give 75.
    EXPECT_EQ(gun->AttackAdd, 20 + 35) << "an upgraded radar gives its new level's bonus";
    Remove(first);
    // Only the second radar is left, so its 35 remains and the critical bonuses halve to a single
    // share.
    EXPECT_EQ(gun->AttackAdd, 35);
    EXPECT_EQ(gun->CritAdd, 4);
    EXPECT_EQ(gun->CritDamageAdd, 25);
}

TEST_F(SpecialTurretTest, AGunBuiltByAStandingRadarIsBoostedAtOnceAndShowsItsMarker) {
    // Two rows, so that the gun has a second level for the upgrade at the end.
    GunRows({{}, {}});
    RadarRows({{20, 0, 2}});
    RadarAt(2, 5);
    ObstacleInfo_TurretBase* slot = Slot(2, 6);
    TurretWeaponBase* body = Build(slot, GunID);
    EXPECT_EQ(Trigger(body)->AttackAdd, 20);
    engine::Object* marker = body->AttckFlagObj.Get();
    ASSERT_NE(marker, nullptr);
    // The bonus is there at once, but the marker starts hidden and appears only after the body has
    // run for a while.
    EXPECT_FALSE(marker->activeSelf());
    // The extra frame makes sure the 0.2 s have really passed before the marker is checked.
    Run(0.2 + kFrame);
    EXPECT_TRUE(body->AttckFlag);
    EXPECT_TRUE(marker->activeSelf());
    // A gun upgrade recomputes nothing: a bonus changed by hand stays.
    Trigger(body)->AttackAdd = 7;
    Upgrade(slot);
    EXPECT_EQ(Trigger(body)->AttackAdd, 7);
}

TEST_F(SpecialTurretTest, ARadarWithTheMarkSkillMarksEveryEnemyInReachTwiceASecond) {
    RadarRows({{20, 0, 2}});  // circle of (2 + 1) x 2 = 6 units around the part
    RadarSkills(3, 0, 0);
    TurretWeaponController* radar = RadarAt(2, 0);  // part at world (0, 0.8, 5)
    ASSERT_NE(radar, nullptr);
    // The enemy holds this object's address, so it must stay alive for as long as the world runs.
    EnemyData flying;
    flying.m_Type = int(EnemyMoveManager::EnemyMoveType::Fly);
    // Measured from the part, 0.8 above the ground: 5.95 and 6.15 units.
    Marked* near = MarkedEnemy(0, 5 + 5.9f);
    Marked* far = MarkedEnemy(0, 5 + 6.1f);
    Marked* flier = MarkedEnemy(-5.9f, 5);  // fliers are marked too
    flier->EnemyTableData = &flying;
    // Long enough for the marks at about 0.5 s and 1.0 s and too short for a third at 1.5 s.
    Run(1.0 + kFrame);
    ASSERT_EQ(near->added.size(), 2u);
    // The mark skill's value of 3 must lead to this buff id.
    EXPECT_EQ(near->added[0].first, 100803);
    EXPECT_NEAR(near->added[0].second, 0.5f, kFrame);
    // The first mark may come a frame late, hence its wide tolerance, but the gap between marks
    // must be an exact half second.
    EXPECT_NEAR(near->added[1].second - near->added[0].second, 0.5f, 1e-4f);
    EXPECT_TRUE(far->added.empty());
    EXPECT_EQ(flier->added.size(), 2u);
}

TEST_F(SpecialTurretTest, ARadarWithoutTheMarkSkillMarksNothing) {
    RadarRows({{20, 0, 2}});
    RadarAt(2, 0);
    // One unit from the part along the ground, well within the 6-unit circle, so only the missing
    // skill can explain the lack of marks.
    Marked* e = MarkedEnemy(0, 6);
    Run(2.0);
    EXPECT_TRUE(e->added.empty());
}

// --- Gear rock ---

TEST_F(SpecialTurretTest, ARockDropsFromLevelTwoEveryTimerCarryingTheRestOverUpgrades) {
    // The first number of a row is the gears per pickup: none at level 1, then 10, then 20.
    RockRows({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    ObstacleInfo_TurretBase* slot = Slot(1, 3);
    Build(slot, RockID);
    // More than two full 5 s timers, so a level 1 rock that dropped anything would show it.
    Run(12);
    EXPECT_TRUE(drops.empty()) << "level 1 drops nothing";
    Upgrade(slot);
    const float from = float(engine::Time::time());
    Run(11);
    ASSERT_EQ(drops.size(), 2u);
    // Time spent at level 1 does not count. Had the 12 s been banked, 2 s would be left over and
    // the first drop would come after 3 s instead of 5.
    EXPECT_NEAR(drops[0].time - from, 5, 2 * kFrame);
    EXPECT_NEAR(drops[1].time - drops[0].time, 5, 2 * kFrame);
    EXPECT_EQ(drops[0].value, 10);
    EXPECT_EQ(drops[0].type, int(LootManager::LootType::TurretGear));
    EXPECT_EQ(drops[0].count, 1);
    const glm::vec3 part =
        slot->TurretObj->GetComponent<TurretWeaponBase>()->WeaponObj->transform()->position();
    // The pickup appears one unit above the turret part.
    EXPECT_NEAR(drops[0].at.y, part.y + 1, 1e-4f);
    Upgrade(slot);  // about 1 s carried over
    // Drops fell about 5 s and 10 s into the 11 s run, leaving 1 s on the timer. Four more seconds
    // are therefore enough; a timer reset by the upgrade would need five.
    Run(4.0 + 2 * kFrame);
    ASSERT_EQ(drops.size(), 3u) << "the upgrade keeps the gear time";
    EXPECT_EQ(drops[2].value, 20);
}

TEST_F(SpecialTurretTest, TheGearTimeMustPassTheTimerStrictly) {
    RockRows({{0, 0, 0}, {10, 0, 0}});
    // A short timer that is a whole number of frames, so the boundary can be hit exactly.
    Global::TurretGetGearTimer = 0.5f;
    ObstacleInfo_TurretBase* slot = Slot(1, 3);
    auto* rock = dynamic_cast<TurretWeaponController_Rock*>(Trigger(Build(slot, RockID)));
    ASSERT_NE(rock, nullptr);
    // The level is set directly on the slot, so no Upgrade runs and `rock` stays the part being
    // tested.
    slot->TurretLevel = 2;
    Run(32 * kFrame);  // exactly 0.5 s: not above
    EXPECT_TRUE(drops.empty());
    Run(kFrame);
    EXPECT_EQ(drops.size(), 1u);
    // A drop subtracts the timer instead of clearing it: 33 frames minus the 32 of the timer
    // leaves one frame.
    EXPECT_FLOAT_EQ(rock->GetGearTime, float(kFrame));
}

struct RockCase {
    const char* name;
    int doubleChance;  // SpecValue3
    int speed;         // SpecValue4, percent faster
    double research;   // TurretGearGetAddPercent
    int gears;         // the level row's m_AttackAdd
    double value;      // each pickup
};

class RockDrops : public SpecialTurretTest, public ::testing::WithParamInterface<RockCase> {};

TEST_P(RockDrops, TwoPickupsExactlyWhenTheRollIsBelowTheChance) {
    const RockCase& c = GetParam();
    RockRows({{0, 0, 0}, {c.gears, 0, 0}});
    // One skill in slot 1 carries both attributes, chance in the first column and speed in the
    // second. Only the first row is filled, matching the level 1 set in the record below.
    Skill(RockID * 1000 + 1, 0, int(WeaponAtt::SpecValue3), int(WeaponAtt::SpecValue4), 0,
          {{float(c.doubleChance), float(c.speed), 0}, {}, {}, {}, {}});
    Record(RockID, {1, 0, 0, 0});
    Tech::TechAttMap[Tech::AttEnum::TurretGearGetAddPercent] = c.research;
    ObstacleInfo_TurretBase* slot = Slot(1, 3);
    auto* rock = dynamic_cast<TurretWeaponController_Rock*>(Trigger(Build(slot, RockID)));
    slot->TurretLevel = 2;
    // Each drop takes one draw from the seeded source: see the rolls the rock will see.
    engine::Random::InitState(11);
    std::vector<int> rolls;
    for (int i = 0; i < 40; ++i) rolls.push_back(engine::Random::Range(0, 100));
    // The same seed again, so the rock draws exactly the numbers just collected. Any extra draw in
    // LootGear would shift the sequence and fail the comparison.
    engine::Random::InitState(11);
    // Called directly, so the 40 drops do not depend on the timer.
    for (int i = 0; i < 40; ++i) rock->LootGear(2);
    size_t k = 0;
    for (int i = 0; i < 40; ++i) {
        // Strictly below: with a chance of 30 a roll of 29 gives two pickups and 30 gives one, and
        // a chance of 0 never doubles.
        const bool twice = rolls[size_t(i)] < c.doubleChance;
        ASSERT_LT(k, drops.size());
        // `count` is the size of the whole drop and `index` the place within it, so a double drop
        // is recorded as index 0 and 1, both with count 2.
        EXPECT_EQ(drops[k].count, twice ? 2 : 1) << "roll " << rolls[size_t(i)];
        EXPECT_EQ(drops[k].index, 0);
        // For ResearchAndSpeed, (15 / 100 + 1) x 7 = 8.05, which is cut to 8.
        EXPECT_EQ(drops[k].value, c.value);
        if (twice) {
            EXPECT_EQ(drops[k + 1].index, 1);
            EXPECT_EQ(drops[k + 1].count, 2);
        }
        k += twice ? 2 : 1;
    }
    // Every recorded pickup has been accounted for, so no roll produced more than it should.
    EXPECT_EQ(k, drops.size());
    drops.clear();
    rock->GetGearTime = 0;
    // 25 percent faster turns 5 s into 5 / 1.25 = 4 s. The two runs stop two frames before that
    // moment and one frame after it.
    Run(5.0 / (1 + c.speed / 100.0) - 2 * kFrame);
    EXPECT_TRUE(drops.empty()) << "faster by the speed skill, not sooner";
    Run(3 * kFrame);
    EXPECT_FALSE(drops.empty());
}

// Pickup value (research / 100 + 1) x gears, truncated.
INSTANTIATE_TEST_SUITE_P(Table, RockDrops,
                         ::testing::Values(RockCase{"NoSkill", 0, 0, 0, 10, 10},
                                           RockCase{"ThirtyPercentTwice", 30, 0, 0, 10, 10},
                                           RockCase{"ResearchAndSpeed", 0, 25, 15, 7, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Ground point and throwing body ---

TEST_F(SpecialTurretTest, TheGroundTriggerAimsUnderItsTarget) {
    GunRows({{}});
    engine::Object* o = world->CreateObject("Part");
    auto* gun = o->AddComponent<WeaponController>();
    auto* trigger = o->AddComponent<TurretWeaponController_Pos>();
    // Linked by hand, as this part is not built through a turret slot.
    trigger->weaponController = gun;
    trigger->FireOnce();
    EXPECT_EQ(gun->TargetPos, glm::vec3(0.f)) << "nothing without a target";
    turrettest::Target* e = Enemy(1.5f, 12);
    // Lifted off the ground, so the expected height of 0 proves that the trigger drops the
    // target's y and keeps x and z.
    e->gameObject()->transform()->setPosition({1.5f, 0.7f, 12});
    trigger->SetTarget(e);
    trigger->FireOnce();
    EXPECT_EQ(gun->TargetPos, glm::vec3(1.5f, 0, 12));
}

TEST_F(SpecialTurretTest, AThrowingBodyIgnoresFliersEvenWhenNearest) {
    EnemyData flying, walking;
    flying.m_Type = int(EnemyMoveManager::EnemyMoveType::Fly);
    walking.m_Type = int(EnemyMoveManager::EnemyMoveType::Walk);
    engine::Object* o = world->CreateObject("Body");
    auto* body = o->AddComponent<TurretWeaponBase_Throw>();
    // The drone is nearer than the walker, but CheckEnemy judges one enemy at a time, so distance
    // cannot save it.
    turrettest::Target* drone = Enemy(0, 7);
    drone->EnemyTableData = &flying;
    turrettest::Target* walker = Enemy(0, 9);
    walker->EnemyTableData = &walking;
    EXPECT_FALSE(body->CheckEnemy(drone));
    EXPECT_TRUE(body->CheckEnemy(walker));
    // A walker that was accepted a moment ago is refused once its hit points are gone.
    walker->Hp = 0;
    EXPECT_FALSE(body->CheckEnemy(walker));
}

TEST_F(SpecialTurretTest, AnIdleBodyNeverTargetsOrTurns) {
    RadarRows({{20, 0, 2}});
    TurretWeaponBase* body = Build(Slot(2, 0), RadarID);
    ASSERT_NE(dynamic_cast<TurretIdleBase*>(body), nullptr);
    // Two units in front of the part, an easy target for any body that looks for one.
    Enemy(0, 7);
    Run(1.0);
    EXPECT_EQ(body->EnemyTarget.Get(), nullptr);
    EXPECT_EQ(body->WeaponObj->transform()->eulerAngles().y, 0);
}

}  // namespace
