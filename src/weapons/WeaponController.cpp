/*
 * Binds a weapon to its data and attributes, keeps its trigger state and decides each frame
 * whether it shoots. SetFireState turns input into _FireState; LateUpdate runs ShootingUpdate,
 * which acts on that state and calls Fire; Fire runs the overridable FireProcess and then
 * PostFireProcess, which sets the next shot's time. nextFireTime is the gate for a shot, while
 * properFireTime carries the regular cadence. Tap-timer weapons count ChargeTime down instead and
 * fire on a full charge or on release. WeaponInitialize must come first, as the frame code does
 * nothing without an attribute set.
 */
#include "weapons/WeaponController.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "profile/PlayerDataSave.h"
#include "screens/GuideTipsManager.h"
#include "ui/ErrorMsg.h"
#include "ui/PowerCircle.h"
#include "weapons/WeaponOffsetController.h"

namespace {
constexpr float kShortestCharge = 0.01f;  // a zero charge time would make the release ratio 0/0

int Trunc(double v) {
    // NaN and the infinities have no int value and become 0; the clamp keeps the rest in range, so
    // the cast only drops the fraction: 3.9 gives 3 and -3.9 gives -3.
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(v, -2.0e9, 2.0e9));
}
}  // namespace

// --- Helpers shared by the driver's files ---

int WeaponController::WeaponID() const {
    return weaponDataNow ? weaponDataNow->m_ID : 0;
}

double WeaponController::SetValue(int weaponAtt) const {
    return WeaponAttInfoNow ? WeaponAttInfoNow->v(WeaponAtt(weaponAtt)) : 0.0;
}

double WeaponController::HeroBonus(int weaponAtt) const {
    if (!IsHero() || !AttClass::heroAttInfo) return 0;
    return AttClass::heroAttInfo->Get(WeaponAtt(weaponAtt), WeaponID());
}

bool WeaponController::Chance(float chance) {
    // A chance of 0 or less ends here without drawing a random number.
    return chance > 0 && float(engine::Random::Range(0, 100)) < chance;
}

glm::vec3 WeaponController::MuzzlePosition() const {
    if (engine::Transform* m = muzzlePoint.Get()) return m->position();
    return transform()->position();
}

// --- Overridable reads ---

float WeaponController::_defaultBurstInterval() const {
    // The weapon's and the hero's bonuses add up before they divide the pause: 0.6 s with 20 and
    // 30 percent gives 0.6 / 1.5 = 0.4 s.
    const double R = SetValue(int(WeaponAtt::RateOfFire_Bonus)) + HeroBonus(int(WeaponAtt::RateOfFire_Bonus));
    return float(defaultBurstIntervalBase / (1 + R / 100));
}

int WeaponController::_burstLength() const {
    int n = burstLengthBase;
    if (WeaponOwnerType == OwnerType::AutoWeapon && WeaponID() == Global::AutoGunID && AttClass::heroAttInfo)
        n += Trunc(AttClass::heroAttInfo->AutoWeaponBurstLengthAdd);
    return n;
}

bool WeaponController::ClickCanFire() const {
    return engine::Time::time() - timeOfLastShot >= _fireInterval() + _clickBurstInterval();
}

// --- Binding ---

void WeaponController::WeaponStart() {
    if (!DataTables::TablesReadFinish || !PlayerDataSave::Save) return;
    NoAmmoTimes = 0;
    // Has to precede FixWeaponBySkill, which overwrites burstLengthBase for some weapons; the
    // other way round, the template's value would replace the skill's.
    SaveDefaultValue();
    FixWeaponBySkill();
}

void WeaponController::SaveDefaultValue() {
    defaultBurstIntervalBase = defaultBurstInterval;
    clickBurstIntervalBase = clickBurstInterval;
    burstLengthBase = burstLength;
}

