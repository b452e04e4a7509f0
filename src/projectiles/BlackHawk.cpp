/*
 * Runs one helicopter pass over a strike target. Init aims the pooled carrier and notes the stage
 * count, Update drops the bomb once the helicopter is past DropBombZ, and Hide returns the carrier
 * and resets the state for its next pass. A pass must end through Hide, because Init does not
 * clear DropFlag. When a pass makes no bomb, NoBomb removes the target marker that a landing bomb
 * would have removed.
 */
#include "projectiles/BlackHawk.h"

#include <string>

#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Bomb.h"
#include "projectiles/ShotLog.h"

REGISTER_COMPONENT(BlackHawk, FIELD(DropBombZ));
REGISTER_MESSAGES(BlackHawk, MESSAGE(Hide));

namespace {

engine::Object* CarrierOf(engine::Object* helicopter) {
    return helicopter->parent() ? helicopter->parent() : helicopter;
}

}  // namespace

void BlackHawk::Init(const glm::vec3& Pos, int _BombIndex) {
    CarrierOf(gameObject())->transform()->setPosition({Pos.x, 0, 0});
    DropBombZ = Pos.z;
    BombIndex = _BombIndex;
    ChangeStageTimes = BattleManager::ChangeStageTimes();
    // Without its flight nothing would ever fly the pass past the drop point or end it.
    if (!gameObject()->GetComponent<engine::Animator>() &&
        !CarrierOf(gameObject())->GetComponent<engine::Animator>()) {
        ShotLog::Report(
            std::string(CarrierPath) + "|Animator",
            std::string("template '") + CarrierPath + "' has no flight Animator; its strikes drop nothing");
        Hide();
        return;
    }
    Global::PlaySFX("Helicopter_Flyby", true, false, 1);
}

void BlackHawk::Update() {
    if (BattleManager::ChangeStageTimes() != ChangeStageTimes) {
        Hide();
        return;
    }
    if (!DropFlag && transform()->position().z > DropBombZ) DropBomb();
}

void BlackHawk::DropBomb() {
    DropFlag = true;  // one bomb a pass, even when it cannot be made
    const WeaponData* row = DataTables::GetWeaponData(Global::SkilBoomID);
    if (!row) {
        ShotLog::Report("weapon " + std::to_string(Global::SkilBoomID),
                        "WeaponID = " + std::to_string(Global::SkilBoomID) +
                            ", Can't get WeaponData; air strikes drop nothing.");
        NoBomb();
        return;
    }
    engine::Object* o = ObjectPool::LoadFromResources(BombPath, true);
    Bomb* bomb = o ? o->GetComponent<Bomb>() : nullptr;
    if (!bomb) {
        // A missing template the loader has said already.
        if (o) {
            ShotLog::MissingComponent(BombPath, "Bomb");
            ObjectPool::PutIntoPool(o);
        }
        NoBomb();
        return;
    }
    const glm::vec3 p = transform()->position();
    o->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    o->transform()->setLocalScale(glm::vec3(1.0f));
    // The frame that notices the crossing may already be past the target, say at z 12.4 for 12, so
    // the bomb is put at DropBombZ itself.
    o->transform()->setPosition({p.x, p.y, DropBombZ});
    bomb->BombIndex = BombIndex;
    // ResetProjectile zeroes the fuze and blast radius, so both are set after it;
    // ProjectileInitialize looks for the ground below the bomb and needs its position already set.
    bomb->ResetProjectile();
    bomb->fuzeTime = 0;
    bomb->radiusOfBlast = 3.5f;
    bomb->ownerType = OwnerType::AutoWeapon;
    bomb->ProjectileInitialize(*row, 100, 0, 0);
}

void BlackHawk::NoBomb() {
    // No bomb will land to put the latest strike's marker away.
    if (BombIndex == BattleManager::BombIndex && BattleManager::Active)
        BattleManager::Active->ShowBombArea(false);
}

void BlackHawk::Hide() {
    transform()->setPosition({0, 100, 0});
    DropBombZ = 1000;
    // Tested before DropFlag is cleared: a pass that ends without reaching the drop point still
    // has a marker to remove.
    if (!DropFlag) NoBomb();
    DropFlag = false;
    ObjectPool::PutIntoPool(CarrierOf(gameObject()));
}
