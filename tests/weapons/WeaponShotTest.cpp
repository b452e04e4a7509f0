/*
 * Fires a weapon on a stepped world, or calls its single steps directly, and checks the numbers
 * and objects a shot leaves behind. Most tests build a row with Gun, bind it through Bound, then
 * drive the trigger with Frame and Hold or set fields and call one method. Results are read from
 * the weapon, its attribute set, the bullet log, the recorded sound requests or the pool. The
 * tables hold the formulas as worked numbers, so a change to a formula shows up as one named or
 * numbered row.
 */
#include <gtest/gtest.h>

#include "GameRecorders.h"
#include "WeaponTestSupport.h"
#include "combat/HeroAttInfo.h"
#include "data/MapData.h"
#include "data/WeaponGroupData.h"
#include "enemies/EnemyController.h"
#include "engine/render/CameraShaker.h"
#include "ui/BattleCameraShake.h"

using weapontest::WeaponFixture;

namespace {

// Gives the tests an enemy whose aim point they write themselves.
class Target : public EnemyController {};

// A rate of 480 a minute is one shot every 60 / 480 = 0.125 s, which is exactly 8 frames of 1/64
// s. The template and sound names stay empty here, and Row fills them in.
WeaponData Gun(int id) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 480;
    w.m_MagzineCapacity = 30;
    w.m_Ammo = 90;
    w.m_ReloadTime = 2;
    return w;
}

class ShotTest : public WeaponFixture {
protected:
    // The weapon is bound to the table's copy of the row, not to g, because callers pass
    // temporaries such as Gun(50) that end with the call. The deck slot is filled before
    // WeaponInitialize, which gets the matching slot index 0.
    WeaponController* Bound(const WeaponData& g, int loaded = 30) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, loaded, 90);
        WeaponController* w = MakeWeapon();
        w->WeaponInitialize(&row, 0);
        return w;
    }
    // Points into the deck set held by AttClass::weaponAttInfos, so it isn't owned here. It is
    // null until Bound has run, which is why tests change the set only after binding.
    WeaponAttInfo* set = nullptr;
};

// The expected angle is (base + fireCount * add) * (1 - accuracy / 100) * (1 - heroAccuracy /
// 100), with only half the add while fireStep is below halfChances. The first row gives 2 + 4 * 1
// = 6, the second 2 + 4 * 0.5 = 4. The fourth gives 6 * 0.5 * 0.8 = 2.4, so the two accuracies
// multiply and aren't summed.
struct ScatterCase {
    float base, add;
    int fireCount, fireStep, halfChances;
    double accuracy, heroAccuracy;
    float expected;
};

