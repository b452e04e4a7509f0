// Hero skill buffs: triggers, duration and stacks, ticks, instant effects and the bonus queries.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/HeroSkillBuff.h"
#include "data/DataTables.h"
#include "data/EnemyData.h"
#include "data/HeroBuffData.h"
#include "data/IdleMapData.h"
#include "data/LootRandomData.h"
#include "data/WeaponGroupData.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "profile/LootManager.h"
#include "weapons/WeaponController.h"

namespace {

using combattest::AttFixture;
using AT = HeroSkillBuff::ActiveType;
using ET = HeroSkillBuff::EffectType;
using W = WeaponAtt;
using State = BattleManager::State;

// Weapons 5 (type 1, magazine) and 6, 7 (type 2, magazine), 8 (type 1, one stock); turret 501;
// group 40 holds weapons 5 and 7.
constexpr int Weapon5 = 5, Weapon6 = 6, Weapon7 = 7, WeaponAll = 8;
// SetUp enters this id in TurretList, which lets the target filter cases tell it apart from weapon
// 5.
constexpr int Turret = 501;
// The group's two used cells are 5 and 7, so weapon 6 serves as the outsider in the group filter
// cases.
constexpr int Group = 40;
// The loot id of the current idle map. enemy2 and the obstacle carry the same id, while otherLoot
// carries 4 and so fails the loot test of kill events.
constexpr int IdleLoot = 3;

// Replaces the real automatic shot with a counter, so the tick tests can read how often the buff
// fired. Returning true reports each shot as fired.
class CountingHero : public HeroController {
public:
    int shots = 0;
    bool AutoFire() override {
        ++shots;
        return true;
    }
};

class HpEnemy : public EnemyController {
public:
    // A percentage from 0 to 100, not hit points. Setting it directly lets a test stand just
    // beside a limit, such as 49.9 against 50.
    double hp = 100;
    double NowHpPercent() const override { return hp; }
};

// The objects a case may aim at; species 2 is an ordinary enemy, species 3 a boss.
enum class Target { None, Species2, Boss3, NoRow, NoId, Obstacle, OtherLoot };

// World pieces the case tables reach through the game's own statics.
WeaponController* gWeapon = nullptr;
// There is no bounds check: SetUp creates slots 0 to 2, and a test that clears the list has to
// push a slot before it calls this again.
WeaponAttInfo& Slot(size_t i) {
    return *AttClass::weaponAttInfos[i];
}

// Builds a small battle around one buff: three weapon slots, a hero, a road block, an idle map and
// several targets. The game's statics point at members of this fixture, so SetUp connects them
// after the base reset and TearDown takes the hero pointers away before the members are destroyed.
// Time moves only through the manual clock.
class HeroSkillBuffTest : public AttFixture {
protected:
    void SetUp() override {
        AttFixture::SetUp();
        // Kept before the tables are replaced, so that TearDown can put them back.
        saved.weapon = DataTables::WeaponTable;
        saved.loot = DataTables::LootRandomTable;
        DataTables::WeaponTable.emplace();
        AddWeapon(Weapon5, 1, 1);
        AddWeapon(Weapon6, 2, 1);
        AddWeapon(Weapon7, 2, 1);
        AddWeapon(WeaponAll, 1, 0);
        TurretData::TurretList[Turret] = {};
        auto group = std::make_shared<WeaponGroupData>();
        group->m_Id = Group;
        // The zeros are unused cells. A switch to weapon id 0 must not match them, which the
        // SwitchEmptyGroupCell case checks.
        group->WeaponIDList = {Weapon5, Weapon7, 0, 0};
        (*DataTables::WeaponGroupTable)[Group] = group;
        // The third deck place is empty. Deck ids and weapon slots correspond by position, so slot
        // 1 belongs to weapon 6.
        PlayerDataSave::Save->deckInfos[0].Deck_WeaponIds = {Weapon5, Weapon6, 0};

        AttClass::ResetStatics();
        // One slot for each deck place. Slot 2 gets no weapon row here and stands for an empty
        // slot until a test fills it.
        for (int i = 0; i < 3; ++i) AttClass::weaponAttInfos.push_back(std::make_shared<WeaponAttInfo>());
        Slot(0).weaponData = DataTables::GetWeaponData(Weapon5);
        // Slot 0 starts loaded, which matters for base type 2: weapon 5 is then the other type and
        // has to be emptied before the buff can switch on.
        Slot(0).AmmoNow = 10;
        Slot(0).ammoReserveNow = 50;
        Slot(1).weaponData = DataTables::GetWeaponData(Weapon6);

        // With a manual clock a frame lasts exactly as long as the test says, so timers can be
        // compared with exact values.
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        // The longest frame used below is 1.5 s. A lower cap on the frame time would shorten such
        // steps and the countdowns would no longer match.
        engine::Time::setMaximumDeltaTime(100);

        BattleManager::Active = &battle;
        // Zero speed-up time is the off state of the automatic weapon skill trigger.
        battle.SkillSpeedUpTime = 0;
        // The hero's weapon shares the object of slot 0, so a change made through Slot(0) is also
        // what the ammunition effects see.
        weapon.WeaponAttInfoNow = AttClass::weaponAttInfos[0];
        // The case tables hold plain functions that cannot reach the fixture, so they find the
        // weapon through this global.
        gWeapon = &weapon;
        hero.weaponController = &weapon;
        hero.WeaponIndex = 0;
        HeroController::Active = &hero;
        HeroActionManager::Active = &action;
        WeaponController::PlayerIdleTime = 0;
        // With a maximum of 1000, one percent is 10 points: 499 is just below half and 250 means
        // three quarters are lost.
        RoadBlockGroup::RoadBlockHpMax = 1000;
        RoadBlockGroup::RoadBlockHp = 1000;
        idleMap.m_LootID = IdleLoot;
        BattleManager::idleMapDataNow = &idleMap;

        species2.m_Species = 2;
        boss3.m_Species = 3;
        boss3.m_IsBoss = true;
        enemy2.TableEnemyID = 12;
        enemy2.EnemyTableData = &species2;
        enemy2.LootID = IdleLoot;
        enemyBoss.TableEnemyID = 13;
        enemyBoss.EnemyTableData = &boss3;
        // This enemy has an id but no row, the next one a row but id 0. Both fail the species
        // filter, which needs the two together.
        enemyNoRow.TableEnemyID = 14;
        enemyNoId.TableEnemyID = 0;
        enemyNoId.EnemyTableData = &species2;
        obstacle.LootID = IdleLoot;
        // Differs from enemy2 in the loot id alone, so a different result can only come from the
        // loot test.
        otherLoot.TableEnemyID = 12;
        otherLoot.EnemyTableData = &species2;
        otherLoot.LootID = IdleLoot + 1;
    }
    void TearDown() override {
        // The buff goes first, while the world and the objects behind the statics still exist.
        buff.reset();
        world.reset();
        // These statics point at members of the fixture and would dangle once it is destroyed.
        HeroController::Active = nullptr;
        HeroActionManager::Active = nullptr;
        gWeapon = nullptr;
        WeaponController::PlayerIdleTime = 0;
        RoadBlockGroup::RoadBlockHpMax = 100;
        RoadBlockGroup::RoadBlockHp = 100;
        LootManager::ResetStatics();
        // The loot test installs a hook that refers to a local list of its body, so the hook must
        // not stay behind.
        LootManager::SpawnPickup = nullptr;
        AttClass::ResetStatics();
        DataTables::WeaponTable = saved.weapon;
        DataTables::LootRandomTable = saved.loot;
        // The base reset comes last, in the reverse order of SetUp.
        AttFixture::TearDown();
    }

    // Starts from the common magazine row and changes two columns. An ammoType of 1 gives a weapon
    // with magazine and reserve, 0 a weapon with one stock.
    static void AddWeapon(int id, int weaponType, int ammoType) {
        auto w = std::make_shared<WeaponData>(combattest::MagazineRow(id));
        w->m_WeaponType = weaponType;
        w->m_AmmoType = ammoType;
        (*DataTables::WeaponTable)[id] = w;
        // The id list is kept in step with the table, since a row alone does not enter the id
        // there.
        WeaponData::WeaponIDs.push_back(id);
    }

    // Copies the row, so a test may change its own d and call Make again. The new buff replaces
    // the old one, and references to the old one become invalid.
    HeroSkillBuff& Make(const HeroBuffData& d) {
        buff = std::make_unique<HeroSkillBuff>(std::make_shared<HeroBuffData>(d));
        return *buff;
    }
    // A row switched on by nothing but events, without time limit.
    static HeroBuffData Effect(ET type, std::array<float, 9> v, int overlapping = 5) {
        HeroBuffData d;
        // The step neither switches this kind on nor ends it, so a test has full control over when
        // the buff runs and how many stacks it has.
        d.m_ActiveType = int(AT::MoveToNewStage);
        // 999 marks a row without time limit: it is not counted down.
        d.m_ActiveTime = 999;
        // The default cap of 5 lies above the four stacks the attribute cases use at most, so no
        // stack is lost unnoticed.
        d.m_Overlapping = overlapping;
        d.m_Type = int(type);
        // A case may list fewer than nine values; the rest of the array is then 0. A filter that
        // must stay open therefore has to be written out as -1.
        d.m_Value1 = v[0];
        d.m_Value2 = v[1];
        d.m_Value3 = v[2];
        d.m_Value4 = v[3];
        d.m_Value5 = v[4];
        d.m_Value6 = v[5];
        d.m_Value7 = v[6];
        d.m_Value8 = v[7];
        d.m_Value9 = v[8];
        return d;
    }
    // Calls ActiveBuff directly and so passes by the kind, weapon, state and target conditions of
    // an event. With 0 times the buff stays off, which the "Off" cases use.
    void SwitchOn(int times) {
        for (int i = 0; i < times; ++i) buff->ActiveBuff(nullptr);
    }
    // One frame of dt seconds (scaled by the time scale), then the buff's step.
    void Frame(double dt = 0.5) {
        // The world steps first, so that Update works with the time of this frame and not of the
        // one before.
        world->Step(dt);
        buff->Update();
    }
    // Parameter values are built before a fixture exists, so the tables name a target by enum and
    // the pointer is looked up here while the test runs.
    EnemyController* Aim(Target t) {
        switch (t) {
            case Target::None:
                return nullptr;
            case Target::Species2:
                return &enemy2;
            case Target::Boss3:
                return &enemyBoss;
            case Target::NoRow:
                return &enemyNoRow;
            case Target::NoId:
                return &enemyNoId;
            case Target::Obstacle:
                return &obstacle;
            case Target::OtherLoot:
                return &otherLoot;
        }
        // Reached only by a value outside the enum, as each named one returns above.
        return nullptr;
    }
    // An ended buff has all timers at 0. That differs from a buff that was never on, whose
    // BuffActiveTime still holds its start value 999.
    void ExpectEnded() const {
        EXPECT_FALSE(buff->BuffActive);
        EXPECT_EQ(buff->Overlapping, 0);
        EXPECT_EQ(buff->BuffActiveTime, 0);
        EXPECT_EQ(buff->UpdateTimer, 0);
        EXPECT_EQ(buff->UpdateTimerMax, 0);
    }

