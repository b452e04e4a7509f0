/*
 * Turns one hit into damage and its after-effects. HitEnemy is the main path: it takes a base from
 * the shot's owner, multiplies in weapon, hero, buff and research bonuses, adjusts for the
 * target's class, and rolls a head shot or else a critical hit. It then applies the amount, tries
 * the extra effects and the poison stack, and reports kills. Road blocks and obstacles have
 * shorter paths without head shots or extra effects. Outside values, random numbers and most
 * reports go through the context, and the order of the draws is part of the result.
 */
#include "projectiles/DamageFormula.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "combat/HeroAttInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "projectiles/DamageContext.h"
#include "projectiles/DamageTarget.h"

namespace {

// x(1 + v%)
double Pct(double v) {
    // Pct(25) is 1.25 and Pct(0) is 1, so a missing bonus of 0 leaves the damage as it is.
    return (100.0 + v) / 100.0;
}
// The same factor formed in single precision.
float PctF(float v) {
    // Rounding differs slightly from Pct, so swapping one for the other can change the last digits
    // of a result.
    return (100.0f + v) / 100.0f;
}

// Both codes mean the target died; HitEndDosomething treats 3 as the head-shot kill.
bool IsKill(int result) {
    return result == 2 || result == 3;
}

}  // namespace

DamageContext& DamageFormula::context() const {
    return damageContext ? *damageContext : DamageContext::Battle();
}

// The hero block's bonus for the weapon in use, or 0 while no block has been built.
double DamageFormula::H(WeaponAtt key) const {
    const HeroAttInfo* block = context().HeroBlock();
    return block ? block->Get(key, WeaponID()) : 0.0;
}

// Tells an entry for this weapon apart from a missing one, which the number from H alone does not
// show.
bool DamageFormula::HasH(WeaponAtt key) const {
    const HeroAttInfo* block = context().HeroBlock();
    if (!block) return false;
    auto k = block->HeroAttDictionary.find(key);
    return k != block->HeroAttDictionary.end() && k->second.count(WeaponID()) > 0;
}

// Hero shots read the bonus directly; other owners get it only if the block has an entry for their
// weapon.
double DamageFormula::HIfPresent(WeaponAtt key) const {
    if (ownerType == OwnerType::Hero) return H(key);
    return HasH(key) ? H(key) : 0.0;
}

double DamageFormula::T(int key) const {
    return context().TechAtt(Tech::AttEnum(key));
}

// Works in hundredths of a percent: 12.5 becomes 1250, which beats the draws 0 to 1249, or 1250 of
// 10000. At 0 it fails and at 100 it succeeds for every draw, yet a number is still drawn, which
// keeps the random sequence in step.
bool DamageFormula::Chance(float percent) {
    const int R = context().RandomRange(0, 10000);
    return percent * 100.0f > float(R);
}

bool DamageFormula::IsTurretWeapon(int id) const {
    return context().InWeaponGroupList(id, Global::TurretWeaponGroupID);
}

void DamageFormula::ReportHighest(double k) {
    // Shots of enemies and ownerless shots do not count towards the player's record.
    if (ownerType == OwnerType::Hero || ownerType == OwnerType::AutoWeapon)
        context().UpdateAchievment(Achievment::Type::HighestDamage, -1, -1, -1, k);
}

double DamageFormula::DamageDeal() {
    DamageContext& ctx = context();
    switch (ownerType) {
        case OwnerType::Hero:
            return ctx.TotalHeroAtt_Attack();
        case OwnerType::AutoWeapon: {
            double g = ctx.TotalHeroAtt_AutoAttack();
            // The speed-up bonus needs three things at once: the auto gun itself, the research and
            // an active speed-up.
            if (WeaponID() == Global::AutoGunID && T(301) > 0 && ctx.IsAutoWeaponSpeedUp()) g *= Pct(T(301));
            return g;
        }
        case OwnerType::Enemy:
            return SelfAttck;
        case OwnerType::None:
            return ctx.IdleMapEnemyHp();
    }
    return 0;
}

