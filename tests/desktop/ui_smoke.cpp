// Opens a window and draws an interface panel over an empty scene: a dark backdrop, a bar filled
// halfway from the left near the top, and a line of Chinese text in the middle; saves the frame
// as a PNG for ui_smoke_check.
#include <cstdio>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

Object* Node(Object* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
             glm::vec2 position, glm::vec2 size) {
    Object* o = parent->world()->CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->setAnchorMin(anchorMin);
    rt->setAnchorMax(anchorMax);
    rt->setPivot(pivot);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return o;
}

void BuildPanel(World& world) {
    Object* root = world.CreateObject("UIRoot");
    root->AddComponent<Canvas>();
    Node(root, "Backdrop", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0})->AddComponent<Image>()->color = {
        0.1f, 0.1f, 0.3f, 1};
    // Reference x 108-972, y 1720-1820; the fill shows 108-540.
    auto* bar = Node(root, "Bar", {0.1f, 1}, {0.9f, 1}, {.5f, 1}, {0, -100}, {0, 100})->AddComponent<Image>();
    bar->color = {0.1f, 0.9f, 0.1f, 1};
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    auto* text =
        Node(root, "Title", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {1000, 400})->AddComponent<Text>();
    text->text = "中文界面测试";
    text->fontSize = 140;
    text->alignment = TextAnchor::MiddleCenter;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_smoke out.png\n");
        return 2;
    }
    if (!Font::Default()->valid()) return 1;  // the search has said which package is missing
    SdlWindow window;
    if (!window.Create("ui_smoke", 270, 480, false)) return 1;
    auto backend = GLRenderBackend::Create();
    if (!backend) return 1;
    const glm::ivec2 size = window.DrawableSize();
    Screen::SetSize(size.x, size.y);

    bool saved = false;
    {
        World world(std::make_unique<ManualClock>());
        BuildPanel(world);
        for (int i = 0; i < 3 && window.PollEvents(); ++i) {
            const FrameView frame = SceneRenderer::BuildFrame(world, size.x, size.y);
            backend->DrawFrame(frame);
            window.SwapBuffers();
        }
        saved = backend->SaveScreenshot(argv[1]);
    }
    backend.reset();  // needs the context
    window.Destroy();
    return saved ? 0 : 1;
}
