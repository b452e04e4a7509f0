/*
 * Keeps the load and reserve of the bound weapon set and runs reloads on its timer.
 * ReloadingUpdate first lets the ammo type start or cancel the timer, then counts it down. While
 * the set reports a reload, the finished timer fills the load at once through FillFromReserve;
 * otherwise the energy and shotgun kinds gain one round at a time. FireAmmoCost takes rounds out
 * again, and ReloadWhenChangeWeapon fills up without waiting for the timer.
 */
#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "hero/HeroController.h"
#include "ui/ReloadingAnimation.h"
#include "weapons/WeaponController.h"

// The counters live in the bound set, so a holstered hero weapon keeps its ammunition.

namespace {
bool StageChangeRuns() {
    return BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
}

// Converting a double outside the int range is undefined, so the value is clamped to two billion
// either way, and NaN or infinity becomes 0. The fraction is dropped: 37.9 gives 37.
int TruncAmmo(double v) {
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(v, -2.0e9, 2.0e9));
}

void HeroReloadAnimation() {
    if (HeroController::Active) HeroController::Active->PlayReloadAnimation();
}

void HeroReloadOver() {
    if (HeroController::Active) HeroController::Active->ReloadOver();
}

void ShowGauge(bool show) {
    if (ReloadingAnimation::Active) ReloadingAnimation::Active->ShowReloadUI(show);
}

void GaugePercent(float k) {
    if (ReloadingAnimation::Active) ReloadingAnimation::Active->UpdatePercent(k);
}
}  // namespace

bool WeaponController::isReloading() const {
    return !WeaponAttInfoNow || WeaponAttInfoNow->isReloading();
}

bool WeaponController::isUnlimitedAmmo() const {
    return WeaponAttInfoNow && WeaponAttInfoNow->isUnlimitedAmmo();
}

bool WeaponController::isNoAmmo() const {
    if (!WeaponAttInfoNow) return true;
    // A negative reserve would pass the first test, so unlimited sets have to be ruled out
    // separately.
    return ammoReserveNow() <= 0 && ammoNow() <= 0 && !isUnlimitedAmmo();
}

int WeaponController::ammoNow() const {
    return WeaponAttInfoNow ? WeaponAttInfoNow->AmmoNow : 0;
}

void WeaponController::setAmmoNow(int v) {
    if (WeaponAttInfoNow) WeaponAttInfoNow->AmmoNow = std::max(v, 0);
}

int WeaponController::ammoReserveNow() const {
    return WeaponAttInfoNow ? WeaponAttInfoNow->ammoReserveNow : 0;
}

void WeaponController::setAmmoReserveNow(int v) {
    if (!WeaponAttInfoNow || WeaponAttInfoNow->ammoReserveNow < 0) return;  // unlimited stays so
    v = std::max(v, 0);
    if (BattleManager::NowState != BattleManager::State::Idle) {
        WeaponAttInfoNow->ammoReserveNow = v;
    } else if (v > WeaponAttInfoNow->ammoReserveNow) {
        WeaponAttInfoNow->ammoReserveNow = v;  // the idle map never spends its reserve
    }
}

int WeaponController::ammoMax() const {
    if (!WeaponAttInfoNow) return 0;
    const double cap = SetValue(int(WeaponAtt::MagzineCapacity));
    const double bonus = SetValue(int(WeaponAtt::MagzineCapacity_Bonus));
    if (!IsHero()) return TruncAmmo(cap * (100 + bonus) / 100);
    // Flat capacity is added before the percentage, and the two percentages are summed, not
    // multiplied. A capacity of 30 with 10 from the hero block and bonuses of 20 and 30 gives 40 *
    // 150 / 100 = 60.
    const double H1 = HeroBonus(int(WeaponAtt::MagzineCapacity));
    const double H2 = HeroBonus(int(WeaponAtt::MagzineCapacity_Bonus));
    return TruncAmmo((cap + H1) * (100 + bonus + H2) / 100);
}

int WeaponController::ammoReserveMax() const {
    return WeaponAttInfoNow ? WeaponAttInfoNow->GetMaxAmmo() : 0;
}

float WeaponController::reloadingTimeMax() const {
    return WeaponAttInfoNow ? WeaponAttInfoNow->GetReloadTimeMax() : 0.1f;
}

float WeaponController::_reloadingTime() const {
    return WeaponAttInfoNow ? WeaponAttInfoNow->ReloadTime : 0;
}

void WeaponController::set_reloadingTime(float v) {
    if (WeaponAttInfoNow) WeaponAttInfoNow->ReloadTime = v;
}

