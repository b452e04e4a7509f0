// The charge circle, the ammo bubble and the reload indicator in the main scene as the game builds
// it, on the shipped tables and templates: found by their node names, reached by the weapons, and
// drawn over the main screen but under the popups and the stage-change fades.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BootScenes.h"
#include "MainSceneTest.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "screens/ModelHooks.h"
#include "ui/BattleAmmoInfo.h"
#include "ui/PowerCircle.h"
#include "ui/ReloadingAnimation.h"
#include "ui/UIManager.h"

namespace {

// Loads the whole main scene, steps it until the hero holds slot 0, and then checks the three
// aiming widgets from outside. Each widget is looked up by its full node path and must be the same
// component as the one its static Active pointer names. The bubble is compared with the live set
// of slot 0, the same data the weapons change. Sibling indices stand for the drawing order,
// because a later sibling is drawn over an earlier one.
class AimWidgetsSceneTest : public uitest::MainSceneTest {
protected:
    // A missing node gives -1, which no real index equals, so an absent overlay fails its
    // comparison instead of crashing the test.
    int SiblingIndex(const char* path) const {
        engine::Object* o = world->Find(path);
        return o ? o->transform()->GetSiblingIndex() : -1;
    }
};

TEST_F(AimWidgetsSceneTest, TheIdleMapShowsTheHerosAmmunitionAndTheWeaponsReachTheWidgets) {
    ASSERT_TRUE(LoadMainScene());
    ASSERT_TRUE(StepUntil(
        [] {
            return HeroController::Active && HeroController::Active->WeaponIndex == 0 &&
                   BattleAmmoInfo::Active && ReloadingAnimation::Active;
        },
        20))
        << "the hero never took its first weapon";
    // The wait can end in the very frame the hero took its slot; one more frame lets the bubble
    // read that slot's count.
    world->Step(kFrame);

    engine::Object* circle = world->Find("UIRoot/Screens/PowerCircle");
    engine::Object* bubble = world->Find("UIRoot/Screens/BattleAmmoInfo");
    engine::Object* gauge = world->Find("UIRoot/Screens/ReloadingAnimation");
    ASSERT_TRUE(circle && bubble && gauge);
    EXPECT_EQ(PowerCircle::Active, circle->GetComponent<PowerCircle>());
    EXPECT_EQ(BattleAmmoInfo::Active, bubble->GetComponent<BattleAmmoInfo>());
    EXPECT_EQ(ReloadingAnimation::Active, gauge->GetComponent<ReloadingAnimation>());
    EXPECT_TRUE(ReloadingAnimation::Active->IsHidden()) << "no reload on the idle map's start";

    const WeaponAttInfo* set = AttClass::weaponAttInfos.at(0).get();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(BattleAmmoInfo::Active->AmmoText->text, std::to_string(set->AmmoNow));
    // A negative count means unlimited ammunition: the text still carries the number, but the
    // bubble must be hidden.
    EXPECT_EQ(BattleAmmoInfo::Active->IsHidden(), set->AmmoNow < 0);

    const int main = SiblingIndex("UIRoot/Screens/MainUIObj");
    EXPECT_EQ(SiblingIndex("UIRoot/Screens/PowerCircle"), main + 1);
    EXPECT_EQ(SiblingIndex("UIRoot/Screens/BattleAmmoInfo"), main + 2);
    EXPECT_EQ(SiblingIndex("UIRoot/Screens/ReloadingAnimation"), main + 3);
    for (const char* over : {"UIRoot/Screens/SettingUIObj", "UIRoot/Screens/ExitBattleUIObj",
                             "UIRoot/Screens/CoverObj", "UIRoot/Screens/ChangeStageAnimationObj"})
        EXPECT_GT(SiblingIndex(over), main + 3) << over;
}

}  // namespace