class Scatter : public ShotTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(Scatter, GrowsWithTheStringAndShrinksWithAccuracy) {
    const ScatterCase& c = GetParam();
    WeaponController* w = Bound(Gun(50));
    set->WeaponAttDictionary[WeaponAtt::ProbabilityOfHit] = c.accuracy;
    AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    // The inner key is the weapon ID, so it has to match the 50 given to Gun above.
    AttClass::heroAttInfo->HeroAttDictionary[WeaponAtt::ProbabilityOfHit][50] = c.heroAccuracy;
    w->scatteringAngle = c.base;
    w->scatteringAngleAdd = c.add;
    w->_FireCount = c.fireCount;
    w->FireStep = c.fireStep;
    w->scatteringAngleHalfAddChances = c.halfChances;
    EXPECT_FLOAT_EQ(w->_scatteringAngle(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Scatter,
                         ::testing::Values(ScatterCase{2, 1, 4, 3, 3, 0, 0, 6},       // full add
                                           ScatterCase{2, 1, 4, 2, 3, 0, 0, 4},       // below: half the add
                                           ScatterCase{2, 1, 4, 3, 3, 50, 0, 3},      // set accuracy 50 %
                                           ScatterCase{2, 1, 4, 3, 3, 50, 20, 2.4f},  // and the hero's 20 %
                                           ScatterCase{0, 2, 10, 8, 3, 0, 0, 20}));

// Four seconds with the trigger held leave time for about 32 shots at 8 a second, so the 30 loaded
// rounds are what limits the string. FireCount goes on counting past 12 while _FireCount, the one
// the scatter uses, stops at 10. The angle is then 10 * 2 = 20.
TEST_F(ShotTest, AGunThatNeverPausesCapsItsScatterAtTheTenthShot) {
    WeaponData g = Gun(901);
    const WeaponData& row = Row(g);
    WeaponController* w = MakeWeapon();
    w->WeaponOwnerType = WeaponController::OwnerType::AutoWeapon;
    w->scatteringAngleAdd = 2;
    w->WeaponInitialize(&row, -1);
    // Index -1 binds the weapon to a set of its own instead of a deck slot, so the load is written
    // there.
    w->PrivateAttInfo()->AmmoNow = 30;
    Hold(2, 4);
    EXPECT_GT(w->FireCount, 12);
    EXPECT_EQ(w->_FireCount, 10);
    EXPECT_FLOAT_EQ(w->_scatteringAngle(), 20);
}

// In the rows for 6, 9 and 12 the strength is angle / 100 - 0.03, for example 0.12 - 0.03 = 0.09.
// For 14 that would be 0.11, which is above a tenth, and the row expects 0.15 instead. For 4 it
// would be only 0.01, and no shake is expected at all.
struct ShakeCase {
    float angle;
    bool shakes;
    float strength;
};

class Shake : public ShotTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, StrengthFollowsTheScatterWithAJumpAboveATenth) {
    engine::Object* camera = world->CreateObject("Camera");
    auto* kit = camera->AddComponent<engine::CameraShaker>();
    camera->AddComponent<BattleCameraShake>();
    world->Step(kFrame);  // the camera takes the shake role in its Start
    WeaponController* w = Bound(Gun(50));
    w->scatteringAngle = GetParam().angle;
    // With no add the scatter equals the base angle, so the string's length has no part in the
    // result.
    w->scatteringAngleAdd = 0;
    w->FireShake();
    EXPECT_EQ(kit->shakeCount(), GetParam().shakes ? 1u : 0u);
    // The scale is compared only for rows that start a shake, as the others have no strength to
    // check.
    if (GetParam().shakes) {
        EXPECT_NEAR(kit->globalScale, GetParam().strength, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Shake,
                         ::testing::Values(ShakeCase{12, true, 0.09f}, ShakeCase{14, true, 0.15f},
                                           ShakeCase{6, true, 0.03f}, ShakeCase{9, true, 0.06f},
                                           ShakeCase{4, false, 0}, ShakeCase{0, false, 0}));

// One row for each way a factor is built, with the spec values read as percentages. LoadedBonus1
// has 5 rounds loaded at 10 % each, so 1 + 0.5 = 1.5. EmptyPartBonus9 has 30 - 20 = 10 rounds
// missing at 4 % each, so 1.4. EmptyPartAndStacks26 has 20 missing at 2 %, and its 1.4 is
// multiplied by 1 + 50 / 100, giving 2.1 where a sum would give 1.9.
struct FactorCase {
    const char* name;
    int id;
    int loaded;
    float specValue1, specValue2, specValue3;
    float damageAdd;
    // Passed on as the second argument of GetDamageFixRatio. The rows for weapon 2 differ only in
    // this value and expect 1.5 with it and 1 without, while the row for weapon 50 sets it and
    // still expects 1.
    bool flag;
    float expected;
};

class DamageFactor : public ShotTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(DamageFactor, WeaponIdsScaleTheirShots) {
    const FactorCase& c = GetParam();
    WeaponData g = Gun(c.id);
    g.m_SpecValue1 = c.specValue1;
    g.m_SpecValue2 = c.specValue2;
    g.m_SpecValue3 = c.specValue3;
    WeaponController* w = Bound(g, c.loaded);
    set->DamageAdd = c.damageAdd;
    // The result is left in DamageFixRatio, so the field is read after the call.
    w->GetDamageFixRatio(nullptr, c.flag);
    EXPECT_NEAR(w->DamageFixRatio, c.expected, 1e-5);
}

// The magazine holds 30.
INSTANTIATE_TEST_SUITE_P(Table, DamageFactor,
                         ::testing::Values(FactorCase{"LoadedBonus1", 1, 5, 0, 10, 0, 0, false, 1.5f},
                                           FactorCase{"EmptyPartBonus9", 9, 20, 4, 0, 0, 0, false, 1.4f},
                                           FactorCase{"Special2", 2, 30, 5, 50, 0, 0, true, 1.5f},
                                           FactorCase{"Plain2", 2, 30, 5, 50, 0, 0, false, 1},
                                           FactorCase{"Flat15", 15, 30, 25, 0, 0, 0, false, 1.25f},
                                           FactorCase{"Special25", 25, 30, 0, 40, 0, 0, true, 1.4f},
                                           FactorCase{"EmptyPartAndStacks26", 26, 10, 0, 2, 1, 50, false,
                                                      2.1f},
                                           FactorCase{"OtherIds", 50, 5, 9, 9, 9, 9, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is m_SpecValue1 and it is inclusive: 5 loaded rounds against a value of 5 pass, 4
// don't.
TEST_F(ShotTest, WeaponsTwoAndFiveFireTheirSpecialShotOnlyWhileEnoughIsLoaded) {
    WeaponData g = Gun(5);
    g.m_SpecValue1 = 5;
    g.m_SpecValue2 = 50;
    WeaponController* w = Bound(g, 5);
    EXPECT_TRUE(w->CheckBulletPath());
    set->AmmoNow = 4;
    EXPECT_FALSE(w->CheckBulletPath());
}

TEST_F(ShotTest, AShotIsSetUpAtTheMuzzleTowardsTheTargetsAimPoint) {
    WeaponController* w = Bound(Gun(50));
    engine::Object* e = world->CreateObject("Enemy");
    e->transform()->setPosition({0, 0, 20});
    Target* t = e->AddComponent<Target>();
    // The muzzle sits at (0, 1, 0.5), so this point lies exactly 20 straight ahead of it. A shot
    // without recoil would fly along +z.
    t->AimPointPosition = {0, 1, 20.5f};
    w->SetEnemyTarget(t);
    Frame(1);
    ASSERT_EQ(BulletTestAccess::GivenLog().size(), 1u);
    const Bullet::Given& g = BulletTestAccess::GivenLog()[0];
    EXPECT_EQ(g.weaponId, 50);
    EXPECT_EQ(g.ownerType, 0);
    EXPECT_FLOAT_EQ(g.damageRate, 100);
    EXPECT_EQ(g.position, glm::vec3(0, 1, 0.5f));
    // muzzleDir is a rotation. Turning the forward axis by it gives the direction of flight, which
    // can be compared without caring how the rotation is written.
    const glm::vec3 dir = g.muzzleDir * glm::vec3(0, 0, 1);
    EXPECT_NEAR(dir.x, 0, 0.2f);  // the recoil may turn it a little sideways
    EXPECT_GT(dir.z, 0.98f);
    EXPECT_EQ(w->ShootTimes_Swich, 1);
    EXPECT_EQ(w->ammoNow(), 29);
}

// At 0.125 s a shot, 0.3 s holds at least two shots, yet the list has one entry, because a new
// flash replaces the one before it. The flash pointer can still be read after the pause, since a
// pooled object is switched off and not destroyed.
TEST_F(ShotTest, OnlyTheNewestFlashStaysAndAPauseReturnsIt) {
    WeaponController* w = Bound(Gun(50));
    Hold(2, 0.3);
    ASSERT_GE(ShotTimes().size(), 2u);
    ASSERT_EQ(w->emittedMuzzleObj.size(), 1u);
    engine::Object* flash = w->emittedMuzzleObj[0].Get();
    ASSERT_TRUE(flash);
    EXPECT_TRUE(flash->activeSelf());
    // The flash hangs under the muzzle, so it moves with the gun while it shows.
    EXPECT_EQ(flash->parent(), w->muzzlePoint->gameObject());
    Hold(0, 0.75);
    EXPECT_TRUE(w->emittedMuzzleObj.empty());
    EXPECT_FALSE(flash->activeSelf());  // back in the pool
}

TEST_F(ShotTest, HitEffectsKeepTheNewestPerTargetAndDropEverythingOlder) {
    WeaponController* w = Bound(Gun(50));
    engine::Object* a = world->CreateObject("A");
    engine::Object* b = world->CreateObject("B");
    auto fx = [&](const char* n, engine::Object* target) {
        engine::Object* o = world->CreateObject(n);
        w->hitEffectList.push_back({o, target});
        return o;
    };
    // Entries run from oldest to newest: B0, A1, B1, A2. Processing a removes A1, because A2 is
    // newer for the same target, and B0, which lies before it. B1 and A2 stay in their order.
    fx("B0", b);
    fx("A1", a);
    engine::Object* b1 = fx("B1", b);
    engine::Object* a2 = fx("A2", a);
    w->HitEffectsProcess(a);
    ASSERT_EQ(w->hitEffectList.size(), 2u);
    EXPECT_EQ(w->hitEffectList[0].hitEffect.Get(), b1);
    EXPECT_EQ(w->hitEffectList[1].hitEffect.Get(), a2);
}

TEST_F(ShotTest, HitsOnOneObjectCountOnlyAfterTheLeastIntervalAndGoneObjectsLeaveTheList) {
    WeaponController* w = Bound(Gun(50));
    w->minHitInterval = 0.5f;
    engine::Object* a = world->CreateObject("A");
    engine::Object* b = world->CreateObject("B");
    // The hit at 1.25 comes 0.25 s after the last counted one and is refused. The hit at 1.5 is
    // exactly 0.5 s after 1.0 and counts, so the limit is inclusive and a refused hit doesn't
    // restart the interval. Each object has its own interval, which is why b counts at 1.25. All
    // these times are exact in binary, so the equality at the limit holds.
    EXPECT_TRUE(w->BulletStatus(a, 1.0f));
    EXPECT_FALSE(w->BulletStatus(a, 1.25f));
    EXPECT_TRUE(w->BulletStatus(b, 1.25f));
    EXPECT_TRUE(w->BulletStatus(a, 1.5f));
    // b has to be gone before the next call, since the list is cleared of gone objects during
    // BulletStatus. Only the entry for a is left then.
    world->DestroyImmediate(b);
    EXPECT_TRUE(w->BulletStatus(a, 2.0f));
    EXPECT_EQ(w->HitObjList.size(), 1u);
}

TEST_F(ShotTest, WeaponTwentySixStacksCriticalAndDamageWithEveryShot) {
    WeaponData g = Gun(26);
    g.m_SpecValue1 = 3;
    g.m_SpecValue3 = 2;
    WeaponController* w = Bound(g);
    // Each shot adds m_SpecValue1 to the critical value and m_SpecValue3 to the damage value, so
    // two shots give 2 * 3 = 6 and 2 * 2 = 4.
    w->FireDoSomething();
    w->FireDoSomething();
    EXPECT_FLOAT_EQ(set->CritAdd, 6);
    EXPECT_FLOAT_EQ(set->DamageAdd, 4);
}

// Pooled effects that went back on their own timer and were taken again by someone else: the
// weapon's next flash, a pause, putting it away and the hit-effect limit leave them with their new
// user.
TEST_F(ShotTest, AnEffectThatWentBackOnItsOwnStaysWithItsNextUser) {
    WeaponController* w = Bound(Gun(50));
    engine::Object* target = world->CreateObject("Target");
    Frame(2);
    engine::Object* flash = w->MuzzleObj.Get();
    ASSERT_TRUE(flash);
    engine::Object* fx = ObjectPool::LoadFromResources("WeaponPrefab/Muzzle/Muzzle_Shotgun", true);
    ASSERT_TRUE(fx);
    w->hitEffectList.push_back({fx, target});
    // A newer entry for the same target makes fx the one that the limit has to remove.
    w->hitEffectList.push_back({world->CreateObject("Newer"), target});

    ObjectPool::PutIntoPool(flash);  // their own timers ran out
    ObjectPool::PutIntoPool(fx);
    engine::Object* flashAgain = ObjectPool::LoadFromResources("WeaponPrefab/Muzzle/Muzzle_Rifle", true);
    engine::Object* fxAgain = ObjectPool::LoadFromResources("WeaponPrefab/Muzzle/Muzzle_Shotgun", true);
    // The pool must hand out the very same objects again. With other objects the checks at the end
    // would pass without testing anything, so the test stops here if that fails.
    ASSERT_EQ(flashAgain, flash);
    ASSERT_EQ(fxAgain, fx);

    w->HitEffectsProcess(target);  // the limit of one per target trims the older entry
    w->HideWeaponEffect();
    Hold(0, 1);  // the burst ends and the pause empties both lists
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_TRUE(fx->activeSelf());
    // The weapon's own reference reads as empty once the flash has gone back, although the object
    // itself is active again with its next user.
    EXPECT_FALSE(w->MuzzleObj);
    // The next user gives them back through the same pool as before.
    ObjectPool::PutIntoPool(flash);
    EXPECT_EQ(ObjectPool::LoadFromResources("WeaponPrefab/Muzzle/Muzzle_Rifle", true), flash);
}

// The counterpart of the test above: this flash never went back by itself, so it still belongs to
// the weapon and HideWeaponEffect has to return it.
TEST_F(ShotTest, TheWeaponsOwnFlashGoesBackWhenItIsPutAway) {
    WeaponController* w = Bound(Gun(50));
    Frame(2);
    engine::Object* flash = w->MuzzleObj.Get();
    ASSERT_TRUE(flash);
    w->HideWeaponEffect();
    EXPECT_FALSE(flash->activeSelf());
}

// A looping shot sound ("Loop_50") starts with the first shot of a string and plays once for the
// whole string, stops when the trigger is released, starts again with the next press, and stops
// when the weapon object is destroyed while it plays.
TEST_F(ShotTest, TheLoopingShotSoundFollowsTheTrigger) {
    WeaponData g = Gun(50);
    g.m_OtherSfx1 = "Loop_50";
    WeaponController* w = Bound(g);
    // Keeps only the requests for this one sound, in order, with " loop" added to those that asked
    // for looping. Other sounds of the shot don't disturb the comparison.
    auto loops = [] {
        std::vector<std::string> v;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.name == "Loop_50") v.push_back(r.operation + (r.loop ? " loop" : ""));
        return v;
    };
    // Half a second covers several shots but must bring a single request, so the sound is tied to
    // the string and not to each shot.
    Hold(2, 0.5);
    EXPECT_GE(ShotTimes().size(), 3u);
    EXPECT_EQ(loops(), std::vector<std::string>{"PlaySFX loop"});
    EXPECT_TRUE(w->isPlayingShootLoopSFX);
    Hold(0, 0.5);
    EXPECT_EQ(loops(), (std::vector<std::string>{"PlaySFX loop", "StopSFX"}));
    EXPECT_FALSE(w->isPlayingShootLoopSFX);
    Hold(2, 0.25);
    // The trigger is still held at this point, so the last StopSFX can only come from the weapon
    // being destroyed.
    world->DestroyImmediate(w->gameObject());
    EXPECT_EQ(loops(), (std::vector<std::string>{"PlaySFX loop", "StopSFX", "PlaySFX loop", "StopSFX"}));
}

// What weapons 8, 9 and 23 change on their shots. The row gives a critical rate of 10 and a head-shot
// rate of 5 and no piercing; a special chance of 100 always and 0 never gives the special shot.
struct FinishCase {
    const char* name;
    int id;
    float specValue1, specValue2, specValue3;
    bool secondShot;  // the shot read is the burst's second, fired with the trigger held (state 2)
    // With the special shot of weapon 8 or 23 the rate becomes 1, otherwise it stays at the row's
    // 0. Only weapon 8 raises the two limits to 999 as well.
    float piercingRate;
    int maxPiercingNum, hitsMax;
    // Damage starts from 100, and the 30 of weapon 8 makes it 130. For weapon 23 the head-shot
    // rate starts from 5: the first shot of a press adds 20 and the special shot adds 35. That
    // gives 5 + 20 + 35 = 60 for both, 5 + 35 = 40 for a held special shot and 5 + 20 = 25 for a
    // plain first shot.
    double weaponDamageRate, critRate, headShotRate;
};

class ShotFinish : public ShotTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(ShotFinish, WeaponIdsChangeTheShotTheyFire) {
    const FinishCase& c = GetParam();
    WeaponData g = Gun(c.id);
    // Base rates other than zero show whether a weapon adds to the row's value or replaces it, as
    // weapon 9 does when its critical rate goes from 10 to 100.
    g.m_Crit_Rate = 10;
    g.m_HeadShot_Rate = 5;
    g.m_SpecValue1 = c.specValue1;
    g.m_SpecValue2 = c.specValue2;
    g.m_SpecValue3 = c.specValue3;
    Bound(g);
    Frame(1);
    std::vector<Bullet*> first = world->FindObjectsOfType<Bullet>();
    ASSERT_EQ(first.size(), 1u);
    Bullet* b = first[0];
    if (c.secondShot) {
        // Eight frames are exactly one firing interval, so one more shot appears while the first
        // bullet is still in flight.
        Hold(2, 0.125);  // 480 shots a minute
        std::vector<Bullet*> both = world->FindObjectsOfType<Bullet>();
        ASSERT_EQ(both.size(), 2u);
        // The order in which the world lists its objects isn't relied on: the second shot is
        // whichever bullet isn't the first.
        b = both[0] == first[0] ? both[1] : both[0];
    }
    EXPECT_FLOAT_EQ(b->piercingRate, c.piercingRate);
    EXPECT_EQ(b->maxPiercingNum, c.maxPiercingNum);
    EXPECT_EQ(b->hitsMax, c.hitsMax);
    EXPECT_DOUBLE_EQ(b->projectileAttInfo.WeaponDamageRate, c.weaponDamageRate);
    EXPECT_DOUBLE_EQ(b->projectileAttInfo.Get(WeaponAtt::Crit_Rate), c.critRate);
    EXPECT_DOUBLE_EQ(b->projectileAttInfo.Get(WeaponAtt::HeadShot_Rate), c.headShotRate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShotFinish,
    ::testing::Values(FinishCase{"Special8PiercesEverything", 8, 100, 30, 0, false, 1, 999, 999, 130, 10, 5},
                      FinishCase{"Plain8", 8, 0, 30, 0, false, 0, 0, 1, 100, 10, 5},
                      FinishCase{"Special9IsCritical", 9, 0, 100, 0, false, 0, 0, 1, 100, 100, 5},
                      FinishCase{"Plain9", 9, 0, 0, 0, false, 0, 0, 1, 100, 10, 5},
                      FinishCase{"Special23FirstOfAPress", 23, 20, 100, 35, false, 1, 0, 1, 100, 10, 60},
                      FinishCase{"Special23Held", 23, 20, 100, 35, true, 1, 0, 1, 100, 10, 40},
                      FinishCase{"Plain23FirstOfAPress", 23, 20, 0, 35, false, 0, 0, 1, 100, 10, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// The turret factor: the map's m_TurretAttackFix of 150 % in a staged battle for a weapon listed
// in weapon group 11, else 1.
struct TurretCase {
    const char* name;
    BattleManager::State state;
    // Each of these takes away one condition: no group in the table, a group without this weapon's
    // ID, or no current map.
    bool groupExists, listed, mapKnown;
    float expected;
};

class TurretFactor : public ShotTest, public ::testing::WithParamInterface<TurretCase> {};

TEST_P(TurretFactor, AppliesInStagedBattlesToTheTurretGroup) {
    const TurretCase& c = GetParam();
    WeaponController* w = Bound(Gun(10101));
    if (c.groupExists) {
        auto group = std::make_shared<WeaponGroupData>();
        group->WeaponIDList = {c.listed ? 10101 : 10201, 0};
        (*DataTables::WeaponGroupTable)[Global::TurretWeaponGroupID] = group;
    }
    MapData map;
    // The value is a percentage, so 150 becomes a factor of 1.5.
    map.m_TurretAttackFix = 150;
    BattleManager::MapID_Now = c.mapKnown ? &map : nullptr;
    BattleManager::NowState = c.state;
    EXPECT_FLOAT_EQ(w->GetTurretDamageFix(), c.expected);
    // The static pointer refers to a local of this test, so it is cleared before map goes out of
    // scope. The check above is an EXPECT, which lets the test run on to this line even when it
    // fails.
    BattleManager::MapID_Now = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TurretFactor,
    ::testing::Values(TurretCase{"Listed", BattleManager::State::Boss, true, true, true, 1.5f},
                      TurretCase{"IdleMap", BattleManager::State::Idle, true, true, true, 1},
                      TurretCase{"NotListed", BattleManager::State::Boss, true, false, true, 1},
                      TurretCase{"NoGroup", BattleManager::State::Boss, false, false, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An enemy's gun aims at a plain object by the angles to it from behind: Euler(pitch, 180 -+ yaw, 0)
// with the muzzle at (0, 1, 0.5). Without a target it fires along its own facing.
struct EnemyAimCase {
    const char* name;
    glm::vec3 offset;  // target - muzzle
    // The offset scaled to length 1. For Below the length is sqrt(25 + 100) = 11.18, which gives
    // -5 / 11.18 = -0.44721 and -10 / 11.18 = -0.89443.
    glm::vec3 direction;
};

class EnemyAim : public ShotTest, public ::testing::WithParamInterface<EnemyAimCase> {};

TEST_P(EnemyAim, TurnsTowardsThePlainTarget) {
    const EnemyAimCase& c = GetParam();
    WeaponController* w = MakeWeapon();
    w->WeaponOwnerType = WeaponController::OwnerType::Enemy;
    engine::Object* t = world->CreateObject("RoadBlock");
    // Placed relative to the muzzle and not to the gun's origin, because the angles are measured
    // from the muzzle.
    t->transform()->setPosition(glm::vec3(0, 1, 0.5f) + c.offset);
    w->TargetObj = t;
    w->SetTargetingRotation();
    const glm::vec3 d = w->targetingRotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(d.x, c.direction.x, 1e-4);
    EXPECT_NEAR(d.y, c.direction.y, 1e-4);
    EXPECT_NEAR(d.z, c.direction.z, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyAim,
    ::testing::Values(EnemyAimCase{"RightBehind", {10, 0, -10}, {0.70711f, 0, -0.70711f}},
                      EnemyAimCase{"LeftBehind", {-10, 0, -10}, {-0.70711f, 0, -0.70711f}},
                      EnemyAimCase{"Below", {0, -5, -10}, {0, -0.44721f, -0.89443f}},
                      EnemyAimCase{"Straight", {0, 0, -4}, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotTest, AnEnemysGunWithoutATargetFiresAlongItsFacing) {
    WeaponController* w = MakeWeapon();
    w->WeaponOwnerType = WeaponController::OwnerType::Enemy;
    // A yaw of 90 degrees turns the forward axis from +z to +x, which is the direction expected
    // below.
    w->transform()->setEulerAngles({0, 90, 0});
    w->SetTargetingRotation();
    const glm::vec3 d = w->targetingRotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(d.x, 1, 1e-4);
    EXPECT_NEAR(d.z, 0, 1e-4);
}

// Every tap-aimed hero shot puts the tap marker at the aimed point; the marker goes back to the
// pool on its own a second later, so single shots a second and a half apart keep using one marker.
TEST_F(ShotTest, TheTapMarkerGoesBackToThePoolAfterEachShot) {
    WeaponData g = Gun(50);
    g.m_AimMode = 3;
    WeaponController* w = Bound(g);
    w->burstLengthBase = 1;
    // The owner writes state 1 for one frame and then 0, so each round below fires one shot.
    owner->releaseAfterPress = true;
    // The search includes inactive objects, so a marker waiting in the pool is counted too. A
    // count of 1 in every round therefore means that no second marker was ever made.
    auto markers = [&] {
        std::vector<engine::Object*> v;
        for (engine::Transform* t : world->FindObjectsOfType<engine::Transform>(true))
            if (t->gameObject()->name() == "TapGround") v.push_back(t->gameObject());
        return v;
    };
    for (int i = 0; i < 3; ++i) {
        // The point moves by 1 each round, so the position check proves that the reused marker was
        // placed anew.
        w->TargetPos = {1, 0.1f, 10.f + float(i)};
        Frame(1);
        ASSERT_EQ(markers().size(), 1u);
        EXPECT_TRUE(markers()[0]->activeSelf());
        EXPECT_EQ(markers()[0]->transform()->position(), w->TargetPos);
        // Longer than the marker's one second, so it is back in the pool before the next shot asks
        // for one.
        Hold(0, 1.5);
        EXPECT_FALSE(markers()[0]->activeSelf()) << "back in the pool";
    }
    EXPECT_EQ(ShotTimes().size(), 3u);
}

}  // namespace
