// The turret list clicked through the interface: the build list by quality and team level, two
// touches to choose and confirm, the upgrade list after a build, the toasts and the layout.
#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

#include "../battle/TurretSlotTestSupport.h"
#include "UiTest.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/BattleUI.h"
#include "ui/TurretButton.h"
#include "ui/TurretListUI.h"

namespace {

using Type = TurretButton::ButtonType;

// Adds a laid-out battle screen to the slot fixture, so that clicks pass through real screen
// positions instead of calling the buttons directly.
class TurretListTest : public turrettest::TurretSlotFixture {
protected:
    // The base set-up has to run first, since the objects below are created in its world.
    void SetUp() override {
        TurretSlotFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Object* canvas = world->CreateObject("UIRoot");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* screen = Rect("BattleUI", canvas, {0, 0}, {1, 1}, {0, 0});
        hud = screen->AddComponent<BattleUI>();
        list = Rect("TurretListUI", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 400})
                   ->AddComponent<TurretListUI>();
        hud->turretListUI = list;
        // &1 marks where a number goes: the tests expect "攻击+30" and "返还23个零件" from these
        // templates.
        Text(91284, "拆除");
        Text(91285, "已满级");
        Text(91297, "拆除后返还&1个零件");
        Text(117902, "强化型：攻击+&1");
        // Quality 1 listed after quality 0; a locked and a quality-4 turret never.
        Turret(10901,
               {{100, 100, 1, 1, 30, 117901}, {150, 130, 1, 1, 47, 117902}, {250, 170, 1, 2, 60, 117903}});
        // 10902 has quality 0 and is listed first. 10903 is the locked one and 10904 the quality-4
        // one, so an empty slot offers two turrets.
        Turret(10902, {{80, 90, 1, 1, 30}}, 2, 0);
        Turret(10903, {{80, 90, 1, 1, 30}}, 2, 0, 9);
        Turret(10904, {{80, 90, 1, 1, 30}}, 2, 4);
        (*DataTables::WeaponTable)[10901]->m_Quality = 1;
        slot = Slot(2, 6);
    }
    // With equal anchors `size` is the rectangle's own size; with anchors from 0 to 1 and a zero
    // size it fills its parent.
    engine::Object* Rect(const char* name, engine::Object* parent, glm::vec2 amin, glm::vec2 amax,
                         glm::vec2 size) {
        engine::Object* o = world->CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->setAnchorMin(amin);
        rt->setAnchorMax(amax);
        rt->setSizeDelta(size);
        return o;
    }
    // Touches button i of the list where the layout put it (the list sits at the screen's centre),
    // a frame after the last touch, as a finger would.
    void Touch(size_t i, std::source_location from = std::source_location::current()) {
        SCOPED_TRACE(testing::Message() << "touch at line " << from.line());
        Frame(1.0 / 60);
        ASSERT_LT(i, list->turretButtons.size());
        const int n = int(list->turretButtons.size());
        engine::Object* expected =
            list->turretButtons[i]->gameObject();  // a confirmed click rebuilds the list
        // Buttons are 80 apart around the centre at 960. With two of them, button 0 is clicked at
        // 960 + 40 = 1000 and button 1 at 920.
        engine::Object* hit = engine::UiTest::ClickAt(*world, 540, 960 + float(n - 1 - 2 * int(i)) * 40);
        EXPECT_EQ(hit, expected) << "button " << i << " of " << n;
    }
    struct Shown {
        int id, level;
        Type type;
        bool operator==(const Shown&) const = default;
    };
    // A copy of what the buttons hold now, so it stays valid when a confirmed click rebuilds the
    // list.
    std::vector<Shown> Buttons() const {
        std::vector<Shown> out;
        for (const auto& b : list->turretButtons) out.push_back({b->TurretID, b->TurretLevel, b->nowType});
        return out;
    }
    // Null when no button is chosen.
    TurretButton* Selected() const { return list->NowSelectTurretButton.Get(); }

    BattleUI* hud = nullptr;
    TurretListUI* list = nullptr;
    ObstacleInfo_TurretBase* slot = nullptr;
};

