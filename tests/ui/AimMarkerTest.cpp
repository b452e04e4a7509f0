#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "battle/BattleManager.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "shop/ShopItemInfo.h"
#include "ui/SightBead.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace uitest {
namespace {

using Mode = WeaponController::AimingMode;

// The screen layer with its marker root, the hero holding a weapon whose row names the shipped
// cross marker, a camera at the origin looking down +z, and two enemies ahead.
class AimMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Screen::SetSize(1080, 1920);  // the reference size: one unit is one pixel
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* cam = world->CreateObject("BattleCamera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        ui->SightBeadRoot = world->CreateObject("SightBeadRoot");
        ui->SightBeadRoot->AddComponent<engine::RectTransform>();

        engine::Object* heroObj = world->CreateObject("Hero");
        hero = heroObj->AddComponent<HeroController>();
        pose = heroObj->AddComponent<HeroActionManager>();
        weapon = world->CreateObject("Gun")->AddComponent<WeaponController>();
        weapon->setEnabled(false);  // only its aiming is read here
        row.m_SightBeadName = "UI/UIPrefab/Battle/SightBead/SightBead_Normal";
        weapon->weaponDataNow = &row;
        hero->weaponController = weapon;
        for (float x : {0.f, 2.f}) {
            engine::Object* o = world->CreateObject("Zombie");
            auto* e = o->AddComponent<EnemyController>();
            e->AimPointPosition = {x, 0, 10};
            enemies.push_back(e);
        }
        world->Step(1.0 / 60);
    }
    void TearDown() override {
        world.reset();
        UIManager::Active = nullptr;
        UIManager::sightBead = nullptr;
        HeroController::Active = nullptr;
        HeroActionManager::Active = nullptr;
        BattleManager::Active = nullptr;
        engine::Resources::SetRoots(savedRoots_);
    }
    void Aim(Mode mode) { weapon->aimingMode = mode; }
    // Markers under the root that are showing.
    std::vector<SightBead*> Shown() const {
        std::vector<SightBead*> out;
        for (const auto& o : ui->SightBeadRoot->children())
            if (o->activeSelf()) out.push_back(o->GetComponent<SightBead>());
        return out;
    }
    glm::vec2 PosOf(const SightBead* b) const {
        return b->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    // Where a world point shows on the screen layer, worked out from the camera: 60 degrees of
    // view over 1920 pixels, so a point at depth d and height y stands 960 y / (d tan 30) above
    // the centre.
    static glm::vec2 Expected(glm::vec3 p) {
        const float f = 960.f / std::tan(glm::radians(30.f));
        return {p.x / p.z * f, p.y / p.z * f};
    }

    std::vector<std::filesystem::path> savedRoots_;
    std::unique_ptr<engine::World> world;
    UIManager* ui = nullptr;
    HeroController* hero = nullptr;
    HeroActionManager* pose = nullptr;
    WeaponController* weapon = nullptr;
    WeaponData row;
    std::vector<EnemyController*> enemies;
    BattleManager battle;  // a battle driver that is never stepped, for the cases that need one
};

TEST_F(AimMarkerTest, AnAutoWeaponMarksItsTargetAndTheNextTargetReplacesIt) {
    Aim(Mode::Auto);
    ui->ShowSightBead(enemies[0]);
    ASSERT_EQ(Shown().size(), 1u);
    SightBead* first = Shown()[0];
    EXPECT_EQ(UIManager::sightBead.Get(), first);
    EXPECT_EQ(weapon->SightBeadObj.Get(), first->gameObject());
    EXPECT_EQ(first->enemy.Get(), enemies[0]);
    const glm::vec2 at = PosOf(first);
    EXPECT_NEAR(at.x, 0.f, 0.5f);
    EXPECT_NEAR(at.y, 0.f, 0.5f);

    ui->ShowSightBead(enemies[1]);
    ASSERT_EQ(Shown().size(), 1u);  // the old one had no hide animation: it went straight back
    SightBead* second = Shown()[0];
    EXPECT_EQ(second->enemy.Get(), enemies[1]);
    EXPECT_EQ(weapon->SightBeadObj.Get(), second->gameObject());
    world->Step(1.0 / 60);
    const glm::vec2 want = Expected({2, 0, 10});
    EXPECT_NEAR(PosOf(second).x, want.x, 0.5f);
    EXPECT_NEAR(PosOf(second).y, want.y, 0.5f);
}

TEST_F(AimMarkerTest, AnAutoWeaponLosingItsTargetOnlyHidesTheMarker) {
    Aim(Mode::Auto);
    ui->ShowSightBead(enemies[0]);
    ui->ShowSightBead(nullptr);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(weapon->SightBeadObj);
}

TEST_F(AimMarkerTest, AFrontWeaponMarksThePointAheadOfTheHeroWhateverTheTarget) {
    Aim(Mode::Front);
    hero->transform()->setPosition({1, 0, 3});
    pose->WeaponPoseTypeNow = HeroActionManager::WeaponPoseType::Rifle;
    ui->ShowSightBead(enemies[1]);
    ASSERT_EQ(Shown().size(), 1u);
    SightBead* bead = Shown()[0];
    EXPECT_EQ(bead->enemy.Get(), nullptr);  // a weapon that fires ahead drops the enemy
    glm::vec2 want = Expected({1.6f, 0, 10});
    EXPECT_NEAR(PosOf(bead).x, want.x, 0.5f);
    EXPECT_NEAR(PosOf(bead).y, want.y, 0.5f);

    pose->WeaponPoseTypeNow = HeroActionManager::WeaponPoseType::HandGun;
    world->Step(1.0 / 60);
    want = Expected({1.2f, 0, 10});
    EXPECT_NEAR(PosOf(bead).x, want.x, 0.5f);
    ASSERT_EQ(Shown().size(), 1u);  // no enemy is no reason to hide while it is the weapon's marker

    ui->ShowSightBead(nullptr);  // without a target too
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(weapon->SightBeadObj.Get(), Shown()[0]->gameObject());  // the pool may hand out the same one
}

TEST_F(AimMarkerTest, WeaponsAimingAtTheGroundShowNoMarker) {
    for (Mode mode : {Mode::Strafe, Mode::TapPos}) {
        Aim(Mode::Auto);
        ui->ShowSightBead(enemies[0]);
        Aim(mode);
        ui->ShowSightBead(enemies[0]);
        EXPECT_TRUE(Shown().empty()) << int(mode);
    }
}

TEST_F(AimMarkerTest, TheMarkerHidesOnTheFrameItsEnemyDies) {
    Aim(Mode::Auto);
    ui->ShowSightBead(enemies[0]);
    world->Step(1.0 / 60);
    ASSERT_EQ(Shown().size(), 1u);
    enemies[0]->Hp = 0;
    world->Step(1.0 / 60);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(weapon->SightBeadObj);
}

TEST_F(AimMarkerTest, AMarkerNameThePoolCannotMakeLeavesNoMarker) {
    Aim(Mode::Auto);
    ui->ShowSightBead(enemies[0]);
    row.m_SightBeadName = "UI/UIPrefab/Battle/SightBead/NoSuchMarker";
    ui->ShowSightBead(enemies[1]);
    EXPECT_TRUE(Shown().empty());  // the old one was still told to hide
}

TEST_F(AimMarkerTest, TheMarkerIsPlacedThroughTheBattleCamera) {
    engine::Object* battleCam = world->CreateObject("BattleCameraOfTheField");
    battleCam->AddComponent<engine::Camera>();
    battleCam->transform()->setPosition({5, 0, 0});
    battle.BattleCamera = battleCam;
    BattleManager::Active = &battle;
    enemies[0]->AimPointPosition = {5, 0, 10};  // straight ahead of the battle camera
    Aim(Mode::Auto);
    ui->ShowSightBead(enemies[0]);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NEAR(PosOf(Shown()[0]).x, 0.f, 0.5f);
    EXPECT_NEAR(PosOf(Shown()[0]).y, 0.f, 0.5f);
}

TEST_F(AimMarkerTest, AMarkerBoundWithoutAHeroWeaponGoesBackToThePool) {
    engine::Object* o = ObjectPool::LoadFromResources(row.m_SightBeadName, true);
    ASSERT_NE(o, nullptr);
    o->SetParent(ui->SightBeadRoot.Get(), false);
    hero->weaponController = nullptr;  // the hero is between weapons
    o->GetComponent<SightBead>()->Init(enemies[0]);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AimMarkerTest, TheWeaponAsksForTheMarkerWhenItsTargetChanges) {
    Aim(Mode::Auto);
    weapon->SetEnemyTarget(enemies[1]);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->enemy.Get(), enemies[1]);
    weapon->SetEnemyTarget(nullptr);
    EXPECT_TRUE(Shown().empty());
}