void WeaponController::FixWeaponBySkill() {
    // At least 1, because the interval divides by it: 600 rounds a minute give 0.1 s, and a
    // missing attribute set gives 60 s.
    RPM = std::max(WeaponAttInfoNow ? WeaponAttInfoNow->GetRateOfFire() : 0, 1);
    fireInterval = 60.0f / float(RPM);
    DamageFixRatio = 1;
    isFiring = false;
    burstCount = 0;
    if (!IsHero()) return;
    const double specValue1 = SetValue(int(WeaponAtt::SpecValue1));
    // Weapon 1 takes its burst length from the skill, 3.7 giving 3, and fires single shots without
    // it.
    if (WeaponID() == 1) burstLengthBase = specValue1 > 0 ? Trunc(specValue1) : 1;
    if (WeaponID() == 15) burstLengthBase = specValue1 > 0 ? 999 : 5;
}

void WeaponController::FixWeapon() {
    NoAmmoTimes = 0;
    SaveDefaultValue();
    FixWeaponBySkill();
}

void WeaponController::ResetValue() {
    ShootTimes_Swich = 0;
}

void WeaponController::WeaponInitialize(const WeaponData* weaponData, int index) {
    weaponDataNow = weaponData;
    if (IsHero()) {
        const auto& sets = AttClass::weaponAttInfos;
        // An index outside the list leaves no attribute set, and LateUpdate then skips the weapon.
        WeaponAttInfoNow = index >= 0 && size_t(index) < sets.size() ? sets[size_t(index)] : nullptr;
    } else {
        // Other owners get a set of their own instead of an entry from the hero's list.
        privateAttInfo = std::make_shared<WeaponAttInfo>();
        privateAttInfo->Reset(weaponData, 1, false);
        WeaponAttInfoNow = privateAttInfo;
    }
    if (weaponData) {
        aimingMode = AimingMode(weaponData->m_AimMode);
        set_ShootingMode(ShootingMode(weaponData->m_ShootMode));
        ShootIdleTime = weaponData->m_ShootStandTime;
    }
    if (WeaponAttInfoNow &&
        (_ShootingMode() == ShootingMode::TapTimer || SetValue(int(WeaponAtt::ChargeTime)) > 0)) {
        // The weapon's and the hero's reductions multiply: a charge time of 2 s with a scale of 25
        // and a bonus of 10 gives 1.5 s, then 1.35 s.
        float t = float((100 - SetValue(int(WeaponAtt::ChargeTime_Scale))) *
                        SetValue(int(WeaponAtt::ChargeTime)) / 100);
        if (IsHero()) t = t * float(100 - HeroBonus(int(WeaponAtt::ChargeTime_Scale))) / 100;
        ChargeTimeMax = std::max(t, kShortestCharge);
        // Steps are kept as the share of charge time still left, since ChargeTime counts down: a
        // step at 0.4 is reached when 0.6 remains. A step above 1 turns negative, which a full
        // charge reads as no second step.
        ChargeTimeArray[1] = 1 - float(SetValue(int(WeaponAtt::Charge_Step1)));
        ChargeTimeArray[2] = 1 - float(SetValue(int(WeaponAtt::Charge_Step2)));
        DamageChargeArray[1] = float(SetValue(int(WeaponAtt::ChargeStep1_DamageRate)));
        DamageChargeArray[2] = float(SetValue(int(WeaponAtt::ChargeStep2_DamageRate)));
        ChargeTime = ChargeTimeMax;
    }
    offsetCtrl = nullptr;
    if (engine::Transform* m = muzzlePoint.Get())
        offsetCtrl = m->gameObject()->GetComponentInChildren<WeaponOffsetController>(true);
    if (WeaponOffsetController* o = offsetCtrl.Get())
        o->Init(float(SetValue(int(WeaponAtt::ProbabilityOfHit))));
    FireStep = FireStepDefault;
    // Needs the attribute set bound above, because FixWeaponBySkill takes the rate of fire and the
    // skill values from it.
    WeaponStart();
    if (weaponData) WeaponAmmoType = AmmoType(weaponData->m_AmmoType);
    // Both clocks start at the present, so the first shot need not wait and no past time is made
    // up for.
    nextFireTime = properFireTime = engine::Time::time();
    if (IsHero() && HeroActionManager::Active && weaponData)
        HeroActionManager::Active->_TableMoveSpeed =
            float(weaponData->m_MoveSpeed * (100 + SetValue(int(WeaponAtt::MoveSpeed_Rate))) / 100);
    ResetValue();
}

// --- Frame ---

