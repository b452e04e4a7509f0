// Renders a small scene through the world, the scene renderer and the GL backend: a lit toon box
// on a plane and a green line, then the same frame through image effects. Checks the pictures:
//   1. not blank: the box is not the clear colour and the green line shows;
//   2. invert then tint: the background is (1 - clear) x tint, through a temporary texture;
//   3. depth view: the background (nothing drawn) is far, the box is nearer.
// Usage: render_smoke out_dir
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shaders.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "tests/desktop/RgbImage.h"

using namespace engine;

namespace {

constexpr glm::vec4 kClear{0.2f, 0.3f, 0.4f, 1.f};
// Halving green alone makes the order of the two passes visible. Inverting first gives green (1 -
// 0.3) x 0.5 = 0.35; tinting first would give 1 - 0.15 = 0.85.
constexpr glm::vec4 kTint{1.f, 0.5f, 1.f, 1.f};

// The effects below find these shaders by name, so they must be registered before the first frame
// that uses an effect. The bodies use fragColor, uv and _MainTex without declaring them; _Tint is
// particular to its shader and is declared in its own source.
void RegisterTestShaders() {
    Shaders::Register({"Test/Invert",
                       Shader::Kind::Image,
                       {},
                       {"void main() { fragColor = vec4(1.0 - texture(_MainTex, uv).rgb, 1.0); }\n"}});
    Shaders::Register({"Test/Tint",
                       Shader::Kind::Image,
                       {},
                       {"uniform vec4 _Tint;\n"
                        "void main() { fragColor = texture(_MainTex, uv) * _Tint; }\n"}});
    // Writes the stored depth unscaled as grey, so far is white. _MainTex is not read. The
    // camera's depthTextureMode has to request the depth texture.
    Shaders::Register(
        {"Test/Depth",
         Shader::Kind::Image,
         {},
         {"void main() { fragColor = vec4(vec3(texture(_CameraDepthTexture, uv).r), 1.0); }\n"}});
}

// Inverts into a temporary texture, then tints that into the destination.
class InvertThenTint : public ImageEffect {
public:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination, ImageEffectContext& ctx) override {
        // Half the size each way, 135 x 240 for a 270 x 480 picture. The flat background that main
        // samples keeps its colour through the scaling.
        auto half = ctx.GetTemporary(ctx.width() / 2, ctx.height() / 2);
        ctx.Blit(source, *half, "Test/Invert");
        // A material is needed here, where the first pass used a bare shader name, because it
        // carries the _Tint value.
        Material tint("Test/Tint");
        tint.SetColor("_Tint", kTint);
        ctx.Blit(*half, destination, tint);
        // Released after the second pass, the last one to read it.
        ctx.ReleaseTemporary(half);
    }
};

class ShowDepth : public ImageEffect {
public:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination, ImageEffectContext& ctx) override {
        // The source is passed because Blit takes one; the picture comes from the depth texture.
        ctx.Blit(source, destination, "Test/Depth");
    }
};

using desktopcheck::Image;

bool Load(const std::string& path, Image& image) {
    return desktopcheck::Load("render_smoke", path, image);
}

// Sum of the three channel differences, from 0 to 765. The wanted colour is rounded to bytes
// first: 0.5 becomes 128, and the clear colour 51/77/102. The limits in main are therefore totals
// over the channels, not limits for each one.
int Distance(const unsigned char* p, glm::vec3 c) {
    return std::abs(p[0] - int(c.r * 255 + 0.5f)) + std::abs(p[1] - int(c.g * 255 + 0.5f)) +
           std::abs(p[2] - int(c.b * 255 + 0.5f));
}

int Fail(const char* why) {
    std::fprintf(stderr, "render_smoke: %s\n", why);
    return 1;
}

