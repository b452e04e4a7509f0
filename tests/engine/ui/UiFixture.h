/*
 * Builds small UI trees in code and reads back what layout and drawing made of them. A test calls
 * MakeCanvas for a root, hangs nodes and images under it, then asks CanvasRect for a laid-out
 * rectangle or Draw for the render list, which QuadsOf narrows to one object. Screen size and the
 * input feed are global state shared by the tests of a run, so they are reset both before and
 * after each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A headless world on a manual clock with a 1080 x 1920 screen, and helpers to build UI trees in code.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and screen are put in their starting state before the world exists, so nothing
        // created in it sees leftovers of an earlier test.
        engine::InputFeed::Reset();
        engine::Screen::SetSize(1080, 1920);
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed before the screen and input are
        // reset.
        world.reset();
        engine::Screen::SetSize(1080, 1920);
        engine::InputFeed::Reset();
    }

    engine::Object* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::Object* o = world->CreateObject(name);
        o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // The default anchors and pivot put the node's centre at an offset from the parent's centre.
    static engine::Object* MakeNode(engine::Object* parent, const std::string& name,
                                    glm::vec2 anchoredPosition, glm::vec2 size,
                                    glm::vec2 anchorMin = glm::vec2(0.5f),
                                    glm::vec2 anchorMax = glm::vec2(0.5f),
                                    glm::vec2 pivot = glm::vec2(0.5f)) {
        engine::Object* o = parent->world()->CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->setAnchorMin(anchorMin);
        rt->setAnchorMax(anchorMax);
        rt->setPivot(pivot);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(anchoredPosition);
        return o;
    }
    static engine::Image* MakeImage(engine::Object* parent, const std::string& name,
                                    glm::vec2 anchoredPosition, glm::vec2 size) {
        return MakeNode(parent, name, anchoredPosition, size)->AddComponent<engine::Image>();
    }
    // Full-screen stretch under `parent`.
    static engine::Image* MakeBackdrop(engine::Object* parent, const std::string& name) {
        // With the anchors on the parent's opposite corners, a zero size delta means no difference
        // from the parent's size.
        return MakeNode(parent, name, glm::vec2(0.f), glm::vec2(0.f), glm::vec2(0.f), glm::vec2(1.f))
            ->AddComponent<engine::Image>();
    }

    engine::UiSystem& ui() { return world->Service<engine::UiSystem>(); }

    // The node's rectangle on the canvas after a fresh layout (axis-aligned nodes only).
    engine::Rect CanvasRect(engine::Object* o) {
        ui().Layout();
        glm::vec3 c[4];
        o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 are opposite: (10, 20) and (110, 70) give min (10, 20) and size (100,
        // 50). A rotated node would not fit this form.
        return engine::Rect{glm::vec2(c[0]), glm::vec2(c[2] - c[0])};
    }

    // The quads the named object drew in the last render list.
    std::vector<engine::UiQuad> QuadsOf(const engine::UiRenderList& list, const engine::Object* o) {
        std::vector<engine::UiQuad> out;
        // Matching quads are copied in list order, so the result stays valid after another Draw.
        for (const auto& q : list.quads)
            if (q.source.Get() == o) out.push_back(q);
        return out;
    }
    const engine::UiRenderList& Draw() {
        return ui().BuildRenderList(engine::Screen::width(), engine::Screen::height());
    }

    std::unique_ptr<engine::World> world;
};

inline void ExpectRectNear(const engine::Rect& actual, glm::vec2 min, glm::vec2 size,
                           float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.min.x, min.x, tolerance);
    EXPECT_NEAR(actual.min.y, min.y, tolerance);
    EXPECT_NEAR(actual.size.x, size.x, tolerance);
    EXPECT_NEAR(actual.size.y, size.y, tolerance);
}