// The shop's popup opens with "UIPop" first and takes the slot's goods and price unchanged.
TEST(ShopItemPopupTest, OpensWithItsSoundAndTakesTheSlot) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* ui = world.CreateObject("UIManager")->AddComponent<UIManager>();
    engine::Object* popup = world.CreateObject("ShopItemInfoObj");
    popup->SetActive(false);
    ui->ShopItemInfoObj = popup;
    auto* info = popup->AddComponent<ShopItemInfo>();
    info->CoinSprit = world.CreateObject("CoinSprit")->AddComponent<engine::Image>();
    info->CoinNeedText = world.CreateObject("CoinNeedText")->AddComponent<engine::Text>();
    auto* price = world.CreateObject("CostText")->AddComponent<engine::Text>();
    price->text = "1,200";
    price->color = {1, 0, 0, 1};
    GlobalTestAccess::ClearSoundRequests();

    ui->ShowShopItemInfoUI("UI/Icon/Diamond", price, ShopItemInfo::Type::ActivityShop, 4, 0, 0, 30000005);
    EXPECT_TRUE(popup->activeSelf());
    ASSERT_FALSE(GlobalTestAccess::SoundRequests().empty());
    EXPECT_EQ(GlobalTestAccess::SoundRequests().front().name, "UIPop");
    EXPECT_EQ(info->nowType, ShopItemInfo::Type::ActivityShop);
    EXPECT_EQ(info->ItemIndex, 4);
    EXPECT_EQ(info->WeaponID, 0);
    EXPECT_EQ(info->HeroID, 0);
    EXPECT_EQ(info->ItemID, 30000005);
    EXPECT_EQ(info->CoinSprit->sprite, "UI/Icon/Diamond");
    EXPECT_EQ(info->CoinNeedText->text, "1,200");
    EXPECT_EQ(info->CoinNeedText->color, glm::vec4(1, 0, 0, 1));
    UIManager::Active = nullptr;
    GlobalTestAccess::ClearSoundRequests();
}

}  // namespace
}  // namespace uitest
