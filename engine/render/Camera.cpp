#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

namespace {

// Every camera there is, so finding the main one never walks the whole scene.
std::vector<Camera*>& AllCameras() {
    static std::vector<Camera*> all;
    return all;
}

// Where an object stands in a depth-first walk of its world from the first root.
std::vector<size_t> HierarchyPath(const Object* o) {
    std::vector<size_t> path;
    for (; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : o->world()->roots();
        size_t i = 0;
        while (i < siblings.size() && siblings[i].get() != o) ++i;
        path.push_back(i);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The order a scene-wide search meets them: objects depth first, then components in order.
bool ComesFirst(const Camera* a, const Camera* b) {
    if (a->gameObject() != b->gameObject()) return HierarchyPath(a->gameObject()) < HierarchyPath(b->gameObject());
    for (const auto& c : a->gameObject()->components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}

}  // namespace

Camera::Camera() {
    AllCameras().push_back(this);
}

Camera::~Camera() {
    auto& all = AllCameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    auto candidate = [w](const Camera* c) {
        return c->gameObject() && c->gameObject()->world() == w && c->isActiveAndEnabled();
    };
    // The scene order is only worked out between cameras that both qualify.
    Camera* tagged = nullptr;
    for (Camera* c : AllCameras())
        if (candidate(c) && c->CompareTag("MainCamera") && (!tagged || ComesFirst(c, tagged))) tagged = c;
    if (tagged) return tagged;
    Camera* first = nullptr;
    for (Camera* c : AllCameras())
        if (candidate(c) && (!first || ComesFirst(c, first))) first = c;
    return first;
}

float Camera::aspect() const {
    return float(Screen::width()) / float(Screen::height());
}

glm::mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    const glm::mat4 camToWorld =
        glm::translate(glm::mat4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    // Our axes look along +z; eye space looks along -z, so z flips.
    return glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix(float a) const {
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix(aspect()) * eye;
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const glm::vec2 ndc = orthographic ? glm::vec2(clip) : glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * float(Screen::width()), (ndc.y * 0.5f + 0.5f) * float(Screen::height()),
            -eye.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    // z is the distance from the camera's plane along its forward axis; rays start on the near plane.
    const Ray r = ScreenPointToRay(glm::vec2(screen));
    const glm::vec3 forward = transform()->forward();
    if (orthographic) return r.origin + forward * (screen.z - nearClipPlane);
    const float along = glm::dot(r.direction, forward);
    return transform()->position() + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 ndc(screen.x / float(Screen::width()) * 2.f - 1.f,
                        screen.y / float(Screen::height()) * 2.f - 1.f);
    const glm::mat4 inv = glm::inverse(projectionMatrix(aspect()) * viewMatrix());
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.f, 1.f);
    nearP /= nearP.w;
    farP /= farP.w;
    const glm::vec3 dir = glm::normalize(glm::vec3(farP - nearP));
    return {glm::vec3(nearP), dir};
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::Camera, "Camera", FIELD(fieldOfView), FIELD(nearClipPlane),
                         FIELD(farClipPlane), FIELD(orthographic), FIELD(orthographicSize), FIELD(depth),
                         FIELD(cullingMask), FIELD(backgroundColor), FIELD(depthTextureMode),
                         FIELD(allowMSAA));