void WeaponController::Update() {
    WeaponUpdate();
}

void WeaponController::LateUpdate() {
    if (!WeaponAttInfoNow) return;
    // Reloading goes first, so that ShootingUpdate judges the weapon by this frame's reload state.
    if (IsHero()) ReloadingUpdate();
    ShootingUpdate();
    if (IsHero()) UpdateSightBead();
}

void WeaponController::OnDestroy() {
    OnDestroyDoSth();
    if (isPlayingShootLoopSFX) StopShootLoopSfx();
}

// --- Fire state ---

void WeaponController::SetFireState(int v) {
    // The refusals come first and each puts the state to 0. Their sounds, messages and the count
    // of dry presses belong to v = 1 alone, so other values are refused silently.
    const std::string reloadingSfx = weaponDataNow ? weaponDataNow->m_ReloadingSfx : std::string();
    if (!WeaponAttInfoNow || WeaponAttInfoNow->isReloading()) {
        _FireState = 0;
        if (v == 1) Global::PlaySFX(reloadingSfx, true, false, 1);
        return;
    }
    if (isNoAmmo() || (ammoNow() == 0 && WeaponAmmoType == AmmoType::All)) {
        _FireState = 0;
        if (v == 1) {
            if (BattleManager::NowState == BattleManager::State::Boss) ErrorMsg::ShowErrorMsg(1000008);
            Global::PlaySFX(reloadingSfx, true, false, 1);
            NoAmmoTimes += 1;
            // Tried from the fourth dry press on; WeaponStart and FixWeapon set the count back to
            // 0.
            if (NoAmmoTimes >= 4) GuideTipsManager::TryToShowAmmoTips();
        }
        return;
    }
    if (ammoNow() == 0 && WeaponAmmoType == AmmoType::Shotgun) {
        _FireState = 0;
        return;
    }
    // Once the trigger is down, the state simply follows the input, to 2 or back to 0.
    if (_FireState != 0) {
        _FireState = v;
        return;
    }
    const float now = engine::Time::time();
    if (v != 0) {
        if (safetyOn) {
            TapTimeWhenSafetyOn = now;  // remembered until the safety is off
        } else {
            _FireState = 1;  // a press always starts at 1
        }
        return;
    }
    if (safetyOn) return;
    // A press made under the safety is honoured late if the safety comes off soon enough: with a
    // window of 0.2 s, a press at 10.0 still fires up to 10.2. After that it is forgotten.
    if (TapTimeWhenSafetyOn > 0 && now <= TapTimeWhenSafetyOn + maxFireTimeAfterTapWhenSafetyOn)
        _FireState = 1;
    TapTimeWhenSafetyOn = 0;
}

// --- Shooting ---