// main later looks the camera up by the name "Camera" to add effects, so the two must agree.
void BuildScene(World& world) {
    Object* cameraObject = world.CreateObject("Camera");
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = kClear;
    // The camera is 6.5 units from the box's position, well inside this range.
    camera->farClipPlane = 30;
    cameraObject->transform()->setPosition({0, 3, -6});
    cameraObject->transform()->LookAt({0, 0.5f, 0});

    Object* lightObject = world.CreateObject("Light");
    lightObject->AddComponent<Light>();
    lightObject->transform()->setEulerAngles({50, 30, 0});

    auto* plane = world.CreateObject("Ground")->AddComponent<MeshRenderer>();
    plane->mesh = "plane";
    plane->material.setColor({0.5f, 0.5f, 0.5f, 1});

    auto* box = world.CreateObject("Box")->AddComponent<MeshRenderer>();
    box->mesh = "box";
    box->material.setColor({0.9f, 0.6f, 0.2f, 1});
    box->material.SetFloat("_RimStrongth", 0.3f);
    box->transform()->setPosition({0, 0.5f, 0});

    auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    // An unlit shader keeps the line's green free of the scene's light, which the narrow colour
    // test in main relies on. Both ends get the same colour, so there is no gradient.
    line->material = Material("Unlit/Color");
    line->positions = {{-2.5f, 2.f, 0}, {2.5f, 2.f, 0}};
    line->startColor = line->endColor = {0, 1, 0, 1};
    line->widthMultiplier = 0.25f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: render_smoke out_dir");
    const std::string dir = argv[1];
    const std::string plainPng = dir + "/render_smoke.png", effectPng = dir + "/render_smoke_effects.png",
                      depthPng = dir + "/render_smoke_depth.png";
    SdlWindow window;
    if (!window.Create("render_smoke", 270, 480, false)) return 1;
    auto backend = GLRenderBackend::Create();
    if (!backend) return 1;
    RegisterTestShaders();

    bool saved = true;
    {
        World world(std::make_unique<ManualClock>());
        SceneRenderer renderer(*backend);
        world.AddSystem(&renderer);
        const glm::ivec2 size = window.DrawableSize();
        Screen::SetSize(size.x, size.y);
        BuildScene(world);
        // Draws up to three frames in the current camera setup, then saves. The picture is written
        // even if PollEvents ends the loop early, and one failed save keeps saved false.
        const auto frames = [&](const std::string& png) {
            for (int i = 0; i < 3 && window.PollEvents(); ++i) {
                world.Step(1.0 / 60);
                window.SwapBuffers();
            }
            saved = backend->SaveScreenshot(png) && saved;
        };
        // The plain picture has to come first, since the steps after it change the same camera.
        frames(plainPng);
        Object* cameraObject = world.Find("Camera");
        auto* effect = cameraObject->AddComponent<InvertThenTint>();
        frames(effectPng);
        // Both effects sit on the same camera, so this one is switched off; otherwise its
        // inverting and tinting would mix with the depth view.
        effect->setEnabled(false);
        cameraObject->GetComponent<Camera>()->depthTextureMode = DepthTextureMode::Depth;
        cameraObject->AddComponent<ShowDepth>();
        frames(depthPng);
        // The renderer is destroyed before the world at the end of this block, so it is
        // unregistered first.
        world.RemoveSystem(&renderer);
    }
    backend.reset();  // needs the context
    window.Destroy();
    if (!saved) return Fail("a screenshot was not written");

    int failures = 0;
    Image plain, effects, depth;
    if (!Load(plainPng, plain) || !Load(effectPng, effects) || !Load(depthPng, depth)) return 1;
    const int cx = plain.width / 2, cy = plain.height / 2;  // rows from the top: the box is below the middle
    // A tenth of the height below the centre: row 288 of 480. The depth check reuses this point.
    const int boxY = cy + plain.height / 10;
    // Both distances are needed. Plain grey 128 is 77 + 51 + 26 = 154 away from the clear colour,
    // so the first test alone would accept the ground's material colour as the box.
    if (Distance(plain.at(cx, boxY), kClear) < 30 || Distance(plain.at(cx, boxY), {0.5f, 0.5f, 0.5f}) < 10)
        failures += Fail("the box is missing from the middle of the picture");
    long green = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const unsigned char* p = plain.at(x, y);
            if (p[1] > 200 && p[0] < 60 && p[2] < 60) ++green;
        }
    if (green < 50) failures += Fail("the green line is missing");

    // Gives 0.8/0.35/0.6, or 204/89/153 in bytes. The limit of 9 allows about 3 per channel for
    // rounding.
    const glm::vec3 expected = (glm::vec3(1.f) - glm::vec3(kClear)) * glm::vec3(kTint);
    if (Distance(effects.at(2, 2), expected) > 9)
        failures += Fail("the background after invert and tint is not (1 - clear) x tint");
    // White is the far end of the depth range. A total of 6 lets each channel drop to 253.
    if (Distance(depth.at(2, 2), glm::vec3(1.f)) > 6)
        failures += Fail("the empty background is not at far depth");
    // The depth picture is grey, so one channel is enough. Perspective depth crowds towards the
    // far value, so the check asks for a darker pixel and not for a set difference.
    if (depth.at(cx, boxY)[0] >= depth.at(2, 2)[0])
        failures += Fail("the box is not nearer than the background");

    if (failures == 0) std::printf("render_smoke: %dx%d pictures look right\n", plain.width, plain.height);
    return failures == 0 ? 0 : 1;
}
