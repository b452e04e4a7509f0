// The whole game on the shipped tables, drawn through the GL backend: the turret street's battle
// past its stage fade, then a touch on a slot and a first touch on the machine gun's build button,
// which opens the build list and lays the gun's range squares on the lane. The picture before the
// touches shows neither; the one after shows the list's buttons and the squares' cyan.
// Usage: turret_menu_smoke out_dir (the run plays on a fresh profile in out_dir/turret_menu_data)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "GameApp.h"
#include "Options.h"
#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLRenderBackend.h"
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

template <class F>
bool StepUntil(World& world, F done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 45) {
        world.Step(1.0 / 45);
        if (done()) return true;
    }
    return false;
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
    Options options;
    options.seed = 7;
    // A profile left by an earlier run would start elsewhere than the first idle map.
    const std::filesystem::path data = std::filesystem::path(argv[1]) / "turret_menu_data";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    options.dataDir = data.string();
    options.autoplay = "win";
    if (!PrepareGame(options)) return 1;
    SoundBank::LoadMainSilent();
    SdlWindow window;
    if (!window.Create("turret_menu_smoke", 360, 640, false)) return 1;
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
        // Undrawn until the battle stands, so the run costs game steps, not pictures.
        if (!StepUntil(
                world,
                [] {
                    return BattleManager::idleMapDataNow && BattleManager::Active &&
                           !BattleManager::Active->NextStageAnimationFlag;
                },
                120))
            problem = "the idle battle did not start";
        if (!problem) {
            BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
            if (!StepUntil(
                    world,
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
            world.AddSystem(&renderer);
            draw(5, before);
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
                draw(5, after);
            }
            world.RemoveSystem(&renderer);
        }
    }
    backend.reset();
    window.Destroy();
    FinishRun(0);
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
