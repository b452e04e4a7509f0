/*
 * Init spreads the corners once around the frame's centre; each frame then moves the whole frame
 * to the root object's screen point.
 */
#include "ui/ObstacleBorder.h"

#include "data/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScreenLayerPoint.h"

REGISTER_COMPONENT(ObstacleBorder, FIELD(Border));

void ObstacleBorder::Init(engine::Object* rootObj, const glm::vec2& Offset) {
    RObj = rootObj;
    if (Border.size() < 4) return;
    const float x = Offset.x, y = Offset.y;
    // An offset of (40, 30) puts the top left corner at (-40, 30) and the bottom right at (40,
    // -30).
    const glm::vec2 at[4] = {{-x, y}, {x, y}, {-x, -y}, {x, -y}};
    for (size_t i = 0; i < 4; ++i)
        if (engine::Object* piece = Border[i].Get())
            if (auto* rt = piece->GetComponent<engine::RectTransform>()) rt->setAnchoredPosition(at[i]);
}

void ObstacleBorder::SetPos() {
    engine::Object* root = RObj.Get();
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!root || !rt) return;
    rt->setAnchoredPosition(ScreenLayerPoint(root->transform()->position()));
}

void ObstacleBorder::HideBorder() {
    // Cleared before pooling, so a reused frame does not follow the old obstacle.
    RObj.Reset();
    ObjectPool::PutIntoPool(gameObject());
}

void ObstacleBorder::Update() {
    SetPos();
}