float WeaponController::SwitchCD() const {
    return WeaponAttInfoNow ? WeaponAttInfoNow->SwitchCD : 0;
}

void WeaponController::setSwitchCD(float v) {
    if (WeaponAttInfoNow) WeaponAttInfoNow->SwitchCD = v;
}

void WeaponController::FillFromReserve() {
    const int max = ammoMax();
    if (isUnlimitedAmmo()) {
        setAmmoNow(max);
        return;
    }
    // With room for 30, 10 loaded and 50 in reserve, need is 20 and both end at 30; with 15 in
    // reserve the load stops at 25 and the reserve at 0. A load above the maximum makes need
    // negative, so the surplus returns to the reserve. On the idle map setAmmoReserveNow refuses
    // the lower value, so the fill is free.
    const int need = max - ammoNow();
    const int reserve = ammoReserveNow();
    if (reserve > need) {
        setAmmoReserveNow(reserve - need);
        setAmmoNow(max);
    } else {
        setAmmoNow(ammoNow() + reserve);
        setAmmoReserveNow(0);
    }
}

// Meant for one call a frame, because each call takes one deltaTime off a running timer.
void WeaponController::ReloadingUpdate() {
    if (!WeaponAttInfoNow) return;
    const float now = engine::Time::time();
    const float dt = engine::Time::deltaTime();
    if (now >= timeSafetyOff && safetyOn) safetyOn = false;

    const bool unlimited = isUnlimitedAmmo();
    const bool canFill = unlimited || ammoReserveNow() > 0;
    const std::string reloadingSfx = weaponDataNow ? weaponDataNow->m_ReloadingSfx : std::string();
    switch (WeaponAmmoType) {
        case AmmoType::All:
            // This kind uses no timer. On the idle map an empty load restores both counters to the
            // maximum, and the return skips the countdown below.
            if (BattleManager::NowState == BattleManager::State::Idle && !StageChangeRuns() && !unlimited &&
                ammoNow() <= 0) {
                const int full = WeaponAttInfoNow->GetMaxAmmo();
                setAmmoNow(full);
                setAmmoReserveNow(full);
            }
            return;
        case AmmoType::Magzine:
            // The timer test keeps a running reload from being restarted every frame. A partly
            // used magazine reloads by itself only during a stage change.
            if ((ammoNow() == 0 || (ammoNow() < ammoMax() && StageChangeRuns())) && _reloadingTime() <= 0 &&
                canFill) {
                set_reloadingTime(reloadingTimeMax());
                StartCoroutine(DelayPlaySfx(reloadingSfx, 0.1f));
                HeroReloadAnimation();
                ShowGauge(true);
            }
            break;
        case AmmoType::Enegy:
            // Firing cancels the recharge only while a round is left; an empty weapon keeps its
            // timer even if the trigger is held.
            if (ammoNow() >= 1 && _reloadingTime() > 0 && _FireState >= 1) {
                set_reloadingTime(0);  // firing stops the recharge
            } else if (ammoNow() < ammoMax() && _reloadingTime() <= 0 && _FireState == 0 && canFill) {
                set_reloadingTime(reloadingTimeMax());
                StartCoroutine(DelayPlaySfx(reloadingSfx, 0.1f));
                if (ammoNow() == 0) {
                    HeroReloadAnimation();
                    ShowGauge(true);
                }
            }
            break;
        case AmmoType::Shotgun:
            // Firing interrupts loading while shells remain. Once the load is empty, firing ends
            // here so that the test below can start a reload after the delay.
            if (isFiring) {
                set_reloadingTime(0);
                if (ammoNow() > 0) return;
                isFiring = false;
            }
            if (ammoNow() < ammoMax() && _reloadingTime() <= 0 &&
                now >= nextFireTime + ReloadDelayTime_ShotGun && canFill) {
                set_reloadingTime(reloadingTimeMax());
                HeroReloadAnimation();
            }
            break;
    }

    if (WeaponAttInfoNow->isReloading()) {
        isFiring = false;
        burstCount = 0;
        if (isNoAmmo()) return;
        set_reloadingTime(_reloadingTime() - dt);
        GaugePercent(1 - _reloadingTime() / reloadingTimeMax());
        if (_reloadingTime() <= 0) {
            FillFromReserve();
            set_reloadingTime(0);
            ShowGauge(false);
            HeroReloadOver();
            if (weaponDataNow) Global::PlaySFX(weaponDataNow->m_ReloadOverSfx, true, false, 1);
            if (WeaponAmmoType == AmmoType::Magzine) ReloadFinishDoSth();
        }
        return;
    }

    if (ReloadingAnimation::Active) ReloadingAnimation::Active->TryToHideReloadUI();
    if (_FireState != 0 || isNoAmmo() || _reloadingTime() <= 0) return;
    if (WeaponAmmoType == AmmoType::Enegy) {
        set_reloadingTime(_reloadingTime() - dt);
        const int max = ammoMax();
        // A round is due as soon as the elapsed share of the timer times the capacity reaches 1.
        // With a 2 second timer and 20 rounds that is about every 0.1 seconds. The timer then
        // restarts from the top, so one frame adds at most one round.
        if (TruncAmmo((1 - _reloadingTime() / reloadingTimeMax()) * float(max)) > 0) {
            set_reloadingTime(reloadingTimeMax());
            if (ammoNow() < max && (ammoReserveNow() > 0 || isUnlimitedAmmo())) {
                setAmmoReserveNow(ammoReserveNow() - 1);
                setAmmoNow(ammoNow() + 1);
                if (ammoNow() == max) HeroReloadOver();
            }
        }
    } else if (WeaponAmmoType == AmmoType::Shotgun) {
        set_reloadingTime(_reloadingTime() - dt);
        if (_reloadingTime() > 0) return;
        const int max = ammoMax();
        if ((ammoReserveNow() > 0 || isUnlimitedAmmo()) && ammoNow() < max) {
            setAmmoNow(ammoNow() + 1);
            setAmmoReserveNow(ammoReserveNow() - 1);
            // Each shell sets the safety for a short while; the check at the top of this method
            // clears it again.
            timeSafetyOff = now + ShotAfterReloadDelayTime;
            safetyOn = true;
            if (weaponDataNow) Global::PlaySFX(weaponDataNow->m_ReloadSfx, true, false, 1);
        }
        if ((ammoReserveNow() <= 0 && !isUnlimitedAmmo()) || ammoNow() == max) {
            HeroReloadOver();
            if (weaponDataNow) Global::PlaySFX(weaponDataNow->m_ReloadOverSfx, true, false, 1);
        }
        // Zero lets a later call start the timer again for the next shell, so going from 5 to 8
        // takes three full timers.
        set_reloadingTime(0);
        ReloadFinishDoSth();
    }
}

