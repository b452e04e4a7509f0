/*
 * Keeps a hit volume at a fixed world offset from its owner. Init records the offset and
 * UpdateDoSth applies it again, so Init must run while the volume stands in its intended place.
 */
#include "enemies/Equip_Enemy_GeneralHitCollider.h"

#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(Equip_Enemy_GeneralHitCollider, FIELD(AimPoint), FIELD(enemyDamageType),
                   FIELD(PiercingRateReduce), FIELD(enemyController_Owner), FIELD(col));

void Equip_Enemy_GeneralHitCollider::Init() {
    if (!col) col = gameObject()->GetComponent<engine::Collider>();
    if (!enemyController_Owner) {
        // The climb starts at the parent because this component is itself an EnemyController and a
        // search of its own object could find it. An owner already set is kept.
        for (engine::Object* o = gameObject()->parent(); o; o = o->parent())
            if (auto* e = o->GetComponent<EnemyController>()) {
                enemyController_Owner = e;
                break;
            }
    }
    if (EnemyController* owner = enemyController_Owner.Get())
        PosFix = transform()->position() - owner->transform()->position();
}

void Equip_Enemy_GeneralHitCollider::UpdateDoSth() {
    EnemyController::UpdateDoSth();
    if (EnemyController* owner = enemyController_Owner.Get())
        transform()->setPosition(owner->transform()->position() + PosFix);
}

void Equip_Enemy_GeneralHitCollider::SetGeneralHitCollider(bool b) {
    if (engine::Collider* c = col.Get()) c->setEnabled(b);
}
