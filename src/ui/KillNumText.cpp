/*
 * Shows a count such as 3/10 over a world point. Spawn takes a container from the pool, resets it
 * under the screen layer's root and calls Init on the label inside. Init stores the point, writes
 * the text and calls InitPos, which projects the point through the camera and moves the container.
 */
#include "ui/KillNumText.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(KillNumText, FIELD(TargetPos));

KillNumText* KillNumText::Spawn(engine::Object* Obj, int Num, int Max) {
    UIManager* ui = UIManager::Active;
    if (!ui || !ui->CritTextRoot) return nullptr;
    engine::Object* obj = ObjectPool::LoadFromResources(Prefab, true);
    if (!obj) return nullptr;
    obj->SetParent(ui->CritTextRoot.Get(), false);
    // A reused container can still carry the pose of its last use, so rotation, scale and position
    // are all reset. The glm constructor takes w first, which makes this the identity.
    obj->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    obj->transform()->setLocalScale(glm::vec3(1));
    obj->transform()->setLocalPosition(glm::vec3(0));
    KillNumText* label = obj->GetComponentInChildren<KillNumText>(true);
    if (label) label->Init(Obj, Num, Max);
    return label;
}

void KillNumText::Init(engine::Object* Obj, int Num, int Max) {
    // A null Obj leaves TargetPos as it was, and the label is placed at that point.
    if (Obj) TargetPos = Obj->transform()->position();
    // The label is centred on its container, because only the container carries the screen
    // position.
    transform()->setLocalPosition(glm::vec3(0));
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, 0});
    if (auto* text = gameObject()->GetComponentInChildren<engine::Text>(true))
        text->text = std::to_string(Num) + "/" + std::to_string(Max);
    InitPos();
}

void KillNumText::InitPos() {
    // This is the label's direct parent, the object that gets moved; a label without one is left
    // where it is.
    engine::Object* root = gameObject()->parent();
    if (!root) return;
    engine::Camera* cam = nullptr;
    if (BattleManager* bm = BattleManager::Active; bm && bm->BattleCamera)
        cam = bm->BattleCamera->GetComponent<engine::Camera>();
    // Covers a missing battle as well as a battle without a usable camera.
    if (!cam) cam = engine::Camera::main();
    auto* rt = root->GetComponent<engine::RectTransform>();
    if (!cam || !rt) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(TargetPos);
    // The screen layer is drawn over the whole screen with no camera of its own: its local point
    // is the pixel offset from the screen's centre in reference units.
    const glm::vec2 pixels{float(engine::Screen::width()), float(engine::Screen::height())};
    const float scale = engine::Canvas::ScaleFactorFor(
        pixels, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    // On a 1080 by 1920 screen with a scale of 1, pixel (640, 1160) becomes (100, 200) from the
    // centre.
    rt->setAnchoredPosition((glm::vec2(screen) - pixels * 0.5f) / scale);
}
