/*
 * Takes a grenade through flat flight, fall and bounces on top of the base's fuze and blast.
 * Initialisation records the launch point from which the flat stretch is measured. Each late
 * update stores speed and direction, and the next contact reflects those stored values, so
 * bouncing depends on the late update having run. Contacts also raise a counter that first decides
 * how the grenade bounces and later feeds the damage bonus.
 */
#include "projectiles/Explosive_LaunchedGrenade.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/WeaponAttInfo.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "projectiles/DamageTarget.h"

namespace {

// Serves the sound volumes only. Without a hero it gives 0, at which both callers play at full
// volume.
float DistanceToHero(const glm::vec3& p) {
    if (!HeroController::Active || !HeroController::Active->gameObject()) return 0;
    return glm::distance(HeroController::Active->transform()->position(), p);
}

}  // namespace

// A random value of 0 gives x - d, 0.5 gives x and 1 gives x + d.
float Explosive_LaunchedGrenade::RndK(float x, float d) {
    return x + (2 * engine::Random::Value() - 1) * d;
}

void Explosive_LaunchedGrenade::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                                     int ChargeComboStack, double EnemyAttack,
                                                     const ShotAdjust& adjust) {
    Explosive::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    if (isHide) return;  // skipped
    initialPos = transform()->position();
    isFalling = false;
    if (const WeaponData* row = projectileAttInfo.weaponData; row && row->m_OtherSfx3 != "null")
        LoopSfxAudioSource = PlayRowSfx(row->m_OtherSfx3, true);
}

void Explosive_LaunchedGrenade::ExplosiveStatusUpdate(float DeltaTime) {
    Explosive::ExplosiveStatusUpdate(DeltaTime);
    // isHide is read after the base step, so a grenade hidden by then is left alone. isFalling
    // lets gravity be switched on here once per flight.
    if (isHide || isFalling) return;
    if (glm::distance(transform()->position(), initialPos) >= straightFlightDistance) {
        SetGravity(true);
        isFalling = true;
    }
}

void Explosive_LaunchedGrenade::OnCollisionEnter(const engine::Collision& collision) {
    if (isHide) return;
    // A collision without contact points is treated as one with level ground.
    const glm::vec3 n = collision.contacts.empty() ? glm::vec3(0, 1, 0) : collision.contacts[0].normal;
    // The cap also limits the damage bonus in FixDamage, which grows with this counter.
    if (_bounceTimes < bounceTimesMax) ++_bounceTimes;
    if (!isFuzeActive) isFuzeActive = true;
    engine::Object* other = collision.gameObject();
    if (!other) return;
    if (other->layer() == GroundLayer) {
        Bounce(n, 0.7f);
        // Added after Bounce, because Bounce overwrites the whole velocity.
        SetVelocity(Velocity() + glm::vec3(0, 1, 0));
        // The counter includes contacts of other kinds, so a wall hit first brings this forward.
        // With bounceTimes 3, two contacts leave the hop intact; from the third the vertical speed
        // is removed, and the spin Bounce has just set is cancelled and held down by the high
        // drag.
        if (_bounceTimes >= bounceTimes) {
            glm::vec3 v = Velocity();
            v.y = 0;
            SetVelocity(v);
            if (engine::Rigidbody* body = rb.Get()) {
                body->setAngularVelocity(glm::vec3(0.0f));
                body->angularDrag = 200;
            }
        }
        return;
    }
    if (other->CompareTag("RoadBlock") && ownerType == OwnerType::Enemy) {
        fuzeTime = 0;  // it goes off on the next step wherever it is then
        return;
    }
    if (other->CompareTag("Enemy") || other->CompareTag("Obstacle")) {
        fuzeTime = 0;
        Settle(other);
        return;
    }
    // Anything else it meets ends the flat flight early, even before straightFlightDistance is
    // covered.
    Bounce(n, 0.7f);
    SetGravity(true);
    isFalling = true;
    // With fuze time left it flies on from the bounce; otherwise it stops here.
    if (fuzeTime > 0) return;
    Settle(other);
}

// Needs the fuze armed by the caller. The body is stopped and placed before the status step is run
// by hand, so that step already sees the final position.
void Explosive_LaunchedGrenade::Settle(engine::Object* other) {
    SetTrigger(true);
    StopRigidbody();
    // Launched from x 2, y 1 and meeting an object at z 20, it ends up at (2, 1, 19.5).
    if (WeaponID() == 10)  // the launch line, just before what it met
        transform()->setPosition({initialPos.x, initialPos.y, other->transform()->position().z - 0.5f});
    ExplosiveStatusUpdate(engine::Time::fixedDeltaTime());
}

// Works from the speed and direction of the last late update, not from the body's present
// velocity, which the contact may have changed. A lastSpeed of 10 with damper 0.7 leaves at 7, or
// between 6.65 and 7.35 on the first counted contact.
void Explosive_LaunchedGrenade::Bounce(const glm::vec3& normal, float damper) {
    const glm::vec3 n = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    glm::vec3 d = glm::reflect(lastDir, n);
    // Turns the reflected path by up to 2.5 degrees about the vertical, so equal throws don't
    // bounce alike.
    d = glm::angleAxis(glm::radians(RndK(0, 2.5f)), glm::vec3(0, 1, 0)) * d;
    float k = 1;
    if (_bounceTimes == 1) k = RndK(1, 0.05f);
    SetVelocity(d * lastSpeed * damper * k);
    if (engine::Rigidbody* body = rb.Get()) body->setAngularVelocity({3, 0, 0});
    const WeaponData* row = projectileAttInfo.weaponData;
    if (!row || row->m_OtherSfx2 == "null") return;
    // Full volume up to 10 units from the hero, 0.6 at 20, and the floor of 0.01 from 34.75 on.
    if (engine::AudioSource* s = PlayRowSfx(row->m_OtherSfx2, false).Get())
        s->setVolume(std::clamp(1.4f - 0.04f * DistanceToHero(transform()->position()), 0.01f, 1.0f));
}

