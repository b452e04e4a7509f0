#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "HudTestSupport.h"
#include "data/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/RectTransform.h"

namespace aimtest {

// The HUD fixture with the shipped templates, a pool, a screen of the reference size (one unit is
// one pixel), a camera at the origin looking down +z and a full-screen layer root.
class AimWidgetFixture : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Screen::SetSize(1080, 1920);
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* cam = world->CreateObject("BattleCamera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        screens = world->CreateObject("Screens");
        auto* rt = screens->AddComponent<engine::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
    }
    void TearDown() override {
        HudFixture::TearDown();
        engine::Resources::SetRoots(savedRoots_);
    }

    // A shipped widget made on the layer root; null (and a failure) when the template or its
    // component is missing.
    template <class T>
    T* Widget(const char* path) {
        engine::Object* o = engine::Instantiate(path, screens);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    // The world point at depth 10 that the camera shows at layer point `p`: 60 degrees of view
    // over 1920 pixels, so a point at depth d and height y stands 960 y / (d tan 30) above the
    // centre.
    static glm::vec3 WorldAt(glm::vec2 p) {
        const float f = 960.f / std::tan(glm::radians(30.f));
        return {p.x * 10 / f, p.y * 10 / f, 10};
    }
    static glm::vec2 PosOf(const engine::Object* o) {
        return o->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    // Whether `trigger` was set since the last look; the look clears it.
    static bool Fired(engine::Animator* a, const char* trigger) {
        const bool set = a && a->GetBool(trigger);
        if (set) a->ResetTrigger(trigger);
        return set;
    }

    engine::Object* screens = nullptr;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace aimtest
