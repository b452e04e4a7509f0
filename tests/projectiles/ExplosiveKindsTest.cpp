// The explosive kinds' hooks in the damage formula, on the formula table's fixture: a hero shot
// worth 1000 on an unarmoured table enemy with a million hit points, every bonus and chance 0.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "DamageFakes.h"
#include "GameRecorders.h"
#include "ProcessReset.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "engine/core/World.h"
#include "projectiles/Brick.h"
#include "projectiles/Explosive.h"
#include "projectiles/Explosive_Flame.h"
#include "projectiles/Explosive_FrosenTurret.h"
#include "projectiles/Explosive_LaunchedGrenade.h"
#include "projectiles/Explosive_LiquidAcid.h"

namespace {
using projtest::FakeContext;
using projtest::FakeTarget;
using W = WeaponAtt;

// Picks which component the rig builds; a new value also needs its own branch in the KindRig
// constructor, or shot stays null.
enum class Kind { Explosive, Flame, Frost, Grenade, Acid, Brick };

// One shot and one target for a single call of the damage formula. The shot is never launched or
// stepped: its attribute dictionary is written directly, so a case controls each input and starts
// from the same 1000 points of damage.
struct KindRig {
    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    FakeTarget target;
    WeaponData row;
    // The weapon's own values, kept apart from the shot's copy in projectileAttInfo. The charged
    // grenade depends on both, so a case can set them to different numbers.
    std::shared_ptr<WeaponAttInfo> set = std::make_shared<WeaponAttInfo>();
    ::Explosive* shot = nullptr;
    // The cases in these suites leave this as it is, so their hits all count as explosions.
    DamageType type = DamageType::Explosion;

