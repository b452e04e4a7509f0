#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace benchcrowd {

// A battlefield-sized crowd: N toon meshes with outlines on a grid in front of the main camera,
// whose object it answers.
inline engine::Object* Populate(engine::World& world, int n) {
    engine::Object* cameraObject = world.CreateObject("Camera");
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->transform()->setPosition({0, 12, -14});
    camera->transform()->LookAt({0, 0, 12});
    for (int i = 0; i < n; ++i) {
        auto* r = world.CreateObject("Enemy")->AddComponent<engine::MeshRenderer>();
        r->mesh = i % 3 == 0 ? "capsule" : (i % 3 == 1 ? "box" : "sphere");
        r->material.setColor({0.3f + 0.002f * float(i % 200), 0.6f, 0.3f, 1});
        r->material.SetFloat("_RimStrongth", 0.1f);
        r->transform()->setPosition({float(i % 15) - 7.f, 0.5f, float(i / 15) * 1.5f});
    }
    return cameraObject;
}

}  // namespace benchcrowd
