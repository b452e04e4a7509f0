/*
 * Scrolls two tiles along z and keeps leapfrogging them. Awake notes both starting depths and
 * picks Map2 as the tile to watch. Update moves both tiles, and when the watched one reaches
 * BaseZ1 it shifts the other by the gap and watches that one instead.
 */
#include "ui/LoopMapMove_Animation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(LoopMapMove_Animation, FIELD(Map1), FIELD(Map2), FIELD(MoveSpeed));

void LoopMapMove_Animation::Awake() {
    if (engine::Object* m = Map1.Get()) BaseZ1 = m->transform()->localPosition().z;
    if (engine::Object* m = Map2.Get()) BaseZ2 = m->transform()->localPosition().z;
    NowMapObj = Map2;
}

void LoopMapMove_Animation::Update() {
    engine::Object* a = Map1.Get();
    engine::Object* b = Map2.Get();
    if (!a || !b) return;
    const float step = MoveSpeed * engine::Time::deltaTime();
    // Writes x and y as 0, so both tiles run along their parent's z axis whatever offset they had.
    for (engine::Object* m : {a, b})
        m->transform()->setLocalPosition({0, 0, m->transform()->localPosition().z - step});
    engine::Object* front = NowMapObj.Get();
    if (!front || front->transform()->localPosition().z > BaseZ1) return;
    // For one frame both tiles stand at the same depth; the next frame moves the front one on.
    engine::Object* other = front == a ? b : a;
    const glm::vec3 p = other->transform()->localPosition();
    // With starting depths 0 and 20, Map2 arrives at 0 when Map1 is at -20, and Map1 moves to 0.
    // On the next frame Map1 is past 0, so Map2 goes up to almost 20.
    other->transform()->setLocalPosition({p.x, p.y, p.z + (BaseZ2 - BaseZ1)});
    NowMapObj = other;
}