float DamageFormula::FixHeadShot(DamageTarget*) {
    return 0;
}

float DamageFormula::FixCrit() {
    const HeroAttInfo* block = context().HeroBlock();
    if (ownerType == OwnerType::AutoWeapon && block) return block->AutoWeaponCrit;
    return 0;
}

void DamageFormula::CritDoSth(double, DamageTarget*) {}

// Applies the flat damage bonuses that follow the main chain of factors. Enemy and ownerless shots
// leave early with just damageFixRatio, so they miss the all-damage and distance bonuses.
double DamageFormula::FixDamage(double D, DamageTarget* Obj) {
    const HeroAttInfo* block = context().HeroBlock();
    const int id = WeaponID();
    if (ownerType == OwnerType::AutoWeapon && block) D *= PctF(block->AutoWeaponDamage);
    if (id == Global::AutoGunID && T(314) > 0) D *= PctF(float(T(314)));
    if (ownerType == OwnerType::Enemy || ownerType == OwnerType::None) return D * damageFixRatio;
    if (block && (ownerType == OwnerType::AutoWeapon || ownerType == OwnerType::Hero))
        D *= PctF(block->AllDamageAdd);
    if (ownerType == OwnerType::Hero && block && projectileAttInfo.weaponData &&
        context().InWeaponGroupList(id, 10004) && Obj) {
        auto hero = context().HeroPosition();
        // The bonus holds up to and including 12 units from the hero. With no hero position it is
        // skipped.
        if (hero && glm::distance(Obj->Position(), *hero) <= 12.0f) D *= PctF(block->ShotGunDistanceAdd);
    }
    return D * damageFixRatio;
}

// The target must not be null. Against a boss, research of 20 gives the auto gun r * D * 1.2.
double DamageFormula::FixDamageByBuff(double D, DamageTarget* target, DamageType type) {
    const float r = target->GetDamageRatioByBuff(type);
    const EnemyData* row = target->EnemyTableData();
    if (row && row->m_IsBoss && WeaponID() == Global::AutoGunID && T(307) > 0)
        return r * D * (1 + T(307) / 100);
    return r * D;
}

// The weapon's rate for the target's class is a percentage of k: 200 damage at a rate of 150 gives
// 300, and a hero bonus of 10 makes it 330. A null target counts as NoAmmor, and a class without a
// rate leaves k unchanged.
double DamageFormula::CountByTargetDamageType(double k, const ProjectileAttTable& V,
                                              const DamageTarget* target) {
    const EnemyDamageType cls = target ? target->GetDamageType() : EnemyDamageType::NoAmmor;
    WeaponAtt key;
    int n;
    switch (cls) {
        case EnemyDamageType::Obstacle:
            key = WeaponAtt::DamageRate_Obstacle, n = 311;
            break;
        case EnemyDamageType::HeavyAmmor:
            key = WeaponAtt::DamageRate_Heavy, n = 310;
            break;
        case EnemyDamageType::NoAmmor:
            key = WeaponAtt::DamageRate_Light, n = 309;
            break;
        default:
            return k;
    }
    const double v = V.Get(key);
    if (ownerType == OwnerType::Hero) return v * k / 100 * (1 + H(key) / 100);
    if (WeaponID() == Global::AutoGunID && T(n) > 0) return v * k / 100 * (1 + T(n) / 100);
    return v * k / 100;
}

float DamageFormula::BuffCrit(DamageTarget* target) {
    // CheckBuff is given the id divided by 100, while BuffExist and AddBuff take the full id.
    const int stacks = target->CheckBuff(Global::PoisonBuffID / 100);
    if (stacks <= 0) return target->GetCritByBuff();
    float p = float(S(WeaponAtt::Poison_DamageCrit));
    if (ownerType == OwnerType::Hero)
        p += float(H(WeaponAtt::Poison_DamageCrit));
    else if (ownerType == OwnerType::AutoWeapon && HasH(WeaponAtt::Poison_DamageCrit))
        p += float(H(WeaponAtt::Poison_DamageCrit));
    // Each poison stack adds p to the critical chance: 3 stacks at 2 with 5 from buffs make 11
    // percent.
    return float(stacks) * p + target->GetCritByBuff();
}

