/*
 * Fires a ball, sometimes a second, then charges ammo and shows the muzzle flash. The gun object
 * holds all the state: LightningBallFireCount counts balls towards the next big one, and
 * EnegyBallInitialize leaves in MuzzleIndex which size it chose. FireProcess reads MuzzleIndex
 * afterwards to pick the matching flash and sound, so the ball has to come first. Aim sets the
 * direction of flight, while GetRandomTarget separately picks the enemy handed to the ball.
 */
#pragma once
// The shot of both energy-ball kinds (MinigunEnegyController, LightningBallController), written
// once for either: they differ only in the second ball and the random-target band. Included by
// the two kinds' sources only.
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "battle/BattleManager.h"
#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "hero/EnemyRef.h"
#include "hero/HeroController.h"
#include "projectiles/Bullet_MinigunEnegy.h"
#include "projectiles/ShotLog.h"
#include "ui/BattleCameraShake.h"

class EnegyBallFire {
public:
    struct Rules {
        bool secondBall;  // weapon 38's chance of a second ball
        bool xBand;       // random targets only within -6 <= x <= 6
    };

    // Gun is a template parameter, so a gun type needs no common base for these members, but it
    // must offer every field and method used here under the same name.
    template <class Gun>
    static void FireProcess(Gun& g, int ChargeStepIndex, Rules rules) {
        // Counted before the ball is set up, because EnegyBallInitialize compares the count, this
        // ball included, with its threshold.
        g.LightningBallFireCount += 1;
        EnegyBallInitialize(g, rules);
        // With SpecValue3 at 30, a roll below 30 gives the second ball. That ball also counts
        // towards the next big one, so it can itself be big.
        if (rules.secondBall && g.WeaponID() == 38 &&
            engine::Random::Range(0, 100) < Whole(g.SetValue(int(WeaponAtt::SpecValue3)))) {
            g.LightningBallFireCount += 1;
            EnegyBallInitialize(g, rules);
        }
        // Ammo is charged once per shot, whether one ball or two were fired.
        g.FireAmmoCost(ChargeStepIndex);
        const WeaponData* row = g.weaponDataNow;
        // After two balls MuzzleIndex belongs to the second, so the flash and the sound follow
        // that one.
        const std::string path = !row                 ? std::string()
                                 : g.MuzzleIndex == 2 ? row->m_ChargeStep2_MuzzleFlash
                                                      : row->m_ChargeStep1_MuzzleFlash;
        engine::Object* flash =
            path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
        if (!flash) return;
        if (engine::Transform* m = g.muzzlePoint.Get()) {
            flash->transform()->setPosition(m->position());
            flash->transform()->setRotation(m->rotation());
            flash->transform()->SetParent(m, true);
        } else {
            flash->transform()->setPosition(g.MuzzlePosition());
            flash->transform()->setRotation(g.transform()->rotation());
        }
        g.burstCount += 1;
        const std::string& sfx = g.MuzzleIndex == 1 ? row->m_OtherSfx1 : row->m_OtherSfx2;
        if (sfx != "null" && !sfx.empty()) g.PlaySfxByType(sfx, false);
    }

    // Works out aim, velocity, size and damage on the gun first, then copies them to a pooled
    // ball. Without a weapon row it returns before changing anything.
    template <class Gun>
    static void EnegyBallInitialize(Gun& g, Rules rules) {
        const WeaponData* row = g.weaponDataNow;
        if (!row) return;
        g.targetingRotation = Aim(g);
        // An enemy's ball flies straight along negative z whatever the aim: a speed of 10 gives
        // (0, 0, -10). For other owners the same speed is turned into the aim direction.
        g.initialVelocity = g.WeaponOwnerType == OwnerType::Enemy
                                ? glm::vec3(0, 0, -float(g.initialSpeed))
                                : g.targetingRotation * glm::vec3(0, 0, float(g.initialSpeed));
        // The small ball is the default, and the block below overrides its template, muzzle index
        // and damage rate together.
        std::string path = row->m_ChargeStep1_Bullet;
        g.DamageRate = float(g.SetValue(int(WeaponAtt::ChargeStep1_DamageRate)));
        g.MuzzleIndex = 1;
        g.LightningBallBigTimes = Whole(g.SetValue(int(WeaponAtt::SpecValue1)));
        // With SpecValue1 at 3, the third ball finds a count of 3, becomes the big one and sets
        // the count back to 0. A value below 1 truncates to 0 and turns big balls off.
        if (g.LightningBallBigTimes > 0 && g.LightningBallFireCount >= g.LightningBallBigTimes) {
            g.LightningBallFireCount = 0;
            path = row->m_ChargeStep2_Bullet;
            g.MuzzleIndex = 2;
            // SpecValue2 is added to the rate, not multiplied, and loses its fraction: a step-2
            // rate of 2 with SpecValue2 at 1.7 gives 3.
            g.DamageRate = float(g.SetValue(int(WeaponAtt::ChargeStep2_DamageRate)) +
                                 Whole(g.SetValue(int(WeaponAtt::SpecValue2))));
        }
        engine::Object* obj =
            path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
        if (!obj) return;
        obj->transform()->setPosition(g.MuzzlePosition());
        obj->transform()->setRotation(g.targetingRotation);
        auto* ball = obj->GetComponent<Bullet_MinigunEnegy>();
        if (!ball) {
            ShotLog::Report("no energy ball " + path,
                            "Shot template " + path + " has no Bullet_MinigunEnegy; its balls are skipped.");
            // The object was already taken from the pool, so it has to go back before leaving.
            ObjectPool::PutIntoPool(obj);
            return;
        }
        // The object may have been used before, so it is reset ahead of the field writes that
        // describe this shot.
        ball->ResetProjectile();
        ball->initialVelocity = g.initialVelocity;
        ball->accRate = g.accRate;
        ball->fuzeTime = g.fuzeTime;
        ball->radiusOfFuze = g.radiusOfFuze;
        ball->radiusOfBlast = g.radiusOfBlast;
        if (auto* body = obj->GetComponent<engine::Rigidbody>()) body->useGravity = false;
        ball->initialSpeed = float(g.initialSpeed);
        ball->bulletLifeTime = g.projectileLifeTime;
        ball->scatteringAngle = g._scatteringAngle();
        // The identity rotation means no volley spread: a second ball starts with the same offset
        // as the first.
        ball->volleyAngleOffset = glm::quat(1, 0, 0, 0);
        ball->scatteringYCoe = g.scatteringYCoe;
        ball->muzzleDir = g.targetingRotation;
        ball->aimingHighAngle = g.aimingHighAngle;
        ball->gaussianDistribution = g.gaussianDistribution;
        ball->ownerType = g.WeaponOwnerType;
        ball->EnemyTarget = GetRandomTarget(g, rules);
        ball->WeaponAttInfoNow = g.WeaponAttInfoNow;
        if (g.WeaponAttInfoNow)
            ball->ProjectileInitialize(*g.WeaponAttInfoNow, g.DamageRate, g.DamageCombo, g.WeaponAttack);
    }

