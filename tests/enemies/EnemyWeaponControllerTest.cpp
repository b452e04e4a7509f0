// An enemy's gun: it loads its weapon row only once the tables, network time and profile exist,
// keeps the trigger released without a row (saying so once), gives one pressed frame per Fire
// with the enemy's attack, and aims by position only in the two ground-aiming modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../weapons/WeaponTestSupport.h"
#include "SettingLogTestAccess.h"
#include "enemies/EnemyWeaponController.h"
#include "engine/core/Transform.h"
#include "profile/PlayerDataSave.h"

namespace {

using weapontest::WeaponFixture;
using AM = WeaponController::AimingMode;

class EnemyGun : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        SettingLogTestAccess::SetListener([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
        WeaponData w;
        w.m_ID = 901;
        w.m_AmmoType = 0;
        w.m_RateOfFire = 600;
        w.m_Ammo = -1;
        w.m_MagzineCapacity = -1;
        Row(w);
    }
    void TearDown() override {
        SettingLogTestAccess::SetListener(nullptr);
        WeaponFixture::TearDown();
    }
    // A gun object: the driver and the enemy adapter on it.
    EnemyWeaponController* Gun(int row) {
        driver = MakeWeapon();
        owner->weapon = nullptr;  // the adapter alone writes the trigger
        auto* gun = driver->gameObject()->AddComponent<EnemyWeaponController>();
        gun->WeaponTableID = row;
        return gun;
    }
    void Frame() { world->Step(kFrame); }

    WeaponController* driver = nullptr;
    std::vector<std::string> errors;
};

TEST_F(EnemyGun, TheDriverBecomesAnEnemyWeaponWhenTheGunIsMade) {
    Gun(901);
    EXPECT_EQ(driver->WeaponOwnerType, OwnerType::Enemy);
}

struct ReadyCase {
    const char* name;
    bool netTime;
    bool tablesRead;
    bool profile;
    bool loads;
};

class GunLoad : public EnemyGun, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(GunLoad, TheRowLoadsOnlyWhenTablesNetworkTimeAndProfileAreThere) {
    const ReadyCase& c = GetParam();
    WebTime::GetNetTimeOver = c.netTime;
    DataTables::TablesReadFinish = c.tablesRead;
    if (!c.profile) PlayerDataSave::Save.reset();
    EnemyWeaponController* gun = Gun(901);
    Frame();
    EXPECT_EQ(gun->weaponData != nullptr, c.loads);
    EXPECT_EQ(driver->weaponDataNow != nullptr, c.loads);
    EXPECT_EQ(driver->WeaponAttInfoNow != nullptr, c.loads);
}

INSTANTIATE_TEST_SUITE_P(EnemyGun, GunLoad,
                         ::testing::Values(ReadyCase{"AllThere", true, true, true, true},
                                           ReadyCase{"NoNetworkTime", false, true, true, false},
                                           ReadyCase{"TablesNotRead", true, false, true, false},
                                           ReadyCase{"NoProfile", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyGun, EachFireGivesOnePressedFrameWithTheEnemysAttackEvenWhenCalledTwice) {
    EnemyWeaponController* gun = Gun(901);
    gun->EnemyAttack = 37.5;
    Frame();  // the row loads
    ASSERT_NE(gun->weaponData, nullptr);
    EXPECT_EQ(driver->FireState(), 0);

    gun->Fire();
    gun->Fire();
    Frame();
    EXPECT_EQ(driver->FireState(), 1);
    EXPECT_DOUBLE_EQ(driver->WeaponAttack, 37.5);
    EXPECT_FALSE(gun->AttackFlag);
    Frame();
    EXPECT_EQ(driver->FireState(), 0);
    Frame();
    EXPECT_EQ(driver->FireState(), 0);
    EXPECT_FALSE(BulletTestAccess::GivenLog().empty());  // the pressed frame fired
    const size_t shots = BulletTestAccess::GivenLog().size();

    // A later Fire presses once more.
    for (int i = 0; i < 64; ++i) Frame();
    gun->Fire();
    Frame();
    EXPECT_EQ(driver->FireState(), 1);
    Frame();
    EXPECT_EQ(driver->FireState(), 0);
    EXPECT_GT(BulletTestAccess::GivenLog().size(), shots);
}

// A gun whose row is missing never initialises its driver, keeps the trigger released however
// often it is told to fire, tries the row again every frame and says the miss once.
TEST_F(EnemyGun, AMissingRowKeepsTheTriggerReleasedIsRetriedAndLoggedOnce) {
    EnemyWeaponController* gun = Gun(930);
    for (int i = 0; i < 5; ++i) {
        gun->Fire();
        Frame();
        EXPECT_EQ(driver->FireState(), 0);
    }
    EXPECT_EQ(gun->weaponData, nullptr);
    EXPECT_EQ(driver->WeaponAttInfoNow, nullptr);
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("930"), std::string::npos);

    // The row arrives later: the next frame loads it.
    WeaponData w;
    w.m_ID = 930;
    w.m_AmmoType = 0;
    w.m_RateOfFire = 600;
    w.m_Ammo = -1;
    w.m_MagzineCapacity = -1;
    Row(w);
    Frame();
    ASSERT_NE(gun->weaponData, nullptr);
    EXPECT_EQ(driver->weaponDataNow, gun->weaponData);
    EXPECT_EQ(errors.size(), 1u);
}

struct AimCase {
    AM mode;
    bool setsPos;
};

class GunAim : public EnemyGun, public ::testing::WithParamInterface<AimCase> {};

TEST_P(GunAim, OnlyGroundAimingModesTakeTheTargetsPosition) {
    EnemyWeaponController* gun = Gun(901);
    driver->aimingMode = GetParam().mode;
    driver->TargetPos = glm::vec3(9, 9, 9);
    engine::Object* target = world->CreateObject("Block");
    target->transform()->setPosition({-1.5f, 2, 4});
    gun->SetTarget(target);
    EXPECT_EQ(gun->Target.Get(), target);
    EXPECT_EQ(driver->TargetObj.Get(), target);
    EXPECT_EQ(driver->TargetPos, GetParam().setsPos ? glm::vec3(-1.5f, 0, 4) : glm::vec3(9, 9, 9));

    gun->SetTarget(nullptr);
    EXPECT_EQ(driver->TargetObj.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EnemyGun, GunAim,
                         ::testing::Values(AimCase{AM::Auto, false}, AimCase{AM::Front, false},
                                           AimCase{AM::Strafe, true}, AimCase{AM::TapPos, true}));

TEST_F(EnemyGun, WithoutADriverTheGunOnlyKeepsItsTarget) {
    engine::Object* o = world->CreateObject("Bare");
    auto* gun = o->AddComponent<EnemyWeaponController>();
    engine::Object* target = world->CreateObject("Block");
    gun->SetTarget(target);
    gun->Fire();
    Frame();
    EXPECT_EQ(gun->Target.Get(), target);
    EXPECT_EQ(gun->weaponData, nullptr);
    EXPECT_TRUE(gun->AttackFlag);  // nothing reads it without a driver
}

}  // namespace