    // Builds the component first, since the lines after the switch write through shot, and then
    // makes the numbers neutral so that only a case's own change can move the result.
    explicit KindRig(Kind kind) {
        engine::Object* o = world.CreateObject("Shot");
        switch (kind) {
            case Kind::Explosive:
                shot = o->AddComponent<::Explosive>();
                break;
            case Kind::Flame:
                shot = o->AddComponent<Explosive_Flame>();
                break;
            case Kind::Frost:
                shot = o->AddComponent<Explosive_FrosenTurret>();
                break;
            case Kind::Grenade:
                shot = o->AddComponent<Explosive_LaunchedGrenade>();
                break;
            case Kind::Acid:
                shot = o->AddComponent<Explosive_LiquidAcid>();
                break;
            case Kind::Brick:
                shot = o->AddComponent<::Brick>();
                break;
        }
        row.m_WeaponType = 4;
        // Distinct names let the brick's sound test tell the two requests apart and check their
        // order.
        row.m_OtherSfx2 = "Brick_Hit";
        row.m_OtherSfx3 = "Brick_Head";
        shot->damageContext = &ctx;
        // Each key gets an entry of 0 before the three armour rates go to 100 percent. In the
        // opposite order the rates would be wiped and the expected 1000 would be lost.
        for (W k : ProjectileAttInfo::Keys()) shot->projectileAttInfo.ProjectileAttDictionary[k] = 0;
        S(W::DamageRate_Light, 100);
        S(W::DamageRate_Heavy, 100);
        S(W::DamageRate_Obstacle, 100);
        shot->projectileAttInfo.weaponData = &row;
        // The shot's values and the weapon's set point at the same row, so a later Weapon call
        // changes the id for both.
        set->weaponData = &row;
        shot->WeaponAttInfoNow = set;
        // Row 7 is the neutral start: none of the row-specific bonuses or buffs tested below
        // belongs to it.
        Weapon(7);
    }
    // Writes the shot's dictionary only. A case that needs the weapon's own value has to write to
    // set->WeaponAttDictionary instead.
    void S(W k, double v) { shot->projectileAttInfo.ProjectileAttDictionary[k] = v; }
    // Changes the id together with the hero block's defaults for that id. Assigning row.m_ID alone
    // would leave the block prepared for the previous row.
    void Weapon(int id) {
        row.m_ID = id;
        ctx.block->SetDefaultValueByID(id);
    }
    template <class T>
    T& As() {
        // The cast is unchecked, so T must be the class that the rig's Kind created, or one of its
        // bases.
        return *static_cast<T*>(shot);
    }
    // Runs the formula once through its base class, with the kind's hooks taking part. In the
    // cases below the return value is 1 when the target survives and 2 when the hit kills it.
    int Hit() { return static_cast<DamageFormula*>(shot)->HitEnemy(&target, type, glm::vec3(0, 1, 10)); }
};

// One row of the tables: what to change on a fresh rig and what a single hit must then give.
struct Case {
    const char* name;
    Kind kind;
    // Runs after the rig's constructor, so whatever it writes replaces the neutral values.
    std::function<void(KindRig&)> change;
    // The damage handed to the target, not the hit points it lost: a kill of a target with 500
    // points still expects 1000.
    double amount;
    // 1 for the critical head hit of the brick, 0 in the other cases.
    int flag;
    int result;
    std::vector<int> buffs;  // added to the target, in order
};

// Holds no state of its own; each case builds its rig inside the test body, so nothing carries
// over from one case to the next.
class ExplosiveKindCases : public ::testing::TestWithParam<Case> {};

TEST_P(ExplosiveKindCases, DealTheWorkedAmountAndAddTheirBuffs) {
    // Global state is reset before the rig exists, so the rig's objects are built on top of the
    // fresh state.
    testsupport::ResetProcessState();
    KindRig rig(GetParam().kind);
    GetParam().change(rig);
    const int result = rig.Hit();
    // This has to stop the test on failure, because the next lines read hits[0].
    ASSERT_EQ(rig.target.hits.size(), 1u);
    // The tolerance is relative and very tight: about 1.6e-9 at 1600. It tells single from double
    // precision, since 1000 x double(1.6f) is about 1600.000024.
    EXPECT_NEAR(rig.target.hits[0].amount, GetParam().amount, GetParam().amount * 1e-12);
    EXPECT_EQ(rig.target.hits[0].flagOrKind, GetParam().flag);
    EXPECT_EQ(result, GetParam().result);
    // Compares the whole list, so a missing buff, an extra one or a different order fails.
    EXPECT_EQ(rig.target.added, GetParam().buffs);
}

// googletest appends this to the test's name, so case names must be unique within a suite and made
// of letters and digits, without spaces or dashes.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Hand-grenade row 17's survivors take the buff of its SpecValue3, truncated.
INSTANTIATE_TEST_SUITE_P(
    Explosive, ExplosiveKindCases,
    ::testing::Values(Case{"PassesTheBaseAmount", Kind::Explosive, [](KindRig&) {}, 1000, 0, 1, {}},
                      Case{"Row17AddsItsBuff",
                           Kind::Explosive,
                           [](KindRig& r) {
                               r.Weapon(17);
                               // The fraction shows that the id is cut, not rounded: 100601.9
                               // gives 100601, where rounding would give 100602.
                               r.S(W::SpecValue3, 100601.9);
                           },
                           1000,
                           0,
                           1,
                           {100601}},
                      Case{"Row17KillAddsNothing",
                           Kind::Explosive,
                           [](KindRig& r) {
                               r.Weapon(17);
                               r.S(W::SpecValue3, 100601);
                               // 1000 damage against 500 hit points kills, so the result is 2 and
                               // the buff that row 17 would add is withheld.
                               r.target.hp = 500;
                           },
                           1000,
                           0,
                           2,
                           {}},
                      Case{"OtherRowsAddNothing",
                           Kind::Explosive,
                           [](KindRig& r) {
                               r.Weapon(7);
                               // The same SpecValue3 as in the kill case, so the row id is what
                               // keeps the buff away.
                               r.S(W::SpecValue3, 100601);
                           },
                           1000,
                           0,
                           1,
                           {}}),
    CaseName);

// The flame burst deals its own attack value: the hero's bonuses, the target's buff ratio and its
// armour factor are gone; the rates still apply.
INSTANTIATE_TEST_SUITE_P(Flame, ExplosiveKindCases,
                         ::testing::Values(Case{"DealsItsAttack",
                                                Kind::Flame,
                                                [](KindRig& r) {
                                                    // Takes the place of the 1000 the other kinds start
                                                    // from.
                                                    r.shot->SelfAttck = 300;
                                                    // This bonus, the heavy rate of 50 and the buff
                                                    // ratio of 1.5 are all set away from neutral.
                                                    // Letting any one of them into the amount would move
                                                    // it off 300.
                                                    r.S(W::DamageRate_Bonus, 50);
                                                    r.S(W::DamageRate_Heavy, 50);
                                                    // Heavy armour is what would bring the heavy rate
                                                    // above into play.
                                                    r.target.armour = EnemyDamageType::HeavyAmmor;
                                                    r.target.ratioByBuff = 1.5f;
                                                },
                                                300,
                                                0,
                                                1,
                                                {}},
                                           Case{"KeepsTheWeaponRate",
                                                Kind::Flame,
                                                [](KindRig& r) {
                                                    r.shot->SelfAttck = 300;
                                                    // A percentage that does still count: 300 x 200 /
                                                    // 100 = 600.
                                                    r.shot->projectileAttInfo.WeaponDamageRate = 200;
                                                },
                                                600,
                                                0,
                                                1,
                                                {}}),
                         CaseName);

// The freezing turret's shell: row 10201's survivors get frost 100601 and the bonus shell's second
// buff.
INSTANTIATE_TEST_SUITE_P(
    FrosenTurret, ExplosiveKindCases,
    ::testing::Values(
        Case{"NormalShell", Kind::Frost, [](KindRig& r) { r.Weapon(10201); }, 1000, 0, 1, {100601}},
        Case{"BonusShell",
             Kind::Frost,
             [](KindRig& r) {
                 r.Weapon(10201);
                 // The normal shell leaves this id alone and adds one buff. Setting it adds a
                 // second, and the expected list fixes the order: frost first, then this one.
                 r.As<Explosive_FrosenTurret>().FrostBuffID2 = 100701;
             },
             1000,
             0,
             1,
             {100601, 100701}},
        Case{"OtherTurret", Kind::Frost, [](KindRig& r) { r.Weapon(10101); }, 1000, 0, 1, {}},
        Case{"Kill",
             Kind::Frost,
             [](KindRig& r) {
                 r.Weapon(10201);
                 // Neither frost buff is expected once the hit kills.
                 r.target.hp = 500;
             },
             1000,
             0,
             2,
             {}}),
    CaseName);

// The launched grenade. Rows 29 and 30 of the hero: x (SpecValue1 x (counted contacts + 1) + 100)
// / 100 in single precision, 1.6f after two contacts with 20, 2.0 at the cap of four. Rows 32 and
// 10801 add SpecValue1 percent on targets still wearing armour parts; row 32's charged grenade adds
// its SpecValue2 percent when the weapon's own SpecValue2 is a whole 1 or more, and a daze by
// SpecValue4 (single precision): 0.6 -> 100901, 0.8 -> 100902, 1.0 -> 100903, 1.2 -> 100904,
// 1.4 -> 100905, none above; the 10801 turret's special grenade dazes with 100901.
INSTANTIATE_TEST_SUITE_P(LaunchedGrenade, ExplosiveKindCases,
                         ::testing::Values(Case{"TwoContactsOfRow29",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(29);
                                                    r.S(W::SpecValue1, 20);
                                                    // (20 x (2 + 1) + 100) / 100 = 1.6. The expected
                                                    // amount is written with 1.6f because the ratio is
                                                    // worked out in single precision, and a plain 1600
                                                    // would fall outside the tolerance.
                                                    r.As<Explosive_LaunchedGrenade>()._bounceTimes = 2;
                                                },
                                                1000 * double(1.6f),
                                                0,
                                                1,
                                                {}},
                                           Case{"FourContactsOfRow30",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(30);
                                                    r.S(W::SpecValue1, 20);
                                                    // (20 x (4 + 1) + 100) / 100 = 2, which single
                                                    // precision holds exactly, so the expected amount
                                                    // can be a plain 2000.
                                                    r.As<Explosive_LaunchedGrenade>()._bounceTimes = 4;
                                                },
                                                2000,
                                                0,
                                                1,
                                                {}},
                                           Case{"NoContactOfRow29",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(29);
                                                    // The contact count stays at 0, yet the formula adds
                                                    // one to it: (20 x 1 + 100) / 100 = 1.2, so a direct
                                                    // hit already gains 20 percent.
                                                    r.S(W::SpecValue1, 20);
                                                },
                                                1000 * double(1.2f),
                                                0,
                                                1,
                                                {}},
                                           Case{"TurretShotOfRow29",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(29);
                                                    // The contact bonus belongs to the hero's shots, so
                                                    // the same values that give 1.6 above leave this one
                                                    // at 1000.
                                                    r.shot->ownerType = OwnerType::AutoWeapon;
                                                    // A turret's shot takes its base from this field, so
                                                    // it is set to the same 1000 to keep the amounts
                                                    // comparable.
                                                    r.ctx.autoAttack = 1000;
                                                    r.S(W::SpecValue1, 20);
                                                    r.As<Explosive_LaunchedGrenade>()._bounceTimes = 2;
                                                },
                                                1000,
                                                0,
                                                1,
                                                {}},
                                           Case{"OtherRowKeepsItsAmount",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(11);
                                                    // Same SpecValue1 and contacts as the row 29 case;
                                                    // only the row differs, and the amount stays at
                                                    // 1000.
                                                    r.S(W::SpecValue1, 20);
                                                    r.As<Explosive_LaunchedGrenade>()._bounceTimes = 2;
                                                },
                                                1000,
                                                0,
                                                1,
                                                {}},
                                           Case{"Row32OnArmourParts",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(32);
                                                    r.S(W::SpecValue1, 25);
                                                    // 1000 x (1 + 25 / 100) = 1250, given only while
                                                    // this is set.
                                                    r.target.usingEquip = true;
                                                },
                                                1250,
                                                0,
                                                1,
                                                {}},
                                           Case{"Row32WithoutArmourParts",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(32);
                                                    // The 25 percent is present but the target wears no
                                                    // parts, so nothing is added.
                                                    r.S(W::SpecValue1, 25);
                                                },
                                                1000,
                                                0,
                                                1,
                                                {}},
                                           Case{"Turret10801OnArmourParts",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    // The owner is left as the rig made it, so the row
                                                    // id is what brings in the bonus here.
                                                    r.Weapon(10801);
                                                    r.S(W::SpecValue1, 25);
                                                    r.target.usingEquip = true;
                                                },
                                                1250,
                                                0,
                                                1,
                                                {}},
                                           Case{"Row32ChargedOnArmourParts",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(32);
                                                    r.S(W::SpecValue1, 25);
                                                    // The two bonuses multiply: 1000 x 1.25 x 1.1 =
                                                    // 1375. Adding the percentages first would give
                                                    // 1350.
                                                    r.S(W::SpecValue2, 10);
                                                    // Above the last daze step of 1.4, so no buff joins
                                                    // the list and the case is about the amount alone.
                                                    r.S(W::SpecValue4, 1.5);
                                                    // The weapon's own value acts as the switch for the
                                                    // 10 percent, while the shot's SpecValue2 gives its
                                                    // size.
                                                    r.set->WeaponAttDictionary[W::SpecValue2] = 1;
                                                    r.shot->ChargeStepIndex = 2;
                                                    r.target.usingEquip = true;
                                                },
                                                1375,
                                                0,
                                                1,
                                                {}},
                                           Case{"Row32ChargedWithAFractionOnTheWeapon",
                                                Kind::Grenade,
                                                [](KindRig& r) {
                                                    r.Weapon(32);
                                                    r.S(W::SpecValue2, 10);
                                                    r.S(W::SpecValue4, 1.5);
                                                    // Cut to a whole number, 0.9 becomes 0 and the
                                                    // switch stays off: 1000 instead of 1100.
                                                    r.set->WeaponAttDictionary[W::SpecValue2] = 0.9;
                                                    r.shot->ChargeStepIndex = 2;
                                                },
                                                1000,
                                                0,
                                                1,
                                                {}}),
                         CaseName);