TEST_F(TurretListTest, BuildsChosenAndConfirmedByTwoTouchesThenReopensForUpgrades) {
    ASSERT_NE(slot, nullptr);
    slot->Click();
    // 10902 precedes 10901 despite its higher id, because quality decides first. Level 0 means not
    // built yet.
    EXPECT_EQ(Buttons(), (std::vector<Shown>{{10902, 0, Type::Build}, {10901, 0, Type::Build}}));
    EXPECT_EQ(GlobalTestAccess::SoundRequests().back().name, "ShowTurretUI");
    EXPECT_TRUE(slot->PosEffectObj->activeSelf());
    EXPECT_TRUE(slot->BaseAreaEfectObj->activeSelf());

    // 50 is below the cost of 100: the touch is refused with a toast and leaves neither a
    // selection nor a preview.
    BattleManager::GearNum = 50;
    Touch(1);
    EXPECT_EQ(Toasts(), std::vector<int>{1000065});
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(slot->TurretObj);

    BattleManager::GearNum = 260;
    Touch(1);
    TurretButton* a = list->turretButtons[1].Get();
    EXPECT_EQ(Selected(), a);
    EXPECT_TRUE(a->OKIconObj->activeSelf());
    EXPECT_TRUE(a->DescObj->activeSelf());
    // The first touch puts up a preview turret and its range, 3 x 3 cells less the slot's own, but
    // the slot doesn't count as built.
    ASSERT_TRUE(slot->TurretObj);
    EXPECT_EQ(slot->TurretObj->name(), "TurretAlpha");
    EXPECT_EQ(slot->AreaEfectList.size(), 8u);
    EXPECT_FALSE(slot->IsBuiltATurret());

    Touch(0);  // another button: the preview moves to it
    EXPECT_EQ(Selected(), list->turretButtons[0].Get());
    // `a` can still be read because moving the choice doesn't rebuild the list.
    EXPECT_EQ(a->State(), TurretButton::ButtonState::Normal);
    EXPECT_FALSE(a->OKIconObj->activeSelf());

    // The choice had moved to button 0, so button 1 needs one touch to choose it again and one to
    // confirm.
    Touch(1);
    Touch(1);
    EXPECT_EQ(slot->TurretID, 10901);
    EXPECT_EQ(BattleManager::GearNum, 160);  // 160 covers the next level's 150: the upgrade list
    EXPECT_EQ(Buttons(), (std::vector<Shown>{{10901, 1, Type::Upgrade}, {10901, 1, Type::Destroy}}));
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(slot->AreaEfectList.size(), 8u);
    EXPECT_EQ(list->turretButtons[0]->CostText->text, "150");
    EXPECT_TRUE(list->turretButtons[0]->UpgradeIconObj->activeSelf());
    EXPECT_EQ(list->turretButtons[1]->DestroyText->text, "拆除");

    BattleManager::GearNum = 400;
    Touch(0);
    // The attack gain from level 1 to level 2: 130 - 100 = 30.
    EXPECT_EQ(list->turretButtons[0]->DescText->text, "强化型：攻击+30");
    Touch(0);
    // 250 left covers level 3: the list stays, both buttons on level 2.
    EXPECT_EQ(slot->TurretLevel, 2);
    EXPECT_EQ(BattleManager::GearNum, 250);
    EXPECT_EQ(Buttons(), (std::vector<Shown>{{10901, 2, Type::Upgrade}, {10901, 2, Type::Destroy}}));
    EXPECT_EQ(slot->AreaEfectList.size(), 24u);  // row 2: the 5 x 5 block

    Touch(1);
    EXPECT_EQ(list->turretButtons[1]->DescText->text, "拆除后返还23个零件");
    Touch(1);
    EXPECT_FALSE(slot->IsBuiltATurret());
    EXPECT_EQ(pickups.size(), 5u);
    EXPECT_TRUE(list->turretButtons.empty());
    EXPECT_FALSE(list->obstacleInfo_TurretBase_Select);
    EXPECT_FALSE(slot->BaseAreaEfectObj->activeSelf());
}

