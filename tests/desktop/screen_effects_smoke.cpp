// The battle camera's full-screen effects drawn through the GL backend over the first idle map:
// the picture without bloom and with the shipped bloom (a white-hot ball on the lane to glow), in the
// critical flash's frozen white moment, and with the map dimmed by its light's factors. Each is read back
// downscaled to 9 x 16 cells and compared, cell by cell with a tolerance, against the picture without
// effects. Usage: screen_effects_smoke out_dir (the run plays on a fresh profile in
// out_dir/screen_effects_data)
#include <cstdio>
#include <string>

#include "battle/BattleManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "hero/HeroController.h"
#include "tests/desktop/GameWindowRun.h"
#include "tests/desktop/RgbImage.h"
#include "ui/MapLight.h"
#include "ui/PP_TapCrit.h"
#include "ui/PartBloom.h"
#include "ui/UIBlackCover.h"

namespace {

constexpr int kCellsX = 9, kCellsY = 16;
// The rows of cells that show only the field: the interface is drawn over the effects, unchanged.
constexpr int kFieldRowFirst = 4, kFieldRowLast = 10;

int Fail(const char* why) {
    std::fprintf(stderr, "screen_effects_smoke: %s\n", why);
    return 1;
}

// Mean brightness (0..255, the three channels averaged) of each cell of the picture.
struct Cells {
    float v[kCellsY][kCellsX] = {};
};

Cells Downscale(const desktopcheck::Image& image) {
    Cells c;
    long count[kCellsY][kCellsX] = {};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int cx = x * kCellsX / image.width, cy = y * kCellsY / image.height;
            const unsigned char* p = image.at(x, y);
            c.v[cy][cx] += float(p[0] + p[1] + p[2]) / 3.0f;
            ++count[cy][cx];
        }
    for (int y = 0; y < kCellsY; ++y)
        for (int x = 0; x < kCellsX; ++x) c.v[y][x] /= float(count[y][x] ? count[y][x] : 1);
    return c;
}

// Field cells of `shot` that differ from `base` by at least `least` (negative: darker by at least that).
int CellsChanged(const Cells& base, const Cells& shot, float least) {
    int n = 0;
    for (int y = kFieldRowFirst; y <= kFieldRowLast; ++y)
        for (int x = 0; x < kCellsX; ++x) {
            const float d = shot.v[y][x] - base.v[y][x];
            n += least >= 0 ? d >= least : d <= least;
        }
    return n;
}

// Field cells darker than the base by more than `tolerance`.
int CellsDarker(const Cells& base, const Cells& shot, float tolerance) {
    int n = 0;
    for (int y = kFieldRowFirst; y <= kFieldRowLast; ++y)
        for (int x = 0; x < kCellsX; ++x) n += shot.v[y][x] < base.v[y][x] - tolerance;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: screen_effects_smoke out_dir");
    const std::string dir = argv[1];
    const std::string plainPng = dir + "/screen_effects_plain.png",
                      bloomPng = dir + "/screen_effects_bloom.png",
                      flashPng = dir + "/screen_effects_flash.png", dimPng = dir + "/screen_effects_dim.png";
    const char* problem = nullptr;
    bool saved = true;
    {
        desktopcheck::GameWindowRun run("screen_effects", argv[1], 3, "");
        if (!run.started()) return 1;
        if (!run.StepUntil(
                [] {
                    return BattleManager::idleMapDataNow && BattleManager::Active &&
                           !BattleManager::Active->NextStageAnimationFlag && HeroController::Active &&
                           MapLight::Active &&
                           !(UIBlackCover::Active && UIBlackCover::Active->gameObject()->activeInHierarchy());
                },
                120))
            problem = "the idle battle did not start";
        engine::Camera* camera = engine::Camera::main();
        PartBloom* bloom = camera ? camera->gameObject()->GetComponent<PartBloom>() : nullptr;
        PP_TapCrit* flash = camera ? camera->gameObject()->GetComponent<PP_TapCrit>() : nullptr;
        if (!problem && (!bloom || !flash)) problem = "the battle camera has no bloom or flash";
        if (!problem) {
            // A white-hot ball on the lane, bright as a blast's core: what the bloom is for.
            engine::Object* ball = run.world().CreateObject("HotBall");
            ball->transform()->setPosition({0, 1.5f, 16});
            ball->transform()->setLocalScale({2.5f, 2.5f, 2.5f});
            auto* mesh = ball->AddComponent<engine::MeshRenderer>();
            mesh->mesh = "sphere";
            mesh->material.shader = "Unlit/Color";
            mesh->material.setColor({1, 0.95f, 0.85f, 1});
            bloom->UseBloom = false;
            saved = run.Draw(10, plainPng);
            bloom->UseBloom = true;
            saved = run.Draw(2, bloomPng) && saved;
            bloom->UseBloom = false;
            // 0.1 s live, then the frozen picture with its white: five 45-fps frames land in it.
            flash->setEnabled(true);
            saved = run.Draw(5, flashPng) && saved;
            if (flash->Step != 1) problem = "the flash did not reach its frozen picture";
            run.Draw(20, plainPng + ".after");  // the flash ends and switches itself off
            if (!problem && flash->enabled()) problem = "the flash did not switch itself off";
            // The light's own animation dims the map, as while an air strike is aimed.
            if (auto* animator = MapLight::Active->gameObject()->GetComponent<engine::Animator>()) {
                animator->SetBool("Dark", true);
                animator->SetTrigger("Change");
            }
            saved = run.Draw(25, dimPng) && saved;
            if (!problem && MapLight::Active->LightFix >= 1) problem = "the map light did not dim";
        }
    }
    if (problem) return Fail(problem);
    if (!saved) return Fail("a screenshot was not written");

    desktopcheck::Image plain, bloom, flash, dim;
    if (!desktopcheck::Load("screen_effects_smoke", plainPng, plain) ||
        !desktopcheck::Load("screen_effects_smoke", bloomPng, bloom) ||
        !desktopcheck::Load("screen_effects_smoke", flashPng, flash) ||
        !desktopcheck::Load("screen_effects_smoke", dimPng, dim))
        return 1;
    const Cells base = Downscale(plain), glow = Downscale(bloom), white = Downscale(flash),
                dark = Downscale(dim);
    const int cells = kCellsX * (kFieldRowLast - kFieldRowFirst + 1);
    int failures = 0;
    // The bloom only adds light: no cell darker, and the cells around the hot ball glow.
    const int glowing = CellsChanged(base, glow, 4);
    if (CellsDarker(base, glow, 6) > 2) failures += Fail("the bloom darkened part of the picture");
    if (glowing < 2) failures += Fail("the bloom adds no glow");
    // The frozen moment's white lifts every cell of the picture by a good part of the way to white.
    const int whitened = CellsChanged(base, white, 25);
    if (whitened < cells * 9 / 10) failures += Fail("the flash's white does not cover the picture");
    // The dimmed map: most of the field darker.
    const int dimmed = CellsChanged(base, dark, -8);
    if (dimmed < cells * 2 / 3) failures += Fail("the dimmed map is not darker");
    std::printf("screen_effects_smoke: of %d cells, bloom brighter %d, flash whiter %d, dimmed %d\n", cells,
                glowing, whitened, dimmed);
    return failures == 0 ? 0 : 1;
}
