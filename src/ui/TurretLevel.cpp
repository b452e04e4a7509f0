/*
 * Keeps a level label over a turret slot. Init attaches the label to the screen layer and places
 * it at once; Update repeats CheckPos on a timer. CheckPos does the real work: it refreshes the
 * number, projects the slot's world position to the screen, or returns the label to the pool when
 * there is no built turret.
 */
#include "ui/TurretLevel.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "data/ObjectPool.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(TurretLevel, FIELD(LevelText), FIELD(DelayCheckTimeMax), FIELD(AddVector2));

void TurretLevel::Init(ObstacleInfo_TurretBase* slot) {
    obstacleInfo_TurretBase = slot;
    if (UIManager* ui = UIManager::Active; ui && ui->DamageTextRoot) {
        gameObject()->SetParent(ui->DamageTextRoot.Get(), false);
        // Resets the local pose so that nothing from an earlier use of the pooled object remains.
        transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
        transform()->setLocalScale(glm::vec3(1));
        transform()->setLocalPosition(glm::vec3(0));
    }
    DelayCheckTime = DelayCheckTimeMax;
    // This can already send the label back to the pool if the slot has no turret.
    CheckPos();
}

void TurretLevel::Update() {
    // Unscaled: the label keeps following while a dialog stops the game.
    DelayCheckTime -= engine::Time::unscaledDeltaTime();
    if (DelayCheckTime > 0) return;
    DelayCheckTime = DelayCheckTimeMax;
    CheckPos();
}

void TurretLevel::CheckPos() {
    ObstacleInfo_TurretBase* slot = obstacleInfo_TurretBase.Get();
    if (!slot || !slot->IsBuiltATurret()) {
        // The slot is dropped before pooling so that the idle label holds no reference to it.
        obstacleInfo_TurretBase.Reset();
        ObjectPool::PutIntoPool(gameObject());
        return;
    }
    if (LevelText) LevelText->text = std::to_string(slot->TurretLevel);
    engine::Camera* cam = nullptr;
    if (BattleManager* bm = BattleManager::Active; bm && bm->BattleCamera)
        cam = bm->BattleCamera->GetComponent<engine::Camera>();
    // The main camera stands in when the battle camera is absent or has no Camera component.
    if (!cam) cam = engine::Camera::main();
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    // The number is already up to date here; only the position stays unchanged.
    if (!cam || !rt) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(slot->transform()->position());
    // The screen layer covers the whole screen without a camera of its own: a local point is the
    // offset from the screen's centre in reference units.
    const glm::vec2 pixels{float(engine::Screen::width()), float(engine::Screen::height())};
    const float scale = engine::Canvas::ScaleFactorFor(
        pixels, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    // On a 1080 x 1920 screen with scale 1.5, the point (840, 1260) lies (300, 300) from the
    // centre, giving (200, 200), and (200, 195) with an offset of (0, -5). The offset is added
    // after the division, so it is in reference units.
    rt->setAnchoredPosition((glm::vec2(screen) - pixels * 0.5f) / scale + AddVector2);
}
