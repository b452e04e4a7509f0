// Draws the shipped hand grenades' blasts through the GL backend: four grenades lying on a pale
// ground detonate as the fuze makes them, each with its fire ball (orange over the ground) and its
// scorch decal (dark). The ground alone shows neither colour; the fire is gone after its second
// while the scorch marks stay.
// Usage: blast_smoke content_dir out_dir
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/resource/Resources.h"
#include "projectiles/Explosive.h"
#include "tests/desktop/RgbImage.h"

using namespace engine;

namespace {

using desktopcheck::Image;

constexpr const char* GrenadePath = "WeaponPrefab/Projectile/explosive_HandGrenade";

int Fail(const char* why) {
    std::fprintf(stderr, "blast_smoke: %s\n", why);
    return 1;
}

// The fire (1, 0.5, 0.12) at 60 % over the ground (0.55, 0.6, 0.55) is about (209, 138, 74); the
// scorch (0.08, 0.07, 0.06) at 70 % over it about (56, 59, 53). Ground and sky are neither.
struct Counts {
    long fire = 0, scorch = 0;
};
Counts Count(const Image& image) {
    Counts c;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            const int r = p[0], g = p[1], b = p[2];
            if (r > 160 && g > 80 && g < 175 && b < 120 && r > g + 40) ++c.fire;
            if (r < 90 && g < 90 && b < 90) ++c.scorch;
        }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: blast_smoke content_dir out_dir");
    Resources::SetRoots({argv[1]});
    const std::string groundPng = std::string(argv[2]) + "/blast_smoke_ground.png";
    const std::string blastPng = std::string(argv[2]) + "/blast_smoke_blasts.png";
    const std::string afterPng = std::string(argv[2]) + "/blast_smoke_after.png";
    SdlWindow window;
    if (!window.Create("blast_smoke", 270, 480, false)) return 1;
    auto backend = GLRenderBackend::Create();
    if (!backend) return 1;

    bool saved = true, built = true, detonated = true;
    {
        World world(std::make_unique<ManualClock>());
        SceneRenderer renderer(*backend);
        world.AddSystem(&renderer);
        const glm::ivec2 size = window.DrawableSize();
        Screen::SetSize(size.x, size.y);
        Object* cameraObject = world.CreateObject("Camera");
        cameraObject->setTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {0.45f, 0.6f, 0.85f, 1};
        cameraObject->transform()->setPosition({0, 9, -6});
        cameraObject->transform()->LookAt({0, 0, 4});
        world.CreateObject("Light")->AddComponent<Light>()->transform()->setEulerAngles({50, 30, 0});
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        auto* ground = world.CreateObject("Ground")->AddComponent<MeshRenderer>();
        ground->mesh = "plane";
        ground->material = Material("Unlit/Color");
        ground->material.setColor({0.55f, 0.6f, 0.55f, 1});
        ground->transform()->setLocalScale({3, 1, 3});
        ground->transform()->setPosition({0, 0, 4});

        const auto frames = [&](double seconds, const std::string& png) {
            for (double t = 0; t < seconds && window.PollEvents(); t += 1.0 / 30) {
                world.Step(1.0 / 30);
                window.SwapBuffers();
            }
            saved = backend->SaveScreenshot(png) && saved;
        };
        frames(0.2, groundPng);

        // On the ground, where a blast leaves its decal, fuzed to go off at once.
        std::vector<Explosive*> grenades;
        for (const glm::vec3 at :
             {glm::vec3(-2.5f, 0, 2), glm::vec3(2.5f, 0, 2), glm::vec3(-2.5f, 0, 7), glm::vec3(2.5f, 0, 7)}) {
            Object* o = ObjectPool::LoadFromResources(GrenadePath, true);
            Explosive* x = o ? o->GetComponent<Explosive>() : nullptr;
            if (!x) {
                built = false;
                break;
            }
            o->transform()->setPosition(at);
            x->ResetProjectile();
            x->Detonate();
            x->isDetonated = true;
            grenades.push_back(x);
        }
        if (built) {
            frames(0.3, blastPng);
            for (const Explosive* x : grenades) detonated = detonated && x->explosionEffect.Get() != nullptr;
            frames(1.2, afterPng);  // past the fire's second, inside the scorch's three
        }
        world.RemoveSystem(&renderer);
    }
    backend.reset();  // needs the context
    window.Destroy();
    if (!built) return Fail("the grenade template did not make an Explosive");
    if (!detonated) return Fail("a blast showed no effect");
    if (!saved) return Fail("a screenshot was not written");

    Image groundOnly, blasts, after;
    if (!desktopcheck::Load("blast_smoke", groundPng, groundOnly) ||
        !desktopcheck::Load("blast_smoke", blastPng, blasts) ||
        !desktopcheck::Load("blast_smoke", afterPng, after))
        return 1;
    const Counts g = Count(groundOnly), a = Count(blasts), b = Count(after);
    // Four fire balls and four scorch marks, each some hundreds of pixels in this window.
    const long least = long(blasts.width) * blasts.height / 500;
    int failures = 0;
    if (a.fire < g.fire + 4 * least) failures += Fail("the fire balls do not show");
    if (a.scorch < g.scorch + 4 * least) failures += Fail("the scorch decals do not show under the blasts");
    if (b.scorch < g.scorch + 4 * least) failures += Fail("the scorch decals do not stay");
    if (b.fire > a.fire / 10) failures += Fail("the fire balls outlive their second");
    if (failures == 0)
        std::printf("blast_smoke: ground %ld/%ld, blasts %ld/%ld, after %ld/%ld fire/scorch pixels\n", g.fire,
                    g.scorch, a.fire, a.scorch, b.fire, b.scorch);
    return failures == 0 ? 0 : 1;
}