// Builds a row 32 case that varies only SpecValue4 and the charge step. The weapon's own
// SpecValue2 is not set, so the 10 percent stays out and the amount remains 1000 while the daze is
// still decided.
Case Daze(const char* name, double specValue4, int chargeStep, std::vector<int> buffs) {
    return Case{name,
                Kind::Grenade,
                [specValue4, chargeStep](KindRig& r) {
                    // Both numbers are captured by value, because the lambda runs long after this
                    // function has returned.
                    r.Weapon(32);
                    // The daze needs this to be above 0 on the shot; Row32WithoutSpec2 below shows
                    // the same hit without it.
                    r.S(W::SpecValue2, 10);
                    r.S(W::SpecValue4, specValue4);
                    r.shot->ChargeStepIndex = chargeStep;
                },
                1000,
                0,
                1,
                buffs};
}

INSTANTIATE_TEST_SUITE_P(
    LaunchedGrenadeDaze, ExplosiveKindCases,
    ::testing::Values(
        Daze("Spec06", 0.6, 2, {100901}), Daze("Spec07", 0.7, 2, {100902}), Daze("Spec08", 0.8, 2, {100902}),
        Daze("Spec10", 1.0, 2, {100903}), Daze("Spec12", 1.2, 2, {100904}), Daze("Spec13", 1.3, 2, {100905}),
        Daze("Spec14", 1.4, 2, {100905}), Daze("Spec15", 1.5, 2, {}), Daze("Spec13Uncharged", 1.3, 1, {}),
        Case{"Turret10801Special",
             Kind::Grenade,
             [](KindRig& r) {
                 r.Weapon(10801);
                 // SpecValue2 and SpecValue4 are both still 0 here, so this row's daze depends on
                 // the charge step alone and not on the table that row 32 uses.
                 r.shot->ChargeStepIndex = 2;
             },
             1000,
             0,
             1,
             {100901}},
        Case{"Turret10801Normal", Kind::Grenade, [](KindRig& r) { r.Weapon(10801); }, 1000, 0, 1, {}},
        Case{"Row32WithoutSpec2",
             Kind::Grenade,
             [](KindRig& r) {
                 r.Weapon(32);
                 // Would select 100901, but SpecValue2 is 0 on the shot, so no daze is added.
                 r.S(W::SpecValue4, 0.6);
                 r.shot->ChargeStepIndex = 2;
             },
             1000,
             0,
             1,
             {}},
        Case{"DazeNotOnAKill",
             Kind::Grenade,
             [](KindRig& r) {
                 r.Weapon(32);
                 r.S(W::SpecValue2, 10);
                 r.S(W::SpecValue4, 0.6);
                 r.shot->ChargeStepIndex = 2;
                 // Everything else matches the Spec06 case, which dazes; the kill alone empties
                 // the list.
                 r.target.hp = 500;
             },
             1000,
             0,
             2,
             {}}),
    CaseName);

