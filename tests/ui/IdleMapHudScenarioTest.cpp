// The idle-map HUD in a main scene on the shipped tables and templates: idle kills move the kill
// bar, pop their labels and ready the boss button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "data/IdleMapData.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resource/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/KillNumText.h"
#include "ui/KillNumUI.h"
#include "ui/StageIconGroup.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 45;

class IdleMapHudScenario : public battletest::ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        if (!Ready()) return;
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();

        engine::Object* canvas = world->CreateObject("UIRoot");
        canvas->AddComponent<engine::Canvas>();
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        ui->CritTextRoot = Panel("CritTextRoot", canvas);
        ui->MainUIObj = Panel("MainUIObj", canvas);
        hud = engine::Instantiate("UI/UIPrefab/Main/IdleMapHUD", ui->MainUIObj.Get());
        ASSERT_NE(hud, nullptr);

        bm = MakeField();
        engine::Object* cam = world->CreateObject("BattleCamera", bm->gameObject());
        cam->transform()->setPosition({0, 14, -12});
        cam->transform()->setEulerAngles({38, 0, 0});
        cam->AddComponent<engine::Camera>();
        bm->BattleCamera = cam;
        world->Advance(0.5);
        ASSERT_NE(BattleManager::idleMapDataNow, nullptr);
    }
    engine::Object* Panel(const char* name, engine::Object* parent) {
        engine::Object* o = world->CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        return o;
    }
    // Waits for an idle enemy and kills it; false when none came.
    bool KillOne() {
        for (double t = 0; t < 10; t += kFrame) {
            for (EnemyController* e : BattleManager::enemys)
                if (e && !e->IsDead() && e->GetDamage(1e12, WeaponController::DamageType::Strike, 0) >= 2) {
                    world->Step(kFrame);
                    return true;
                }
            world->Step(kFrame);
        }
        return false;
    }
    std::vector<std::string> LabelsShown() const {
        std::vector<std::string> shown;
        for (const auto& pooled : ui->CritTextRoot->children())
            if (pooled->activeSelf())
                if (auto* label = pooled->GetComponentInChildren<KillNumText>())
                    shown.push_back(label->gameObject()->GetComponentInChildren<engine::Text>()->text);
        return shown;
    }
    engine::Text* TextAt(const char* path) const {
        return hud->FindChild(path)->GetComponent<engine::Text>();
    }

    UIManager* ui = nullptr;
    BattleManager* bm = nullptr;
    engine::Object* hud = nullptr;
};

TEST_F(IdleMapHudScenario, IdleKillsMoveTheKillBar) {
    KillNumUI* bar = KillNumUI::Active;
    ASSERT_NE(bar, nullptr);
    const int need = BattleManager::idleMapDataNow->m_KillNumMax;
    ASSERT_EQ(need, 30);  // idle map 1 of the shipped tables
    EXPECT_EQ(TextAt("KillNumUI/KillText")->text, "0/30");
    EXPECT_EQ(TextAt("KillNumUI/StageIDText")->text, "1");
    EXPECT_FLOAT_EQ(bar->fillMax, 600);  // the template's bar
    EXPECT_EQ(bar->fillWidth(), 0);
    // The markers: no previous map on map 1, the current one by number, the next one.
    EXPECT_FALSE(hud->FindChild("StageIconGroup/LineObj1")->activeSelf());
    EXPECT_EQ(TextAt("StageIconGroup/BossButtonGroup/Marker1/Text")->text, "1");
    EXPECT_EQ(TextAt("StageIconGroup/Marker2/Text")->text, "2");

    ASSERT_TRUE(KillOne());
    EXPECT_EQ(TextAt("KillNumUI/KillText")->text, "1/30");
    EXPECT_EQ(DataManager::IdleMapKillNum(), 1);
    EXPECT_EQ(LabelsShown(), std::vector<std::string>{"1/30"});
    ASSERT_TRUE(KillOne());
    EXPECT_EQ(TextAt("KillNumUI/KillText")->text, "2/30");
    ASSERT_FALSE(LabelsShown().empty());
    EXPECT_EQ(LabelsShown().back(), "2/30");  // the first may be gone already
    world->Advance(0.2);                      // 2/30 of the bar takes two frames at 45 a second
    EXPECT_FLOAT_EQ(bar->fillWidth(), 40);    // 600 x 2 / 30
    world->Advance(1.5);                      // the labels are back in the pool
    EXPECT_TRUE(LabelsShown().empty());

    auto* group = hud->FindChild("StageIconGroup/BossButtonGroup")->GetComponent<engine::Animator>();
    auto* background =
        hud->FindChild("StageIconGroup/BossButtonGroup/Marker1/ButonBg")->GetComponent<engine::Image>();
    EXPECT_EQ(background->sprite, "UI/Sprite/IdleMap/Marker_Short");
    while (BattleManager::KillNum < need) ASSERT_TRUE(KillOne());
    world->Advance(1.0);
    EXPECT_EQ(TextAt("KillNumUI/KillText")->text, "30/30");
    EXPECT_FLOAT_EQ(bar->fillWidth(), 600);
    EXPECT_TRUE(group->GetBool("CanUse"));
    // The boss button group's animation redraws the current marker on the second background.
    EXPECT_EQ(background->sprite, "UI/Sprite/IdleMap/Marker_Ready");

    ASSERT_TRUE(KillOne());  // beyond the need: the count stays, the label says the need
    EXPECT_EQ(TextAt("KillNumUI/KillText")->text, "30/30");
    EXPECT_EQ(LabelsShown(), std::vector<std::string>{"30/30"});
}

}  // namespace