void WeaponController::ShootingUpdate() {
    if (!WeaponAttInfoNow) return;
    DamageRate = 100;
    const float now = engine::Time::time();
    const float dt = engine::Time::deltaTime();
    // Read once for the whole frame, so a state changed while firing counts from the next frame.
    const int state = _FireState;
    const bool charging = _ShootingMode() == ShootingMode::TapTimer;

    // A negative ammoMax lifts the magazine check, so such a weapon shoots on with a count below
    // 1.
    const bool stop = WeaponAttInfoNow->isReloading() || isNoAmmo() || (ammoNow() < 1 && ammoMax() >= 0);
    if (stop) {
        isFiring = false;
        burstCount = 0;
        if (charging && ChargeTime > 0) {
            // Also keeps the release branch from firing this charge later, since that branch needs
            // a time above 0.
            ChargeTime = 0;
            if (PowerCircle* c = PowerCircle::Active) {
                c->UpdatePowerCircle(0);
                c->Hide();
            }
        }
    } else {
        if (IsHero()) {
            PlayerIdleTime += dt;
            AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::IdleTime, PlayerIdleTime, -1, -1,
                                          nullptr);
        }
        if (charging) {
            PowerCircle* circle = PowerCircle::Active;
            const float rate1 = float(SetValue(int(WeaponAtt::ChargeStep1_DamageRate)));
            const float rate2 = float(SetValue(int(WeaponAtt::ChargeStep2_DamageRate)));
            if (state == 2 && ChargeTime > 0) {
                ChargeTime -= dt * _ChargeSpeedUp_Combo();
                if (ChargeTime <= 0) {
                    ChargeTime = ChargeTimeMax;  // charging starts over while the touch is held
                    if (circle) {
                        circle->Success();
                        circle->InitPowerCircle(ChargeTimeArray, ChargeTimeMax);
                    }
                    const int L = Trunc(SetValue(int(WeaponAtt::ChargeCombo_StackLimit))) +
                                  Trunc(HeroBonus(int(WeaponAtt::ChargeCombo_StackLimit)));
                    int step = 1;
                    // A full charge gives the highest step there is, and the second exists only if
                    // its share is not negative.
                    if (ChargeTimeArray[2] >= 0) {
                        DamageRate = rate2;
                        step = 2;
                    } else {
                        DamageRate = rate1;
                    }
                    Fire(step);
                    // Raised after the shot, so the first of a hold carries no combo: with a limit
                    // of 2, the shots go out with 0, 1, 2, 2.
                    if (DamageCombo < L) DamageCombo += 1;
                    if (ammoNow() > 0 && weaponDataNow)
                        ChargeAudioSource = PlaySfxByType(weaponDataNow->m_ChargeSfx, false);
                } else if (circle) {
                    circle->UpdatePowerCircle(ChargeTime);
                }
            } else if (state == 1) {
                DamageCombo = 0;
                // The circle waits a moment so that a quick tap does not flash it up. The wait is
                // longer when the first step is reached almost at once, at a Charge_Step1 of 0.01
                // or less.
                StartCoroutine(DelayShowPowerCircle(ChargeTimeArray[1] >= 0.99f ? 0.15f : 0.1f));
                ChargeTime = ChargeTimeMax;
            } else if (state != 0) {
                DamageCombo = 0;
            } else if (ChargeTime > 0) {
                if (circle && circle->IsShow()) {
                    circle->UpdatePowerCircle(ChargeTime);
                    circle->Hide();
                }
                // The share left at release picks the step. With stored shares of 0.6 and 0.2,
                // letting go at 0.8 fires nothing, at 0.5 fires step 1 and at 0.1 fires step 2.
                const float r = ChargeTime / ChargeTimeMax;
                int step = 0;
                if (ChargeTimeArray[2] > r) {
                    step = 2;
                    DamageRate = rate2;
                } else if (ChargeTimeArray[1] >= r) {
                    step = 1;
                    DamageRate = rate1;
                }
                if (step != 0 && now >= nextFireTime) {
                    Fire(step);
                    // Replaces the time that Fire has just scheduled: charging does not bring
                    // properFireTime up to the present, so that time may lie far in the past.
                    nextFireTime = now + _fireInterval();
                }
                ChargeTime = 0;
                Global::StopSFX(ChargeAudioSource);
            } else {
                // Reached a frame after the release at the earliest, so the released shot still
                // has the combo of its hold.
                DamageCombo = 0;
            }
        } else {
            DamageRate = 100;
            DamageCombo = 0;
            if (state == 1) {
                isFiring = true;
                // Brings both clocks up to the present after a pause. Otherwise the old schedule
                // would be made up for with a shot on every frame. If the press comes too early,
                // the existing time stands and the shot waits for it.
                if (ClickCanFire()) nextFireTime = properFireTime = now;
            }
            if (now >= nextFireTime && isFiring && !safetyOn) {
                if (WeaponOffsetController* o = offsetCtrl.Get()) {
                    o->fireStartCount = FireCount;
                    o->AimingOffset();
                }
                Fire(1);
                if (burstCount >= _burstLength()) {
                    // The pause comes on top of the interval that Fire has already added. A burst
                    // of 3 with an interval of 0.1 s and a pause of 0.5 s shoots at 0, 0.1 and
                    // 0.2, and then at 0.8.
                    nextFireTime += _defaultBurstInterval();
                    properFireTime = nextFireTime;
                    burstCount = 0;
                }
            }
            // Inside a burst isFiring is left alone, so the burst runs to its end after the touch
            // is let go; between bursts the touch decides.
            if (burstCount == 0) isFiring = state != 0;
        }
    }
    if (state == 0 && isPlayingShootLoopSFX) StopShootLoopSfx();
}