// Returns 0 without a target, -1 if it was already dead, and otherwise the target's own result
// code. Steps run in a fixed order because later ones use the amount, the flags and the kill mark
// left by earlier ones.
int DamageFormula::HitEnemy(DamageTarget* target, DamageType type, const glm::vec3& HitPos) {
    if (!target) return 0;
    if (target->IsDead()) return -1;
    DamageContext& ctx = context();
    const HeroAttInfo* block = ctx.HeroBlock();
    const int id = WeaponID();
    // These two weapons skip the hero block's damage-rate, poison and head-shot bonuses further
    // down.
    const bool bareAuto = id == Global::AutoGunID || id == Global::SkilBoomID;
    const WeaponData* row = projectileAttInfo.weaponData;

    double g = DamageDeal();
    // Set before any damage is dealt, because the kill reports read the weapon id back from the
    // target.
    if ((ownerType == OwnerType::Hero || ownerType == OwnerType::AutoWeapon) && row)
        target->SetKilledByWeaponID(id);

    const double s4 = S(WeaponAtt::DamageRate_Bonus), s5 = S(WeaponAtt::DamageRateFinal_Bonus);
    const float poisonPct = float(S(WeaponAtt::Poison_DamagePercent) + H(WeaponAtt::Poison_DamagePercent));
    if (ownerType == OwnerType::AutoWeapon) {
        // Each bonus is its own factor, so bonuses multiply: 50 and 20 give 1.5 * 1.2 = 1.8, not
        // 1.7.
        g *= Pct(s4);
        g *= Pct(s5);
        if (!bareAuto) {
            g *= Pct(H(WeaponAtt::DamageRate_Bonus));
            g *= Pct(H(WeaponAtt::DamageRateFinal_Bonus));
            if (type == DamageType::Poison) g *= PctF(poisonPct);
        }
        g *= Pct(ctx.GetBuffAtt(WeaponAtt::DamageRate_Bonus, id, target));
        g *= Pct(ctx.GetBuffAtt(WeaponAtt::DamageRateFinal_Bonus, id, target));
        // Two turret researches multiply as well: 10 and 20 give 1.1 * 1.2 = 1.32.
        if (IsTurretWeapon(id)) g *= float((1 + float(T(214)) / 100) * (1 + float(T(317)) / 100));
    } else if (ownerType == OwnerType::Hero) {
        g *= Pct(s4);
        g *= Pct(H(WeaponAtt::DamageRate_Bonus));
        g *= Pct(ctx.GetBuffAtt(WeaponAtt::DamageRate_Bonus, id, target));
        g *= Pct(s5);
        g *= Pct(H(WeaponAtt::DamageRateFinal_Bonus));
        g *= Pct(ctx.GetBuffAtt(WeaponAtt::DamageRateFinal_Bonus, id, target));
        int n = 0;
        // Picks the research for the deck slot holding this weapon; if several slots hold the same
        // id, the first match counts.
        if (id == ctx.DeckWeaponID(0))
            n = 206;
        else if (id == ctx.DeckWeaponID(1))
            n = 207;
        else if (id == ctx.DeckWeaponID(2))
            n = 208;
        if (id == 0) n = 0;  // an empty slot matches nothing
        if (n && T(n) > 0) g *= Pct(T(n));
        // n is cleared before reuse, so a weapon without a row or with another type does not get
        // the slot bonus a second time.
        n = 0;
        if (row) {
            switch (row->m_WeaponType) {
                case 0:
                    n = 210;
                    break;
                case 1:
                    n = 209;
                    break;
                case 2:
                    n = 211;
                    break;
                case 3:
                    n = 212;
                    break;
                default:
                    break;
            }
        }
        if (n && T(n) > 0) g *= Pct(T(n));
        if (target->IsStandingStill()) g *= Pct(block ? block->IdleEnemyDamageAdd : 0.0f);
        g *= Pct(ctx.GetBuffAddDamageByEnemyHp(id, target));
        if (type == DamageType::Poison) g *= PctF(poisonPct);
    }

    const float c0 = FixCrit();
    double D = FixDamage(g, target);
    // Checked again because the target may have died during the steps above; the rolls and reports
    // below are then skipped.
    if (target->IsDead()) return -1;

    const float c1 = BuffCrit(target);
    D = FixDamageByBuff(D, target, type);
    double k = CountByTargetDamageType(D, projectileAttInfo.ProjectileAttDictionary, target);

    float h = float(S(WeaponAtt::HeadShot_Rate));
    float c = float(S(WeaponAtt::Crit_Rate));
    if (ownerType == OwnerType::Hero) {
        // For hero shots the chances add up as percentages: 5 from the weapon and 10 from the hero
        // make 15.
        h = FixHeadShot(target) + float(H(WeaponAtt::HeadShot_Rate)) + float(S(WeaponAtt::HeadShot_Rate));
        c = ctx.GetBuffAtt(WeaponAtt::Crit_Rate, id, target) + float(H(WeaponAtt::Crit_Rate)) +
            float(S(WeaponAtt::Crit_Rate));
    }
    // Both rates are percentages, so 100 and 150 together give a factor of 1.5.
    k = k * (projectileAttInfo.WeaponDamageRate / 100 * projectileAttInfo.ChargeCombo_DamageRate / 100);

    int flag = 0;
    // Head shot and critical hit exclude each other: the critical roll is made only when the head
    // shot fails. A target without a table id gets no head-shot roll, so one draw fewer is used.
    if (target->TableEnemyID() > 0 && Chance(h)) {
        const bool heroBonus =
            ownerType == OwnerType::Hero || (ownerType == OwnerType::AutoWeapon && !bareAuto);
        double m;
        if (heroBonus)
            m = (1 + (S(WeaponAtt::HeadShot_DamageRate) + (block ? block->HeadShotDamageAdd : 0.0f) +
                      H(WeaponAtt::HeadShot_DamageRate)) /
                         100) *
                Global::HeadShotRatio;
        else
            m = (1 + S(WeaponAtt::HeadShot_DamageRate) / 100) * Global::HeadShotRatio;
        ctx.UpdateAchievment(Achievment::Type::HeadShotTimes, -1, -1, -1, 1);
        // A zero position means the hit point is unknown, so no effect is placed.
        if (HitPos != glm::vec3(0.0f)) ctx.ShowHeadShotEffect(HitPos);
        flag = 2;
        k = k * m;
    } else if (Chance(c0 + c1 + c)) {
        // Unlike the head-shot bonus, this is the whole multiplier in percent: 200 doubles the
        // damage and 100 leaves it as it was.
        double cd = S(WeaponAtt::Crit_Damage);
        if (ownerType == OwnerType::AutoWeapon)
            cd += IsTurretWeapon(id) ? T(316) : (block ? block->AutoWeaponCritDamage : 0.0f);
        else if (ownerType == OwnerType::Hero)
            cd += H(WeaponAtt::Crit_Damage);
        if (WeaponAttInfoNow && WeaponAttInfoNow->weaponData && WeaponAttInfoNow->weaponData->m_ID == 26) {
            // For this one weapon, a critical hit sets the two added bonuses back to zero.
            WeaponAttInfoNow->CritAdd = 0;
            WeaponAttInfoNow->DamageAdd = 0;
        }
        k = k * cd / 100;
        CritDoSth(k, target);
        ctx.UpdateAchievment(Achievment::Type::CritTimes, -1, -1, -1, 1);
        flag = 1;
    }

    // The flag tells the target what kind of hit it was: 0 plain, 1 critical, 2 head shot.
    int result = target->GetDamage(k, type, flag);
    ReportHighest(k);
    if (result <= 1) {
        result = Extras(target, type, k, result);
        // Tested again because an extra effect may have killed the target, and a dead one should
        // not gain a poison stack.
        if (result <= 1 && !target->IsDead()) PoisonBuff(target);
    }
    return HitEndDosomething(result, target);
}