void WeaponController::FireAmmoCost(int ChargeStepIndex) {
    float C = float(SetValue(int(WeaponAtt::CostFree_Chance)));
    if (IsHero())
        C += float(HeroBonus(int(WeaponAtt::CostFree_Chance))) +
             AttClass::GetBuffAtt(WeaponAtt::CostFree_Chance, WeaponID(), nullptr);
    // A chance of 25 wins on draws 0 to 24, and a chance of 0 never wins.
    const bool free = C > float(engine::Random::Range(0, 100));
    if (!free) {
        if (_ShootingMode() == ShootingMode::TapTimer) {
            if (ChargeStepIndex == 2)
                setAmmoNow(ammoNow() - TruncAmmo(SetValue(int(WeaponAtt::Charg_EnegyCost))));
            if (ChargeStepIndex == 1)
                setAmmoNow(ammoNow() - TruncAmmo(SetValue(int(WeaponAtt::Fire_EnegyCost))));
        } else if (WeaponAmmoType != AmmoType::All) {
            setAmmoNow(ammoNow() - 1);
        } else {
            if (ammoNow() > 0) setAmmoNow(ammoNow() - 1);
            if (ammoReserveNow() > 0) setAmmoReserveNow(ammoReserveNow() - 1);
        }
    }
    // Runs for free shots too, so the shot count and per-shot build-up do not depend on the cost.
    FireDoSomething();
}

void WeaponController::ReloadWhenChangeWeapon() {
    if (!WeaponAttInfoNow || !WeaponAttInfoNow->weaponData) return;
    set_reloadingTime(0);
    setSwitchCD(StageChangeRuns() ? 0 : WeaponAttInfoNow->GetSwitchCDMax());
    if (WeaponAmmoType == AmmoType::All) return;
    FillFromReserve();
    if (WeaponAmmoType != AmmoType::Shotgun) {
        GaugePercent(1);
        ShowGauge(false);
    }
    ReloadWhenChangeWeaponDoSth();
}

// The name is taken by value because the coroutine resumes after the caller's local string is
// gone.
engine::Routine WeaponController::DelayPlaySfx(std::string name, float t) {
    co_await engine::WaitForSeconds{t};
    Global::PlaySFX(name, true, false, 1);
}
