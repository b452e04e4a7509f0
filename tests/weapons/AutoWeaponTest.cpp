/*
 * Checks the automatic gun and the mount that carries it, from the choice of an enemy to the shots
 * that leave the barrel. The mount picks a living enemy from the shared battle list and passes it
 * to the gun and its timer, and the timer releases volleys of three shots while the gun turns
 * towards the aim point. Some tests drive the timer or the target choice alone, others put the
 * mount straight into its firing state, and the last one goes through the whole rise. Battle state
 * is reached through static pointers, so the fixture sets them before each test and clears the
 * battle pointer afterwards.
 */
#include <gtest/gtest.h>

#include "GameRecorders.h"
#include "WeaponTestSupport.h"
#include "combat/HeroAttInfo.h"
#include "combat/Tech.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/Template.h"
#include "weapons/AutoWeaponBase.h"
#include "weapons/AutoWeaponController.h"
#include "weapons/WeaponController_AutoGun.h"

using weapontest::WeaponFixture;

namespace {

// Adds nothing, so the tests run on the behaviour of EnemyController itself.
class Target : public EnemyController {};

// The road-block gun: unlimited, no magazine, 480 shots a minute inside a volley.
WeaponData GunRow() {
    WeaponData w;
    w.m_ID = 901;
    w.m_AmmoType = 0;
    // 60 / 480 = 0.125 s between shots, the spacing the unscaled cadence case expects.
    w.m_RateOfFire = 480;
    w.m_Ammo = -1;
    w.m_MagzineCapacity = -1;
    return w;
}

class AutoWeaponTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        Row(GunRow());
        // Active is a plain pointer to a member of this fixture, so TearDown has to clear it
        // before the member dies.
        BattleManager::Active = &battle;
        // The idle state has a timer rule of its own on early maps; the boss state gives the other
        // tests the ordinary delay plus half an interval.
        BattleManager::NowState = BattleManager::State::Boss;
        AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    }
    void TearDown() override {
        BattleManager::Active = nullptr;
        WeaponFixture::TearDown();
    }
    // Puts an enemy on the ground with its aim point 1 above it and enters it in the list the
    // mount searches. The aim point is stored once here, so moving the transform later does not
    // rewrite it.
    Target* Enemy(float x, float z) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition({x, 0, z});
        Target* t = o->AddComponent<Target>();
        t->AimPointPosition = {x, 1, z};
        BattleManager::enemys.push_back(t);
        return t;
    }
    // A firing mount with its gun, the hero holding no weapon.
    WeaponController_AutoGun* FiringMount(AutoWeaponBase*& mount) {
        // The state is set to Fire by hand, which skips the rise and the wait after Show. The
        // mount comes back through the reference parameter and the gun as the result.
        engine::Object* mountObj = world->CreateObject("Mount");
        engine::Object* dir = world->CreateObject("TargetDir", mountObj);
        auto* gun = MakeWeapon<WeaponController_AutoGun>("AutoGun");
        owner->weapon = nullptr;
        gun->gameObject()->AddComponent<AutoWeaponController>();
        mount = mountObj->AddComponent<AutoWeaponBase>();
        mount->WeaponObj = gun->gameObject();
        mount->TargetDirObj = dir;
        mount->nowState = AutoWeaponBase::FireState::Fire;
        return gun;
    }
    BattleManager battle;
};

struct CadenceCase {
    const char* name;
    bool skill;
    double techPercent;  // the research bonus of the speed-up skill
    // A full interval is 3 s divided by the speed factor. The first wait is (1.5 + 3 / 2) /
    // factor, which equals one full interval, so the same number also checks the first volley.
    float volleyGap;     // seconds between volleys
    // Does not shrink in step with the volley gap: factor 2 leaves it at 0.125 s and factor 4
    // divides it by only 1.5.
    float shotSpacing;   // inside a volley
};