// Tries the crush, disintegration and poison extras in turn, each as a separate damage call. k is
// replaced by the amount of the last crush or disintegration, so the poison extra builds on that
// and not on the main hit.
int DamageFormula::Extras(DamageTarget* target, DamageType type, double k, int result) {
    const bool hero = ownerType == OwnerType::Hero;
    if (type == DamageType::Explosion) {
        // The bonus scales the chance instead of adding to it: 20 percent with a bonus of 50
        // becomes 30.
        const float cr =
            float(S(WeaponAtt::Crush_Rate)) * (1.0f + float(HIfPresent(WeaponAtt::Crush_Rate)) / 100.0f);
        if (Chance(cr)) {
            const double rate =
                S(WeaponAtt::Crush_DamageRate) * (1 + HIfPresent(WeaponAtt::Crush_DamageRate) / 100);
            // 200 damage at a rate of 50 gives 100; the floor of 1 keeps a successful roll from
            // dealing nothing.
            k = std::max(k * rate / 100, 1.0);
            result = target->GetAdditionalDamage(k, DamageType::Explosion, 1);
            ReportHighest(k);
            if (result > 1) return result;
        }
    }
    if (target->IsDisintEffect() && type == DamageType::Enegy) {
        const float dr =
            hero ? float(S(WeaponAtt::Disint_Rate)) * (1.0f + float(H(WeaponAtt::Disint_Rate)) / 100.0f)
                 : float(S(WeaponAtt::Disint_Rate));
        if (Chance(dr)) {
            const int j = context().RandomRange(0, 100);
            double amount;
            // j runs from 0 to 99, so a resistance of 30 wins on 0 to 29, which is 30 percent of
            // rolls. A resisted effect still deals 1.
            if (target->GetResistDisintByBuff() > float(j)) {
                amount = 1;
            } else {
                const double q =
                    hero ? S(WeaponAtt::Disint_HPReduce) * (1 + H(WeaponAtt::Disint_HPReduce) / 100) / 100
                         : S(WeaponAtt::Disint_HPReduce) / 100;
                // Takes a share of the target's hit points as they stand now, after the main hit:
                // 15 percent of 1000 is 150 before the buff's reduction.
                amount = q * target->Hp() * target->GetReduceDisintDamageByBuff();
            }
            k = std::max(amount, 1.0);
            result = target->GetAdditionalDamage(k, DamageType::Enegy, 2);
            ReportHighest(k);
        }
    }
    // Poison damage does not set this off itself, and a target killed by the steps above is
    // skipped.
    if (type != DamageType::Poison && result <= 1) {
        const double pb = S(WeaponAtt::Poison_DamageBuff) + HIfPresent(WeaponAtt::Poison_DamageBuff);
        const int stacks = target->BuffExist(Global::PoisonBuffID);
        if (pb > 0 && stacks >= 1) {
            const float pp = float(S(WeaponAtt::Poison_DamagePercent)) +
                             float(HIfPresent(WeaponAtt::Poison_DamagePercent));
            // Grows with the stacks: k 300, pb 5, 4 stacks and pp 50 give 300 * 0.2 * 1.5 = 90.
            const double amount = std::max(k * (pb * stacks / 100) * (1.0f + pp / 100.0f), 1.0);
            result = target->GetAdditionalDamage(amount, DamageType::Poison, 0);
            ReportHighest(amount);
        }
    }
    return result;
}