// The cost of 100 takes every gear. With 0 left the next level's 150 is out of reach, so the list
// closes instead of turning into the upgrade list.
TEST_F(TurretListTest, BuildWithTheLastGearsClosesTheList) {
    slot->Click();
    BattleManager::GearNum = 100;
    Touch(1);
    Touch(1);
    EXPECT_EQ(BattleManager::GearNum, 0);
    EXPECT_TRUE(slot->IsBuiltATurret());
    EXPECT_TRUE(list->turretButtons.empty());
    EXPECT_TRUE(slot->AreaEfectList.empty());
}

TEST_F(TurretListTest, UpgradeAtTheRankLimitIsRefusedAtTheFirstTouch) {
    // Three levels cost 100 + 150 + 250 = 500, which leaves 500: the refusal below comes from the
    // level, not from a lack of gears.
    BattleManager::GearNum = 1000;
    ASSERT_TRUE(slot->BuildTurret(10901));
    ASSERT_TRUE(slot->UpgradeTurret());
    ASSERT_TRUE(slot->UpgradeTurret());
    ErrorMsgTestAccess::ClearShown();
    slot->Click();
    ASSERT_EQ(Buttons(), (std::vector<Shown>{{10901, 3, Type::Upgrade}, {10901, 3, Type::Destroy}}));
    TurretButton* up = list->turretButtons[0].Get();
    EXPECT_FALSE(up->CostText->gameObject()->activeSelf());
    // At the last level the upgrade button hides its cost and shows the "full level" text in
    // DestroyText.
    EXPECT_EQ(up->DestroyText->text, "已满级");
    EXPECT_TRUE(slot->AreaEfectList.empty());  // the last level shows no range
    Touch(0);
    EXPECT_EQ(Toasts(), std::vector<int>{1000066});
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(slot->TurretLevel, 3);
}

TEST_F(TurretListTest, TouchingTheSameSlotKeepsTheListAndAnotherSlotTakesIt) {
    slot->Click();
    BattleManager::GearNum = 500;
    Touch(0);
    ASSERT_NE(Selected(), nullptr);
    // A second click on the slot that owns the list must not reset the player's choice.
    slot->Click();
    EXPECT_NE(Selected(), nullptr);  // unchanged
    ObstacleInfo_TurretBase* other = Slot(3, 6);
    other->Click();
    EXPECT_EQ(list->obstacleInfo_TurretBase_Select.Get(), other);
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(slot->TurretObj);  // the first slot's preview is gone
    EXPECT_FALSE(slot->BaseAreaEfectObj->activeSelf());
    hud->HideTurretList();
    EXPECT_TRUE(list->turretButtons.empty());
    EXPECT_FALSE(other->BaseAreaEfectObj->activeSelf());
}

TEST_F(TurretListTest, ButtonsAreCentredEightyApart) {
    // Offsets from the centre, top button first: (n - 1 - 2i) * 40, the same rule Touch uses to
    // aim.
    const std::vector<std::vector<float>> expected = {{0}, {40, -40}, {80, 0, -80}, {120, 40, -40, -120}};
    for (size_t n = 1; n <= 4; ++n) {
        // Emptied each round, so that exactly n buttons are laid out.
        list->DestroyAllButton();
        for (size_t i = 0; i < n; ++i) list->AddOneButton(10902, 0, Type::Build);
        list->ResetButtonPos();
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(list->turretButtons[i]
                          ->gameObject()
                          ->GetComponent<engine::RectTransform>()
                          ->anchoredPosition(),
                      glm::vec2(0, expected[n - 1][i]))
                << n << " buttons, button " << i;
    }
}

TEST_F(TurretListTest, CostColourFollowsTheGearsOnGameTime) {
    slot->Click();
    TurretButton* a = list->turretButtons[1].Get();
    // One gear short of the cost of 100 gives CostColor[1]; exactly 100 is enough for
    // CostColor[0].
    BattleManager::GearNum = 99;
    a->SetCostColor();
    EXPECT_EQ(a->CostText->color, a->CostColor[1]);
    BattleManager::GearNum = 100;
    // The colour isn't refreshed every frame: it is still the old one after 0.1 s and has changed
    // by 0.25 s.
    Frame(0.1);
    EXPECT_EQ(a->CostText->color, a->CostColor[1]);
    Frame(0.15);
    EXPECT_EQ(a->CostText->color, a->CostColor[0]);
}

}  // namespace
