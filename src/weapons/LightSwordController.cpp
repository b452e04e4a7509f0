/*
 * Throws swords from a pool and keeps count of those in flight. Fire and ClickCanFire refuse once
 * the limit is reached; FireProcess counts a sword only if it really left, and ShowSword takes it
 * off again on return. The list of handles tells which returning swords belong to the current
 * count. ShootingUpdate hides or shows the held model from the flags these steps set.
 */
#include "weapons/LightSwordController.h"

#include <algorithm>
#include <cmath>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/LightSwordProjectile.h"
#include "projectiles/ShotLog.h"

namespace {

int Trunc(double v) {
    return int(std::trunc(v));
}

}  // namespace

void LightSwordController::WeaponInitialize(const WeaponData* weaponData, int index) {
    WeaponController::WeaponInitialize(weaponData, index);
    meshRenderers.clear();
    if (engine::Object* held = hideObj.Get())
        for (engine::MeshRenderer* r : held->GetComponentsInChildren<engine::MeshRenderer>(true))
            meshRenderers.emplace_back(r);
    ClearSwords();
    // Fractions are cut separately: SpecValue3 at 2.6 gives 3 swords, and a hero bonus of 1.7 adds
    // one more.
    SwordNumMax = Trunc(SetValue(int(WeaponAtt::SpecValue3))) + 1;
    if (IsHero()) SwordNumMax += Trunc(HeroBonus(int(WeaponAtt::SpecValue3)));
    // ClearSwords drops the hide flags without touching the renderers, so a hidden model must be
    // switched on here.
    ReDisplay();
}

void LightSwordController::ClearSwords() {
    isHide = false;
    _isHide = false;
    _timeOfHide = 0;
    lightSwordProjectiles.clear();
    FlyingSwordNumNow = 0;
}

bool LightSwordController::ClickCanFire() const {
    return WeaponController::ClickCanFire() && FlyingSwordNumNow < SwordNumMax;
}

void LightSwordController::Fire(int ChargeStepIndex) {
    if (FlyingSwordNumNow < SwordNumMax) WeaponController::Fire(ChargeStepIndex);
}

void LightSwordController::FireProcess(int ChargeStepIndex) {
    const bool thrown = HandGrenadeInitialize(ChargeStepIndex);
    FireAmmoCost(ChargeStepIndex);
    burstCount += 1;
    if (!thrown) return;  // a sword that never left would keep its place out for good
    FlyingSwordNumNow += 1;
    if (FlyingSwordNumNow >= SwordNumMax) {
        isHide = true;
        // This timer counts down, and a sword's return cuts it to 0.
        _timeOfHide = timeOfHide;
    }
}

bool LightSwordController::HandGrenadeInitialize(int ChargeStepIndex) {
    if (!weaponDataNow) return false;
    std::string path = ShotPath(ChargeStepIndex);
    const int red = Trunc(SetValue(int(WeaponAtt::SpecValue4)));
    // The red roll replaces the charge step's template with the second one, whatever step was
    // fired.
    const bool isRed = Chance(float(red));
    if (isRed) path = weaponDataNow->m_ChargeStep2_Bullet;
    engine::Object* obj =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (!obj) return false;
    obj->transform()->setPosition(transform()->position());
    obj->transform()->setRotation(transform()->rotation());
    auto* sword = obj->GetComponent<LightSwordProjectile>();
    if (!sword) {
        ShotLog::Report("no sword " + path,
                        "Shot template " + path + " has no LightSwordProjectile; its swords are skipped.");
        // The unusable object goes back to the pool, as nothing else holds it.
        ObjectPool::PutIntoPool(obj);
        return false;
    }
    sword->ResetProjectile();
    const int bonus = Trunc(SetValue(int(WeaponAtt::SpecValue5)));
    // Plain swords get an explicit 0, since a pooled sword may have been red before. A bonus of
    // 7.9 counts as 7.
    sword->RedDamageAdd = isRed && bonus > 0 ? float(bonus) : 0.0f;
    sword->ownerType = WeaponOwnerType;
    sword->WeaponAttInfoNow = WeaponAttInfoNow;
    if (WeaponAttInfoNow)
        sword->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack);
    if (sword->isHide) return false;  // it could not fly
    // The sword is listed only once it is known to fly, so the list holds no sword whose throw was
    // refused.
    lightSwordProjectiles.emplace_back(sword);
    return true;
}

// A second report of the same sword finds no entry and cannot lower the count twice. The test of
// LSP keeps a null argument from matching a handle whose sword is gone.
void LightSwordController::ShowSword(LightSwordProjectile* LSP) {
    auto it =
        std::find_if(lightSwordProjectiles.begin(), lightSwordProjectiles.end(),
                     [LSP](const engine::Handle<LightSwordProjectile>& h) { return LSP && h.Get() == LSP; });
    if (it == lightSwordProjectiles.end()) return;  // thrown before the last reset of the count
    _timeOfHide = 0;
    FlyingSwordNumNow = std::max(FlyingSwordNumNow - 1, 0);
    lightSwordProjectiles.erase(it);
}

void LightSwordController::ShootingUpdate() {
    WeaponController::ShootingUpdate();
    HideObjUpdate();
}

void LightSwordController::HideObjUpdate() {
    // An empty weapon fails this test even with the timer at 0, so the model stays hidden until
    // ammunition returns.
    if (_timeOfHide <= 0 && isHide && !isNoAmmo()) {
        ReDisplay();
        isHide = false;
        _isHide = false;
        _timeOfHide = 0;
        return;
    }
    if (!isHide) return;
    if (_timeOfHide > 0) _timeOfHide -= engine::Time::deltaTime();
    if (!_isHide) {
        UnDisplay();
        _isHide = true;
    }
}

void LightSwordController::UnDisplay() {
    for (const auto& r : meshRenderers)
        if (engine::MeshRenderer* m = r.Get()) m->setEnabled(false);
}

void LightSwordController::ReDisplay() {
    for (const auto& r : meshRenderers)
        if (engine::MeshRenderer* m = r.Get()) m->setEnabled(true);
}

void LightSwordController::ResetValue() {
    WeaponController::ResetValue();
    ClearSwords();
    ReDisplay();
}

void LightSwordController::DoSthBlackReady() {
    ResetValue();
}

REGISTER_COMPONENT(LightSwordController, FIELD(muzzlePoint), FIELD(defaultBurstInterval),
                   FIELD(clickBurstInterval), FIELD(burstLength), FIELD(maxHitEffects), FIELD(minHitInterval),
                   FIELD(hideObj), FIELD(timeOfHide));