// Decides whether this hit adds a poison stack. Weapons passing the group test do; otherwise an
// auto weapon goes by its own table limit, and other owners need a hero entry above 0.
void DamageFormula::PoisonBuff(DamageTarget* target) {
    if (!target->CanAddPosionBuff()) return;
    const int id = WeaponID();
    bool add;
    if (context().CheckGroupByWeaponID(id, 1))
        add = true;
    else if (HasH(WeaponAtt::Poison_StackLimit) && ownerType != OwnerType::AutoWeapon)
        add = H(WeaponAtt::Poison_StackLimit) > 0;
    else
        add = projectileAttInfo.weaponData && projectileAttInfo.weaponData->m_Poison_StackLimit > 0 &&
              ownerType == OwnerType::AutoWeapon;
    if (add) target->AddBuff(Global::PoisonBuffID);
}

// Reports kills and drops gold, then returns the result unchanged. Kills by enemy or ownerless
// shots are not reported here.
int DamageFormula::HitEndDosomething(int result, DamageTarget* target) {
    DamageContext& ctx = context();
    const bool hero = ownerType == OwnerType::Hero;
    if (IsKill(result)) {
        const EnemyData* row = target->EnemyTableData();
        if (ownerType == OwnerType::AutoWeapon) {
            if (row)
                ctx.UpdateAchievment(Achievment::Type::KillEnemy, row->m_IsBoss ? 1 : 0, -1,
                                     target->KilledByWeaponID(), 1);
            // Sits outside the row test, so the auto gun's speed-up starts even for a target
            // without table data.
            if (target->KilledByWeaponID() == Global::AutoGunID) ctx.AutoGunKillEnemy();
        } else if (hero && row) {
            ctx.UpdateAchievment(Achievment::Type::KillEnemy, row->m_IsBoss ? 1 : 0, ctx.HeroIndex(),
                                 target->KilledByWeaponID(), 1);
        }
        if (hero || ownerType == OwnerType::AutoWeapon) ctx.KillEnemyBuffEvent(WeaponID(), target);
        if (hero && result == 3) ctx.HeroHeadShotKill();
    } else if (result == 1 && hero) {
        const HeroAttInfo* block = ctx.HeroBlock();
        // Gold can drop on a hit the target survives: a value of 5 wins on draws 0 to 4, or 5
        // percent. Nothing is drawn when the bonus is 0.
        if (block && block->HitDropGold > 0 && float(ctx.RandomRange(0, 100)) < block->HitDropGold)
            target->ShowLootGold();
    }
    return result;
}