class Cadence : public AutoWeaponTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(Cadence, VolleysComeOnTheIntervalScaledByTheSpeedFactor) {
    const CadenceCase& c = GetParam();
    Tech::TechAttMap[Tech::AttEnum::AutoWeaponSkillFireRatPercent] = c.techPercent;
    // 1000 far outlasts the 12.5 s run, so the factor cannot change halfway. With 0 the research
    // bonus has no effect, which is why Factor1 carries 100 and still expects 3 s.
    battle.SkillSpeedUpTime = c.skill ? 1000 : 0;
    auto* gun = MakeWeapon<WeaponController_AutoGun>("AutoGun");
    owner->weapon = nullptr;  // the gun's own timer drives it
    auto* timer = gun->gameObject()->AddComponent<AutoWeaponController>();
    ASSERT_EQ(gun->WeaponOwnerType, WeaponController::OwnerType::AutoWeapon);
    timer->SetTarget(Enemy(0, 20));
    // The run ends between volleys in each case. At factor 1 they start at 3, 6, 9 and 12 s and
    // the last shot comes at 12.25 s; at factor 4 the last volley starts at 12 s and the next is
    // due at 12.75 s. A length that cut a volley short would break the check for multiples of
    // three.
    world->Advance(12.5, 64);

    EXPECT_FLOAT_EQ(gun->_fireInterval(), c.shotSpacing);
    const auto t = ShotTimes();
    ASSERT_GE(t.size(), 9u);
    ASSERT_EQ(t.size() % 3, 0u) << "every volley is three shots";
    // Compares the first shots of neighbouring volleys; at least nine shots means at least two
    // gaps are measured.
    for (size_t i = 3; i < t.size(); i += 3)
        EXPECT_FLOAT_EQ(t[i] - t[i - 3], c.volleyGap) << "volley " << i / 3;
    // The first volley: the 1.5 s delay and half an interval, both scaled.
    EXPECT_NEAR(t[0], c.volleyGap, 1.0 / 32);
    for (const auto& g : BulletTestAccess::GivenLog())
        EXPECT_EQ(g.ownerType, int(WeaponController::OwnerType::AutoWeapon));
}

