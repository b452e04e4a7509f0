// Draws the shipped egg whole, then just after it bursts, through the world and the GL backend,
// and checks the pictures: the whole egg shows as one green body in the middle; burst, its green
// pieces have flown apart, so the green spreads wider than the egg was.
// Usage: egg_shatter out_dir
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "enemies/EggController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "tests/desktop/RgbImage.h"

using namespace engine;

namespace {

// In bytes about (51, 77, 102). Its green is above its red but below its blue, so FindGreen does
// not take the background for egg.
constexpr glm::vec4 kClear{0.2f, 0.3f, 0.4f, 1.f};

using desktopcheck::Image;

bool Load(const std::string& path, Image& image) {
    return desktopcheck::Load("egg_shatter", path, image);
}

// Returns 1 so that main can either return it as the exit code or add it to its count of failures.
int Fail(const char* why) {
    std::fprintf(stderr, "egg_shatter: %s\n", why);
    return 1;
}

// Where the egg's green shows: how many pixels and their left and right ends.
struct Green {
    long count = 0;
    // Start values beyond any picture, so the first green pixel sets both ends. With no green at
    // all they stay, and right - left is a huge negative number; callers look at count first.
    int left = 1 << 30, right = -1;
};

Green FindGreen(const Image& image) {
    Green g;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            // Green must lead red by more than 15 and blue by more than 30, so grey pixels, whose
            // channels are equal, do not count at any brightness.
            if (p[1] > p[0] + 15 && p[1] > p[2] + 30) {
                ++g.count;
                g.left = std::min(g.left, x);
                g.right = std::max(g.right, x);
            }
        }
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: egg_shatter out_dir");
    const std::string dir = argv[1];
    const std::string wholePng = dir + "/egg_whole.png", burstPng = dir + "/egg_burst.png";
    SdlWindow window;
    if (!window.Create("egg_shatter", 270, 480, false)) return 1;
    auto backend = GLRenderBackend::Create();
    if (!backend) return 1;
    Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});

    // Failures inside the block are only noted here, so that the world, the renderer, the backend
    // and the window are taken down in order before main returns.
    bool saved = true, made = true;
    {
        World world(std::make_unique<ManualClock>());
        SceneRenderer renderer(*backend);
        world.AddSystem(&renderer);
        const glm::ivec2 size = window.DrawableSize();
        // Uses the size the window really draws at, which on a high-density display can differ
        // from the 270 by 480 asked for.
        Screen::SetSize(size.x, size.y);
        Object* cameraObject = world.CreateObject("Camera");
        cameraObject->setTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = kClear;
        cameraObject->transform()->setPosition({0, 1.5f, -5});
        cameraObject->transform()->LookAt({0, 0.8f, 0});
        world.CreateObject("Light")->AddComponent<Light>()->transform()->setEulerAngles({50, 30, 0});

        auto tmpl = Resources::LoadTemplate("EnemyPrefab/Alien_Egg");
        Object* eggObject = tmpl ? Instantiate(world, *tmpl) : nullptr;
        auto* egg = eggObject ? eggObject->GetComponent<EggController>() : nullptr;
        made = egg != nullptr;
        if (made) {
            // Advances the world n steps of 1/60 s, then saves the picture. Game time comes from
            // the step and not from the wall clock, so a slow machine shows the same moment.
            const auto frames = [&](int n, const std::string& png) {
                for (int i = 0; i < n && window.PollEvents(); ++i) {
                    world.Step(1.0 / 60);
                    window.SwapBuffers();
                }
                // The screenshot call stands left of the &&, so it runs even after an earlier one
                // failed, and one failure keeps saved false.
                saved = backend->SaveScreenshot(png) && saved;
            };
            frames(45, wholePng);  // past the half-second fade-in
            egg->MakeEnemyDie();
            frames(12, burstPng);  // 0.2 s of flight
        }
        // The world holds a plain pointer to the renderer, which is declared later and so
        // destroyed first; it has to be taken out before the block ends.
        world.RemoveSystem(&renderer);
    }
    backend.reset();  // needs the context
    window.Destroy();
    // Tested before saved, because without an egg no picture was attempted and saved is still
    // true.
    if (!made) return Fail("the egg template did not make an egg");
    if (!saved) return Fail("a screenshot was not written");

    Image whole, burst;
    if (!Load(wholePng, whole) || !Load(burstPng, burst)) return 1;
    const Green before = FindGreen(whole), after = FindGreen(burst);
    int failures = 0;
    if (before.count < 200) failures += Fail("the whole egg is not in the picture");
    // The middle column must lie between the green's two ends: in a picture 270 wide, left at most
    // 135 and right at least 135.
    if (before.count >= 200 && (before.left > whole.width / 2 || before.right < whole.width / 2))
        failures += Fail("the whole egg is not in the middle");
    if (after.count < 50) failures += Fail("no piece of the burst egg shows");
    const int wide = before.right - before.left, spread = after.right - after.left;
    // The pieces must span at least a quarter more than the egg did: an egg 80 pixels wide needs
    // 100. The count guard keeps the start values of an empty result out of this sum.
    if (after.count >= 50 && spread < wide * 5 / 4) failures += Fail("the pieces have not flown apart");
    if (failures == 0) std::printf("egg_shatter: the egg %d px wide, its pieces over %d px\n", wide, spread);
    return failures == 0 ? 0 : 1;
}
