// The sniper rifle's aim marker: its colour and closing cross by aim progress, "Ready" once per
// climb through 0.9, and the shipped marker's hide clip, also when a deactivation cuts it short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AimWidgetTestSupport.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/ui/Image.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "ui/SightBead_Sniper.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace {

using aimtest::AimWidgetFixture;

constexpr const char* kShipped = "UI/UIPrefab/Battle/SightBead/SightBead_Sniper";

// The screen layer with its marker root, the hero holding a weapon that aims by itself at an enemy
// ahead, and a marker made here: cross parts at rest at (10, 0) (alpha 0.4) and (0, -4), a dot
// that only changes colour, pure red, yellow and green.
class SniperMarkerTest : public AimWidgetFixture {
protected:
    void SetUp() override {
        AimWidgetFixture::SetUp();
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        ui->SightBeadRoot = world->CreateObject("SightBeadRoot", screens);
        ui->SightBeadRoot->AddComponent<engine::RectTransform>();
        engine::Object* heroObj = world->CreateObject("Hero");
        hero = heroObj->AddComponent<HeroController>();
        heroObj->AddComponent<HeroActionManager>();
        weapon = world->CreateObject("Rifle")->AddComponent<WeaponController>();
        weapon->setEnabled(false);  // only its aiming is read here
        weapon->aimingMode = WeaponController::AimingMode::Auto;
        row.m_SightBeadName = kShipped;
        weapon->weaponDataNow = &row;
        hero->weaponController = weapon;
        enemy = world->CreateObject("Zombie")->AddComponent<EnemyController>();
        enemy->AimPointPosition = {0, 0, 10};
        enemy->Hp = 100;

        engine::Object* o = world->CreateObject("Marker", ui->SightBeadRoot.Get());
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Animator>()->setEnabled(false);  // keeps "Ready" readable
        marker = o->AddComponent<SightBead_Sniper>();
        marker->RedCol = {1, 0, 0, 1};
        marker->YellowCol = {1, 1, 0, 1};
        marker->GreenCol = {0, 1, 0, 1};
        engine::Image* a = Part(o, "A", {10, 0}, 0.4f);
        engine::Image* b = Part(o, "B", {0, -4}, 1);
        engine::Image* dot = Part(o, "Dot", {0, 0}, 1);
        marker->images_Plus = {a, b};
        marker->images_All = {a, b, dot};
        marker->Init(enemy);
    }
    engine::Image* Part(engine::Object* parent, const char* name, glm::vec2 rest, float alpha) {
        engine::Object* o = world->CreateObject(name, parent);
        o->AddComponent<engine::RectTransform>()->setAnchoredPosition(rest);
        auto* image = o->AddComponent<engine::Image>();
        image->color = {0.5f, 0.5f, 0.5f, alpha};
        return image;
    }
    glm::vec2 PartAt(size_t i) const { return PosOf(marker->images_Plus[i]->gameObject()); }
    bool Ready() const { return Fired(marker->gameObject()->GetComponent<engine::Animator>(), "Ready"); }
    void ExpectLook(glm::vec3 rgb, glm::vec2 a, glm::vec2 b, const std::string& when) const {
        for (size_t i = 0; i < 3; ++i) {
            const glm::vec4 c = marker->images_All[i]->color;
            EXPECT_NEAR(c.r, rgb.r, 1e-5) << when << ", part " << i;
            EXPECT_NEAR(c.g, rgb.g, 1e-5) << when << ", part " << i;
            EXPECT_NEAR(c.b, rgb.b, 1e-5) << when << ", part " << i;
            EXPECT_FLOAT_EQ(c.a, i == 0 ? 0.4f : 1.f) << when << ": each part keeps its alpha";
        }
        EXPECT_NEAR(PartAt(0).x, a.x, 1e-4) << when;
        EXPECT_NEAR(PartAt(0).y, a.y, 1e-4) << when;
        EXPECT_NEAR(PartAt(1).x, b.x, 1e-4) << when;
        EXPECT_NEAR(PartAt(1).y, b.y, 1e-4) << when;
    }

    UIManager* ui = nullptr;
    HeroController* hero = nullptr;
    WeaponController* weapon = nullptr;
    WeaponData row;
    EnemyController* enemy = nullptr;
    SightBead_Sniper* marker = nullptr;
};

struct ProgressCase {
    const char* name;
    float k;
    glm::vec3 colour;
    glm::vec2 a, b;  // the two cross parts, at rest (10, 0) and (0, -4)
};

class SniperProgress : public SniperMarkerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(SniperProgress, ColourAndCrossFollowTheAimProgress) {
    const ProgressCase& c = GetParam();
    marker->SetSniperSightBead(0.6f);  // from some other progress
    marker->SetSniperSightBead(c.k);
    ExpectLook(c.colour, c.a, c.b, c.name);
}