// Sends damage to the whole road-block group, with the segment hit giving the index. Only the
// class rate, the weapon rates and the weapon's own critical chance count here.
void DamageFormula::HitRoadBlockTarget(DamageTarget* roadBlock) {
    const double a = DamageDeal();
    if (!roadBlock) return;
    double k = CountByTargetDamageType(a, projectileAttInfo.ProjectileAttDictionary, roadBlock);
    const int R = context().RandomRange(0, 10000);
    k = k * projectileAttInfo.WeaponDamageRate / 100 * projectileAttInfo.ChargeCombo_DamageRate / 100;
    if (S(WeaponAtt::Crit_Rate) * 100 > R) k = k * S(WeaponAtt::Crit_Damage) / 100;
    // This research lowers the damage: 20 leaves 80 percent, and 0 changes nothing.
    if (T(107) >= 0) k = k * (100 - T(107)) / 100;
    context().DamageRoadBlocks(k, roadBlock);
}

// Like the road-block path, but the target takes the damage itself. The result code is dropped, so
// no kill report, extra effect or poison stack follows, and the flag stays 0 even on a critical
// hit.
void DamageFormula::HitObstacle_EnemyTarget(DamageTarget* target, DamageType type) {
    const double a = DamageDeal();
    if (!target) return;
    double k = CountByTargetDamageType(a, projectileAttInfo.ProjectileAttDictionary, target);
    const int R = context().RandomRange(0, 10000);
    k = k * projectileAttInfo.WeaponDamageRate / 100 * projectileAttInfo.ChargeCombo_DamageRate / 100;
    if (S(WeaponAtt::Crit_Rate) * 100 > R) k = k * S(WeaponAtt::Crit_Damage) / 100;
    (void)target->GetDamage(k, type, 0);
}