// Speed factor = (100 + research) / 100 with the skill running: 1, 2 and 4.
INSTANTIATE_TEST_SUITE_P(Table, Cadence,
                         ::testing::Values(CadenceCase{"Factor1", false, 100, 3.0f, 0.125f},
                                           CadenceCase{"Factor2", true, 100, 1.5f, 0.125f},
                                           CadenceCase{"Factor4", true, 300, 0.75f, 0.125f / 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The timer restarts even with nobody to shoot at: 1.5 + 1.5 = 3 s pass, a new 3 s interval begins
// and 0.5 s of it is used. A timer that waited at zero for a target would fail the lower bound.
TEST_F(AutoWeaponTest, WithoutATargetTheIntervalRunsAndNoVolleyFires) {
    auto* gun = MakeWeapon<WeaponController_AutoGun>("AutoGun");
    owner->weapon = nullptr;
    auto* timer = gun->gameObject()->AddComponent<AutoWeaponController>();
    world->Advance(3.5, 64);
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
    EXPECT_GT(timer->FireInterval, 2.0f);  // restarted once at 3 s: about 2.5 s left
    EXPECT_LT(timer->FireInterval, 3.0f);
}

TEST_F(AutoWeaponTest, EarlyIdleMapsFireRightAfterTheDelay) {
    IdleMapData map;
    map.m_IdleMapID = 2;
    BattleManager::NowState = BattleManager::State::Idle;
    BattleManager::idleMapDataNow = &map;
    auto* gun = MakeWeapon<WeaponController_AutoGun>("AutoGun");
    owner->weapon = nullptr;
    auto* timer = gun->gameObject()->AddComponent<AutoWeaponController>();
    EXPECT_EQ(timer->FireInterval, 0);
    // Map 2 starts with no interval left, map 3 with half of the 3 s interval. The timer reads the
    // map when it is reset, hence the explicit call.
    map.m_IdleMapID = 3;
    timer->ResetTimer();
    EXPECT_FLOAT_EQ(timer->FireInterval, 1.5f);
    // The map is a local variable, so the static pointer must let go of it before the test
    // returns.
    BattleManager::idleMapDataNow = nullptr;
}

// --- The mount's target choice ---

struct MountCase {
    const char* name;
    std::vector<glm::vec2> enemies;  // (x, z); the mount stands at z 0
    // Indices into enemies whose health is set to 0; they stay in the battle list, so the search
    // itself has to pass over them.
    std::vector<int> dead;
    int expected;  // index into enemies, -1 none
};

class MountTargets : public AutoWeaponTest, public ::testing::WithParamInterface<MountCase> {};

// One choice must reach three places: the mount, the timer and the gun, which holds the enemy's
// game object. With no valid enemy all three are empty.
TEST_P(MountTargets, TakesTheNearestLivingEnemyInTheLaneWithinReach) {
    const MountCase& c = GetParam();
    engine::Object* mountObj = world->CreateObject("Mount");
    engine::Object* dir = world->CreateObject("TargetDir", mountObj);
    auto* gun = MakeWeapon<WeaponController_AutoGun>("AutoGun");
    owner->weapon = nullptr;
    auto* timer = gun->gameObject()->AddComponent<AutoWeaponController>();
    auto* mount = mountObj->AddComponent<AutoWeaponBase>();
    mount->WeaponObj = gun->gameObject();
    mount->TargetDirObj = dir;
    mount->nowState = AutoWeaponBase::FireState::Fire;
    std::vector<Target*> list;
    for (const auto& p : c.enemies) list.push_back(Enemy(p.x, p.y));
    for (int d : c.dead) list[size_t(d)]->Hp = 0;
    mount->TryToGetNewEnemyTarget(false);
    EnemyController* want = c.expected < 0 ? nullptr : list[size_t(c.expected)];
    EXPECT_EQ(mount->EnemyTarget.Get(), want);
    EXPECT_EQ(timer->EnemyTarget.Get(), want);
    EXPECT_EQ(gun->TargetObj.Get(), want ? list[size_t(c.expected)]->gameObject() : nullptr);
}

// The lane spans x from -6 to 6 with both edges included. The enemy at x 6.01 is closer than the
// one at z 15 and still loses. Reach ends short of 31, and between equals the earlier entry in the
// list wins.
INSTANTIATE_TEST_SUITE_P(Table, MountTargets,
                         ::testing::Values(MountCase{"Nearest", {{0, 20}, {1, 12}, {-2, 25}}, {}, 1},
                                           MountCase{"LaneEdgesIncluded", {{6, 10}, {-6, 11}}, {}, 0},
                                           MountCase{"OutsideTheLaneNever", {{6.01f, 5}, {0, 15}}, {}, 1},
                                           MountCase{"ThirtyOneIsTooFar", {{0, 31}}, {}, -1},
                                           MountCase{"JustWithinReach", {{0, 30.9f}}, {}, 0},
                                           MountCase{"FirstOfEqualsWins", {{1, 10}, {-1, 10}}, {}, 0},
                                           MountCase{"DeadSkipped", {{0, 5}, {0, 9}}, {0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoWeaponTest, AHeldLivingTargetStaysUntilTheNextResetAndTheStageChangeDropsIt) {
    engine::Object* mountObj = world->CreateObject("Mount");
    auto* gun = MakeWeapon<WeaponController_AutoGun>("AutoGun");
    owner->weapon = nullptr;
    gun->gameObject()->AddComponent<AutoWeaponController>();
    auto* mount = mountObj->AddComponent<AutoWeaponBase>();
    mount->WeaponObj = gun->gameObject();
    mount->nowState = AutoWeaponBase::FireState::Fire;
    Target* far = Enemy(0, 20);
    mount->TryToGetNewEnemyTarget(false);
    // 40 is beyond the reach for a new choice, and the next enemy stands much closer, yet a call
    // with false keeps the held one. Passing true forces a fresh search.
    far->transform()->setPosition({0, 0, 40});
    Target* near = Enemy(0, 3);
    mount->TryToGetNewEnemyTarget(false);
    EXPECT_EQ(mount->EnemyTarget.Get(), far);
    mount->TryToGetNewEnemyTarget(true);
    EXPECT_EQ(mount->EnemyTarget.Get(), near);
    // During the stage change even a call with false gives up the target, although the near enemy
    // is alive and within reach.
    battle.NextStageAnimationFlag = true;
    mount->TryToGetNewEnemyTarget(false);
    EXPECT_EQ(mount->EnemyTarget.Get(), nullptr);
}

TEST_F(AutoWeaponTest, TheGunTurnsTowardsItsTargetAtItsTurnSpeed) {
    AutoWeaponBase* mount = nullptr;
    auto* gun = FiringMount(mount);
    Enemy(5, 5);  // 45 degrees to the right
    mount->TryToGetNewEnemyTarget(false);
    ASSERT_TRUE(mount->EnemyTarget);
    world->Step(0.125);  // 180 deg/s: 22.5 degrees
    EXPECT_NEAR(gun->transform()->eulerAngles().y, 22.5f, 0.01f);
    // 0.25 s would allow another 45 degrees, to 67.5, so this step shows that the turn does not
    // overshoot.
    world->Step(0.25);  // reaches 45 and stops there
    EXPECT_NEAR(gun->transform()->eulerAngles().y, 45.f, 0.01f);
}

// The gun turns towards the aim point plus half the box the aim point carries, whatever box the
// enemy's body has: an enemy at (2, 4) with a body box of 4 x 4 and an aim point (2, 1, 4).
struct AimBoxCase {
    const char* name;
    bool aimBox;  // a 2 x 2 box on the aim point
    float yaw;    // atan of (x + half box) / (z + half box)
};

class AimBox : public AutoWeaponTest, public ::testing::WithParamInterface<AimBoxCase> {};

// With the box the yaw is atan((2 + 1) / (4 + 1)) = 30.96 degrees, without it atan(2 / 4) = 26.57.
TEST_P(AimBox, TheGunFollowsTheAimPointsBox) {
    AutoWeaponBase* mount = nullptr;
    auto* gun = FiringMount(mount);
    Target* t = Enemy(2, 4);
    engine::Object* body = world->CreateObject("Body", t->gameObject());
    // A decoy: if the body box were used by mistake, the yaw would be atan((2 + 2) / (4 + 2)) =
    // 33.69 degrees, which matches neither case.
    body->AddComponent<engine::BoxCollider>()->size = {4, 2, 4};
    engine::Object* aim = world->CreateObject("Aim", t->gameObject());
    aim->transform()->setLocalPosition({0, 1, 0});
    if (GetParam().aimBox) aim->AddComponent<engine::BoxCollider>()->size = {2, 1, 2};
    t->AimPoint = aim;
    mount->TryToGetNewEnemyTarget(false);
    ASSERT_TRUE(mount->EnemyTarget);
    world->Step(0.25);  // up to 45 degrees at 180 deg/s: it arrives
    EXPECT_NEAR(gun->transform()->eulerAngles().y, GetParam().yaw, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, AimBox,
                         ::testing::Values(AimBoxCase{"HalfTheAimPointsBox", true, 30.9638f},
                                           AimBoxCase{"NoBoxOnTheAimPoint", false, 26.5651f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The shipped mount: raised, it hands the gun its timer and starts shooting at the nearest enemy.
TEST_F(AutoWeaponTest, TheShippedMountRisesArmsItsGunAndFires) {
    // Supplies the gun's row with a bullet prefab path before the mount is instantiated.
    Row([] {
        WeaponData w = GunRow();
        w.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Bullet_AutoGun";
        return w;
    }());
    engine::Object* mountObj = engine::Instantiate(
        *world, *engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase"));
    ASSERT_TRUE(mountObj);
    auto* mount = mountObj->GetComponent<AutoWeaponBase>();
    Target* t = Enemy(0, 12);
    world->Step(kFrame);
    mount->Show();
    // 0.4 + 0.5 = 0.9 s, so the mount is still idle at 0.75 s and firing at 1 s.
    world->Advance(0.75, 64);  // 0.4 s raise, then 0.5 s until it fires
    EXPECT_EQ(mount->nowState, AutoWeaponBase::FireState::Idle);
    world->Advance(0.25, 64);
    EXPECT_EQ(mount->nowState, AutoWeaponBase::FireState::Fire);
    EXPECT_EQ(mount->EnemyTarget.Get(), t);
    // Long enough for one volley, due about 3 s after firing starts and over 0.25 s later, and too
    // short for a second one 3 s after the first.
    world->Advance(3.5, 64);  // the 1.5 s delay and half an interval
    EXPECT_EQ(BulletTestAccess::GivenLog().size(), 3u);
    mount->Hide();
    // Hide takes effect at once; no frame is stepped before the check.
    EXPECT_EQ(mount->nowState, AutoWeaponBase::FireState::Idle);
}

}  // namespace