// The acid charge poisons armoured survivors only.
INSTANTIATE_TEST_SUITE_P(
    LiquidAcid, ExplosiveKindCases,
    ::testing::Values(Case{"ArmouredSurvivor",
                           Kind::Acid,
                           [](KindRig& r) {
                               // The buff id is carried by the shot itself, not looked up from the
                               // row, so a case without it adds nothing even on armour.
                               r.As<Explosive_LiquidAcid>().PoisonBuffID = 100101;
                               // The heavy rate is 100 in the rig, so armour opens the way for the
                               // poison without changing the 1000.
                               r.target.armour = EnemyDamageType::HeavyAmmor;
                           },
                           1000,
                           0,
                           1,
                           {100101}},
                      Case{"UnarmouredSurvivor",
                           Kind::Acid,
                           [](KindRig& r) { r.As<Explosive_LiquidAcid>().PoisonBuffID = 100101; },
                           1000,
                           0,
                           1,
                           {}},
                      Case{"ArmouredKill",
                           Kind::Acid,
                           [](KindRig& r) {
                               r.As<Explosive_LiquidAcid>().PoisonBuffID = 100101;
                               r.target.armour = EnemyDamageType::HeavyAmmor;
                               // Armour and poison are both present, so it is the kill that keeps
                               // the buff off.
                               r.target.hp = 500;
                           },
                           1000,
                           0,
                           2,
                           {}},
                      Case{"NoPoison",
                           Kind::Acid,
                           [](KindRig& r) { r.target.armour = EnemyDamageType::HeavyAmmor; },
                           1000,
                           0,
                           1,
                           {}}),
    CaseName);