    // With a nonzero aim mode this picks at random among the living enemies in front of z = 39.
    // With aim mode 0, or no weapon row, it returns the hero's current target if that is alive. It
    // may return null.
    template <class Gun>
    static EnemyController* GetRandomTarget(Gun& g, Rules rules) {
        const WeaponData* row = g.weaponDataNow;
        if (row && row->m_AimMode != 0) {
            // enemys_Temp lives on the gun and is rebuilt on each such call, so enemies from an
            // earlier shot cannot be drawn.
            g.enemys_Temp.clear();
            for (EnemyController* e : BattleManager::enemys) {
                if (!e || e->IsDead()) continue;
                const glm::vec3 p = e->transform()->position();
                if (p.z >= 39) continue;
                // The band includes its edges: x = 6 passes and x = 6.1 does not.
                if (rules.xBand && (p.x < -6 || p.x > 6)) continue;
                g.enemys_Temp.emplace_back(e);
            }
            if (g.enemys_Temp.empty()) return nullptr;
            return g.enemys_Temp[size_t(engine::Random::Range(0, int(g.enemys_Temp.size())))].Get();
        }
        HeroController* hero = HeroController::Active;
        EnemyController* t = hero ? hero->EnemyTarget.Get() : nullptr;
        return t && !t->IsDead() ? t : nullptr;
    }

    // Half the driver's shake.
    static void FireShake(float a) {
        // At a = 6 the value is (0.02 + 0.01) * 0.5 = 0.015, and at a = 10 it is 0.07 * 0.5 =
        // 0.035. At a = 20, v is 0.17, over the 0.1 limit, so the fixed 0.075 is used. At 4 or
        // less there is no shake.
        float value = 0;
        if (a > 8) {
            const float v = (a - 8) * 0.01f + 0.05f;
            value = v > 0.1f ? 0.075f : v * 0.5f;
        } else if (a > 4) {
            value = ((a - 4) * 0.01f + 0.01f) * 0.5f;
        } else {
            return;
        }
        if (BattleCameraShake* shake = BattleCameraShake::Active) {
            shake->ShakeValueChanged(value);
            shake->Shake(0);
        }
    }

private:
    // Truncates towards zero, so 2.9 becomes 2 and -0.5 becomes 0.
    static int Whole(double v) { return int(std::trunc(v)); }

    // Tries the target first, then, for a hero's gun in aim mode 2, the hero's aiming direction,
    // and otherwise faces along positive z.
    template <class Gun>
    static glm::quat Aim(Gun& g) {
        const glm::vec3 muzzle = g.MuzzlePosition();
        if (engine::Object* target = g.TargetObj.Get()) {
            if (const EnemyController* e = target->GetComponentInChildren<EnemyController>()) {
                glm::vec3 d = enemyaim::AimPosition(*e) - muzzle;
                // Removing the height difference keeps the shot level. The branch for targets
                // without an EnemyController does the same by using the muzzle's own height.
                d.y = 0;
                return Towards(d);
            }
            const glm::vec3 p = target->transform()->position();
            return Towards(glm::vec3(p.x, muzzle.y, p.z) - muzzle);
        }
        const WeaponData* row = g.weaponDataNow;
        if (g.WeaponOwnerType == OwnerType::Hero && row && row->m_AimMode == 2 && HeroController::Active)
            if (engine::Object* dir = HeroController::Active->TargetDir.Get())
                return dir->transform()->rotation();
        return glm::quat(1, 0, 0, 0);
    }
    static glm::quat Towards(const glm::vec3& d) {
        // A target right at the muzzle gives no direction, and normalizing a zero vector would
        // yield NaN.
        if (glm::length(d) <= 1e-6f) return glm::quat(1, 0, 0, 0);
        return engine::Transform::LookRotation(glm::normalize(d));
    }
};