    // Null until Make is called, so Make has to come before Frame, SwitchOn and ExpectEnded.
    std::unique_ptr<HeroSkillBuff> buff;
    std::unique_ptr<engine::World> world;
    BattleManager battle;
    CountingHero hero;
    WeaponController weapon;
    HeroActionManager action;
    IdleMapData idleMap;
    EnemyData species2, boss3;
    EnemyController enemy2, enemyBoss, enemyNoRow, enemyNoId, otherLoot;
    ObstacleController obstacle;

private:
    struct {
        // Held as optional, like the statics themselves, so the state "no table" can be put back
        // as well.
        std::optional<TableOf<WeaponData>> weapon;
        std::optional<TableOf<LootRandomData>> loot;
    } saved;
};

// --- State triggers: off, switched on, kept on, ended by a failing check ---

struct StateCase {
    const char* name;
    AT type;
    // Copied to m_ActiveValue1 and m_ActiveValue2. Their meaning depends on the kind: a base
    // weapon type, a side and a percentage, a number of skills or a number of shots.
    int a1, a2;
    // Plain function pointers, so the lambdas in the table must not capture. They change the world
    // through statics, Slot and gWeapon.
    void (*on)();
    void (*off)();
};
// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a failed
// case would be shown as raw bytes. The same holds for the other PrintTo functions here.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

// Leaves weapon 6 with no round at all while its maximum is a real number. The off states start
// from here and give back one thing each, so each shows that this alone makes the other type
// usable.
void OthersDry() {
    PlayerDataSave::Save->deckInfos[0].Deck_WeaponIds = {Weapon5, Weapon6, 0};
    // The maximum must not be -1, as that counts as unlimited and would keep the weapon usable
    // with empty counters.
    Slot(1).WeaponAttDictionary[W::Ammo] = 100;
    Slot(1).AmmoNow = 0;
    Slot(1).ammoReserveNow = 0;
}
// Sets three skills costing cost0, 10 and 50. The third is locked and dearer than the energy used
// here, so two usable skills need both of the others. With energy 30 and cost0 30 both pass, since
// equal is enough; with 29 the first drops out and one remains.
void BossSkills(float energy, int cost0, float cd1, bool canUse1) {
    BattleManager::NowState = State::Boss;
    BattleManager::SkillEnegy = energy;
    BattleManager::bossBattleSkills = {
        {cost0, 0, 10, true, 0}, {10, cd1, 10, canUse1, 0}, {50, 0, 10, false, 0}};
}

class BuffStateTriggerTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(BuffStateTriggerTest, SwitchesOnWhileTheStateHoldsAndEndsWhenItFails) {
    const StateCase& c = GetParam();
    HeroBuffData d;
    d.m_ActiveType = int(c.type);
    d.m_ActiveValue1 = c.a1;
    d.m_ActiveValue2 = c.a2;
    d.m_ActiveTime = 999;
    // The cap of 3 leaves room for a fault to show: if the state switched the buff on again in the
    // next frame, Overlapping would be 2 instead of 1.
    d.m_Overlapping = 3;
    Make(d);