// Red to yellow by 2k up to 0.5, yellow to green by 2(k - 0.5) above; a part stands at its rest
// times 2.5 - 1.5 k.
INSTANTIATE_TEST_SUITE_P(
    Table, SniperProgress,
    ::testing::Values(ProgressCase{"JustShot", 0, {1, 0, 0}, {25, 0}, {0, -10}},
                      ProgressCase{"AQuarter", 0.25f, {1, 0.5f, 0}, {21.25f, 0}, {0, -8.5f}},
                      ProgressCase{"Half", 0.5f, {1, 1, 0}, {17.5f, 0}, {0, -7}},
                      ProgressCase{"ThreeQuarters", 0.75f, {0.5f, 1, 0}, {13.75f, 0}, {0, -5.5f}},
                      ProgressCase{"Settled", 1, {0, 1, 0}, {10, 0}, {0, -4}},
                      ProgressCase{"PastTheAimTimeCountsAsSettled", 1.8f, {0, 1, 0}, {10, 0}, {0, -4}},
                      ProgressCase{"BelowZeroCountsAsJustShot", -0.3f, {1, 0, 0}, {25, 0}, {0, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SniperMarkerTest, EachShowingStartsSettledFromTheRestPlacesOfTheFirst) {
    ExpectLook({0, 1, 0}, {10, 0}, {0, -4}, "bound");
    EXPECT_FLOAT_EQ(marker->lastSniper_k, 1);
    marker->SetSniperSightBead(0);
    marker->Init(enemy);  // shown again while its cross stood spread
    ExpectLook({0, 1, 0}, {10, 0}, {0, -4}, "bound again");
    EXPECT_FLOAT_EQ(marker->lastSniper_k, 1);
    EXPECT_EQ(marker->vector2List, (std::vector<glm::vec2>{{10, 0}, {0, -4}}));
}

TEST_F(SniperMarkerTest, ReadyPlaysOncePerClimbThroughNineTenths) {
    const struct {
        float k;
        bool ready;
    } steps[] = {{0.95f, false},  // settled since it was bound: no climb
                 {0, false},     {0.5f, false}, {0.89f, false}, {0.9f, true},  {0.95f, false},
                 {1, false},     {0.2f, false}, {0.95f, true},  {0.95f, false}};
    for (const auto& s : steps) {
        marker->SetSniperSightBead(s.k);
        EXPECT_EQ(Ready(), s.ready) << s.k;
    }
}

// The shipped marker, as the screen layer spawns it for the weapon.
class ShippedSniperMarkerTest : public SniperMarkerTest {
protected:
    SightBead_Sniper* Spawn() {
        ui->ShowSightBead(enemy);
        auto* bead = dynamic_cast<SightBead_Sniper*>(UIManager::sightBead.Get());
        EXPECT_NE(bead, nullptr);
        return bead;
    }
};

TEST_F(ShippedSniperMarkerTest, ItComesBoundWithItsCrossAndInGreen) {
    SightBead_Sniper* bead = Spawn();
    ASSERT_NE(bead, nullptr);
    EXPECT_EQ(weapon->SightBeadObj.Get(), bead->gameObject());
    ASSERT_EQ(bead->images_Plus.size(), 4u);
    ASSERT_EQ(bead->images_All.size(), 5u);
    for (const auto& image : bead->images_All) {
        ASSERT_TRUE(image);
        EXPECT_EQ(glm::vec3(image->color), glm::vec3(bead->GreenCol));
    }
    bead->SetSniperSightBead(0);
    EXPECT_EQ(glm::vec3(bead->images_All[4]->color), glm::vec3(bead->RedCol));
}

TEST_F(ShippedSniperMarkerTest, AReplacedMarkerStaysWhereItWasWhileItFades) {
    SightBead_Sniper* first = Spawn();
    ASSERT_NE(first, nullptr);
    EnemyController* next = world->CreateObject("Zombie")->AddComponent<EnemyController>();
    next->AimPointPosition = WorldAt({200, 100});
    next->Hp = 100;
    ui->ShowSightBead(next);
    SightBead_Sniper* second = dynamic_cast<SightBead_Sniper*>(UIManager::sightBead.Get());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->isHiding());
    enemy->AimPointPosition = WorldAt({-300, 0});  // the old target walks on
    Frames(6, 1.0f / 60);
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "still fading";
    EXPECT_NEAR(PosOf(first->gameObject()).x, 0, 0.01f);
    EXPECT_NEAR(PosOf(second->gameObject()).x, 200, 0.01f);
    EXPECT_NEAR(PosOf(second->gameObject()).y, 100, 0.01f);
    Frames(12, 1.0f / 60);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(weapon->SightBeadObj.Get(), second->gameObject());
}

TEST_F(ShippedSniperMarkerTest, AHideCutShortByADeactivationStartsAgainAndStillEnds) {
    SightBead_Sniper* bead = Spawn();
    ASSERT_NE(bead, nullptr);
    engine::Object* o = bead->gameObject();
    bead->Hide();
    Frames(6, 1.0f / 60);  // 0.1 s into the 0.2 s fade
    ASSERT_TRUE(o->activeSelf());
    o->SetActive(false);  // as a re-equip or the end of a fight does
    o->SetActive(true);
    EXPECT_TRUE(bead->isHiding());
    Frames(15, 1.0f / 60);
    EXPECT_FALSE(o->activeSelf()) << "the restarted fade ends in the pool";
    EXPECT_FALSE(bead->isHiding());
    EXPECT_FALSE(weapon->SightBeadObj);
}

}  // namespace
