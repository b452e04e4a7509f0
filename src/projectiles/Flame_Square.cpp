/*
 * Burns what stands in a box-shaped stretch of ground, once per launch, and sets off bursts on
 * burning enemies. The first update places a box checker, which fills the target list and sets
 * isChecked; a late update then uses the list once and starts a slightly delayed hit for each
 * target. isBurnt guards the placing and isHit the hitting. TryToExplosion works apart from this
 * cycle and builds a hero-owned burst from the flamethrower's values in the deck.
 */
#include "projectiles/Flame_Square.h"

#include <cmath>

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Area_Checker_Box.h"
#include "projectiles/DamageTarget.h"
#include "projectiles/Explosive_Flame.h"
#include "projectiles/ShotLog.h"

// --- Life cycle ---

void Flame_Square::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                        int ChargeComboStack, double EnemyAttack, const ShotAdjust& adjust) {
    ProjectileBase::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    // A reused segment still carries the flags of its last launch; left set, they would keep it
    // from placing a checker or hitting anything.
    isBurnt = false;
    isHit = false;
    isChecked = false;
    targets.clear();
}

void Flame_Square::ResetProjectile() {
    ProjectileBase::ResetProjectile();
}

void Flame_Square::HideProjectile() {
    ProjectileBase::HideProjectile();
    targets.clear();
}

void Flame_Square::UpdateProjectile(float dt) {
    ProjectileBase::UpdateProjectile(dt);
    if (isHide) return;  // removed by a map switch in this step: nothing more to ask for
    FlameUpdate();
}

void Flame_Square::LateUpdateProjectile(float dt) {
    ProjectileBase::LateUpdateProjectile(dt);
    // Does nothing until the checker has reported, however many frames that takes.
    FlameHit();
}

void Flame_Square::FlameUpdate() {
    if (isBurnt) return;
    FlameCheck();
    // Set even when no checker could be placed, so a missing template is not asked for again on
    // each update.
    isBurnt = true;
}

void Flame_Square::FlameCheck() {
    engine::Object* o = ObjectPool::LoadFromResources(CheckerPath, true);
    areaChecker = o;
    if (!o) return;  // the pool has said which template is missing; the segment hits nothing
    auto* box = o->GetComponent<Area_Checker_Box>();
    if (!box) {
        ShotLog::Report("checker:" + CheckerPath, "template '" + CheckerPath + "' has no Area_Checker_Box");
        // The object was already taken from the pool, so it goes back, and the handle is emptied
        // to avoid pointing at a pooled object.
        ObjectPool::PutIntoPool(o);
        areaChecker.Reset();
        return;
    }
    // It stands on the ground under the muzzle, facing along the segment.
    o->transform()->setPosition(transform()->position() - glm::vec3(0, emitPos.y, 0));
    o->transform()->setRotation(transform()->rotation());
    // The order counts: a reused checker is reset before it gets this segment's owner and size,
    // and InitChecker comes last so that these are in place.
    box->ResetChecker();
    box->areaCheckObj = gameObject();
    box->areaWidth = areaWidth;
    box->areaLength = areaLength;
    box->InitChecker(ownerType);
}

void Flame_Square::FlameHit() {
    if (!isChecked || isHit) return;
    isHit = true;
    // Random delays of up to 0.1 s keep the hits from all landing in one frame. HitDelay takes its
    // handle by value, so clearing the list below doesn't touch the waiting hits.
    for (const auto& target : targets) StartCoroutine(HitDelay(target, engine::Random::Range(0.0f, 0.1f)));
    targets.clear();
}

engine::Routine Flame_Square::HitDelay(engine::Handle<engine::Object> target, float rndTime) {
    co_await engine::WaitForSeconds{rndTime};
    engine::Object* t = target.Get();
    // The target may have gone or died of another hit during the wait, so it is checked here and
    // not when the delay starts.
    if (!t || IsEnemyDead(t)) co_return;
    TargetedHit(t);
}

// --- Hits ---

void Flame_Square::PlayNoArmourSfx() {
    // Shared by the drone, tank and ragdoll handlers, which play it after the base's handling of
    // the hit; without a weapon row there is no sound.
    if (const WeaponData* row = projectileAttInfo.weaponData) PlaySFXByType(row->m_HitNoAmorSfx, false);
}

