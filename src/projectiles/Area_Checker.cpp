/*
 * Collects the objects that enter a pooled trigger volume and delivers them to the shot that asked
 * for them. InitChecker arms the volume and clears the list, trigger callbacks then fill it, and
 * AreaCheckerUpdate counts frames until HandOver and HideChecker. The shot is known only through
 * areaCheckObj, so that must be set before the count runs out; if the shot is gone by then, the
 * list is dropped.
 */
#include "projectiles/Area_Checker.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/physics/Collider.h"

namespace {

AreaCheckOwner* OwnerOn(engine::Object* obj) {
    if (!obj) return nullptr;
    for (const auto& c : obj->components())
        if (auto* owner = dynamic_cast<AreaCheckOwner*>(c.get())) return owner;
    return nullptr;
}

}  // namespace

void Area_Checker::AreaCheckerUpdate() {
    if (ChangeStageTimes != BattleManager::ChangeStageTimes()) HideChecker();
    if (!isCheckerWorking) return;
    int n = _lifeFrames;
    // With lifeFrames at 3 the updates after InitChecker see n as 0, 1, 2 and 3, and the fourth
    // hands over.
    if (n >= lifeFrames) {
        if (AreaCheckOwner* owner = OwnerOn(areaCheckObj.Get())) HandOver(*owner);
        HideChecker();
        n = _lifeFrames;
    }
    _lifeFrames = n + 1;
}

void Area_Checker::HandOver(AreaCheckOwner& owner) {
    for (const auto& t : targets) owner.targets.push_back(t);
    owner.isChecked = isChecked;
}

void Area_Checker::OnTriggerEnter(engine::Collider* other) {
    if (!other || int(targets.size()) >= NumLimit) return;
    engine::Object* col = other->gameObject();
    engine::Object* obj = nullptr;
    if (ownerType == OwnerType::Enemy) {
        if (col->CompareTag("RoadBlock")) {
            obj = col;
        } else if (col->CompareTag("Obstacle") && col->parent() &&
                   col->parent()->GetComponent<EnemyController>()) {
            obj = col->parent();
        }
    } else {
        obj = HitObj(other->transform());
    }
    if (!obj) return;
    // An object with several colliders can enter once for each of them, so it must not be listed
    // twice.
    for (const auto& t : targets)
        if (t.Get() == obj) return;
    if ((ownerType == OwnerType::Enemy || ownerType == OwnerType::None) && obj->CompareTag("RoadBlock"))
        for (const auto& t : targets)
            if (t && t->CompareTag("RoadBlock")) return;  // one road-block segment per checker
    targets.emplace_back(obj);
    isChecked = true;
}

void Area_Checker::InitChecker(OwnerType _ownerType) {
    ownerType = _ownerType;
    isCheckerWorking = true;
    isChecked = false;
    _lifeFrames = 0;
    ChangeStageTimes = BattleManager::ChangeStageTimes();
    targets.clear();
}

void Area_Checker::HideChecker() {
    isCheckerWorking = false;
    isChecked = false;
    _lifeFrames = 0;
    areaCheckObj.Reset();
    targets.clear();
    ObjectPool::PutIntoPool(gameObject());
}