    // The off state is set first, so the first frame proves that the buff is not simply on from
    // the start.
    c.off();
    Frame();
    EXPECT_FALSE(buff->BuffActive);
    c.on();
    Frame();
    EXPECT_TRUE(buff->BuffActive);
    EXPECT_EQ(buff->Overlapping, 1);
    Frame();
    EXPECT_TRUE(buff->BuffActive);
    EXPECT_EQ(buff->Overlapping, 1);  // an on buff is not switched on again by its state
    c.off();
    Frame();
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BuffStateTriggerTest,
    ::testing::Values(
        StateCase{"OnlyBaseTypeOtherLoaded", AT::OnlyBaseTypeCanUse, 1, 0, OthersDry,
                  [] {
                      OthersDry();
                      // A single loaded round is enough to make the other base type usable, even
                      // with an empty reserve.
                      Slot(1).AmmoNow = 1;
                  }},
        StateCase{"OnlyBaseTypeOtherHasReserve", AT::OnlyBaseTypeCanUse, 1, 0, OthersDry,
                  [] {
                      OthersDry();
                      // The reserve counts as well, even while the magazine is empty.
                      Slot(1).ammoReserveNow = 5;
                  }},
        StateCase{"OnlyBaseTypeOtherUnlimited", AT::OnlyBaseTypeCanUse, 1, 0, OthersDry,
                  [] {
                      OthersDry();
                      // A maximum of -1 means unlimited ammunition, so the weapon is usable
                      // although both counters are 0.
                      Slot(1).WeaponAttDictionary[W::Ammo] = -1;
                  }},
        // With base type 2 the loaded weapon 5 of slot 0 is the one that must run dry.
        StateCase{"OnlyBaseType2", AT::OnlyBaseTypeCanUse, 2, 0,
                  [] {
                      Slot(0).AmmoNow = 0;
                      // The reserve has to go too, because SetUp gave slot 0 50 rounds in reserve.
                      Slot(0).ammoReserveNow = 0;
                  },
                  [] { Slot(0).AmmoNow = 3; }},
        StateCase{"AutoWeaponSkill", AT::AutoWeaponSkillOn, 0, 0,
                  [] {
                      // The trigger needs two things together, the boss state and a speed-up time
                      // above 0. This case takes the time away again, the next one the state.
                      BattleManager::NowState = State::Boss;
                      BattleManager::Active->SkillSpeedUpTime = 3;
                  },
                  [] { BattleManager::Active->SkillSpeedUpTime = 0; }},
        StateCase{"AutoWeaponSkillInIdleMap", AT::AutoWeaponSkillOn, 0, 0,
                  [] {
                      BattleManager::NowState = State::Boss;
                      BattleManager::Active->SkillSpeedUpTime = 3;
                  },
                  [] { BattleManager::NowState = State::Idle; }},
        StateCase{"IdleBattle1EndsInBoss", AT::IdleBattle, 1, 0,
                  [] { BattleManager::NowState = State::Idle; },
                  [] { BattleManager::NowState = State::Boss; }},
        StateCase{"IdleBattle0OnlyInBoss", AT::IdleBattle, 0, 0,
                  [] { BattleManager::NowState = State::Boss; },
                  [] { BattleManager::NowState = State::Idle; }},
        StateCase{"RoadBlockBelowHalf", AT::RoadBlockHp, 0, 50, [] { RoadBlockGroup::RoadBlockHp = 499; },
                  [] { RoadBlockGroup::RoadBlockHp = 500; }},
        StateCase{"RoadBlockAtLeastHalf", AT::RoadBlockHp, 1, 50, [] { RoadBlockGroup::RoadBlockHp = 500; },
                  [] { RoadBlockGroup::RoadBlockHp = 499; }},
        StateCase{"SkillsUsableOneCooling", AT::NumOfSkillCanUse, 2, 0, [] { BossSkills(30, 30, 0, true); },
                  [] { BossSkills(30, 30, 0.5f, true); }},
        StateCase{"SkillsUsableOneLocked", AT::NumOfSkillCanUse, 2, 0, [] { BossSkills(30, 30, 0, true); },
                  [] { BossSkills(30, 30, 0, false); }},
        StateCase{"SkillsUsableEnergyShort", AT::NumOfSkillCanUse, 2, 0, [] { BossSkills(30, 30, 0, true); },
                  [] { BossSkills(29, 30, 0, true); }},
        StateCase{"SkillsUsableOutsideBoss", AT::NumOfSkillCanUse, 2, 0, [] { BossSkills(30, 30, 0, true); },
                  [] { BattleManager::NowState = State::Idle; }},
        StateCase{"SkillPointFull", AT::SkillPointFull, 0, 0,
                  [] {
                      BattleManager::NowState = State::Boss;
                      // Full means 100. The off state 99.5 shows that the energy is not rounded
                      // up.
                      BattleManager::SkillEnegy = 100;
                  },
                  [] { BattleManager::SkillEnegy = 99.5f; }},
        StateCase{"SkillPointFullOutsideBoss", AT::SkillPointFull, 0, 0,
                  [] {
                      // The energy stays full here and only the state changes, so the boss state
                      // is a condition of its own.
                      BattleManager::NowState = State::Boss;
                      BattleManager::SkillEnegy = 100;
                  },
                  [] { BattleManager::NowState = State::Idle; }},
        StateCase{"StandFire", AT::StandFire, 0, 0, [] { HeroActionManager::Active->nowSpeed = 0; },
                  [] { HeroActionManager::Active->nowSpeed = 1.5f; }},
        StateCase{"RunFire", AT::RunFire, 0, 0, [] { HeroActionManager::Active->nowSpeed = -2; },
                  [] { HeroActionManager::Active->nowSpeed = 0; }},
        StateCase{"FewShotsSinceSwitch", AT::ShootTimesSinceSwitch, 3, 0,
                  [] {
                      HeroController::Active->weaponController = gWeapon;
                      // The count must be below the row's 3: 2 shots hold the buff, the third ends
                      // it.
                      gWeapon->ShootTimes_Swich = 2;
                  },
                  [] { gWeapon->ShootTimes_Swich = 3; }},
        StateCase{"FewShotsWithoutWeapon", AT::ShootTimesSinceSwitch, 3, 0,
                  [] {
                      HeroController::Active->weaponController = gWeapon;
                      // Zero shots would meet the limit. The off state removes the weapon itself,
                      // and without a weapon the check fails whatever was counted.
                      gWeapon->ShootTimes_Swich = 0;
                  },
                  [] { HeroController::Active->weaponController = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Kinds whose keep-on check differs from their switch-on condition, or that only events switch on.
struct KeepCase {
    const char* name;
    AT type;
    int a1, a2;
    // Null leaves the world as SetUp made it.
    void (*state)();
    bool switchesOn;  // in a step while off
    bool staysOn;     // in a step while on
};
void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

class BuffKeepOnTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<KeepCase> {};

// Tests the two decisions apart: one step while the buff is off, then one step while it is on.
// IdleBattle with value 2, for example, is not switched on by a step but stays on once something
// else has started it.
TEST_P(BuffKeepOnTest, StepSwitchesOnAndKeepsOnAsTheTableSays) {
    const KeepCase& c = GetParam();
    HeroBuffData d;
    d.m_ActiveType = int(c.type);
    d.m_ActiveValue1 = c.a1;
    d.m_ActiveValue2 = c.a2;
    d.m_ActiveTime = 999;
    d.m_Overlapping = 1;
    Make(d);
    if (c.state) c.state();
    Frame();
    EXPECT_EQ(buff->BuffActive, c.switchesOn);
    // Forces the buff on whatever the first step did, so the second step shows the keep-on check
    // alone.
    buff->ActiveBuff(nullptr);
    Frame();
    EXPECT_EQ(buff->BuffActive, c.staysOn);
}

void InBoss() {
    BattleManager::NowState = State::Boss;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BuffKeepOnTest,
    ::testing::Values(KeepCase{"Always", AT::Always, 0, 0, nullptr, true, true},
                      KeepCase{"AlwaysInBoss", AT::Always, 0, 0, InBoss, true, true},
                      KeepCase{"IdleBattle2InIdleMap", AT::IdleBattle, 2, 0, nullptr, false, true},
                      KeepCase{"IdleBattle2InBoss", AT::IdleBattle, 2, 0, InBoss, false, true},
                      KeepCase{"RoadBlockOtherKind", AT::RoadBlockHp, 2, 50, nullptr, false, true},
                      KeepCase{"RoadBlockWithoutMaximum", AT::RoadBlockHp, 1, 0,
                               [] {
                                   // With a maximum of 0 there is no percentage to compare. The
                                   // row asks for "at least 0 percent", and still the buff is
                                   // neither switched on nor kept on.
                                   RoadBlockGroup::RoadBlockHpMax = 0;
                                   RoadBlockGroup::RoadBlockHp = 0;
                               },
                               false, false},
                      KeepCase{"SwitchWeapon", AT::SwitchWeapon, -1, 0, InBoss, false, true},
                      KeepCase{"UseSkill", AT::UseSkill, -1, 0, nullptr, false, true},
                      KeepCase{"KillEnemy", AT::KillEnemy, -1, 0, nullptr, false, true},
                      KeepCase{"MoveToNewStage", AT::MoveToNewStage, 0, 0, InBoss, false, true},
                      KeepCase{"Shoot", AT::Shoot, -1, 0, nullptr, false, true},
                      KeepCase{"IdleTimeReached", AT::IdleTime, 3, 0,
                               [] { WeaponController::PlayerIdleTime = 3; }, false, true},
                      KeepCase{"IdleTimeShort", AT::IdleTime, 3, 0,
                               [] { WeaponController::PlayerIdleTime = 2.5f; }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroSkillBuffTest, MissingMotionCountsAsStanding) {
    // Without a motion object the speed counts as 0: the standing kind switches on and the running
    // kind does not.
    HeroActionManager::Active = nullptr;
    HeroBuffData d;
    d.m_ActiveTime = 999;
    d.m_Overlapping = 1;
    d.m_ActiveType = int(AT::StandFire);
    Make(d);
    Frame();
    EXPECT_TRUE(buff->BuffActive);
    d.m_ActiveType = int(AT::RunFire);
    // Builds a new buff from the changed row, so the result of the first one has no influence.
    Make(d);
    Frame();
    EXPECT_FALSE(buff->BuffActive);
}

TEST_F(HeroSkillBuffTest, DeckWeaponWithoutRowIsLeftOutOfTheBaseTypeTest) {
    // Weapon 6 in slot 1 is dry, which leaves slot 2 as the one place that can decide the result.
    OthersDry();
    PlayerDataSave::Save->deckInfos[0].Deck_WeaponIds = {Weapon5, Weapon6, 99};
    Slot(2).AmmoNow = 7;  // loaded, but 99 has no row
    HeroBuffData d;
    d.m_ActiveType = int(AT::OnlyBaseTypeCanUse);
    d.m_ActiveValue1 = 1;
    d.m_ActiveTime = 999;
    d.m_Overlapping = 1;
    Make(d);
    Frame();
    EXPECT_TRUE(buff->BuffActive);
    // Weapon 7 has a row of base type 2, so the 7 rounds already in slot 2 now count as usable
    // ammunition of another type and the buff ends.
    PlayerDataSave::Save->deckInfos[0].Deck_WeaponIds = {Weapon5, Weapon6, Weapon7};
    Slot(2).weaponData = DataTables::GetWeaponData(Weapon7);
    Frame();
    EXPECT_FALSE(buff->BuffActive);
}

TEST_F(HeroSkillBuffTest, NothingHappensBeforeTheFirstWeaponIsSetUp) {
    HeroBuffData d;
    d.m_ActiveType = int(AT::Always);
    d.m_ActiveTime = 2;
    d.m_Overlapping = 1;
    Make(d);
    // Takes away the row of slot 0. The step then does nothing at all, so even the Always kind is
    // not switched on.
    Slot(0).weaponData = nullptr;
    Frame();
    EXPECT_FALSE(buff->BuffActive);

    // A direct switch-on does not depend on the weapon; only the step does.
    buff->ActiveBuff(nullptr);
    Frame(1.5);
    EXPECT_TRUE(buff->BuffActive);
    EXPECT_EQ(buff->BuffActiveTime, 2);  // no countdown either

    // The step also has to cope with an empty list, where slot 0 does not exist.
    AttClass::weaponAttInfos.clear();
    Frame(1.5);
    EXPECT_EQ(buff->BuffActiveTime, 2);

    // From here the step works again. Of the three frames of 1.5 s only this last one counts,
    // which leaves 2 - 1.5 = 0.5 s.
    AttClass::weaponAttInfos.push_back(std::make_shared<WeaponAttInfo>());
    Slot(0).weaponData = DataTables::GetWeaponData(Weapon5);
    Frame(1.5);
    EXPECT_EQ(buff->BuffActiveTime, 0.5f);
}

// --- Events ---

struct EventCase {
    const char* name;
    // The row's kind has to equal the event's kind. State kinds such as Always do not react to
    // events even when the two are equal.
    AT rowType;
    // Copied to m_ActiveValue1 to 5. For kills, a1 and a2 filter the weapon (-1 any, 0 one id, 1 a
    // group), a3 the state (0 not in boss, 1 not in idle, 2 any), a4 the object (0 no obstacle, 1
    // obstacle, 2 any), and a5 of 0 requires the idle map's loot id.
    int a1, a2, a3, a4, a5;
    AT event;
    // The value the event brings: a weapon id for switching, killing and shooting, the skill for
    // UseSkill, and seconds for IdleTime, where reaching the row's value exactly is enough.
    float k1;
    // With no object at all, the obstacle and loot tests of a kill both pass; they reject only an
    // object that does not fit.
    Target target;
    State state;
    bool on;
};
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class BuffEventTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(BuffEventTest, SwitchesOnOnlyWhenTheConditionsHold) {
    const EventCase& c = GetParam();
    // Set before the event is raised, because the state conditions are checked at that moment.
    BattleManager::NowState = c.state;
    HeroBuffData d;
    d.m_ActiveType = int(c.rowType);
    d.m_ActiveValue1 = c.a1;
    d.m_ActiveValue2 = c.a2;
    d.m_ActiveValue3 = c.a3;
    d.m_ActiveValue4 = c.a4;
    d.m_ActiveValue5 = c.a5;
    d.m_ActiveTime = 5;
    d.m_Overlapping = 1;
    Make(d).ActiveBuffByType(c.event, c.k1, -1, -1, Aim(c.target));
    EXPECT_EQ(buff->BuffActive, c.on);
    // An event that was refused must leave the timer alone, so it still shows the start value 999;
    // an accepted one loads the row's 5 s.
    EXPECT_EQ(buff->BuffActiveTime, c.on ? 5.0f : 999.0f);
}

constexpr State Idle = State::Idle;
constexpr State Boss = State::Boss;
constexpr Target None = Target::None;

INSTANTIATE_TEST_SUITE_P(
    Kinds, BuffEventTest,
    ::testing::Values(
        EventCase{"OtherKind", AT::SwitchWeapon, -1, 0, 0, 0, 0, AT::UseSkill, 5, None, Idle, false},
        EventCase{"StateKindIgnoresEvents", AT::Always, 0, 0, 0, 0, 0, AT::Always, 5, None, Idle, false},
        EventCase{"SwitchAnyWeapon", AT::SwitchWeapon, -1, 0, 0, 0, 0, AT::SwitchWeapon, 6, None, Idle, true},
        EventCase{"SwitchToNamedWeapon", AT::SwitchWeapon, 0, 5, 0, 0, 0, AT::SwitchWeapon, 5, None, Idle,
                  true},
        EventCase{"SwitchToOtherWeapon", AT::SwitchWeapon, 0, 5, 0, 0, 0, AT::SwitchWeapon, 6, None, Idle,
                  false},
        EventCase{"SwitchToGroupWeapon", AT::SwitchWeapon, 1, Group, 0, 0, 0, AT::SwitchWeapon, 7, None, Idle,
                  true},
        EventCase{"SwitchOutsideGroup", AT::SwitchWeapon, 1, Group, 0, 0, 0, AT::SwitchWeapon, 6, None, Idle,
                  false},
        EventCase{"SwitchMissingGroup", AT::SwitchWeapon, 1, 41, 0, 0, 0, AT::SwitchWeapon, 5, None, Idle,
                  false},
        EventCase{"SwitchEmptyGroupCell", AT::SwitchWeapon, 1, Group, 0, 0, 0, AT::SwitchWeapon, 0, None,
                  Idle, false},
        EventCase{"SwitchUnknownFilter", AT::SwitchWeapon, 2, 5, 0, 0, 0, AT::SwitchWeapon, 5, None, Idle,
                  false},
        EventCase{"AnySkill", AT::UseSkill, -1, 0, 0, 0, 0, AT::UseSkill, 2, None, Boss, true},
        EventCase{"NamedSkill", AT::UseSkill, 1, 0, 0, 0, 0, AT::UseSkill, 1, None, Boss, true},
        EventCase{"OtherSkill", AT::UseSkill, 1, 0, 0, 0, 0, AT::UseSkill, 2, None, Boss, false},
        EventCase{"KillNotInBossInIdle", AT::KillEnemy, -1, 0, 0, 2, 2, AT::KillEnemy, 5, None, Idle, true},
        EventCase{"KillNotInBossInBoss", AT::KillEnemy, -1, 0, 0, 2, 2, AT::KillEnemy, 5, None, Boss, false},
        EventCase{"KillNotInIdleInBoss", AT::KillEnemy, -1, 0, 1, 2, 2, AT::KillEnemy, 5, None, Boss, true},
        EventCase{"KillNotInIdleInIdle", AT::KillEnemy, -1, 0, 1, 2, 2, AT::KillEnemy, 5, None, Idle, false},
        EventCase{"KillAnyState", AT::KillEnemy, -1, 0, 2, 2, 2, AT::KillEnemy, 5, None, Boss, true},
        EventCase{"KillNoObstacleEnemy", AT::KillEnemy, -1, 0, 2, 0, 2, AT::KillEnemy, 5, Target::Species2,
                  Idle, true},
        EventCase{"KillNoObstacleObstacle", AT::KillEnemy, -1, 0, 2, 0, 2, AT::KillEnemy, 5, Target::Obstacle,
                  Idle, false},
        EventCase{"KillNoObstacleNothing", AT::KillEnemy, -1, 0, 2, 0, 2, AT::KillEnemy, 5, None, Idle, true},
        EventCase{"KillObstacleObstacle", AT::KillEnemy, -1, 0, 2, 1, 2, AT::KillEnemy, 5, Target::Obstacle,
                  Idle, true},
        EventCase{"KillObstacleEnemy", AT::KillEnemy, -1, 0, 2, 1, 2, AT::KillEnemy, 5, Target::Species2,
                  Idle, false},
        EventCase{"KillObstacleNothing", AT::KillEnemy, -1, 0, 2, 1, 2, AT::KillEnemy, 5, None, Idle, true},
        EventCase{"KillIdleLoot", AT::KillEnemy, -1, 0, 2, 2, 0, AT::KillEnemy, 5, Target::Species2, Idle,
                  true},
        EventCase{"KillOtherLoot", AT::KillEnemy, -1, 0, 2, 2, 0, AT::KillEnemy, 5, Target::OtherLoot, Idle,
                  false},
        EventCase{"KillLootNothing", AT::KillEnemy, -1, 0, 2, 2, 0, AT::KillEnemy, 5, None, Idle, true},
        EventCase{"KillLootUnchecked", AT::KillEnemy, -1, 0, 2, 2, 1, AT::KillEnemy, 5, Target::OtherLoot,
                  Idle, true},
        EventCase{"KillByNamedWeapon", AT::KillEnemy, 0, 5, 2, 2, 2, AT::KillEnemy, 5, None, Idle, true},
        EventCase{"KillByOtherWeapon", AT::KillEnemy, 0, 5, 2, 2, 2, AT::KillEnemy, 6, None, Idle, false},
        EventCase{"IdleLongEnough", AT::IdleTime, 3, 0, 0, 0, 0, AT::IdleTime, 3, None, Idle, true},
        EventCase{"IdleTooShort", AT::IdleTime, 3, 0, 0, 0, 0, AT::IdleTime, 2.9f, None, Idle, false},
        EventCase{"NewStage", AT::MoveToNewStage, 0, 0, 0, 0, 0, AT::MoveToNewStage, -1, None, Boss, true},
        EventCase{"ShootNotInBossInIdle", AT::Shoot, -1, 0, 0, 0, 0, AT::Shoot, 5, None, Idle, true},
        EventCase{"ShootNotInBossInBoss", AT::Shoot, -1, 0, 0, 0, 0, AT::Shoot, 5, None, Boss, false},
        EventCase{"ShootNotInIdleInIdle", AT::Shoot, -1, 0, 1, 0, 0, AT::Shoot, 5, None, Idle, false},
        EventCase{"ShootGroupWeapon", AT::Shoot, 1, Group, 2, 0, 0, AT::Shoot, 7, None, Boss, true},
        EventCase{"ShootOtherWeapon", AT::Shoot, 1, Group, 2, 0, 0, AT::Shoot, 6, None, Boss, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroSkillBuffTest, KillWithoutIdleMapRowFailsTheLootTest) {
    // Without a map row there is no loot id to compare with. An enemy then fails the test, while
    // the later event without an object still passes.
    BattleManager::idleMapDataNow = nullptr;
    HeroBuffData d;
    d.m_ActiveType = int(AT::KillEnemy);
    d.m_ActiveValue1 = -1;
    // State and object filters are open with 2, and 0 in the fifth value demands the map's loot
    // id, so the loot test alone decides.
    d.m_ActiveValue3 = 2;
    d.m_ActiveValue4 = 2;
    d.m_ActiveValue5 = 0;
    d.m_ActiveTime = 5;
    d.m_Overlapping = 1;
    Make(d).ActiveBuffByType(AT::KillEnemy, 5, -1, -1, &enemy2);
    EXPECT_FALSE(buff->BuffActive);
    buff->ActiveBuffByType(AT::KillEnemy, 5, -1, -1, nullptr);
    EXPECT_TRUE(buff->BuffActive);
}

// --- Duration, stacks, ending ---

TEST_F(HeroSkillBuffTest, ThreeKillsStackToTheCapAndTheLastRestartsTheDuration) {
    HeroBuffData d;
    d.m_ActiveType = int(AT::KillEnemy);
    d.m_ActiveValue1 = -1;
    d.m_ActiveValue3 = 2;
    d.m_ActiveValue4 = 2;
    d.m_ActiveValue5 = 2;
    d.m_ActiveTime = 5;
    // Three kills against a cap of 2: the third adds no stack but still loads the full duration
    // again.
    d.m_Overlapping = 2;
    d.m_Type = int(ET::AddKillGold);
    d.m_Value1 = -1;
    // The base amount; m_Value4 is added for each stack after the first.
    d.m_Value3 = 10;
    d.m_Value4 = 4;
    Make(d);
    for (int kill = 0; kill < 3; ++kill) {
        // Two frames put 1 s between kills, so the third comes at 2 s and the buff should end at 7
        // s. If the third kill did not restart the time, the buff would be gone before the 4.5 s
        // checked below had passed.
        if (kill > 0) {
            Frame();
            Frame();
        }
        buff->ActiveBuffByType(AT::KillEnemy, 5, -1, -1, &enemy2);
    }
    EXPECT_EQ(buff->Overlapping, 2);
    EXPECT_EQ(buff->GetKillGoldAdd(5), 14);  // 10 + 4 x (2 - 1)
    for (int i = 0; i < 9; ++i) Frame();     // 4.5 s after the third kill
    EXPECT_TRUE(buff->BuffActive);
    EXPECT_EQ(buff->BuffActiveTime, 0.5f);
    Frame();  // 5 s
    ExpectEnded();
    EXPECT_EQ(buff->GetKillGoldAdd(5), 0);
}

TEST_F(HeroSkillBuffTest, UnlimitedRowNeverCountsDownAndSurvivesTheTimerReset) {
    HeroBuffData d;
    d.m_ActiveType = int(AT::StandFire);
    d.m_ActiveTime = 999;
    d.m_Overlapping = 1;
    Make(d);
    buff->ResetBuffTimer();  // a buff that never ran keeps its start value
    EXPECT_EQ(buff->BuffActiveTime, 999);
    Frame();
    ASSERT_TRUE(buff->BuffActive);
    // 200 frames are 100 s, and the timer must not have moved at all.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(buff->BuffActiveTime, 999);
    // On a running buff without limit the reset changes nothing: it stays on with its stack. What
    // ends it is its own state, here the hero starting to move.
    buff->ResetBuffTimer();
    EXPECT_TRUE(buff->BuffActive);
    EXPECT_EQ(buff->Overlapping, 1);
    HeroActionManager::Active->nowSpeed = 1;
    Frame();
    ExpectEnded();
}

TEST_F(HeroSkillBuffTest, TimerResetEndsATimedBuff) {
    HeroBuffData d;
    d.m_ActiveType = int(AT::MoveToNewStage);
    // A long limit is still a limit: 989 is treated as a timed row, unlike 999.
    d.m_ActiveTime = 989;
    d.m_Overlapping = 3;
    // Gives the buff a tick interval, so that ExpectEnded also proves that the tick timers are
    // cleared.
    d.m_UpdateTime = 2;
    Make(d);
    SwitchOn(2);
    buff->ResetBuffTimer();
    ExpectEnded();
}

TEST_F(HeroSkillBuffTest, InstantRowAppliesOnEveryEventAndIsNeverOn) {
    // The row leaves its duration and stack cap at their defaults, which makes it an instant row:
    // each event applies the effect at once and no buff starts.
    HeroBuffData d;
    d.m_ActiveType = int(AT::KillEnemy);
    d.m_ActiveValue1 = -1;
    d.m_ActiveValue3 = 2;
    d.m_ActiveValue4 = 2;
    d.m_ActiveValue5 = 2;
    d.m_Type = int(ET::RoadBlockAddHpByKill);
    d.m_Value1 = 25;
    Make(d);
    // Low enough that two heals stay below the maximum of 1000. A start of 600 would be capped and
    // could not show that both were applied.
    RoadBlockGroup::RoadBlockHp = 300;
    buff->ActiveBuffByType(AT::KillEnemy, 5, -1, -1, &enemy2);
    buff->ActiveBuffByType(AT::KillEnemy, 5, -1, -1, &enemy2);
    EXPECT_EQ(RoadBlockGroup::RoadBlockHp, 800);  // 300 + 2 x 1000 x 25 %
    EXPECT_FALSE(buff->BuffActive);
    EXPECT_EQ(buff->Overlapping, 0);
    EXPECT_EQ(buff->BuffActiveTime, 999);
}

struct ZeroTimeCase {
    const char* name;
    float timeScale;
};
void PrintTo(const ZeroTimeCase& c, std::ostream* os) {
    *os << c.name;
}
class BuffZeroDurationTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<ZeroTimeCase> {};

TEST_P(BuffZeroDurationTest, OnFromTheEventUntilTheNextStep) {
    HeroBuffData d;
    d.m_ActiveType = int(AT::MoveToNewStage);
    d.m_ActiveTime = 0;
    // The stack cap of 1 is what separates this row from an instant one. Its duration is 0 as
    // well, but it is switched on and stays on until the next step.
    d.m_Overlapping = 1;
    d.m_Type = int(ET::AutoWeaponFireRate);
    d.m_Value1 = 20;
    Make(d);
    // With scale 0 the next frame brings no time at all. The buff has to end even then, because
    // nothing is left of its duration.
    engine::Time::setTimeScale(GetParam().timeScale);
    buff->ActiveBuffByType(AT::MoveToNewStage, -1, -1, -1, nullptr);
    EXPECT_TRUE(buff->BuffActive);
    EXPECT_EQ(buff->Overlapping, 1);
    // Asked between the event and the step, the one span in which such a buff can have an effect.
    EXPECT_EQ(buff->GetAutoWeaponSpeedAdd(), 20);
    Frame();
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Scales, BuffZeroDurationTest,
                         ::testing::Values(ZeroTimeCase{"Scale1", 1}, ZeroTimeCase{"Scale0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroSkillBuffTest, TimedRowWithoutStackingRunsWithNoStack) {
    HeroBuffData d = Effect(ET::AddKillGold, {-1, 0, 10, 4});
    d.m_ActiveTime = 5;
    // A cap of 0 keeps the count at 0, but the duration of 5 s still makes this a running buff and
    // not an instant one.
    d.m_Overlapping = 0;
    Make(d);
    SwitchOn(2);
    EXPECT_TRUE(buff->BuffActive);
    EXPECT_EQ(buff->Overlapping, 0);
    EXPECT_EQ(buff->GetKillGoldAdd(5), 6);  // 10 + 4 x (0 - 1)
}

TEST_F(HeroSkillBuffTest, StateBuffThatRanOutComesBackNextFrameWithOneStack) {
    HeroBuffData d;
    d.m_ActiveType = int(AT::Always);
    d.m_ActiveTime = 1;
    d.m_Overlapping = 3;
    Make(d);
    Frame();
    ASSERT_TRUE(buff->BuffActive);
    // Adds a second stack, so that the single stack after the restart is seen to be a new count
    // and not the old one.
    buff->ActiveBuff(nullptr);
    EXPECT_EQ(buff->Overlapping, 2);
    // Two frames of 0.5 s use up the 1 s. The frame that ends the buff does not switch it on again
    // although its state holds; that happens one frame later.
    Frame();
    Frame();
    ExpectEnded();
    Frame();
    EXPECT_TRUE(buff->BuffActive);
    EXPECT_EQ(buff->Overlapping, 1);
    EXPECT_EQ(buff->BuffActiveTime, 1);
}

TEST_F(HeroSkillBuffTest, IdleTimeSwitchesOnAfterThreeSecondsAndEndsAfterTheNextShot) {
    HeroBuffData d;
    d.m_ActiveType = int(AT::IdleTime);
    d.m_ActiveValue1 = 3;
    d.m_ActiveTime = 999;
    d.m_Overlapping = 1;
    Make(d);
    // The weapon driver counts the idle time and raises the event, then the buff steps.
    auto idleFrame = [this] {
        // Does not use Frame, because the event has to come between the step of the world and the
        // step of the buff.
        world->Step(0.5);
        WeaponController::PlayerIdleTime += engine::Time::deltaTime();
        buff->ActiveBuffByType(AT::IdleTime, WeaponController::PlayerIdleTime, -1, -1, nullptr);
        buff->Update();
    };
    // Five frames make 2.5 s, below the row's 3; the sixth reaches 3.0 exactly and switches the
    // buff on.
    for (int i = 0; i < 5; ++i) idleFrame();
    EXPECT_FALSE(buff->BuffActive);  // 2.5 s
    idleFrame();
    EXPECT_TRUE(buff->BuffActive);  // 3 s
    idleFrame();
    EXPECT_TRUE(buff->BuffActive);
    WeaponController::PlayerIdleTime = 0;  // a shot
    // A plain frame raises no idle event. The step itself compares the idle time, now 0, with the
    // row's 3 and ends the buff.
    Frame();
    ExpectEnded();
}

// Expiry follows the frame's scaled time: a 2 s buff in frames of 0.5 s.
struct ExpiryCase {
    const char* name;
    // Multiplies each frame's time. With 0 the countdown stands still however many frames pass.
    float timeScale;
    int frames;
    bool on;
    float left;
};
void PrintTo(const ExpiryCase& c, std::ostream* os) {
    *os << c.name;
}
class BuffExpiryTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(BuffExpiryTest, CountsDownByScaledTime) {
    const ExpiryCase& c = GetParam();
    HeroBuffData d;
    d.m_ActiveType = int(AT::MoveToNewStage);
    d.m_ActiveTime = 2;
    d.m_Overlapping = 1;
    Make(d);
    engine::Time::setTimeScale(c.timeScale);
    SwitchOn(1);
    // At half scale a frame of 0.5 s counts as 0.25 s: seven frames take 1.75 s and leave 0.25,
    // and the eighth ends the buff.
    for (int i = 0; i < c.frames; ++i) Frame();
    EXPECT_EQ(buff->BuffActive, c.on);
    // All times here are whole numbers of quarter seconds, which a float holds exactly, so an
    // exact comparison is sound.
    EXPECT_EQ(buff->BuffActiveTime, c.left);
}

INSTANTIATE_TEST_SUITE_P(Scales, BuffExpiryTest,
                         ::testing::Values(ExpiryCase{"Scale1Running", 1, 3, true, 0.5f},
                                           ExpiryCase{"Scale1Ended", 1, 4, false, 0},
                                           ExpiryCase{"Scale0Frozen", 0, 100, true, 2},
                                           ExpiryCase{"HalfScaleRunning", 0.5f, 7, true, 0.25f},
                                           ExpiryCase{"HalfScaleEnded", 0.5f, 8, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Ticks ---

struct TickCase {
    const char* name;
    ET type;
    float kind, value;  // weapon filter of the automatic shot
    // The slot the hero holds: -1 is no weapon and 2 is the slot without a weapon row. Neither
    // fires, even with an open weapon filter.
    int weaponIndex;
    float timeScale;
    int shots;  // after 5 frames of 0.25 s
};
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.name;
}
class BuffTickTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(BuffTickTest, AutoShootFiresOnEveryTickForTheHeldWeapon) {
    const TickCase& c = GetParam();
    HeroBuffData d = Effect(c.type, {c.kind, c.value});
    d.m_ActiveType = int(AT::Always);
    // The tick interval. At half scale a frame counts 0.125 s, so the four frames after the
    // switch-on make exactly 0.5 s and one shot.
    d.m_UpdateTime = 0.5f;
    Make(d);
    hero.WeaponIndex = c.weaponIndex;
    engine::Time::setTimeScale(c.timeScale);
    // Frame 1 switches on with a full timer; then 0.25 s a frame: ticks in frames 3 and 5.
    for (int i = 0; i < 5; ++i) Frame(0.25);
    EXPECT_EQ(hero.shots, c.shots);
    // The interval is loaded when the buff switches on, whether or not a tick ever comes, so it
    // holds in the frozen case too.
    EXPECT_EQ(buff->UpdateTimerMax, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Filters, BuffTickTest,
                         ::testing::Values(TickCase{"AnyWeapon", ET::AutoShoot, -1, 0, 0, 1, 2},
                                           TickCase{"HeldWeaponNamed", ET::AutoShoot, 0, Weapon5, 0, 1, 2},
                                           TickCase{"OtherWeaponHeld", ET::AutoShoot, 0, Weapon5, 1, 1, 0},
                                           TickCase{"HeldGroupWeapon", ET::AutoShoot, 1, Group, 0, 1, 2},
                                           TickCase{"NoWeaponHeld", ET::AutoShoot, -1, 0, -1, 1, 0},
                                           TickCase{"EmptySlotHeld", ET::AutoShoot, -1, 0, 2, 1, 0},
                                           TickCase{"HalfScale", ET::AutoShoot, -1, 0, 0, 0.5f, 1},
                                           TickCase{"FrozenTime", ET::AutoShoot, -1, 0, 0, 0, 0},
                                           TickCase{"OtherEffect", ET::AddAtt, -1, 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroSkillBuffTest, TickTimerResetsToItsInterval) {
    HeroBuffData d = Effect(ET::AutoShoot, {-1});
    d.m_UpdateTime = 1;
    Make(d);
    SwitchOn(1);
    Frame(0.75);
    EXPECT_EQ(buff->UpdateTimer, 0.25f);
    // The 0.5 s exceed the 0.25 s left, so the tick fires and the timer goes back to its full
    // interval of 1. The 0.25 s of overshoot are dropped, not carried over.
    Frame(0.5);
    EXPECT_EQ(buff->UpdateTimer, 1);
    EXPECT_EQ(hero.shots, 1);
    buff->ActiveBuff(nullptr);  // a new switching on restarts the tick
    Frame(0.5);
    EXPECT_EQ(buff->UpdateTimer, 0.5f);
}

// --- Instant effects ---

struct InstantCase {
    const char* name;
    ET type;
    // Added as points to the skill energy, but taken as a percentage of the maximum for the road
    // block: 25 of 1000 heals 250.
    float V1;
    float before, after;  // skill energy or road-block hit points
};
void PrintTo(const InstantCase& c, std::ostream* os) {
    *os << c.name;
}
class BuffInstantTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<InstantCase> {};

// Energy is kept between 0 and 100, and healing stops at the road block's maximum: 900 + 250 gives
// 1000. A road block at 0 counts as destroyed and is not healed.
TEST_P(BuffInstantTest, ChangesTheBattleValueWithinItsBounds) {
    const InstantCase& c = GetParam();
    const bool energy = c.type == ET::GetSkillPoint;
    if (energy)
        BattleManager::SkillEnegy = c.before;
    else
        RoadBlockGroup::RoadBlockHp = c.before;
    // Duration and stack cap are both 0, so the event applies the effect at once and leaves the
    // buff off.
    HeroBuffData d = Effect(c.type, {c.V1}, 0);
    d.m_ActiveTime = 0;
    Make(d);
    buff->ActiveBuffByType(AT::MoveToNewStage, -1, -1, -1, nullptr);
    EXPECT_FALSE(buff->BuffActive);
    if (energy)
        EXPECT_EQ(BattleManager::SkillEnegy, c.after);
    else
        EXPECT_EQ(RoadBlockGroup::RoadBlockHp, c.after);
}

INSTANTIATE_TEST_SUITE_P(Effects, BuffInstantTest,
                         ::testing::Values(InstantCase{"Energy", ET::GetSkillPoint, 15, 20, 35},
                                           InstantCase{"EnergyCapped", ET::GetSkillPoint, 15, 90, 100},
                                           InstantCase{"EnergyFloored", ET::GetSkillPoint, -15, 10, 0},
                                           InstantCase{"Heal", ET::RoadBlockAddHpByKill, 25, 400, 650},
                                           InstantCase{"HealCapped", ET::RoadBlockAddHpByKill, 25, 900, 1000},
                                           InstantCase{"DestroyedStaysDown", ET::RoadBlockAddHpByKill, 25, 0,
                                                       0},
                                           InstantCase{"OtherEffect", ET::AddAtt, 25, 400, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds an instant row that any kill sets off: each filter is open, and duration and stack cap
// keep their defaults. Only the first two entries of v are used.
HeroBuffData Instant(ET type, std::array<float, 9> v) {
    HeroBuffData d;
    d.m_ActiveType = int(AT::KillEnemy);
    d.m_ActiveValue1 = -1;
    d.m_ActiveValue3 = 2;
    d.m_ActiveValue4 = 2;
    d.m_ActiveValue5 = 2;
    d.m_Type = int(type);
    d.m_Value1 = v[0];
    d.m_Value2 = v[1];
    return d;
}

TEST_F(HeroSkillBuffTest, AmmoEffectRefillsTheDeckByPercent) {
    // These two are the full amounts the percentage is taken from, 30 + 120 = 150. The two fields
    // after them are what is left at the moment.
    Slot(0)._AmmoNow = 30;
    Slot(0)._ammoReserveNow = 120;
    Slot(0).AmmoNow = 5;
    Slot(0).ammoReserveNow = 0;
    // Slots 1 and 2 both have no weapon row now, so the refill has to pass over them.
    Slot(1).weaponData = nullptr;
    Make(Instant(ET::GetAmmo, {10}));
    buff->ActiveBuffByType(AT::KillEnemy, 5, -1, -1, nullptr);
    // trunc(150 x 10 / 100 + 1) = 16 into an empty reserve, all of it into the magazine.
    EXPECT_EQ(Slot(0).AmmoNow, 21);
    EXPECT_EQ(Slot(0).ammoReserveNow, 0);
}

TEST_F(HeroSkillBuffTest, LootEffectDropsTheTableAtTheKilledObject) {
    LootManager::ResetStatics();
    // Starts with an empty loot table, so table 7 is the only one a drop can come from.
    DataTables::LootRandomTable.emplace();
    auto table = std::make_shared<LootRandomData>();
    table->m_Id = 7;
    table->m_GroupType = 1;
    table->lootElements = {{int(LootManager::LootType::Bullet), 30, 1}};
    (*DataTables::LootRandomTable)[7] = table;
    struct Spawn {
        glm::vec3 position;
        LootManager::LootType type;
        double value;
        int level;
    };
    std::vector<Spawn> spawns;
    // Replaces the creation of the pickup with a note of its arguments. The hook refers to the
    // local list and is valid only until the test body ends; TearDown then clears it.
    LootManager::SpawnPickup = [&spawns](const std::string&, glm::vec3 p, int, int, LootManager::LootType t,
                                         double v, int level) {
        spawns.push_back({p, t, v, level});
    };
    // A fixed seed makes the draws the same in every run.
    engine::Random::InitState(7);
    // The drop must take its position and level from the killed enemy, so both get values that
    // could not come from a default.
    enemy2.AimPointPosition = glm::vec3(1, 2, 3);
    enemy2.Level = 4;

    Make(Instant(ET::EnemyLootItem, {7.9f, 101}));  // table trunc(7.9), a chance no draw reaches
    buff->ActiveBuffByType(AT::KillEnemy, 5, -1, -1, &enemy2);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(spawns[0].type, LootManager::LootType::Bullet);
    EXPECT_EQ(spawns[0].value, 30);
    EXPECT_EQ(spawns[0].level, 4);

    buff->ActiveBuffByType(AT::KillEnemy, 5, -1, -1, nullptr);  // nothing to drop at
    EXPECT_EQ(spawns.size(), 1u);

    Make(Instant(ET::EnemyLootItem, {7, 0}));  // no draw is below 0
    // Repeated, because a chance test that let some draws through could pass unnoticed with a
    // single kill.
    for (int i = 0; i < 20; ++i) buff->ActiveBuffByType(AT::KillEnemy, 5, -1, -1, &enemy2);
    EXPECT_EQ(spawns.size(), 1u);
}

// --- Attribute queries ---

struct AttCase {
    const char* name;
    ET type;
    // The meaning follows the effect. AddAtt reads three groups of attribute, base and amount per
    // further stack, and the first group with a matching attribute decides.
    std::array<float, 9> V;
    // Which ids the row is for: 0 weapons, 1 turrets, 2 the automatic gun 901, 3 any id even an
    // unknown one, and 9 everything tested here except 901 and 911.
    int checkType;
    int stacks;  // 0: the buff is off
    W att;
    int weaponId;
    Target target;
    void (*state)();
    float expected;
};
void PrintTo(const AttCase& c, std::ostream* os) {
    *os << c.name;
}
class BuffGetAttTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<AttCase> {};

TEST_P(BuffGetAttTest, AnswersAsTheEffectSays) {
    const AttCase& c = GetParam();
    HeroBuffData d = Effect(c.type, c.V);
    // Effect does not set this column, so it is added before the row is copied into the buff.
    d.m_CheckType = c.checkType;
    Make(d);
    SwitchOn(c.stacks);
    // Runs after the buff is on and with no frame before the query, so the answer has to come from
    // the state at the moment of asking.
    if (c.state) c.state();
    EXPECT_FLOAT_EQ(buff->GetAtt(c.att, c.weaponId, Aim(c.target)), c.expected);
}

// Every id passes target filter 3; the rest of a case is about the effect.
constexpr int Any = 3;
// Attributes 4, 5 and 25 with their base and step. At three stacks they give 10 + 2 x 2 = 14, 20 +
// 3 x 2 = 26 and 1 + 0.5 x 2 = 2.
constexpr std::array<float, 9> AddAtt3{4, 10, 2, 5, 20, 3, 25, 1, 0.5f};
// Attribute 4 for weapon 5: 10 + 5 a stack; enemy and boss tests open.
constexpr std::array<float, 9> ByWeapon{4, 10, 5, 0, Weapon5, -1, 0, 0, -1};
// The fourth and fifth values filter the weapon (-1 is any), the sixth and seventh the enemy, and
// the last one bosses. Enemy filter 0 asks for exactly species 2, so a missing target, row or
// enemy id gives 0.
constexpr std::array<float, 9> Species2Only{4, 10, 5, -1, 0, 0, 2, 0, -1};
// Enemy filter 1 turns the comparison round: any species but 2 passes, as the boss of species 3
// does.
constexpr std::array<float, 9> NotSpecies2{4, 10, 5, -1, 0, 1, 2, 0, -1};
// Enemy filter 5 does not look at the species; the target just has to have a row.
constexpr std::array<float, 9> AnyEnemyRow{4, 10, 5, -1, 0, 5, 0, 0, -1};
// Ends in 0, which shuts out bosses; -1 in that place leaves the boss test open.
constexpr std::array<float, 9> NoBoss{4, 10, 5, -1, 0, -1, 0, 0, 0};
// Ends in 1 and needs a boss to aim at, so a query without a target gets 0.
constexpr std::array<float, 9> BossOnly{4, 10, 5, -1, 0, -1, 0, 0, 1};
// Gives 3 for each enemy on the field: three enemies make 9, and the four stacks of that case do
// not multiply it. The -1 must be written, since 0 there would filter by species.
constexpr std::array<float, 9> PerEnemy{4, 3, 0, -1, 0, -1};
// The species filter looks at the target and not at the crowd. Two enemies as constructed still
// give 2 x 3 = 6 when the target is of species 2.
constexpr std::array<float, 9> PerSpecies2Enemy{4, 3, 0, 0, Weapon5, 0, 2};
// Gives 2 for every full 10 percent of ammunition used; parts of a step are cut off.
constexpr std::array<float, 9> AmmoUsed{4, 2, 10};
// Gives 5 for every full 25 percent lost. With 260 of 1000 left, 74 / 25 = 2.96 is cut to 2 and
// the result is 10.
constexpr std::array<float, 9> RoadCut{4, 5, 25};
// Gives 7 while the boss timer is above 0 and below 10 s. Exactly 10 is too early, and 0 stands
// for a stage without a timer.
constexpr std::array<float, 9> LastSeconds{4, 7, 10};

// At namespace scope, because the captureless lambdas need them and BattleManager keeps their
// addresses after a test has ended.
EnemyController gCrowd[3];
// Takes at most 3, the size of gCrowd. The list is cleared first, so n is the whole number of
// enemies.
void Crowd(int n) {
    BattleManager::enemys.clear();
    for (int i = 0; i < n; ++i) BattleManager::enemys.push_back(&gCrowd[i]);
}
// Turns slot 0 into the one-stock weapon. The bonus is set to 0, so ammo is the whole maximum, and
// both counters get the same number because there is no separate magazine.
void AllStock(int ammo, int reserve) {
    Slot(0).weaponData = DataTables::GetWeaponData(WeaponAll);
    Slot(0).WeaponAttDictionary[W::Ammo] = ammo;
    Slot(0).WeaponAttDictionary[W::Ammo_Bonus] = 0;
    Slot(0).ammoReserveNow = reserve;
    Slot(0).AmmoNow = reserve;
}
// Magazine weapon: maximum 90 (no bonus), 10 loaded.
void Magazine(int reserve) {
    Slot(0).weaponData = DataTables::GetWeaponData(Weapon5);
    Slot(0).WeaponAttDictionary[W::Ammo] = 90;
    Slot(0).WeaponAttDictionary[W::Ammo_Bonus] = 0;
    // The magazine belongs to the total of 90 + 10 = 100. With 45 in reserve and 10 loaded, 45
    // percent are used, which makes four full steps of 10 and a result of 8.
    Slot(0).WeaponAttDictionary[W::MagzineCapacity] = 10;
    Slot(0).WeaponAttDictionary[W::MagzineCapacity_Bonus] = 0;
    Slot(0).ammoReserveNow = reserve;
    Slot(0).AmmoNow = 10;
}
void RoadHp(double hp) {
    RoadBlockGroup::RoadBlockHp = hp;
}
// Sets the boss state together with the timer, as the timer alone has no effect: the idle map case
// sets 5 s without the state and gets 0.
void BossTimer(float t) {
    BattleManager::NowState = State::Boss;
    BattleManager::EndTimer = t;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, BuffGetAttTest,
    ::testing::Values(
        AttCase{"Off", ET::AddAtt, AddAtt3, Any, 0, W::DamageRate_Bonus, 5, None, nullptr, 0},
        AttCase{"AddAttFirstEntry", ET::AddAtt, AddAtt3, Any, 3, W::DamageRate_Bonus, 5, None, nullptr, 14},
        AttCase{"AddAttSecondEntry", ET::AddAtt, AddAtt3, Any, 3, W::DamageRateFinal_Bonus, 5, None, nullptr, 26},
        AttCase{"AddAttThirdEntry", ET::AddAtt, AddAtt3, Any, 3, W::Crit_Rate, 5, None, nullptr, 2},
        AttCase{"AddAttOneStack", ET::AddAtt, AddAtt3, Any, 1, W::Crit_Rate, 5, None, nullptr, 1},
        AttCase{"AddAttNoEntry", ET::AddAtt, AddAtt3, Any, 3, W::DamageRate_Light, 5, None, nullptr, 0},
        AttCase{"AddAttFirstEntryWins", ET::AddAtt, {4, 10, 0, 4, 20, 0}, Any, 1, W::DamageRate_Bonus, 5, None,
                nullptr, 10},
        AttCase{"WeaponFilterWeapon", ET::AddAtt, AddAtt3, 0, 1, W::DamageRate_Bonus, Weapon5, None, nullptr, 10},
        AttCase{"WeaponFilterTurret", ET::AddAtt, AddAtt3, 0, 1, W::DamageRate_Bonus, Turret, None, nullptr, 0},
        AttCase{"TurretFilterTurret", ET::AddAtt, AddAtt3, 1, 1, W::DamageRate_Bonus, Turret, None, nullptr, 10},
        AttCase{"TurretFilterWeapon", ET::AddAtt, AddAtt3, 1, 1, W::DamageRate_Bonus, Weapon5, None, nullptr, 0},
        AttCase{"AutoGunFilterAutoGun", ET::AddAtt, AddAtt3, 2, 1, W::DamageRate_Bonus, 901, None, nullptr, 10},
        AttCase{"AutoGunFilterWeapon", ET::AddAtt, AddAtt3, 2, 1, W::DamageRate_Bonus, Weapon5, None, nullptr, 0},
        AttCase{"NotGunsFilterAutoGun", ET::AddAtt, AddAtt3, 9, 1, W::DamageRate_Bonus, 901, None, nullptr, 0},
        AttCase{"NotGunsFilterBomb", ET::AddAtt, AddAtt3, 9, 1, W::DamageRate_Bonus, 911, None, nullptr, 0},
        AttCase{"NotGunsFilterWeapon", ET::AddAtt, AddAtt3, 9, 1, W::DamageRate_Bonus, Weapon5, None, nullptr, 10},
        AttCase{"NotGunsFilterTurret", ET::AddAtt, AddAtt3, 9, 1, W::DamageRate_Bonus, Turret, None, nullptr, 10},
        AttCase{"OpenFilterUnknownId", ET::AddAtt, AddAtt3, Any, 1, W::DamageRate_Bonus, 12345, None, nullptr, 10},
        AttCase{"ByWeaponStacked", ET::AddAttByWeaponID, ByWeapon, Any, 2, W::DamageRate_Bonus, Weapon5, None,
                nullptr, 15},
        AttCase{"ByWeaponOtherWeapon", ET::AddAttByWeaponID, ByWeapon, Any, 2, W::DamageRate_Bonus, Weapon6, None,
                nullptr, 0},
        AttCase{"ByWeaponOtherAtt", ET::AddAttByWeaponID, ByWeapon, Any, 2, W::Crit_Rate, Weapon5, None, nullptr, 0},
        AttCase{"SpeciesMatches", ET::AddAttByWeaponID, Species2Only, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::Species2, nullptr, 10},
        AttCase{"SpeciesDiffers", ET::AddAttByWeaponID, Species2Only, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::Boss3, nullptr, 0},
        AttCase{"SpeciesNoTarget", ET::AddAttByWeaponID, Species2Only, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                nullptr, 0},
        AttCase{"SpeciesNoRow", ET::AddAttByWeaponID, Species2Only, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::NoRow, nullptr, 0},
        AttCase{"SpeciesNoEnemyId", ET::AddAttByWeaponID, Species2Only, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::NoId, nullptr, 0},
        AttCase{"OtherSpeciesMatches", ET::AddAttByWeaponID, NotSpecies2, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::Boss3, nullptr, 10},
        AttCase{"OtherSpeciesDiffers", ET::AddAttByWeaponID, NotSpecies2, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::Species2, nullptr, 0},
        AttCase{"AnyRowWithRow", ET::AddAttByWeaponID, AnyEnemyRow, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::Boss3, nullptr, 10},
        AttCase{"AnyRowWithoutRow", ET::AddAttByWeaponID, AnyEnemyRow, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::NoRow, nullptr, 0},
        AttCase{"NoBossOrdinary", ET::AddAttByWeaponID, NoBoss, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::Species2, nullptr, 10},
        AttCase{"NoBossBoss", ET::AddAttByWeaponID, NoBoss, Any, 1, W::DamageRate_Bonus, Weapon5, Target::Boss3,
                nullptr, 0},
        AttCase{"BossOnlyBoss", ET::AddAttByWeaponID, BossOnly, Any, 1, W::DamageRate_Bonus, Weapon5, Target::Boss3,
                nullptr, 10},
        AttCase{"BossOnlyOrdinary", ET::AddAttByWeaponID, BossOnly, Any, 1, W::DamageRate_Bonus, Weapon5,
                Target::Species2, nullptr, 0},
        AttCase{"BossOnlyNoTarget", ET::AddAttByWeaponID, BossOnly, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                nullptr, 0},
        AttCase{"PerEnemyThree", ET::AddAttByEnemyNum, PerEnemy, Any, 4, W::DamageRate_Bonus, Weapon6, None,
                [] { Crowd(3); }, 9},
        AttCase{"PerEnemyNone", ET::AddAttByEnemyNum, PerEnemy, Any, 4, W::DamageRate_Bonus, Weapon6, None,
                [] { Crowd(0); }, 0},
        AttCase{"PerEnemySpeciesTarget", ET::AddAttByEnemyNum, PerSpecies2Enemy, Any, 1, W::DamageRate_Bonus,
                Weapon5, Target::Species2, [] { Crowd(2); }, 6},
        AttCase{"PerEnemyOtherSpecies", ET::AddAttByEnemyNum, PerSpecies2Enemy, Any, 1, W::DamageRate_Bonus,
                Weapon5, Target::Boss3, [] { Crowd(2); }, 0},
        AttCase{"PerEnemyOtherWeapon", ET::AddAttByEnemyNum, PerSpecies2Enemy, Any, 1, W::DamageRate_Bonus,
                Weapon6, Target::Species2, [] { Crowd(2); }, 0},
        AttCase{"OnlyEnemyAlone", ET::AddAttOnly1Enemy, PerEnemy, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { Crowd(1); }, 3},
        AttCase{"OnlyEnemyTwo", ET::AddAttOnly1Enemy, PerEnemy, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { Crowd(2); }, 0},
        AttCase{"OnlyEnemyNone", ET::AddAttOnly1Enemy, PerEnemy, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { Crowd(0); }, 0},
        // One stock, maximum 100, reserve 40: u = 60 / 10 = 6.
        AttCase{"AmmoUsedOneStock", ET::AmmoUsedPercent, AmmoUsed, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { AllStock(100, 40); }, 12},
        AttCase{"AmmoUsedOneStockStacksIgnored", ET::AmmoUsedPercent, AmmoUsed, Any, 3, W::DamageRate_Bonus, Weapon5,
                None, [] { AllStock(100, 40); }, 12},
        // Magazine: (90 + 10 - (45 + 10)) / (90 + 10) x 100 / 10 = 4.5, truncated to 4.
        AttCase{"AmmoUsedMagazineCountsLoaded", ET::AmmoUsedPercent, AmmoUsed, Any, 1, W::DamageRate_Bonus, Weapon5,
                None, [] { Magazine(45); }, 8},
        AttCase{"AmmoUsedReserveAboveMaximum", ET::AmmoUsedPercent, AmmoUsed, Any, 1, W::DamageRate_Bonus, Weapon5,
                None, [] { AllStock(100, 120); }, 0},
        AttCase{"AmmoUsedUnlimited", ET::AmmoUsedPercent, AmmoUsed, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { AllStock(-1, 0); }, 0},
        AttCase{"AmmoUsedZeroMaximum", ET::AmmoUsedPercent, AmmoUsed, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { AllStock(0, 0); }, 0},
        AttCase{"AmmoUsedNoHeroWeaponSet", ET::AmmoUsedPercent, AmmoUsed, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] {
                    AllStock(100, 40);
                    // The ammunition would give 12, as in the first case. Without the hero's
                    // weapon info there is nothing to measure and the answer is 0.
                    gWeapon->WeaponAttInfoNow = nullptr;
                },
                0},
        AttCase{"AmmoUsedOtherAtt", ET::AmmoUsedPercent, AmmoUsed, Any, 1, W::Crit_Rate, Weapon5, None,
                [] { AllStock(100, 40); }, 0},
        // (1000 - 250) / 1000 x 100 / 25 = 3.
        AttCase{"RoadCutQuarterLeft", ET::RoadblockHPCutPercent, RoadCut, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { RoadHp(250); }, 15},
        AttCase{"RoadCutTruncates", ET::RoadblockHPCutPercent, RoadCut, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { RoadHp(260); }, 10},
        AttCase{"RoadCutUnhurt", ET::RoadblockHPCutPercent, RoadCut, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { RoadHp(1000); }, 0},
        AttCase{"RoadCutZeroMaximum", ET::RoadblockHPCutPercent, RoadCut, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] {
                    // Maximum and hit points are both 0, so a percentage would divide by zero; the
                    // query has to answer 0.
                    RoadBlockGroup::RoadBlockHpMax = 0;
                    RoadHp(0);
                },
                0},
        AttCase{"LastSecondsRunning", ET::TimeToLose, LastSeconds, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { BossTimer(9.5f); }, 7},
        AttCase{"LastSecondsJustBefore", ET::TimeToLose, LastSeconds, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { BossTimer(0.25f); }, 7},
        AttCase{"StageWithoutTimer", ET::TimeToLose, LastSeconds, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { BossTimer(0); }, 0},
        AttCase{"LastSecondsTooEarly", ET::TimeToLose, LastSeconds, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { BossTimer(10); }, 0},
        AttCase{"LastSecondsNegativeTimer", ET::TimeToLose, LastSeconds, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { BossTimer(-1); }, 0},
        AttCase{"LastSecondsInIdleMap", ET::TimeToLose, LastSeconds, Any, 1, W::DamageRate_Bonus, Weapon5, None,
                [] { BattleManager::EndTimer = 5; }, 0},
        AttCase{"OtherEffectKind", ET::AddKillGold, AddAtt3, Any, 1, W::DamageRate_Bonus, Weapon5, None, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The other queries ---

enum class Query { Projectile, KillGold, AutoSpeed, DamageByHp };
// Serves four queries with different arguments. A column the chosen query does not take holds a
// filler: DR for the attribute, 0 for the weapon or -1 for the hit points.
struct QueryCase {
    const char* name;
    Query query;
    ET type;
    std::array<float, 9> V;
    int stacks;
    W att;
    int weaponId;
    double hp;  // < 0: no enemy
    float expected;
};
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}
class BuffQueryTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(BuffQueryTest, AnswersOnlyForItsEffectAndFilter) {
    const QueryCase& c = GetParam();
    Make(Effect(c.type, c.V));
    SwitchOn(c.stacks);
    HpEnemy target;
    target.hp = c.hp;
    // A negative percentage cannot occur on an enemy, so the table uses it to ask with a null
    // pointer.
    const EnemyController* enemy = c.hp < 0 ? nullptr : &target;
    // No case expects -1, so a query that was not called cannot pass by chance.
    float got = -1;
    switch (c.query) {
        case Query::Projectile:
            got = buff->GetProjectileAtt(c.att, c.weaponId);
            break;
        case Query::KillGold:
            got = buff->GetKillGoldAdd(c.weaponId);
            break;
        case Query::AutoSpeed:
            got = buff->GetAutoWeaponSpeedAdd();
            break;
        case Query::DamageByHp:
            got = buff->GetDamageAddByEnemyHP(c.weaponId, enemy);
            break;
    }
    EXPECT_FLOAT_EQ(got, c.expected);
}

// Attribute 4 gets 12 for weapon 5. This effect has no step per stack: its weapon filter begins at
// the third value, and three stacks still give 12.
constexpr std::array<float, 9> Projectile{4, 12, 0, Weapon5};
// The weapon filter comes first here, then base and step. Weapon 7 is in the group and gets 10 + 4
// x 2 = 18 at three stacks, while weapon 6 gets nothing.
constexpr std::array<float, 9> GroupGold{1, Group, 10, 4};
// A flat amount: two stacks still give 20.
constexpr std::array<float, 9> Speed20{20};
// The first value picks the side of the limit, 0 for below and 1 for at least; then come the
// limit, the bonus and the weapon filter. 49.9 percent gives 30, and 50 gives nothing. Weapon id 0
// gets nothing even with the filter open.
constexpr std::array<float, 9> BelowHalf{0, 50, 30, -1, 0};
// The limit itself belongs to this side: exactly 50 percent gives the 30.
constexpr std::array<float, 9> AtLeastHalf{1, 50, 30, -1, 0};
constexpr std::array<float, 9> BelowHalfWeapon5{0, 50, 30, 0, Weapon5};
constexpr W DR = W::DamageRate_Bonus;

INSTANTIATE_TEST_SUITE_P(
    Effects, BuffQueryTest,
    ::testing::Values(
        QueryCase{"ProjectileOff", Query::Projectile, ET::AddAttToProjectile, Projectile, 0, DR, Weapon5, -1,
                  0},
        QueryCase{"ProjectileStacksIgnored", Query::Projectile, ET::AddAttToProjectile, Projectile, 3, DR,
                  Weapon5, -1, 12},
        QueryCase{"ProjectileOtherAtt", Query::Projectile, ET::AddAttToProjectile, Projectile, 1,
                  W::Crit_Rate, Weapon5, -1, 0},
        QueryCase{"ProjectileOtherWeapon", Query::Projectile, ET::AddAttToProjectile, Projectile, 1, DR,
                  Weapon6, -1, 0},
        QueryCase{"ProjectileOtherEffect", Query::Projectile, ET::AddAtt, Projectile, 1, DR, Weapon5, -1, 0},
        QueryCase{"GoldOff", Query::KillGold, ET::AddKillGold, GroupGold, 0, DR, Weapon7, -1, 0},
        QueryCase{"GoldThreeStacks", Query::KillGold, ET::AddKillGold, GroupGold, 3, DR, Weapon7, -1, 18},
        QueryCase{"GoldOutsideGroup", Query::KillGold, ET::AddKillGold, GroupGold, 3, DR, Weapon6, -1, 0},
        QueryCase{"GoldOtherEffect", Query::KillGold, ET::AddAtt, GroupGold, 3, DR, Weapon7, -1, 0},
        QueryCase{"SpeedOff", Query::AutoSpeed, ET::AutoWeaponFireRate, Speed20, 0, DR, 0, -1, 0},
        QueryCase{"SpeedOn", Query::AutoSpeed, ET::AutoWeaponFireRate, Speed20, 2, DR, 0, -1, 20},
        QueryCase{"SpeedOtherEffect", Query::AutoSpeed, ET::AddAtt, Speed20, 1, DR, 0, -1, 0},
        QueryCase{"HpOff", Query::DamageByHp, ET::AddDamageByEnemyHp, BelowHalf, 0, DR, Weapon5, 49.9, 0},
        QueryCase{"HpBelowHalf", Query::DamageByHp, ET::AddDamageByEnemyHp, BelowHalf, 1, DR, Weapon5, 49.9,
                  30},
        QueryCase{"HpAtHalfNotBelow", Query::DamageByHp, ET::AddDamageByEnemyHp, BelowHalf, 1, DR, Weapon5,
                  50, 0},
        QueryCase{"HpAtHalf", Query::DamageByHp, ET::AddDamageByEnemyHp, AtLeastHalf, 1, DR, Weapon5, 50, 30},
        QueryCase{"HpBelowHalfNotAtLeast", Query::DamageByHp, ET::AddDamageByEnemyHp, AtLeastHalf, 1, DR,
                  Weapon5, 49.9, 0},
        QueryCase{"HpOtherSide",
                  Query::DamageByHp,
                  ET::AddDamageByEnemyHp,
                  {2, 50, 30, -1, 0},
                  1,
                  DR,
                  Weapon5,
                  10,
                  0},
        QueryCase{"HpNoEnemy", Query::DamageByHp, ET::AddDamageByEnemyHp, BelowHalf, 1, DR, Weapon5, -1, 0},
        QueryCase{"HpNoWeaponId", Query::DamageByHp, ET::AddDamageByEnemyHp, BelowHalf, 1, DR, 0, 10, 0},
        QueryCase{"HpNamedWeapon", Query::DamageByHp, ET::AddDamageByEnemyHp, BelowHalfWeapon5, 1, DR,
                  Weapon5, 10, 30},
        QueryCase{"HpOtherWeapon", Query::DamageByHp, ET::AddDamageByEnemyHp, BelowHalfWeapon5, 1, DR,
                  Weapon6, 10, 0},
        QueryCase{"HpOtherEffect", Query::DamageByHp, ET::AddAtt, BelowHalf, 1, DR, Weapon5, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShotCase {
    const char* name;
    ET type;
    std::array<float, 9> V;
    int stacks;
    int weaponId;
    // The place of the shot in the magazine, counted from 0.
    int shootIndex;
    bool pair;
};
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}
class BuffShootAddAttTest : public HeroSkillBuffTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(BuffShootAddAttTest, PairForTheFirstShotsOfAMagazine) {
    const ShotCase& c = GetParam();
    Make(Effect(c.type, c.V));
    SwitchOn(c.stacks);
    // An empty result means "no bonus for this shot", which is different from a pair with the
    // value 0.
    const std::optional<AttPair> got = buff->GetShootAddAtt(c.weaponId, c.shootIndex);
    ASSERT_EQ(got.has_value(), c.pair);
    // Reached without a pair only when none was expected, so there is nothing more to compare.
    if (!got) return;
    EXPECT_EQ(got->weaponAtt, W::Crit_Rate);  // trunc(25.7)
    EXPECT_EQ(got->AttValue, 3.5);
}

// The fifth value is the number of shots that get the bonus: places 0, 1 and 2 pass and 3 does
// not. The amount stays 3.5 with two stacks.
constexpr std::array<float, 9> FirstThree{25.7f, 3.5f, -1, 0, 3};
// The same bonus limited to group 40, so weapon 7 gets the pair and weapon 6 gets none.
constexpr std::array<float, 9> FirstThreeGroup{25, 3.5f, 1, Group, 3};

INSTANTIATE_TEST_SUITE_P(
    Places, BuffShootAddAttTest,
    ::testing::Values(ShotCase{"Place0", ET::FirstShootAddAtt, FirstThree, 1, Weapon5, 0, true},
                      ShotCase{"Place1", ET::FirstShootAddAtt, FirstThree, 2, Weapon5, 1, true},
                      ShotCase{"Place2", ET::FirstShootAddAtt, FirstThree, 1, Weapon5, 2, true},
                      ShotCase{"Place3", ET::FirstShootAddAtt, FirstThree, 1, Weapon5, 3, false},
                      ShotCase{"Off", ET::FirstShootAddAtt, FirstThree, 0, Weapon5, 0, false},
                      ShotCase{"GroupWeapon", ET::FirstShootAddAtt, FirstThreeGroup, 1, Weapon7, 0, true},
                      ShotCase{"OutsideGroup", ET::FirstShootAddAtt, FirstThreeGroup, 1, Weapon6, 0, false},
                      ShotCase{"OtherEffect", ET::AddAtt, FirstThree, 1, Weapon5, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
