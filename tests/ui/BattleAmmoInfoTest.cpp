// The ammo bubble: the loaded count of the hero's current slot beside the hero, hidden by a reload
// start until the weapon is loaded again, and its offset for the idle map and other battles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AimWidgetTestSupport.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "ui/BattleAmmoInfo.h"
#include "ui/ReloadingAnimation.h"

namespace {

using aimtest::AimWidgetFixture;

// The shipped bubble and reload indicator after their first frame, and a hero standing where the
// camera shows layer point (100, -300), holding slot 0 with 4 shots loaded.
class AmmoBubbleTest : public AimWidgetFixture {
protected:
    void SetUp() override {
        AimWidgetFixture::SetUp();
        engine::Object* heroObj = world->CreateObject("Hero");
        heroObj->transform()->setPosition(WorldAt({100, -300}));
        hero = heroObj->AddComponent<HeroController>();
        hero->setEnabled(false);  // only its slot and place are read
        hero->WeaponIndex = 0;
        AttClass::weaponAttInfos = {std::make_shared<WeaponAttInfo>()};
        Loaded(4);
        bubble = Widget<BattleAmmoInfo>("UI/UIPrefab/Battle/BattleAmmoInfo");
        gauge = Widget<ReloadingAnimation>("UI/UIPrefab/Battle/ReloadingAnimation");
        ASSERT_TRUE(bubble && gauge);
        Frames(1, 1.0f / 60);
    }
    static void Loaded(int n) { AttClass::weaponAttInfos[0]->AmmoNow = n; }
    std::string Text() const { return bubble->AmmoText->text; }
    glm::vec2 At() const { return PosOf(bubble->gameObject()); }
    void ExpectAt(glm::vec2 want, const char* when) const {
        EXPECT_NEAR(At().x, want.x, 0.01f) << when;
        EXPECT_NEAR(At().y, want.y, 0.01f) << when;
    }

    HeroController* hero = nullptr;
    BattleAmmoInfo* bubble = nullptr;
    ReloadingAnimation* gauge = nullptr;
};

TEST_F(AmmoBubbleTest, TheBubbleShowsTheLoadedCountBesideTheHero) {
    EXPECT_EQ(BattleAmmoInfo::Active, bubble);
    EXPECT_EQ(Text(), "4");
    EXPECT_FALSE(bubble->IsHidden());
    ExpectAt({86, -320}, "on the idle map");
}

TEST_F(AmmoBubbleTest, UnlimitedAmmunitionHidesTheBubbleWhereItWas) {
    Loaded(-1);
    hero->transform()->setPosition(WorldAt({-200, 0}));
    Frames(2, 1.0f / 60);
    EXPECT_EQ(Text(), "-1");
    EXPECT_TRUE(bubble->IsHidden());
    ExpectAt({86, -320}, "it does not follow the hero while hidden");
}

TEST_F(AmmoBubbleTest, AReloadHidesItAndOnlyTheFirstRefillBringsItBack) {
    gauge->ShowReloadUI(true);
    EXPECT_TRUE(bubble->IsHidden());
    Loaded(0);
    Frames(3, 1.0f / 60);
    EXPECT_EQ(Text(), "0");
    EXPECT_TRUE(bubble->IsHidden()) << "an empty weapon does not bring it back";
    Loaded(1);
    Frames(1, 1.0f / 60);
    EXPECT_EQ(Text(), "1");
    EXPECT_FALSE(bubble->IsHidden());
}

struct MissingSetCase {
    const char* name;
    int weaponIndex;
    bool emptySlot;  // slot 0 holds no set
};

class AmmoBubbleMissingSet : public AmmoBubbleTest, public ::testing::WithParamInterface<MissingSetCase> {};

TEST_P(AmmoBubbleMissingSet, WithoutASetForTheSlotTheBubbleReadsZeroAndHides) {
    hero->WeaponIndex = GetParam().weaponIndex;
    if (GetParam().emptySlot) AttClass::weaponAttInfos[0].reset();
    Frames(1, 1.0f / 60);
    EXPECT_EQ(Text(), "0");
    EXPECT_TRUE(bubble->IsHidden());
    bubble->ShowAmmoInfo(true);  // nothing to count: it stays hidden
    EXPECT_TRUE(bubble->IsHidden());
}

INSTANTIATE_TEST_SUITE_P(Table, AmmoBubbleMissingSet,
                         ::testing::Values(MissingSetCase{"EmptySlot", 0, true},
                                           MissingSetCase{"BeforeTheFirstWeapon", -1, false},
                                           MissingSetCase{"PastTheDeck", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmmoBubbleTest, TheBubbleMovesUpOnceTheCoverOfAStagedBattleLiftsAndBackOnTheIdleMap) {
    const struct {
        BattleManager::State state;
        glm::vec2 during;  // while the screen is black
        glm::vec2 after;
    } fades[] = {{BattleManager::State::Boss, {86, -320}, {86, -312}},
                 {BattleManager::State::Idle, {86, -312}, {86, -320}}};
    for (const auto& f : fades) {
        BattleManager::NowState = f.state;
        engine::Object* fade = world->CreateObject("ChangeStageAnimationObj");
        fade->AddComponent<ChangeStageAnimation>();
        Frames(54, 1.0f / 60);  // 0.9 s
        ExpectAt(f.during, "before the cover lifts");
        Frames(12, 1.0f / 60);  // past 1 s
        ExpectAt(f.after, "after the cover lifted");
        world->DestroyImmediate(fade);
    }
}

}  // namespace