void Explosive_LaunchedGrenade::LateUpdateProjectile(float DeltaTime) {
    Explosive::LateUpdateProjectile(DeltaTime);
    const glm::vec3 v = Velocity();
    lastSpeed = glm::length(v);
    // A resting body gets a zero direction instead of a division by zero; a Bounce from that state
    // yields zero velocity.
    lastDir = lastSpeed > 0 ? v / lastSpeed : glm::vec3(0.0f);
    // Fades faster than the bounce sound: 0.5 at 10 units, and the floor from 19.8 on. The floor
    // keeps the loop faintly audible.
    if (engine::AudioSource* s = LoopSfxAudioSource.Get(); s && s->isPlaying())
        s->setVolume(std::max(1 - 0.05f * DistanceToHero(transform()->position()), 0.01f));
}

void Explosive_LaunchedGrenade::ProjectileOnDisable() {
    Explosive::ProjectileOnDisable();
    if (!LoopSfxAudioSource) return;
    Global::StopSFX(LoopSfxAudioSource);
    // Emptied so that a second disable doesn't stop a source this grenade has given up.
    LoopSfxAudioSource.Reset();
}

void Explosive_LaunchedGrenade::ResetProjectile() {
    Explosive::ResetProjectile();
    // Gravity, drag and the counter are changed in flight, so a reused grenade would otherwise
    // start out falling, heavily damped and with bounces already counted.
    SetGravity(false);
    if (engine::Rigidbody* body = rb.Get()) body->angularDrag = 0;
    _bounceTimes = 0;
}

double Explosive_LaunchedGrenade::FixDamage(double Damage, DamageTarget* Obj) {
    const double d = Explosive::FixDamage(Damage, Obj);
    const int id = WeaponAttInfoNow && WeaponAttInfoNow->weaponData ? WeaponAttInfoNow->weaponData->m_ID : 0;
    const float s1 = float(S(WeaponAtt::SpecValue1));
    if (ownerType != OwnerType::Hero || (id != 29 && id != 30) || s1 <= 0) return d;
    // The bonus counts one share even without a bounce: with SpecValue1 at 10, no contact gives a
    // factor of 1.1 and two contacts give 1.3.
    return d * ((s1 * float(_bounceTimes + 1) + 100.0f) / 100.0f);
}

double Explosive_LaunchedGrenade::FixDamageByBuff(double Damage, DamageTarget* enemy, DamageType type) {
    double r = Explosive::FixDamageByBuff(Damage, enemy, type);
    const int id = WeaponID();
    const double s1 = S(WeaponAtt::SpecValue1);
    // The two bonuses multiply. For weapon 32 at charge step 2 against an equipped target, with
    // SpecValue1 20 and SpecValue2 50, 100 becomes 120 and then 180.
    if (enemy && enemy->IsUsingEquip() && s1 > 0 && (id == 32 || id == 10801)) r = r + r * s1 / 100;
    // The test cuts the set's own value to a whole number, so 0.9 there gives no charge bonus.
    if (id == 32 && ChargeStepIndex == 2 && WeaponAttInfoNow &&
        std::trunc(WeaponAttInfoNow->v(WeaponAtt::SpecValue2)) > 0)
        r = r * (1 + S(WeaponAtt::SpecValue2) / 100);
    return r;
}

int Explosive_LaunchedGrenade::HitEndDosomething(int result, DamageTarget* enemy) {
    const int r = Explosive::HitEndDosomething(result, enemy);
    if (r > 1) return r;
    int buff = 0;
    if (WeaponID() == 32 && S(WeaponAtt::SpecValue2) > 0) {
        if (ChargeStepIndex != 2) return r;
        // Narrowed to float to match the limits below: as a double, 1.4 would lie just above 1.4f
        // and miss the last step.
        const float s4 = float(S(WeaponAtt::SpecValue4));
        // Each limit belongs to the lower step: 0.8 gives 100902, 0.9 gives 100903, and a value
        // above 1.4 gives no buff.
        buff = s4 <= 0.6f   ? 100901
               : s4 <= 0.8f ? 100902
               : s4 <= 1.0f ? 100903
               : s4 <= 1.2f ? 100904
               : s4 <= 1.4f ? 100905
                            : 0;
    } else if (WeaponID() == 10801 && ChargeStepIndex == 2) {
        // This weapon has one fixed buff, whatever SpecValue4 holds.
        buff = 100901;
    }
    if (buff > 0 && enemy) enemy->AddBuff(buff);
    return r;
}

REGISTER_COMPONENT(Explosive_LaunchedGrenade,
                   ::engine::MakeField("damageType", static_cast<DamageType Explosive_LaunchedGrenade::*>(
                                                         &Explosive_LaunchedGrenade::damageType)),
                   FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath),
                   FIELD(CheckerPath), FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime),
                   FIELD(ProximityFuzeDistance), FIELD(bounceTimes), FIELD(bounceTimesMax));
