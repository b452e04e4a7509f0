/*
 * Checks the damage formula by firing one shot at a fake target and comparing what the target and
 * the battle context recorded. Each test builds a fresh rig, changes a few inputs, calls Hit and
 * reads the logs, so no state passes from one case to the next. The large table covers the main
 * amount, its flag and the result for each kind of owner; the tests after it cover draw order,
 * reports, follow-up damage, the poison buff, gold and road blocks. Unscripted draws return the
 * top of their range, so a chance of 100 succeeds and a chance of 0 fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DamageFakes.h"
#include "combat/WeaponAttInfo.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "projectiles/DamageFormula.h"

namespace {
using projtest::FakeContext;
using projtest::FakeTarget;
using A = Achievment::Type;
using W = WeaponAtt;

// A hero shot of weapon 7 (no weapon-type research row) worth 1000 on an unarmoured, moving table
// enemy with a million hit points; every bonus 0, every chance 0, rates 100.
struct Rig {
    // The shot keeps pointers to this rig's own context and row, so a copied rig would still point
    // into its source. Pass rigs by reference.
    FakeContext ctx;
    FakeTarget target;
    WeaponData row;
    DamageFormula shot;
    DamageType type = DamageType::Strike;
    glm::vec3 hitPos{0.0f, 1.0f, 10.0f};

    Rig() {
        row.m_ID = 7;
        row.m_WeaponType = 4;
        shot.damageContext = &ctx;
        // Every key gets an explicit 0 first, so a case has to name only the values it changes;
        // the three armour rates then go to 100, which leaves the damage as it is.
        for (W k : ProjectileAttInfo::Keys()) shot.projectileAttInfo.ProjectileAttDictionary[k] = 0;
        S(W::DamageRate_Light, 100);
        S(W::DamageRate_Heavy, 100);
        S(W::DamageRate_Obstacle, 100);
        shot.projectileAttInfo.weaponData = &row;
        ctx.block->SetDefaultValueByID(7);
    }
    void S(W k, double v) { shot.projectileAttInfo.ProjectileAttDictionary[k] = v; }
    // Writes under the weapon id the row has at that moment, so a case that changes the weapon
    // must call Weapon before H.
    void H(W k, double v) { ctx.block->HeroAttDictionary[k][row.m_ID] = v; }
    void Tech(int n, double v) { ctx.tech[n] = v; }
    void Weapon(int id) {
        row.m_ID = id;
        // The team block is keyed by weapon id, so the new id needs its own default entries as
        // well as the row change.
        ctx.block->SetDefaultValueByID(id);
    }
    int Hit() { return shot.HitEnemy(&target, type, hitPos); }
};

void ExpectAmount(double actual, double expected) {
    // The tolerance is relative: for 1100 it is about 1.1e-9. That is tight enough to tell
    // 1100.0000238, a product with a single-precision 1.1, from a plain 1100.
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-12) << "expected " << expected;
}

struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must do
    // all their work through the rig.
    void (*change)(Rig&);
    double amount;  // passed to the target's damage check
    int flag;
    int result;
};

class DamageFormulaCases : public ::testing::TestWithParam<Case> {};

TEST_P(DamageFormulaCases, DealsTheWorkedAmount) {
    Rig rig;
    GetParam().change(rig);
    const int result = rig.Hit();
    // Exactly one main hit must arrive; follow-up damage goes to the separate extras list and does
    // not count here.
    ASSERT_EQ(rig.target.hits.size(), 1u);
    ExpectAmount(rig.target.hits[0].amount, GetParam().amount);
    EXPECT_EQ(rig.target.hits[0].flagOrKind, GetParam().flag);
    EXPECT_EQ(result, GetParam().result);
}

// Single-precision factors: 1.1f = 1.10000002384185791, 1.2f = 1.20000004768371582,
// 0.8f = 0.800000011920928955, and the float product 1.1f x 1.2f rounds to 1.32000005245208740.
INSTANTIATE_TEST_SUITE_P(
    Owners, DamageFormulaCases,
    ::testing::Values(
        Case{"Plain", [](Rig&) {}, 1000, 0, 1},
        Case{"BonusRowsMultiply",
             [](Rig& r) {
                 // The three sources multiply instead of adding up: 1000 x 1.5 x 1.2 x 1.1 = 1980,
                 // where a sum of 80 percent would give 1800.
                 r.S(W::DamageRate_Bonus, 50);
                 r.H(W::DamageRate_Bonus, 20);
                 r.ctx.buffAtt[4] = 10;
             },
             1980, 0, 1},
        Case{"FinalBonusAfterBonus",
             [](Rig& r) {
                 r.S(W::DamageRate_Bonus, 50);
                 r.H(W::DamageRate_Bonus, 20);
                 r.ctx.buffAtt[4] = 10;
                 // The final bonus is one more factor on top of the others: 1980 x 1.1 = 2178.
                 r.S(W::DamageRateFinal_Bonus, 10);
             },
             2178, 0, 1},
        Case{"DeckSlotResearchOfTheMatchingSlot",
             [](Rig& r) {
                 // Weapon 7 sits in slot 1, so only key 207 counts: 1000 x 1.3 = 1300. Key 206
                 // belongs to slot 0, which holds weapon 3.
                 r.ctx.deck[0] = 3;
                 r.ctx.deck[1] = 7;
                 r.Tech(206, 50);
                 r.Tech(207, 30);
             },
             1300, 0, 1},
        Case{"EmptySlotMatchesNoWeapon",
             [](Rig& r) {
                 // An unused deck slot also holds 0. Without a guard, weapon 0 would match slot 0
                 // and the 50 percent would make this 1500.
                 r.Weapon(0);
                 r.Tech(206, 50);
             },
             1000, 0, 1},
        Case{"ColdSteelResearch",
             [](Rig& r) {
                 r.row.m_WeaponType = 0;
                 r.Tech(210, 20);
             },
             1200, 0, 1},
        Case{"HandGunResearch",
             [](Rig& r) {
                 // Type 1 reads key 209 and not its neighbour 210, so the result is 1200 and not
                 // 1500.
                 r.row.m_WeaponType = 1;
                 r.Tech(209, 20);
                 r.Tech(210, 50);
             },
             1200, 0, 1},
        Case{"UnknownWeaponTypeHasNoResearch",
             [](Rig& r) {
                 // Key 212 is filled to show that a type without a research row does not run on
                 // into the next key.
                 r.row.m_WeaponType = 4;
                 r.Tech(212, 20);
             },
             1000, 0, 1},
        Case{"StandingTargetBonus",
             [](Rig& r) {
                 r.target.standingStill = true;
                 r.ctx.block->IdleEnemyDamageAdd = 25;
             },
             1250, 0, 1},
        Case{"MovingTargetNoStandingBonus", [](Rig& r) { r.ctx.block->IdleEnemyDamageAdd = 25; }, 1000, 0, 1},
        Case{"BonusByTargetHp", [](Rig& r) { r.ctx.buffByHp = 40; }, 1400, 0, 1},
        Case{"PoisonShotPercentInSinglePrecision",
             [](Rig& r) {
                 // The shot's and the team's percentages are added first, 7 + 3 = 10, and then
                 // become the single factor 1.1f. Multiplying 1.07 by 1.03 would give 1102.1.
                 r.type = DamageType::Poison;
                 r.S(W::Poison_DamagePercent, 7);
                 r.H(W::Poison_DamagePercent, 3);
             },
             1100.0000238418579, 0, 1},
        Case{"PoisonPercentOnlyForPoisonShots", [](Rig& r) { r.S(W::Poison_DamagePercent, 40); }, 1000, 0, 1},
        Case{"AllDamageAddInSinglePrecision", [](Rig& r) { r.ctx.block->AllDamageAdd = 10; }, 1100.0000238418579, 0,
             1},
        Case{"ShotgunAtTwelve",
             [](Rig& r) {
                 r.ctx.groups[10004] = {7};
                 r.ctx.block->ShotGunDistanceAdd = 50;
                 // The fake hero stands at the origin, so the distance is exactly 12 and the limit
                 // is inclusive: 1000 x 1.5 = 1500.
                 r.target.position = {0, 0, 12};
             },
             1500, 0, 1},
        Case{"ShotgunBeyondTwelve",
             [](Rig& r) {
                 r.ctx.groups[10004] = {7};
                 r.ctx.block->ShotGunDistanceAdd = 50;
                 // The hit point stays at depth 10, within the limit, so losing the bonus here
                 // shows that the target's own position is measured.
                 r.target.position = {0, 0, 12.01f};
             },
             1000, 0, 1},
        Case{"DamageFixRatioInSinglePrecision", [](Rig& r) { r.shot.damageFixRatio = 0.8f; }, 800.00001192092896, 0,
             1},
        Case{"TargetBuffRatio", [](Rig& r) { r.target.ratioByBuff = 1.5f; }, 1500, 0, 1},
        Case{"HeavyArmourWithTeamBonus",
             [](Rig& r) {
                 // The team value scales the armour rate instead of adding to it: 80 percent x
                 // 1.25 = 100 percent, which gives 1000.
                 r.target.armour = EnemyDamageType::HeavyAmmor;
                 r.S(W::DamageRate_Heavy, 80);
                 r.H(W::DamageRate_Heavy, 25);
             },
             1000, 0, 1},
        Case{"ObstacleArmour",
             [](Rig& r) {
                 r.target.armour = EnemyDamageType::Obstacle;
                 r.S(W::DamageRate_Obstacle, 40);
             },
             400, 0, 1},
        Case{"DamageRateAndCombo",
             [](Rig& r) {
                 // Both rates are percentages and multiply: 1000 x 1.2 x 1.3 = 1560.
                 r.shot.projectileAttInfo.WeaponDamageRate = 120;
                 r.shot.projectileAttInfo.ChargeCombo_DamageRate = 130;
             },
             1560, 0, 1},
        Case{"HeadShotWithTeamBonus",
             [](Rig& r) {
                 // A head shot is worth five times the damage before bonuses. The three bonuses
                 // are added, 60 + 20 + 20 = 100 percent, so 1000 x 5 x 2 = 10000.
                 r.S(W::HeadShot_Rate, 100);
                 r.S(W::HeadShot_DamageRate, 60);
                 r.ctx.block->HeadShotDamageAdd = 20;
                 r.H(W::HeadShot_DamageRate, 20);
             },
             10000, 2, 1},
        Case{"NoHeadShotOnNonTableTargetButCritical",
             [](Rig& r) {
                 r.S(W::HeadShot_Rate, 100);
                 r.S(W::HeadShot_DamageRate, 60);
                 // Table id 0 rules out a head shot even at a chance of 100, so the critical roll
                 // decides. Critical damage is the sum 150 + 50 = 200 percent, giving 2000.
                 r.target.tableId = 0;
                 r.S(W::Crit_Rate, 100);
                 r.S(W::Crit_Damage, 150);
                 r.H(W::Crit_Damage, 50);
             },
             2000, 1, 1},
        Case{"HeadShotChanceFromTeam",
             [](Rig& r) {
                 // The shot's own chance is 0, so the team's 100 alone makes the head shot
                 // certain; without damage bonuses it is 1000 x 5.
                 r.H(W::HeadShot_Rate, 100);
             },
             5000, 2, 1},
        Case{"CriticalChanceFromBuffs",
             [](Rig& r) {
                 r.ctx.buffAtt[25] = 100;
                 r.S(W::Crit_Damage, 200);
             },
             2000, 1, 1},
        Case{"Kill", [](Rig& r) { r.target.hp = 500; }, 1000, 0, 2},
        Case{"HeadShotKill",
             [](Rig& r) {
                 // Same kill as above, but flag 2 turns the target's result from 2 into 3, which
                 // the formula hands on.
                 r.target.hp = 500;
                 r.S(W::HeadShot_Rate, 100);
             },
             5000, 2, 3},
        Case{"NoHeroBlockReadsAsZero",
             [](Rig& r) {
                 // A missing team block must neither crash the lookup nor give a bonus, even on a
                 // standing target, where the block would be asked for one.
                 r.ctx.block.reset();
                 r.target.standingStill = true;
             },
             1000, 0, 1},
        Case{"AutoGunIgnoresTeamBonusWithResearch",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.Weapon(Global::AutoGunID);
                 r.ctx.autoAttack = 800;
                 r.ctx.speedUp = true;
                 // The automatic gun starts from its own attack value: 800 x 1.25 = 1000, then x
                 // 1.1f. The team bonus of 50 percent is set only to show that it is ignored.
                 r.Tech(301, 25);
                 r.Tech(314, 10);
                 r.H(W::DamageRate_Bonus, 50);
             },
             1100.0000238418579, 0, 1},
        Case{"AutoGunSpeedUpResearchOnlyWhileSpedUp",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.Weapon(Global::AutoGunID);
                 r.ctx.autoAttack = 800;
                 // The speed-up flag stays false, so the 25 percent is not applied and the damage
                 // stays 800.
                 r.Tech(301, 25);
             },
             800, 0, 1},
        Case{"AutoGunOnBoss",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.Weapon(Global::AutoGunID);
                 r.ctx.autoAttack = 800;
                 r.ctx.speedUp = true;
                 r.Tech(301, 25);
                 r.Tech(314, 10);
                 // The boss factor 1.2 works in double precision on top of the 1100.0000238 of the
                 // plain gun case, hence 1320.0000286 and not the 1320.0000524 of the turret case.
                 r.Tech(307, 20);
                 r.target.row.m_IsBoss = true;
             },
             1320.0000286102295, 0, 1},
        Case{"AutoGunArmourResearch",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.Weapon(Global::AutoGunID);
                 r.ctx.autoAttack = 800;
                 r.ctx.speedUp = true;
                 r.Tech(301, 25);
                 r.Tech(314, 10);
                 r.target.armour = EnemyDamageType::HeavyAmmor;
                 // Against heavy armour key 310 multiplies the same 1100.0000238 by 1.5.
                 r.Tech(310, 50);
             },
             1650.0000357627869, 0, 1},
        Case{"OtherAutoWeaponTakesTeamBonusNotGunResearch",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.ctx.autoAttack = 800;
                 // Another automatic weapon does take the team bonus, 800 x 1.25 = 1000, while
                 // keys 314 and 309 have no effect on it.
                 r.H(W::DamageRate_Bonus, 25);
                 r.Tech(314, 10);
                 r.Tech(309, 50);
             },
             1000, 0, 1},
        Case{"AutoWeaponPoisonInSinglePrecision",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.type = DamageType::Poison;
                 r.ctx.autoAttack = 1000;
                 // As with a hero's poison shot, 10 + 10 is summed before it becomes 1.2f; two
                 // factors of 1.1 would give 1210.
                 r.S(W::Poison_DamagePercent, 10);
                 r.H(W::Poison_DamagePercent, 10);
             },
             1200.0000476837158, 0, 1},
        Case{"AutoWeaponOwnDamageBonus",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.ctx.autoAttack = 1000;
                 r.ctx.block->AutoWeaponDamage = 50;
             },
             1500, 0, 1},
        Case{"TurretProductInSinglePrecision",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.Weapon(10101);
                 // Membership of the turret group selects the turret research, so the id must be
                 // both the weapon's and in the list.
                 r.ctx.groups[Global::TurretWeaponGroupID] = {10101};
                 r.ctx.autoAttack = 800;
                 r.H(W::DamageRate_Bonus, 25);
                 // After 800 x 1.25 = 1000, the two research factors are multiplied with each
                 // other in single precision and only then applied. Applying them one at a time
                 // would miss the last digits.
                 r.Tech(214, 10);
                 r.Tech(317, 20);
             },
             1320.0000524520874, 0, 1},
        Case{"TurretCriticalDamageFromResearch",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.Weapon(10101);
                 r.ctx.groups[Global::TurretWeaponGroupID] = {10101};
                 r.ctx.autoAttack = 1000;
                 r.S(W::Crit_Rate, 100);
                 r.S(W::Crit_Damage, 100);
                 // For a turret this key adds to critical damage: 100 + 50 = 150 percent, giving
                 // 1500. The team's 30 is left out, or the result would be 1800.
                 r.Tech(316, 50);
                 r.ctx.block->AutoWeaponCritDamage = 30;
             },
             1500, 1, 1},
        Case{"AutoWeaponCriticalDamageFromTeam",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.ctx.autoAttack = 1000;
                 r.S(W::Crit_Rate, 100);
                 r.S(W::Crit_Damage, 100);
                 r.Tech(316, 50);
                 // Outside the turret group it is the other way round: the team's 30 counts, 100 +
                 // 30 = 130 percent, and key 316 does not.
                 r.ctx.block->AutoWeaponCritDamage = 30;
             },
             1300, 1, 1},
        Case{"AutoWeaponCriticalChanceFromTeam",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.ctx.autoAttack = 1000;
                 // The shot's own critical chance is 0, so this team value alone makes the
                 // critical certain.
                 r.ctx.block->AutoWeaponCrit = 100;
                 r.S(W::Crit_Damage, 200);
             },
             2000, 1, 1},
        Case{"AutoGunHeadShotWithoutTeamBonus",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.Weapon(Global::AutoGunID);
                 r.ctx.autoAttack = 1000;
                 r.S(W::HeadShot_Rate, 100);
                 r.S(W::HeadShot_DamageRate, 60);
                 // The automatic gun skips this team bonus: 1000 x 5 x 1.6 = 8000.
                 r.ctx.block->HeadShotDamageAdd = 20;
             },
             8000, 2, 1},
        Case{"OtherAutoWeaponHeadShotWithTeamBonus",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::AutoWeapon;
                 r.ctx.autoAttack = 1000;
                 r.S(W::HeadShot_Rate, 100);
                 r.S(W::HeadShot_DamageRate, 60);
                 // Any automatic weapon other than the gun adds it: 60 + 20 = 80 percent, so 1000
                 // x 5 x 1.8 = 9000.
                 r.ctx.block->HeadShotDamageAdd = 20;
             },
             9000, 2, 1},
        Case{"EnemyShotTakesNoBonuses",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::Enemy;
                 // An enemy's shot uses its own attack value and the fix ratio, 300 x 2 = 600. The
                 // three bonuses below are set to show that they stay out.
                 r.shot.SelfAttck = 300;
                 r.shot.damageFixRatio = 2;
                 r.S(W::DamageRate_Bonus, 50);
                 r.ctx.block->AllDamageAdd = 50;
                 r.H(W::DamageRate_Light, 50);
             },
             600, 0, 1},
        Case{"OwnerlessShotIsWorthTheIdleMapEnemyHp",
             [](Rig& r) {
                 r.shot.ownerType = OwnerType::None;
                 r.ctx.idleEnemyHp = 250;
                 r.S(W::Crit_Rate, 100);
                 r.S(W::Crit_Damage, 200);
                 // The team's critical damage does not reach a shot without an owner: 250 x 2 =
                 // 500, where adding it would give 750.
                 r.H(W::Crit_Damage, 100);
             },
             500, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The two refusals differ in their result, 0 for no target and -1 for a dead one. Both must return
// before any draw, since a draw taken here would shift the random sequence of the next hit.
TEST(DamageFormula, MissingOrDeadTargetChangesNothing) {
    Rig rig;
    EXPECT_EQ(rig.shot.HitEnemy(nullptr, DamageType::Strike, rig.hitPos), 0);
    rig.target.hp = 0;
    EXPECT_EQ(rig.Hit(), -1);
    EXPECT_TRUE(rig.target.hits.empty());
    EXPECT_TRUE(rig.ctx.draws.empty());
    EXPECT_TRUE(rig.ctx.reports.empty());
    EXPECT_TRUE(rig.ctx.killEvents.empty());
    EXPECT_EQ(rig.target.killedBy, 0);
}

// A kind whose damage fix kills the target: the hit is dropped before any roll.
class KillingFix : public DamageFormula {
public:
    // Not owned; it must be set before HitEnemy, because FixDamage writes to it without a check.
    FakeTarget* victim = nullptr;
    double FixDamage(double d, DamageTarget* o) override {
        victim->hp = 0;
        // Returns the usual amount, so the hit can be dropped only because the formula looks at
        // the target again after the fix.
        return DamageFormula::FixDamage(d, o);
    }
};

TEST(DamageFormula, TargetDyingWhileTheDamageIsFixedTakesNothing) {
    Rig rig;
    KillingFix shot;
    shot.damageContext = &rig.ctx;
    // Copies the rig's whole attribute set, including its weapon row pointer, so this shot would
    // deal a normal hit if the target lived.
    shot.projectileAttInfo = rig.shot.projectileAttInfo;
    shot.victim = &rig.target;
    EXPECT_EQ(shot.HitEnemy(&rig.target, DamageType::Strike, rig.hitPos), -1);
    EXPECT_TRUE(rig.target.hits.empty());
    EXPECT_TRUE(rig.ctx.draws.empty());
}

// Chances are percentages compared with a draw from 0 to 9999: 25 percent becomes 2500, so 2499
// succeeds and 2500 fails. Four stacks worth 5 each give 20 percent, which puts the border at
// 2000.
TEST(DamageFormula, CriticalChanceSucceedsOnlyAboveTheDraw) {
    struct Roll {
        int head, crit;
        float buffStacks;  // poison-group stacks on the target, each worth S[44] 5
        double sCrit;
        int flag;
    };
    for (Roll r : {Roll{9999, 2499, 0, 25, 1}, Roll{9999, 2500, 0, 25, 0}, Roll{9999, 1999, 4, 0, 1},
                   Roll{9999, 2000, 4, 0, 0}}) {
        Rig rig;
        rig.S(W::Crit_Rate, r.sCrit);
        rig.S(W::Crit_Damage, 200);
        rig.S(W::Poison_DamageCrit, 5);
        // Id 100102 falls into group 1001, and the group lookup accepts it. The damage extra
        // further down asks for one exact id instead.
        if (r.buffStacks > 0) rig.target.buffs[100102] = int(r.buffStacks);
        // The head-shot draw comes first for a table enemy, so the critical value has to be
        // second; 9999 makes the head shot fail.
        rig.ctx.script = {r.head, r.crit};
        rig.Hit();
        EXPECT_EQ(rig.target.hits[0].flagOrKind, r.flag) << "crit draw " << r.crit;
        ExpectAmount(rig.target.hits[0].amount, r.flag == 1 ? 2000 : 1000);
    }
}

// The order and number of draws are part of the formula's behaviour: one extra or missing draw
// gives every later roll a different value. With an empty script, only chances of 100 succeed
// here.
TEST(DamageFormula, DrawsInTheFixedOrder) {
    using Draws = std::vector<std::pair<int, int>>;
    // The two ranges the formula asks for, ten-thousandths for the chances and hundredths for the
    // resistance and gold rolls.
    const std::pair<int, int> R{0, 10000}, pct{0, 100};
    struct Order {
        const char* name;
        void (*change)(Rig&);
        Draws draws;
    };
    const Order orders[] = {
        {"table enemy: head then critical", [](Rig&) {}, {R, R}},
        {"no table id: critical only", [](Rig& r) { r.target.tableId = 0; }, {R}},
        {"head shot: no critical draw", [](Rig& r) { r.S(W::HeadShot_Rate, 100); }, {R}},
        {"explosion: crush", [](Rig& r) { r.type = DamageType::Explosion; }, {R, R, R}},
        {"energy: disintegration then its resist",
         [](Rig& r) {
             r.type = DamageType::Enegy;
             // The resistance is rolled only once disintegration has succeeded, so a certain
             // chance is needed to see the fourth draw.
             r.S(W::Disint_Rate, 100);
         },
         {R, R, R, pct}},
        {"energy without success: no resist draw", [](Rig& r) { r.type = DamageType::Enegy; }, {R, R, R}},
        {"energy on an obstacle: no disintegration",
         [](Rig& r) {
             r.type = DamageType::Enegy;
             r.target.armour = EnemyDamageType::Obstacle;
         },
         {R, R}},
        {"hero hit with hit gold: gold last",
         [](Rig& r) {
             r.type = DamageType::Explosion;
             // The gold roll comes after the crush roll, and the crush roll is taken even though
             // its chance is 0.
             r.ctx.block->HitDropGold = 30;
         },
         {R, R, R, pct}},
        {"kill: no extras, no gold",
         [](Rig& r) {
             r.type = DamageType::Explosion;
             r.ctx.block->HitDropGold = 30;
             // The main hit of 1000 kills at 10 hit points, so neither the crush nor the gold is
             // rolled.
             r.target.hp = 10;
         },
         {R, R}},
    };
    for (const Order& o : orders) {
        Rig rig;
        o.change(rig);
        rig.Hit();
        EXPECT_EQ(rig.ctx.draws, o.draws) << o.name;
    }
}

TEST(DamageFormula, ReportsHeadShotsCriticalsDamageAndKills) {
    Rig rig;
    rig.S(W::HeadShot_Rate, 100);
    rig.target.hp = 500;
    rig.target.row.m_IsBoss = true;
    EXPECT_EQ(rig.Hit(), 3);
    EXPECT_EQ(rig.ctx.CountReports(A::HeadShotTimes), 1);
    EXPECT_EQ(rig.ctx.CountReports(A::CritTimes), 0);
    ASSERT_EQ(rig.ctx.headShotEffects.size(), 1u);
    EXPECT_EQ(rig.ctx.headShotEffects[0], rig.hitPos);
    // Asserted first, so the loop below is sure to meet a kill record and its checks cannot be
    // skipped.
    ASSERT_EQ(rig.ctx.CountReports(A::KillEnemy), 1);
    for (const auto& r : rig.ctx.reports) {
        if (r.type == A::KillEnemy) {
            EXPECT_EQ(r.v1, 1);  // boss
            EXPECT_EQ(r.v2, rig.ctx.heroIndex);
            EXPECT_EQ(r.v3, 7);
            EXPECT_EQ(r.num, 1);
        }
        if (r.type == A::HighestDamage) {
            // The damage report carries the amount dealt, 5000, and not the 500 hit points the
            // target had left.
            EXPECT_EQ(r.num, 5000);
        }
    }
    EXPECT_EQ(rig.ctx.killEvents, std::vector<int>{7});
    EXPECT_EQ(rig.target.killedBy, 7);

    // No effect for a hit without a point; a critical counts once.
    Rig crit;
    // A hit point at the origin means that no point is known, so the effect has nowhere to appear.
    // The head shot itself stays certain.
    crit.hitPos = glm::vec3(0.0f);
    crit.S(W::HeadShot_Rate, 100);
    crit.Hit();
    EXPECT_TRUE(crit.ctx.headShotEffects.empty());
    Rig c2;
    c2.S(W::Crit_Rate, 100);
    c2.Hit();
    EXPECT_EQ(c2.ctx.CountReports(A::CritTimes), 1);
}

// Hero and automatic weapons earn kill reports and buff events; enemy and ownerless shots earn
// none, and leave the target's killer id at 0. Automatic weapons report hero index -1, and only
// the automatic gun raises the separate gun counter; the turret does not.
TEST(DamageFormula, KillReportsByOwner) {
    struct Owner {
        OwnerType owner;
        int weapon;
        bool turret;
        int killReports, heroIndex, gunKills, buffEvents, killedBy;
    };
    for (Owner o : {Owner{OwnerType::Hero, 7, false, 1, 2, 0, 1, 7},
                    Owner{OwnerType::AutoWeapon, Global::AutoGunID, false, 1, -1, 1, 1, Global::AutoGunID},
                    Owner{OwnerType::AutoWeapon, 10101, true, 1, -1, 0, 1, 10101},
                    Owner{OwnerType::Enemy, 7, false, 0, 0, 0, 0, 0},
                    Owner{OwnerType::None, 7, false, 0, 0, 0, 0, 0}}) {
        Rig rig;
        rig.shot.ownerType = o.owner;
        rig.Weapon(o.weapon);
        if (o.turret) rig.ctx.groups[Global::TurretWeaponGroupID] = {o.weapon};
        // Each owner reads its damage from a different source. Setting all of them to 1000 lets
        // one rig kill the target with 10 hit points for every owner.
        rig.ctx.autoAttack = rig.ctx.idleEnemyHp = rig.shot.SelfAttck = 1000;
        rig.target.hp = 10;
        EXPECT_EQ(rig.Hit(), 2);
        EXPECT_EQ(rig.ctx.CountReports(A::KillEnemy), o.killReports) << int(o.owner);
        for (const auto& r : rig.ctx.reports)
            if (r.type == A::KillEnemy) {
                EXPECT_EQ(r.v2, o.heroIndex);
            }
        EXPECT_EQ(rig.ctx.autoGunKills, o.gunKills) << int(o.owner);
        EXPECT_EQ(int(rig.ctx.killEvents.size()), o.buffEvents) << int(o.owner);
        EXPECT_EQ(rig.target.killedBy, o.killedBy) << int(o.owner);
        // The damage report follows the same split as the kill report, so one expected number
        // serves both.
        EXPECT_EQ(rig.ctx.CountReports(A::HighestDamage), o.killReports);
    }
    // A kill of a target without a table row reports no kill record but still the buff event.
    Rig rig;
    // The table id stays 5 while the row lookup returns null. The kill record needs the row, but
    // the buff event does not.
    rig.target.hasRow = false;
    rig.target.hp = 10;
    rig.Hit();
    EXPECT_EQ(rig.ctx.CountReports(A::KillEnemy), 0);
    EXPECT_EQ(rig.ctx.killEvents.size(), 1u);
}

struct ExtraCase {
    const char* name;
    void (*change)(Rig&);
    // The expected extra hits in the order they are dealt; an empty list means that none may
    // happen.
    std::vector<FakeTarget::Hit> extras;
};

class DamageExtras : public ::testing::TestWithParam<ExtraCase> {};

TEST_P(DamageExtras, FollowASurvivingHit) {
    Rig rig;
    GetParam().change(rig);
    rig.Hit();
    const auto& got = rig.target.extras;
    const auto& want = GetParam().extras;
    // The sizes must match before the loop, since it indexes both lists by the same counter.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ExpectAmount(got[i].amount, want[i].amount);
        EXPECT_EQ(got[i].type, want[i].type);
        EXPECT_EQ(got[i].flagOrKind, want[i].flagOrKind);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamageExtras,
    ::testing::Values(ExtraCase{"Crush",
                                [](Rig& r) {
                                    r.type = DamageType::Explosion;
                                    r.S(W::Crush_Rate, 100);
                                    // Crush is a share of the hit: 1000 x 50 percent = 500,
                                    // recorded as kind 1.
                                    r.S(W::Crush_DamageRate, 50);
                                },
                                {{500, DamageType::Explosion, 1}}},
                      ExtraCase{"CrushAtLeastOne",
                                [](Rig& r) {
                                    r.type = DamageType::Explosion;
                                    // The damage rate stays 0, so the computed crush is 0. The
                                    // fake target does not round extras up, so the 1 it records
                                    // comes from the formula.
                                    r.S(W::Crush_Rate, 100);
                                },
                                {{1, DamageType::Explosion, 1}}},
                      ExtraCase{"CrushOnlyForExplosions",
                                [](Rig& r) {
                                    // The shot stays a strike, so even a certain crush must not
                                    // happen.
                                    r.S(W::Crush_Rate, 100);
                                    r.S(W::Crush_DamageRate, 50);
                                },
                                {}},
                      ExtraCase{"CrushRateWithTeamBonus",
                                [](Rig& r) {
                                    r.type = DamageType::Explosion;
                                    r.S(W::Crush_Rate, 50);
                                    r.H(W::Crush_Rate, 100);  // 50 x 2 = a certain crush
                                    r.S(W::Crush_DamageRate, 50);
                                    // The team value scales the damage rate too: 50 percent x 1.2
                                    // = 60 percent of 1000 = 600.
                                    r.H(W::Crush_DamageRate, 20);
                                },
                                {{600, DamageType::Explosion, 1}}},
                      ExtraCase{"Disintegration",
                                [](Rig& r) {
                                    r.type = DamageType::Enegy;
                                    r.target.hp = 10000;
                                    r.S(W::Disint_Rate, 100);
                                    // The share is taken from the hit points left after the main
                                    // hit: (10000 - 1000) x 10 percent = 900, and not 1000.
                                    r.S(W::Disint_HPReduce, 10);
                                },
                                {{900, DamageType::Enegy, 2}}},
                      ExtraCase{"DisintegrationResisted",
                                [](Rig& r) {
                                    r.type = DamageType::Enegy;
                                    r.target.hp = 10000;
                                    // The unscripted resistance roll is 99, below 100, so the
                                    // target resists. The extra then drops to 1 but is still
                                    // dealt.
                                    r.target.resistDisint = 100;
                                    r.S(W::Disint_Rate, 100);
                                    r.S(W::Disint_HPReduce, 10);
                                },
                                {{1, DamageType::Enegy, 2}}},
                      ExtraCase{"DisintegrationReducedByBuff",
                                [](Rig& r) {
                                    r.type = DamageType::Enegy;
                                    r.target.hp = 10000;
                                    r.target.reduceDisint = 0.5f;
                                    r.S(W::Disint_Rate, 100);
                                    r.S(W::Disint_HPReduce, 10);
                                    // The team doubles the share and the target's buff halves it
                                    // again: 10 percent x 2 x 0.5 = 10 percent of the remaining
                                    // 9000.
                                    r.H(W::Disint_HPReduce, 100);
                                },
                                {{900, DamageType::Enegy, 2}}},
                      ExtraCase{"NoDisintegrationOfObstacles",
                                [](Rig& r) {
                                    r.type = DamageType::Enegy;
                                    r.target.armour = EnemyDamageType::Obstacle;
                                    r.S(W::Disint_Rate, 100);
                                    r.S(W::Disint_HPReduce, 10);
                                },
                                {}},
                      ExtraCase{"PoisonExtraByStacks",
                                [](Rig& r) {
                                    r.S(W::Poison_DamageBuff, 20);
                                    r.S(W::Poison_DamagePercent, 50);
                                    // Stacks multiply the share: 1000 x 20 percent x 3 = 600, then
                                    // the poison percentage gives 600 x 1.5 = 900.
                                    r.target.buffs[100101] = 3;
                                },
                                {{900, DamageType::Poison, 0}}},
                      ExtraCase{"PoisonExtraNeedsTheExactBuff",
                                [](Rig& r) {
                                    r.S(W::Poison_DamageBuff, 20);
                                    // Same group as 100101 but another id. The extra asks for the
                                    // exact buff, so three stacks of this one give nothing.
                                    r.target.buffs[100102] = 3;
                                },
                                {}},
                      ExtraCase{"NoPoisonExtraForPoisonShots",
                                [](Rig& r) {
                                    r.type = DamageType::Poison;
                                    r.S(W::Poison_DamageBuff, 20);
                                    r.target.buffs[100101] = 3;
                                },
                                {}},
                      ExtraCase{"PoisonExtraAfterCrushUsesTheCrushAmount",
                                [](Rig& r) {
                                    r.type = DamageType::Explosion;
                                    r.S(W::Crush_Rate, 100);
                                    r.S(W::Crush_DamageRate, 50);
                                    r.S(W::Poison_DamageBuff, 20);
                                    r.S(W::Poison_DamagePercent, 50);
                                    // The poison extra builds on the amount of the blow before it,
                                    // here the crush: 500 x 20 percent x 3 = 300, x 1.5 = 450.
                                    // Swapping the two extras would change both the order and this
                                    // value.
                                    r.target.buffs[100101] = 3;
                                },
                                {{500, DamageType::Explosion, 1}, {450, DamageType::Poison, 0}}},
                      ExtraCase{"CrushKillSkipsThePoisonExtra",
                                [](Rig& r) {
                                    r.type = DamageType::Explosion;
                                    // The hit leaves 200 and the crush of 500 kills, so the poison
                                    // step must not touch a dead target.
                                    r.target.hp = 1200;
                                    r.S(W::Crush_Rate, 100);
                                    r.S(W::Crush_DamageRate, 50);
                                    r.S(W::Poison_DamageBuff, 20);
                                    r.target.buffs[100101] = 3;
                                },
                                {{500, DamageType::Explosion, 1}}},
                      ExtraCase{"NoExtrasAfterAKill",
                                [](Rig& r) {
                                    r.type = DamageType::Explosion;
                                    // The main hit of 1000 already kills, which ends the sequence
                                    // before any extra although the crush is certain.
                                    r.target.hp = 500;
                                    r.S(W::Crush_Rate, 100);
                                    r.S(W::Crush_DamageRate, 50);
                                },
                                {}},
                      ExtraCase{"AutoWeaponPoisonExtraWithoutTeamEntry",
                                [](Rig& r) {
                                    r.shot.ownerType = OwnerType::AutoWeapon;
                                    r.Weapon(Global::AutoGunID);
                                    // Weapon has just created default entries for this id, so they
                                    // must be erased after that call. The extra must then work
                                    // from the shot's values alone and still reach 900.
                                    r.ctx.block->HeroAttDictionary[W::Poison_DamageBuff].erase(
                                        Global::AutoGunID);
                                    r.ctx.block->HeroAttDictionary[W::Poison_DamagePercent].erase(
                                        Global::AutoGunID);
                                    r.ctx.autoAttack = 1000;
                                    r.S(W::Poison_DamageBuff, 20);
                                    r.S(W::Poison_DamagePercent, 50);
                                    r.target.buffs[100101] = 3;
                                },
                                {{900, DamageType::Poison, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamageFormula, CrushKillReportsOnce) {
    Rig rig;
    rig.type = DamageType::Explosion;
    rig.target.hp = 1200;
    rig.S(W::Crush_Rate, 100);
    rig.S(W::Crush_DamageRate, 50);
    // The main hit leaves 200 hit points and would return 1; the 2 comes from the crush that
    // kills. The kill must be reported for that blow alone and not once per blow.
    EXPECT_EQ(rig.Hit(), 2);
    EXPECT_EQ(rig.ctx.CountReports(A::KillEnemy), 1);
    EXPECT_EQ(rig.ctx.CountReports(A::HighestDamage), 2);  // the hit and the crush
}

// Membership of group 1 skips the stack limits but still needs the target's consent. Otherwise a
// hero goes by the team limit and an automatic weapon by the weapon row; the cases give the two
// limits different values to show which one is read.
TEST(DamageFormula, PoisonBuffRules) {
    struct Rule {
        const char* name;
        OwnerType owner;
        bool group1, teamEntry;
        double teamLimit;
        float rowLimit;
        bool canPoison, added;
    };
    for (Rule r :
         {Rule{"group 1 always poisons", OwnerType::Hero, true, true, 0, 0, true, true},
          Rule{"group 1 but the target refuses", OwnerType::Hero, true, true, 0, 0, false, false},
          Rule{"hero with a team limit", OwnerType::Hero, false, true, 3, 0, true, true},
          Rule{"hero with a team limit of 0 ignores the row", OwnerType::Hero, false, true, 0, 2, true,
               false},
          Rule{"automatic gun by its row", OwnerType::AutoWeapon, false, true, 3, 2, true, true},
          Rule{"automatic gun with row limit 0", OwnerType::AutoWeapon, false, true, 3, 0, true, false},
          Rule{"hero without a team entry falls to the row rule", OwnerType::Hero, false, false, 0, 2, true,
               false}}) {
        Rig rig;
        rig.shot.ownerType = r.owner;
        rig.ctx.autoAttack = 1000;
        if (r.group1) rig.ctx.group1Members = {7};
        if (r.teamEntry)
            rig.H(W::Poison_StackLimit, r.teamLimit);
        else
            rig.ctx.block->HeroAttDictionary[W::Poison_StackLimit].erase(7);
        rig.row.m_Poison_StackLimit = r.rowLimit;
        rig.target.canPoison = r.canPoison;
        rig.Hit();
        // The fake only logs the id, so this counts what one hit asked for: one request at most.
        EXPECT_EQ(rig.target.added, r.added ? std::vector<int>{100101} : std::vector<int>{}) << r.name;
    }
    Rig dead;
    dead.ctx.group1Members = {7};
    dead.target.canPoison = true;
    // The other conditions are met, so only the kill by the 1000 damage can stop the buff.
    dead.target.hp = 10;
    dead.Hit();
    EXPECT_TRUE(dead.target.added.empty());
}

TEST(DamageFormula, HeroHitDropsGoldBelowTheChance) {
    for (auto [roll, gold] : {std::pair{29, 1}, std::pair{30, 0}}) {
        Rig rig;
        rig.ctx.block->HitDropGold = 30;
        // The first two values make the head shot and the critical fail; the third is the gold
        // roll. A chance of 30 accepts 29 and refuses 30.
        rig.ctx.script = {9999, 9999, roll};
        rig.Hit();
        EXPECT_EQ(rig.target.lootGold, gold) << roll;
    }
    Rig automatic;
    automatic.shot.ownerType = OwnerType::AutoWeapon;
    automatic.ctx.autoAttack = 1000;
    // The unscripted roll of 99 would pass a chance of 100, so the missing gold is due to the
    // owner being an automatic weapon.
    automatic.ctx.block->HitDropGold = 100;
    automatic.Hit();
    EXPECT_EQ(automatic.target.lootGold, 0);
}

// Weapon 27 runs the same certain critical as a control: its counters keep 15 and 40, while those
// of weapon 26 go back to 0.
TEST(DamageFormula, CriticalHitOfWeapon26ClearsItsCounters) {
    for (int id : {26, 27}) {
        Rig rig;
        rig.Weapon(id);
        // This pointer keeps the attribute set alive until the checks below, which read it through
        // the reference after the hit.
        auto owner = std::make_shared<WeaponAttInfo>();
        WeaponAttInfo& set = *owner;
        set.weaponData = &rig.row;
        set.CritAdd = 15;
        set.DamageAdd = 40;
        rig.shot.WeaponAttInfoNow = owner;
        rig.S(W::Crit_Rate, 100);
        rig.Hit();
        EXPECT_EQ(set.CritAdd, id == 26 ? 0 : 15);
        EXPECT_EQ(set.DamageAdd, id == 26 ? 0 : 40);
    }
}

// Road blocks take the research cut and the critical: 200 x 0.7 = 140, doubled by a critical of
// 200 percent to 280. The damage goes to the context and not to the target.
TEST(DamageFormula, RoadBlockAndObstacleVariants) {
    struct Variant {
        double tech107;
        double crit;
        double dealt;
    };
    for (Variant v : {Variant{30, 0, 140}, Variant{30, 100, 280}, Variant{0, 0, 200}}) {
        Rig rig;
        rig.shot.ownerType = OwnerType::Enemy;
        rig.shot.SelfAttck = 200;
        rig.Tech(107, v.tech107);
        rig.S(W::Crit_Rate, v.crit);
        rig.S(W::Crit_Damage, 200);
        rig.shot.HitRoadBlockTarget(&rig.target);
        ASSERT_EQ(rig.ctx.roadBlockDamage.size(), 1u);
        ExpectAmount(rig.ctx.roadBlockDamage[0], v.dealt);
        // The target has a table id, for which a normal hit would roll a head shot too. Here only
        // the critical is drawn, and not even a critical is reported.
        EXPECT_EQ(rig.ctx.draws.size(), 1u);
        EXPECT_TRUE(rig.ctx.reports.empty());
    }
    Rig rig;
    rig.shot.ownerType = OwnerType::Enemy;
    rig.shot.SelfAttck = 200;
    rig.target.armour = EnemyDamageType::Obstacle;
    rig.S(W::DamageRate_Obstacle, 50);
    // Set to a value that would matter if it were read: 200 x 50 percent = 100, and with the cut
    // it would be 70.
    rig.Tech(107, 30);  // the research cut is the road blocks' only
    rig.shot.HitObstacle_EnemyTarget(&rig.target, DamageType::Strike);
    ASSERT_EQ(rig.target.hits.size(), 1u);
    ExpectAmount(rig.target.hits[0].amount, 100);
    EXPECT_EQ(rig.target.hits[0].flagOrKind, 0);
    rig.shot.HitRoadBlockTarget(nullptr);
    // Covers both calls: the obstacle hit went to the target and not to the road blocks, and a
    // null target was ignored.
    EXPECT_TRUE(rig.ctx.roadBlockDamage.empty());
}

}  // namespace