void WeaponController::Fire(int ChargeStepIndex) {
    if (aimingMode == AimingMode::TapPos && IsHero()) {
        if (engine::Object* mark = ObjectPool::LoadFromResources("WeaponPrefab/TargetEffect/TapGround", true))
            mark->transform()->setPosition(TargetPos);
    }
    // Runs before PostFireProcess, which reads the interval afterwards, so a weapon that changes
    // its interval while firing has the change in its next wait.
    FireProcess(ChargeStepIndex);
    PostFireProcess(1);
    if (IsHero()) {
        FireShake();
        if (HeroController::Active) HeroController::Active->PlayFireAnimation();
        PlayerIdleTime = 0;
        AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::Shoot, float(WeaponID()), -1, -1, nullptr);
    }
    set_reloadingTime(0);  // a shot cancels a running reload timer
}

void WeaponController::FireProcess(int ChargeStepIndex) {
    const bool BulletFlag = BulletInitialize(glm::vec3(0.f), glm::quat(1, 0, 0, 0), ChargeStepIndex);
    FireAmmoCost(ChargeStepIndex);
    burstCount += 1;
    // A true result picks flash 2, whatever the charge step.
    EmitMuzzleFlash(BulletFlag ? 2 : ChargeStepIndex);
    // The flag lets the loop start once and not again with each shot; ShootingUpdate ends it when
    // the state is 0.
    if (weaponDataNow && weaponDataNow->m_OtherSfx1 != "null" && !isPlayingShootLoopSFX) {
        isPlayingShootLoopSFX = true;
        PlaySfxByType(weaponDataNow->m_OtherSfx1, true);
    }
}

void WeaponController::PostFireProcess(int /*ChargeStepIndex*/) {
    timeOfLastShot = engine::Time::time();
    // A shot planned for 5.00 that goes out at 5.016 is still followed by one at 5.10, with an
    // interval of 0.1 s, so late frames do not slow the rate.
    nextFireTime = properFireTime + _fireInterval();  // the cadence follows the schedule
    properFireTime = nextFireTime;
    ResetSightBead();
    FireCount += 1;
    _FireCount = std::min(FireCount, FireCountMax);
    if (WeaponOffsetController* o = offsetCtrl.Get()) o->fireStartCount = FireCount;
}

void WeaponController::StopShooting() {
    // The other modes ignore the call and keep a burst that is under way.
    if (shootingMode != ShootingMode::Normal) return;
    isFiring = false;
    burstCount = 0;
}

engine::Routine WeaponController::DelayShowPowerCircle(float t) {
    co_await engine::WaitForSeconds{t};
    // The touch may have ended during the wait, and then neither circle nor charge is started.
    if (_FireState != 2) co_return;
    if (PowerCircle* c = PowerCircle::Active) {
        c->InitPowerCircle(ChargeTimeArray, ChargeTimeMax);
        c->Show(0);
    }
    // The wait counts as charging, so 1 s with a wait of 0.1 s has 0.9 s left. Should the wait use
    // up the whole charge, 0.1 s remains, because ShootingUpdate only completes a charge that is
    // above 0.
    ChargeTime = ChargeTimeMax - t;
    if (ChargeTime <= 0) ChargeTime = 0.1f;
    if (weaponDataNow) ChargeAudioSource = PlaySfxByType(weaponDataNow->m_ChargeSfx, false);
}

REGISTER_COMPONENT(WeaponController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(fireMode), FIELD(bulletsPerVolley), FIELD(volleyScatteringAngle),
                   FIELD(volleyDensity), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd),
                   FIELD(scatteringAngleHalfAddChances), FIELD(FireCountMax), FIELD(scatteringYCoe),
                   FIELD(aimingHighAngle), FIELD(gaussianDistribution), FIELD(ReloadDelayTime_ShotGun),
                   FIELD(ShotAfterReloadDelayTime), FIELD(maxHitEffects), FIELD(isEfxRespective),
                   FIELD(FireStepDefault), FIELD(FireStepMax), FIELD(ClearFireStepTimeMax),
                   FIELD(minHitInterval));
