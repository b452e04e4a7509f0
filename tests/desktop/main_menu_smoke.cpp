// The whole game on the shipped tables, drawn through the GL backend: the main menu over the idle
// battle, first with nothing to do on the heroes tab, then with a hero whose cards pay for its
// next rank, which lights the tab's red point. The picture before shows no red in the tab bar;
// the one after shows the point.
// Usage: main_menu_smoke out_dir (the run plays on a fresh profile in out_dir/main_menu_data)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "GameApp.h"
#include "Options.h"
#include "battle/BattleManager.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "profile/PlayerDataSave.h"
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

template <class F>
bool StepUntil(World& world, F done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 45) {
        world.Step(1.0 / 45);
        if (done()) return true;
    }
    return false;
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
    Options options;
    options.seed = 5;
    const std::filesystem::path data = std::filesystem::path(argv[1]) / "main_menu_data";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    options.dataDir = data.string();
    if (!PrepareGame(options)) return 1;
    SoundBank::LoadMainSilent();
    SdlWindow window;
    if (!window.Create("main_menu_smoke", 360, 640, false)) return 1;
    auto backend = GLRenderBackend::Create();
    if (!backend) return 1;

    const char* problem = nullptr;
    bool saved = true;
    {
        World world(std::make_unique<ManualClock>());
        SceneRenderer renderer(*backend);
        const glm::ivec2 size = window.DrawableSize();
        Screen::SetSize(size.x, size.y);
        StartGame(world);
        const auto draw = [&](int frames, const std::string& png) {
            for (int i = 0; i < frames && window.PollEvents(); ++i) {
                world.Step(1.0 / 45);
                window.SwapBuffers();
            }
            saved = backend->SaveScreenshot(png) && saved;
        };
        if (!StepUntil(
                world,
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
            if (!StepUntil(
                    world, [&] { return !heroPoint(); }, 3))
                problem = "the heroes tab stayed red";
        }
        if (!problem) {
            world.AddSystem(&renderer);
            draw(5, before);
            SetHeroCards(100000);
            if (!StepUntil(world, heroPoint, 3)) problem = "the heroes tab never turned red";
            draw(5, after);
            world.RemoveSystem(&renderer);
        }
    }
    backend.reset();
    window.Destroy();
    FinishRun(0);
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
