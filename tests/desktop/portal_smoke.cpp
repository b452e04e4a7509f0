// Draws the shipped portals, opened as the battle opens them, through the GL backend: the
// two-sided (cyan), small (violet) and boss (red) rings stand on their cells in front of the
// camera. Then the small one is closed and, once its reset has run, the picture no longer shows it.
// Usage: portal_smoke content_dir out_dir
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/Portal.h"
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

using desktopcheck::Image;

// Fixes the program name passed to the shared loader, so callers give just a path and the image to
// fill.
bool Load(const std::string& path, Image& image) {
    return desktopcheck::Load("portal_smoke", path, image);
}

// Returns 1 so that main can either return the result at once or add it to its failure count.
int Fail(const char* why) {
    std::fprintf(stderr, "portal_smoke: %s\n", why);
    return 1;
}

// Pixels of each ring's own hue: cyan, violet, red.
struct Counts {
    long cyan = 0, violet = 0, red = 0;
};
// The tests compare channels with each other as well as with fixed limits, so a dark pixel such as
// the camera's background, about 26/26/31, counts for no ring. Cyan excludes the other two, but
// violet and red can overlap: 200/50/150 adds to both.
Counts Count(const Image& image) {
    Counts c;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            const int r = p[0], g = p[1], b = p[2];
            if (g > 80 && b > 80 && r < 70 && g > r + 40) ++c.cyan;
            if (b > 90 && r > 60 && g < r - 20 && b > g + 50) ++c.violet;
            if (r > 100 && r > g + 60 && r > b + 40) ++c.red;
        }
    return c;
}

// Returns null if the template does not load, the instance is not made or it has no Portal. Grid
// cell (x, y) becomes world (2x - 4, 0, 2y + 5): cell (2, 6) stands at (0, 0, 17), straight ahead
// of the camera, and (0, 5) at (-4, 0, 15), to its side. The object is placed and turned before
// Init runs.
Portal* Open(World& world, const char* path, float x, float y) {
    auto tmpl = Resources::LoadTemplate(path);
    if (!tmpl) return nullptr;
    Object* o = Instantiate(world, *tmpl);
    if (!o) return nullptr;
    o->transform()->setPosition({x * 2 - 4, 0, y * 2 + 5});
    o->transform()->setEulerAngles({0, 180, 0});
    auto* p = o->GetComponent<Portal>();
    if (p) p->Init(60, x, y);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: portal_smoke content_dir out_dir");
    Resources::SetRoots({argv[1]});
    const std::string openPng = std::string(argv[2]) + "/portal_smoke_open.png";
    const std::string closedPng = std::string(argv[2]) + "/portal_smoke_closed.png";
    SdlWindow window;
    if (!window.Create("portal_smoke", 270, 480, false)) return 1;
    auto backend = GLRenderBackend::Create();
    if (!backend) return 1;

    // Declared outside the block because they are reported after the world, backend and window are
    // gone.
    bool saved = true, built = true;
    {
        // The inner block destroys the world and the renderer, which was given a reference to the
        // backend, before the backend is reset below.
        World world(std::make_unique<ManualClock>());
        SceneRenderer renderer(*backend);
        world.AddSystem(&renderer);
        const glm::ivec2 size = window.DrawableSize();
        // Takes the size the window really has, which may differ from the 270 x 480 asked for on a
        // high-density display.
        Screen::SetSize(size.x, size.y);
        Object* cameraObject = world.CreateObject("Camera");
        cameraObject->setTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.1f, 0.12f, 1};
        cameraObject->transform()->setPosition({0, 2, -3});
        cameraObject->transform()->LookAt({0, 1, 17});
        world.CreateObject("Light")->AddComponent<Light>()->transform()->setEulerAngles({50, 30, 0});

        Portal* twoSide = Open(world, "EnemyPrefab/Portal/Portal_TwoSide", 0, 5);
        Portal* small = Open(world, "EnemyPrefab/Portal/Portal_Small", 2, 6);
        Portal* boss = Open(world, "EnemyPrefab/Portal/Portal_Boss", 4, 5);
        built = twoSide && small && boss;
        // Advances by fixed steps of 1/30 s, not measured time, so one second is about 30 frames.
        // A false PollEvents ends the loop early, and the picture is still saved.
        const auto frames = [&](double seconds, const std::string& png) {
            for (double t = 0; t < seconds && window.PollEvents(); t += 1.0 / 30) {
                world.Step(1.0 / 30);
                window.SwapBuffers();
            }
            // The save comes first in the && so that it runs even after an earlier failure; once
            // false, saved stays false.
            saved = backend->SaveScreenshot(png) && saved;
        };
        // Also protects the call on small, which is null if its template failed.
        if (built) {
            frames(1.0, openPng);  // past the opening animation
            small->HidePotal();
            frames(2.0, closedPng);  // the hide animation and the reset
        }
        // The renderer is declared after the world and so destroyed first; it must be unregistered
        // while both still exist.
        world.RemoveSystem(&renderer);
    }
    backend.reset();
    window.Destroy();
    if (!built) return Fail("a portal template did not make a Portal");
    if (!saved) return Fail("a screenshot was not written");

    Image open, closed;
    if (!Load(openPng, open) || !Load(closedPng, closed)) return 1;
    int failures = 0;
    const Counts a = Count(open), b = Count(closed);
    // One pixel in 400: a 270 x 480 picture needs 324 of each hue. The cast makes the
    // multiplication run in long.
    const long least = long(open.width) * open.height / 400;
    if (a.cyan < least) failures += Fail("the two-sided portal does not show");
    if (a.violet < least) failures += Fail("the small portal does not show");
    if (a.red < least) failures += Fail("the boss portal does not show");
    // Relative to the open picture, so a few stray violet pixels are allowed: from 1000, 100 pass
    // and 101 fail.
    if (b.violet > a.violet / 10) failures += Fail("the closed small portal still shows");
    // The other two rings must each keep at least half their pixels, which catches a close that
    // reaches beyond its own portal.
    if (b.cyan < a.cyan / 2 || b.red < a.red / 2) failures += Fail("closing one portal hid the others");
    if (failures == 0)
        std::printf("portal_smoke: open %ld/%ld/%ld, after closing %ld/%ld/%ld pixels\n", a.cyan, a.violet,
                    a.red, b.cyan, b.violet, b.red);
    return failures == 0 ? 0 : 1;
}
