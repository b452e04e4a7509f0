// The whole game on the shipped tables, drawn through the GL backend, with the stand-in player: the
// first idle map, then its boss fight at stage 2 with the boss on the field. The boss stage's
// picture shows the battle panel over the field: the boss bar's red front fill and the weapon
// buttons' slate fills (a deck of two weapons, where the idle map's row shows one) that the idle
// map's picture does not.
// Usage: battle_hud_smoke out_dir (the run plays on a fresh profile in out_dir/battle_hud_data)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleManager.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "tests/desktop/GameWindowRun.h"
#include "tests/desktop/RgbImage.h"
#include "ui/BattleUI.h"
#include "ui/BossHpBar.h"
#include "ui/UIBlackCover.h"
#include "ui/UIManager.h"
#include "ui/WeaponButtonGroup_Idle.h"

using namespace engine;

namespace {

using Shot = desktopcheck::Image;

int Fail(const char* why) {
    std::fprintf(stderr, "battle_hud_smoke: %s\n", why);
    return 1;
}

// Pixels within `tolerance` of one flat colour of the panel, on each channel.
long PixelsNear(const Shot& image, int r, int g, int b, int tolerance) {
    long n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance)
                ++n;
        }
    return n;
}

// The boss bar's front fill, (0.9, 0.16, 0.1).
long BossFillPixels(const Shot& image) {
    return PixelsNear(image, 230, 41, 26, 6);
}

// The weapon buttons' switch-cooldown fill at rest, (0.32, 0.36, 0.44).
long WeaponButtonPixels(const Shot& image) {
    return PixelsNear(image, 82, 92, 112, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: battle_hud_smoke out_dir");
    const std::string idle = std::string(argv[1]) + "/battle_hud_idle.png";
    const std::string boss = std::string(argv[1]) + "/battle_hud_boss.png";
    const char* problem = nullptr;
    bool saved = true;
    {
        desktopcheck::GameWindowRun run("battle_hud", argv[1], 3, "win");
        if (!run.started()) return 1;
        if (!run.StepUntil(
                [] {
                    return BattleManager::idleMapDataNow && BattleManager::Active &&
                           !BattleManager::Active->NextStageAnimationFlag && HeroController::Active &&
                           HeroController::Active->WeaponIndex == 0 && WeaponButtonGroup_Idle::Active &&
                           WeaponButtonGroup_Idle::Active->InitFlag &&
                           !(UIBlackCover::Active && UIBlackCover::Active->gameObject()->activeInHierarchy());
                },
                120))
            problem = "the idle battle did not start";
        if (!problem) {
            saved = run.Draw(20, idle);
            // The fight's deck takes the assault rifle as its second weapon.
            DataManager::SetDeckWeaponID(13, 1);
            if (!run.StepUntil([] { return BattleManager::NowState == BattleManager::State::Boss; }, 600))
                problem = "the boss fight did not start";
        }
        if (!problem && !run.StepUntil(
                            [] {
                                const BossHpBar* bar = BossHpBar::Active;
                                return BattleManager::StageID == 2 &&
                                       !BattleManager::Active->NextStageAnimationFlag &&
                                       !UIManager::Active->ChangeStageAnimationObj->activeSelf() && bar &&
                                       !bar->bossControllers.empty() && bar->IsShow() && bar->MoveHp_Left > 0;
                            },
                            240))
            problem = "the boss of stage 2 did not come up on the bar";
        if (!problem) saved = run.Draw(30, boss) && saved;  // the bar's show transition plays out
    }
    if (problem) return Fail(problem);
    if (!saved) return Fail("a screenshot was not written");

    Shot a, b;
    if (!desktopcheck::Load("battle_hud_smoke", idle, a) || !desktopcheck::Load("battle_hud_smoke", boss, b))
        return 1;
    // At 360 pixels across, a third of the layout's units: the bar's fill is 213 by 9 pixels when
    // full, a weapon button's fill about 72 by 59 less its icon.
    const long fillA = BossFillPixels(a), fillB = BossFillPixels(b);
    const long buttonsA = WeaponButtonPixels(a), buttonsB = WeaponButtonPixels(b);
    int failures = 0;
    if (fillB < fillA + 300) failures += Fail("the boss bar's fill does not show");
    if (buttonsB < buttonsA + 1000) failures += Fail("the battle panel's weapon buttons do not show");
    if (failures == 0)
        std::printf("battle_hud_smoke: boss fill %ld -> %ld, weapon buttons %ld -> %ld pixels\n", fillA,
                    fillB, buttonsA, buttonsB);
    return failures == 0 ? 0 : 1;
}
