// The whole game on the shipped tables, drawn through the GL backend: the main menu over the idle
// battle, first with nothing to do on the heroes tab, then with a hero whose cards pay for its
// next rank, which lights the tab's red point. The picture before shows no red in the tab bar;
// the one after shows the point.
// Usage: main_menu_smoke out_dir (the run plays on a fresh profile in out_dir/main_menu_data)
#include <cstdio>
#include <string>

#include "battle/BattleManager.h"
#include "profile/PlayerDataSave.h"
#include "tests/desktop/GameWindowRun.h"
#include "tests/desktop/RgbImage.h"
#include "ui/MainButton.h"
#include "ui/MainUIButtonControl.h"
#include "ui/UIBlackCover.h"

using namespace engine;

namespace {

using Shot = desktopcheck::Image;

int Fail(const char* why) {
    std::fprintf(stderr, "main_menu_smoke: %s\n", why);
    return 1;
}

// The red point's red in the tab bar, the bottom eighth of the picture.
long RedPixelsInTabBar(const Shot& image) {
    long n = 0;
    for (int y = image.height * 7 / 8; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            if (p[0] > 170 && p[1] < 80 && p[2] < 80) ++n;
        }
    return n;
}

void SetHeroCards(int cards) {
    for (auto& [id, hero] : PlayerDataSave::Save->HeroInfos) hero.CardNum = cards;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: main_menu_smoke out_dir");
    const std::string before = std::string(argv[1]) + "/main_menu_quiet.png";
    const std::string after = std::string(argv[1]) + "/main_menu_red_point.png";
    const char* problem = nullptr;
    bool saved = true;
    {
        desktopcheck::GameWindowRun run("main_menu", argv[1], 5, "");
        if (!run.started()) return 1;
        if (!run.StepUntil(
                [] {
                    return PlayerDataSave::Save && BattleManager::idleMapDataNow && BattleManager::Active &&
                           !BattleManager::Active->NextStageAnimationFlag && MainUIButtonControl::Active &&
                           MainUIButtonControl::Active->NowIdleID != 0 &&
                           !(UIBlackCover::Active && UIBlackCover::Active->gameObject()->activeInHierarchy());
                },
                120))
            problem = "the main menu did not come up over the idle battle";
        const auto heroPoint = [] {
            return MainUIButtonControl::Active->MaimButtonRedPointGroup[size_t(MainButton::UIType::Hero)]
                ->activeSelf();
        };
        if (!problem) {
            SetHeroCards(0);  // a hero without a card never counts
            if (!run.StepUntil([&] { return !heroPoint(); }, 3)) problem = "the heroes tab stayed red";
        }
        if (!problem) {
            saved = run.Draw(5, before);
            SetHeroCards(100000);
            if (!run.StepUntil(heroPoint, 3)) problem = "the heroes tab never turned red";
            saved = run.Draw(5, after) && saved;
        }
    }
    if (problem) return Fail(problem);
    if (!saved) return Fail("a screenshot was not written");

    Shot a, b;
    if (!desktopcheck::Load("main_menu_smoke", before, a) || !desktopcheck::Load("main_menu_smoke", after, b))
        return 1;
    const long redA = RedPixelsInTabBar(a), redB = RedPixelsInTabBar(b);
    // The point is 44 reference units across: about 15 pixels in a 360-pixel-wide picture.
    if (redB < redA + 80) return Fail("the red point does not show");
    std::printf("main_menu_smoke: red in the tab bar %ld -> %ld pixels\n", redA, redB);
    return 0;
}
