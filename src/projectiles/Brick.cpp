/*
 * Adds a head check to an explosive: a head within 1 unit of the brick marks the throw as a head
 * hit, which FixCrit turns into a crit value of 100. HitHeadCheck therefore has to run before
 * FixCrit for the same blast, and ResetProjectile clears the mark so that a reused brick does not
 * carry it over.
 */
#include "projectiles/Brick.h"

#include <glm/geometric.hpp>

#include "battle/WaterInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/BattleCameraShake.h"

namespace {

// The head of a humanoid ragdoll: its bone named "Head", or the body's own child of that name.
engine::Object* HeadOf(const RagdollManager& ragdoll) {
    for (const auto& bone : ragdoll.bones)
        if (bone && bone->name() == "Head") return bone.Get();
    for (const auto& child : ragdoll.gameObject()->children())
        if (child->name() == "Head") return child.get();
    return nullptr;
}

}  // namespace

void Brick::CreatExplosiveEffect() {
    if (engine::Object* fx = TakeBlastEffect()) fx->transform()->setLocalScale(glm::vec3(1.0f));
}

// Objects without the Enemy tag, a ragdoll or a head leave isHitHead as it was; the others
// overwrite it, so the last one checked counts. The effect and the camera shake follow only a head
// hit.
void Brick::HitHeadCheck(engine::Object* Obj) {
    if (!Obj || !Obj->CompareTag("Enemy")) return;
    const RagdollManager* ragdoll = Obj->GetComponentInChildren<RagdollManager>(true);
    engine::Object* head = ragdoll ? HeadOf(*ragdoll) : nullptr;
    if (!head) return;
    const glm::vec3 p = transform()->position();
    isHitHead = glm::distance(p, head->transform()->position()) <= 1;
    if (!isHitHead) return;
    if (!expldDecalPath.empty())  // the template keeps its head-hit effect there
        if (engine::Object* fx = ObjectPool::LoadFromResources(expldDecalPath, true)) {
            fx->transform()->setPosition(p);
            fx->transform()->setRotation(glm::quat(1, 0, 0, 0));
        }
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(0.2f);
        shake->Shake(2);
    }
}

double Brick::DamageDeal() {
    // A BrickDamageAdd of 50 gives 1.5 times the explosive's damage.
    return Explosive::DamageDeal() * (1 + BrickDamageAdd / 100);
}

float Brick::FixCrit() {
    const WeaponData* row = projectileAttInfo.weaponData;
    if (row) PlayRowSfx(row->m_OtherSfx2, false);
    if (!isHitHead) return Explosive::FixCrit();
    if (row) PlayRowSfx(row->m_OtherSfx3, false);
    // Replaces the explosive's crit value instead of adding to it.
    return 100;
}

void Brick::ResetProjectile() {
    Explosive::ResetProjectile();
    isHitHead = false;
}

// damageType is inherited, so its member pointer is cast to Brick's own type.
REGISTER_COMPONENT(Brick,
                   ::engine::MakeField("damageType", static_cast<DamageType Brick::*>(&Brick::damageType)),
                   FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath),
                   FIELD(CheckerPath), FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime),
                   FIELD(ProximityFuzeDistance));
