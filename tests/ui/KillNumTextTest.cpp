// The kill label: taken from the pool under the screen layer's text root, filled and placed once
// over the killed enemy's bar anchor.
#include <gtest/gtest.h>

#include <memory>

#include "../profile/ProfileTestSupport.h"
#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/KillNumText.h"
#include "ui/UIManager.h"

namespace {

class KillNumTextTest : public profiletest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        if (IsSkipped()) return;
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* canvas = world->CreateObject("UIRoot");
        canvas->AddComponent<engine::Canvas>();
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        engine::Object* root = world->CreateObject("CritTextRoot", canvas);
        auto* rt = root->AddComponent<engine::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        ui->CritTextRoot = root;
        // The battle camera looks straight along +z from 10 units back and sees 10 units of height
        // on the 1080 x 1920 screen: 192 pixels a unit, the origin at the screen's centre.
        engine::Object* cam = world->CreateObject("BattleCamera");
        cam->transform()->setPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        battle.BattleCamera = cam;
        BattleManager::Active = &battle;
        anchor = world->CreateObject("HpBarPoint");
        anchor->transform()->setPosition({1, 2, 0});
    }
    void TearDown() override {
        world.reset();
        ShippedContentTest::TearDown();
    }

    std::unique_ptr<engine::World> world;
    BattleManager battle;
    UIManager* ui = nullptr;
    engine::Object* anchor = nullptr;
};

TEST_F(KillNumTextTest, PopsUpOnceOverTheEnemysBarAnchor) {
    KillNumText* label = KillNumText::Spawn(anchor, 3, 30);
    ASSERT_NE(label, nullptr);
    engine::Object* pooled = label->gameObject()->parent();
    EXPECT_EQ(pooled->parent(), ui->CritTextRoot.Get());
    EXPECT_EQ(pooled->transform()->localScale(), glm::vec3(1));
    EXPECT_EQ(label->gameObject()->GetComponentInChildren<engine::Text>(true)->text, "3/30");
    EXPECT_EQ(label->TargetPos, glm::vec3(1, 2, 0));
    // (1, 2) is 192 and 384 pixels right of and above the centre; one pixel is one reference unit.
    auto* rt = pooled->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition().x, 192, 0.01);
    EXPECT_NEAR(rt->anchoredPosition().y, 384, 0.01);

    anchor->transform()->setPosition({-2, 0, 0});  // the body falls away; the label stays
    world->Step(0.1);
    EXPECT_NEAR(rt->anchoredPosition().x, 192, 0.01);

    // A second kill gets a label of its own.
    KillNumText* second = KillNumText::Spawn(anchor, 4, 30);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, label);
    EXPECT_NEAR(second->gameObject()->parent()->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                -384, 0.01);
}

TEST_F(KillNumTextTest, GoesBackToThePoolAndIsReused) {
    KillNumText* label = KillNumText::Spawn(anchor, 1, 30);
    ASSERT_NE(label, nullptr);
    engine::Object* pooled = label->gameObject()->parent();
    world->Advance(1.5);
    EXPECT_FALSE(pooled->activeSelf());
    KillNumText* again = KillNumText::Spawn(anchor, 2, 30);
    EXPECT_EQ(again, label);
    EXPECT_TRUE(pooled->activeInHierarchy());
    EXPECT_EQ(again->gameObject()->GetComponentInChildren<engine::Text>(true)->text, "2/30");
}

TEST_F(KillNumTextTest, NothingWithoutAScreenLayer) {
    UIManager::Active = nullptr;
    EXPECT_EQ(KillNumText::Spawn(anchor, 1, 30), nullptr);
}

}  // namespace
