// The whole game on the shipped tables, drawn through the GL backend: the turret street's battle
// past its stage fade, then a touch on a slot and a first touch on the machine gun's build button,
// which opens the build list and lays the gun's range squares on the lane. The picture before the
// touches shows neither; the one after shows the list's buttons and the squares' cyan.
// Usage: turret_menu_smoke out_dir (the run plays on a fresh profile in out_dir/turret_menu_data)
#include <cstdio>
#include <string>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "tests/desktop/GameWindowRun.h"
#include "tests/desktop/RgbImage.h"
#include "ui/BattleUI.h"
#include "ui/TurretButton.h"
#include "ui/TurretListUI.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

using Shot = desktopcheck::Image;

int Fail(const char* why) {
    std::fprintf(stderr, "turret_menu_smoke: %s\n", why);
    return 1;
}

template <class Match>
long CountPixels(const Shot& image, Match match) {
    long n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            if (match(int(p[0]), int(p[1]), int(p[2]))) ++n;
        }
    return n;
}

// The squares' tint over the green street: blue well above red, green still on top.
long CyanPixels(const Shot& image) {
    return CountPixels(image, [](int r, int g, int b) { return b > r + 25 && g >= b; });
}

// The list's button backgrounds: near-black, a little blue.
long ButtonPixels(const Shot& image) {
    return CountPixels(image, [](int r, int g, int b) { return r < 48 && g < 50 && b < 60 && b >= r; });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: turret_menu_smoke out_dir");
    const std::string before = std::string(argv[1]) + "/turret_menu_before.png";
    const std::string after = std::string(argv[1]) + "/turret_menu_open.png";
    const char* problem = nullptr;
    bool saved = true;
    {
        desktopcheck::GameWindowRun run("turret_menu", argv[1], 7, "win");
        if (!run.started()) return 1;
        if (!run.StepUntil(
                [] {
                    return BattleManager::idleMapDataNow && BattleManager::Active &&
                           !BattleManager::Active->NextStageAnimationFlag;
                },
                120))
            problem = "the idle battle did not start";
        if (!problem) {
            BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
            if (!run.StepUntil(
                    [] {
                        return BattleManager::NowState == BattleManager::State::Boss && BattleUI::Active &&
                               BattleUI::Active->gameObject()->activeInHierarchy() &&
                               !BattleManager::Active->NextStageAnimationFlag &&
                               BattleManager::StageID == 1 && BattleManager::BattleStart &&
                               !UIManager::Active->ChangeStageAnimationObj->activeSelf();
                    },
                    30))
                problem = "the turret battle did not start";
        }
        ObstacleInfo_TurretBase* slot = nullptr;
        if (!problem) {
            for (ObstacleInfo* o : BattleManager::obstacles)
                if (auto* s = dynamic_cast<ObstacleInfo_TurretBase*>(o); s && !slot) slot = s;
            if (!slot) problem = "the street has no turret slot";
        }
        if (!problem) {
            saved = run.Draw(5, before);
            BattleManager::GearNum = 300;
            slot->Click();
            TurretListUI* list = BattleUI::Active->turretListUI.Get();
            TurretButton* build = nullptr;
            if (list)
                for (const auto& b : list->turretButtons)
                    if (b && b->nowType == TurretButton::ButtonType::Build && b->TurretID == 10301)
                        build = b.Get();
            if (!build) {
                problem = "touching the slot opened no build button for the machine gun";
            } else {
                list->ClickButton(build);  // the first touch previews the gun and its reach
                if (slot->AreaEfectList.empty()) problem = "the preview laid no range squares";
                saved = run.Draw(5, after) && saved;
            }
        }
    }
    if (problem) return Fail(problem);
    if (!saved) return Fail("a screenshot was not written");

    Shot a, b;
    if (!desktopcheck::Load("turret_menu_smoke", before, a) ||
        !desktopcheck::Load("turret_menu_smoke", after, b))
        return 1;
    int failures = 0;
    const long least = long(b.width) * b.height / 200;
    const long cyanA = CyanPixels(a), cyanB = CyanPixels(b);
    const long buttonsA = ButtonPixels(a), buttonsB = ButtonPixels(b);
    if (cyanB < cyanA + least) failures += Fail("the range squares do not show");
    if (buttonsB < buttonsA + least) failures += Fail("the build list does not show");
    if (failures == 0)
        std::printf("turret_menu_smoke: squares %ld -> %ld, list %ld -> %ld pixels\n", cyanA, cyanB, buttonsA,
                    buttonsB);
    return failures == 0 ? 0 : 1;
}