void Flame_Square::HitDrone(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    ProjectileBase::HitDrone(Obj, t, p);
    PlayNoArmourSfx();
}

void Flame_Square::HitTank(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    ProjectileBase::HitTank(Obj, t, p);
    PlayNoArmourSfx();
}

void Flame_Square::HitRagdoll(engine::Object* Obj, DamageType t, const glm::vec3& p, RagdollBodyPart* bcs,
                              const glm::vec3& dir) {
    ProjectileBase::HitRagdoll(Obj, t, p, bcs, dir);
    PlayNoArmourSfx();
}

int Flame_Square::HitEndDosomething(int result, DamageTarget* enemyController) {
    const int r = ProjectileBase::HitEndDosomething(result, enemyController);
    if (!enemyController) return r;
    const EnemyData* row = enemyController->EnemyTableData();
    // SpecValue2 holds the id of the burn buff, not a strength, so 0 means no burn.
    const double burn = S(WeaponAtt::SpecValue2);
    // The burn sticks only to a table enemy that lives through the hit.
    if (row && row->m_ID >= 1 && r <= 1 && WeaponID() == FlameWeaponID && burn > 0)
        enemyController->AddBuff(int(std::trunc(burn)));
    return r;
}

REGISTER_COMPONENT(Flame_Square,
                   ::engine::MakeField("damageType",
                                       static_cast<DamageType Flame_Square::*>(&Flame_Square::damageType)),
                   FIELD(areaLength), FIELD(areaWidth));

// --- Flame explosion ---

void Flame_Square::TryToExplosion(int BuffID, EnemyController* enemyController) {
    // Whole-number division turns a buff id into its group: 100900 to 100999 all give 1009.
    if (!enemyController || BuffID / 100 != Global::FlameExplosionBuffGroupID) return;
    std::shared_ptr<WeaponAttInfo> flameSet;
    for (const auto& set : AttClass::weaponAttInfos)
        if (set && set->weaponData && set->weaponData->m_ID == FlameWeaponID) {
            // The first matching set wins. Keeping the shared pointer lets the burst hold on to
            // the set through WeaponAttInfoNow.
            flameSet = set;
            break;
        }
    if (!flameSet) return;  // no flamethrower in the deck: a burning enemy just dies
    engine::Object* o = ObjectPool::LoadFromResources(ExplosionPath, true);
    if (!o) return;  // the pool has said which template is missing
    auto* burst = o->GetComponent<Explosive_Flame>();
    if (!burst) {
        ShotLog::Report("flame explosion:" + ExplosionPath,
                        "template '" + ExplosionPath + "' has no Explosive_Flame");
        ObjectPool::PutIntoPool(o);
        return;
    }
    o->transform()->setPosition(enemyController->AimPointWorldPosition());
    o->transform()->setRotation(glm::quat(1, 0, 0, 0));
    // Clears what the pooled burst kept from its last use, and comes first so that it can't undo
    // the values written below.
    burst->ResetProjectile();
    burst->initialVelocity = glm::vec3(0.0f);
    burst->initialAngularVelocity = glm::vec3(0.0f);
    burst->fuzeTime = 0;
    burst->radiusOfBlast = float(flameSet->v(WeaponAtt::SpecValue4));
    // Without gravity and with zero velocities, the burst stays at the aim point.
    if (auto* rb = o->GetComponent<engine::Rigidbody>()) rb->useGravity = false;
    burst->ownerType = OwnerType::Hero;
    burst->WeaponAttInfoNow = flameSet;
    Global::PlaySFX("Impact_MidBomb", true, false, 0.8f);
    // A percentage of the dead enemy's full health, not of the weapon's attack: Hp_Max 2000 with
    // SpecValue3 15 gives an attack value of 300.
    const double share = double(float(flameSet->v(WeaponAtt::SpecValue3)));
    burst->ProjectileInitialize(*flameSet, 100, 0, enemyController->Hp_Max * share / 100);
    // Armed last, once position, radius and attack value are set; with fuzeTime at 0 there is no
    // delay left to run.
    burst->ForceActive();
}