// The brick: x (1 + BrickDamageAdd / 100); a head hit adds 100 to the critical chance, so the hit
// is critical at the weapon's critical damage (150 here).
INSTANTIATE_TEST_SUITE_P(
    Brick, ExplosiveKindCases,
    ::testing::Values(
        Case{"BonusBrick",
             Kind::Brick,
             [](KindRig& r) { r.As<::Brick>().BrickDamageAdd = 50; },
             1500,
             0,
             1,
             {}},
        Case{"HeadHit",
             Kind::Brick,
             [](KindRig& r) {
                 // The critical chance is 0 in the rig, and the head hit lifts it to 100, which
                 // makes the outcome certain and not a matter of the random draw.
                 r.As<::Brick>().isHitHead = true;
                 // 1000 x 150 / 100 = 1500 with flag 1. NoHeadHit sets the same value and stays at
                 // 1000, since it has no chance of a critical.
                 r.S(W::Crit_Damage, 150);
             },
             1500,
             1,
             1,
             {}},
        Case{"NoHeadHit", Kind::Brick, [](KindRig& r) { r.S(W::Crit_Damage, 150); }, 1000, 0, 1, {}}),
    CaseName);

// Every damage computation of a brick plays the row's second sound; a head hit also the third.
TEST(Brick, PlaysItsHitSoundAndOnTheHeadItsHeadSound) {
    for (bool head : {false, true}) {
        // Repeated for each pass, so the second starts from the same state as the first.
        testsupport::ResetProcessState();
        // Requests pile up in a process-wide list; without this the head pass would also see the
        // sound of the pass before it.
        GlobalTestAccess::ClearSoundRequests();
        KindRig rig(Kind::Brick);
        rig.As<::Brick>().isHitHead = head;
        // The return value is of no interest here; the call is made for the sounds it requests.
        rig.Hit();
        std::vector<std::string> played;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX") played.push_back(r.name);
        // The vectors are compared in order, so the hit sound has to be requested before the head
        // sound, and each exactly once.
        const std::vector<std::string> expected = head ? std::vector<std::string>{"Brick_Hit", "Brick_Head"}
                                                       : std::vector<std::string>{"Brick_Hit"};
        EXPECT_EQ(played, expected);
    }
}

}  // namespace
