/*
 * Runs one timed effect on an enemy, from its table row to its removal. Init loads the row, sets
 * life, period and stacks and starts the visual effects; AddBuff and ResetBuffID renew a running
 * entry. UpdateBuff is the per-frame step: it calls BuffActive when an activation is due, then
 * counts down the life and returns -1 once the entry should go. BuffActive deals damage, heals or
 * multiplies speeds, and the speed factors are recorded so that UndoSpeedChange can divide them
 * out again. The methods read the row without a check, so they need an Init that returned true.
 */
#include "enemies/EnemyBuff.h"

#include <cmath>

#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/DataTables.h"
#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyBuff_Effect.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "hero/HeroController.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "screens/GuideTipsManager.h"

namespace {

// The poison bonuses are the hero block's values for weapon 4.
constexpr int PoisonWeaponID = 4;

const HeroAttInfo* Hero() {
    return AttClass::heroAttInfo.get();
}

void StartEffect(const std::string& path, EnemyController* enemy, EnemyBuff* buff) {
    // The text "null" in a table path counts as no effect, like an empty path.
    if (path.empty() || path == "null") return;
    engine::Object* o = ObjectPool::LoadFromResources(path, true);
    if (!o) return;
    if (auto* effect = o->GetComponent<EnemyBuff_Effect>()) effect->Init(enemy, buff);
}

}  // namespace

bool EnemyBuff::IsPoison() const {
    return TableBuffID == Global::PoisonBuffID;
}

float EnemyBuff::StartLife() const {
    float life = enemyBuffData->m_LifeTime;
    // The bonus is a percentage: a row life of 10 s with a bonus of 50 lasts 15 s.
    if (IsPoison() && Hero()) life *= 1 + Hero()->PosionBuffTimeAdd / 100;
    return life;
}

int EnemyBuff::StackLimit() const {
    int limit = enemyBuffData->m_Overlapping;
    if (IsPoison() && Hero())
        limit = int(double(limit) + Hero()->Get(WeaponAtt::Poison_StackLimit, PoisonWeaponID));
    return limit;
}

bool EnemyBuff::Init(int BuffID, EnemyController* enemyController) {
    enemyBuffData = DataTables::GetEnemyBuffData(BuffID);
    if (!enemyBuffData) return false;
    TableBuffID = BuffID;
    LifeTimeMax = StartLife();
    LifeTime = LifeTimeMax;
    ActiveTime = enemyBuffData->m_ActiveTime;
    Overlapping = 1;
    ShowFlag = enemyBuffData->m_IsShow == 1;
    buffType = Type(enemyBuffData->m_Type);
    OwnerController = enemyController;
    // A poison can start with two stacks if its chance beats the roll and the limit leaves room. A
    // chance of 0 does not win, as the comparison is strict.
    if (IsPoison() && Hero() && Hero()->PosionAddBuffChance > float(engine::Random::Range(0, 100)) &&
        StackLimit() > 1)
        Overlapping = 2;
    // Effects start after the fields are filled, since they receive this entry and copy its
    // Serial.
    StartEffect(enemyBuffData->m_StartEffectPath, enemyController, this);
    StartEffect(enemyBuffData->m_LoopEffectPath, enemyController, this);
    if (buffType == Type::ResistDisintRatio) GuideTipsManager::TryToShowReduceDisintShieldTips();
    return true;
}

void EnemyBuff::AddBuff() {
    // The life is renewed before the stack limit is looked at, so a full buff is still prolonged.
    LifeTimeMax = StartLife();
    LifeTime = LifeTimeMax;
    const int limit = StackLimit();
    if (Overlapping >= limit) return;
    ++Overlapping;
    // The bonus stack must fit as well: with a limit of 5, 3 stacks become 4 or 5, while 4 become
    // 5 without a roll.
    if (IsPoison() && Hero() && Hero()->PosionAddBuffChance > float(engine::Random::Range(0, 100)) &&
        Overlapping < limit)
        ++Overlapping;
}

// Turns the entry into another row in place. Stacks, Serial, the activation flag and the recorded
// speed factors stay, so factors from the old row can still be undone; an unknown id changes
// nothing.
void EnemyBuff::ResetBuffID(int BuffID) {
    const EnemyBuffData* row = DataTables::GetEnemyBuffData(BuffID);
    if (!row) return;
    enemyBuffData = row;
    TableBuffID = BuffID;
    LifeTimeMax = StartLife();
    LifeTime = LifeTimeMax;
    ActiveTime = row->m_ActiveTime;
    ShowFlag = row->m_IsShow == 1;
    buffType = Type(row->m_Type);
}

int EnemyBuff::UpdateBuff() {
    const float dt = engine::Time::deltaTime();
    if (enemyBuffData->m_ActiveTime <= 0) {
        // A one-shot effect acts once, whatever its life was raised to.
        if (!BuffActiveFlag) BuffActive();
    } else {
        // At most one activation happens per update, and time is not subtracted while the timer is
        // negative. With a period of 0.1, a frame of 0.35 s takes it from 0.1 to -0.25; this
        // update and the next two each activate once, ending at 0.05.
        if (ActiveTime >= 0) ActiveTime -= dt;
        if (ActiveTime < 0) {
            BuffActive();
            ActiveTime += enemyBuffData->m_ActiveTime;
        }
    }
    if (LifeTime >= PermanentLifeTime) return 0;
    // Reached when SetBuffOver has zeroed the life; this works for permanent buffs too, since 0 is
    // below their limit.
    if (LifeTime <= 0) return -1;
    LifeTime -= dt;
    if (LifeTime <= 0) {
        BuffLiftTimeOver();
        return -1;
    }
    return 0;
}

void EnemyBuff::BuffActive() {
    const EnemyBuffData& d = *enemyBuffData;
    EnemyController* owner = OwnerController;
    if (buffType == Type::GetDamage) {
        if (!owner) return;
        // Value1 chooses the base: 0 takes the enemy's maximum health, another value the hero's
        // total attack.
        const double base = d.m_Value1 == 0 ? owner->Hp_Max : DataManager::TotalHeroAtt_Attack();
        const double p = IsPoison() && Hero()
                             ? (Hero()->Get(WeaponAtt::Poison_DamagePercent, PoisonWeaponID) + 100) / 100
                             : 1.0;
        const bool wasAlive = !owner->IsDead();
        // Clears the weapon credit before the damage, so a kill by this tick is not put down to an
        // earlier weapon. An enemy already dead keeps its record.
        if (wasAlive) owner->KilledByWeaponID = -1;
        const int n = Overlapping;
        if (d.m_Value2 <= 0) {
            owner->GetHeal(base * (d.m_Value2 + d.m_Value3 * (n - 1)) / 100, DamageType::Heal, 0);
        } else {
            double amount;
            // Stacks either compound or add up. For base 200, Value2 10, Value3 5 and 3 stacks,
            // compounding gives 200 * 1.05^2 * 10 / 100 = 22.05, adding gives 200 * (10 + 5 * 2) /
            // 100 = 40.
            if (d.m_Value5 == 1 && d.m_Value3 >= 0)
                amount = base * std::pow(1 + d.m_Value3 / 100.0, std::max(n - 1, 0)) * d.m_Value2 / 100;
            else
                amount = base * (d.m_Value2 + d.m_Value3 * (n - 1)) / 100;
            const double allDamageAdd = Hero() ? Hero()->AllDamageAdd : 0;
            amount = amount * p * (allDamageAdd + 100) / 100;
            Achievment::UpdateAchievment(Achievment::Type::HighestDamage, -1, -1, -1, amount);
            const int result = owner->GetDamage(amount, DamageType(int(d.m_Value4)), 0);
            // wasAlive was read before the damage, so a tick on a dead enemy does not count as
            // another kill.
            if (wasAlive && result >= 2) {
                const bool isBoss = owner->EnemyTableData && owner->EnemyTableData->m_IsBoss;
                const int hero = HeroController::Active ? HeroController::Active->HeroIndex : -1;
                Achievment::UpdateAchievment(Achievment::Type::KillEnemy, isBoss ? 1 : 0, hero, -1, 1);
                if (owner->ragdollManager && owner->ragdollManager->gameObject() == owner->gameObject())
                    EnemyController::Ragdoll(owner->ragdollManager->BodyPart(1), result, glm::vec3(0, 0, 1));
            }
        }
    } else if (buffType == Type::FixSpeedRatio && owner) {
        EnemyAImanager* ai = owner->enemyAImanager.Get();
        // A factor of 0 could never be divided back out; it is not applied.
        const float v1 = d.m_Value1 != 0 ? d.m_Value1 : 1.0f;
        const float v2 = d.m_Value2 != 0 ? d.m_Value2 : 1.0f;
        if (ai) {
            ai->AttackAnimationSpeed *= v1;
            ai->IdleAnimationSpeed *= v1;
            ai->AttckTimeAddRatio *= v1;
            ai->MoveAnimationSpeed *= v2;
        }
        // Recorded before SetMoveSpeed, because the mover works from the speed buffs in force. The
        // pair holds the factors really used, after a 0 was replaced by 1.
        appliedSpeed.push_back({v1, v2});
        if (EnemyMoveManager* mover = owner->enemyMoveManager.Get()) {
            mover->SetMoveSpeed();
            moveSpeedApplied = true;
        }
        if (ai) ai->ResetAnimationSpeed();
    }
    StartEffect(d.m_ActiveEffectPath, owner, this);
    BuffActiveFlag = true;
}

void EnemyBuff::SetBuffOver() {
    LifeTime = 0;
}

void EnemyBuff::BuffLiftTimeOver() {
    LifeTime = 0;
    UndoSpeedChange();
}

void EnemyBuff::UndoSpeedChange() {
    // Set before the mover recalculates, so this entry no longer counts as in force.
    ended = true;
    EnemyController* owner = OwnerController;
    if (!owner) return;
    EnemyAImanager* ai = owner->enemyAImanager.Get();
    if (!appliedSpeed.empty()) {
        if (ai)
            for (auto it = appliedSpeed.rbegin(); it != appliedSpeed.rend(); ++it) {
                // Dividing by the recorded factors, newest first, restores the speeds: 1 times 0.5
                // is 0.5, and 0.5 / 0.5 is 1 again. Clearing the list afterwards makes a second
                // call harmless to them.
                ai->AttackAnimationSpeed /= it->v1;
                ai->IdleAnimationSpeed /= it->v1;
                ai->AttckTimeAddRatio /= it->v1;
                ai->MoveAnimationSpeed /= it->v2;
            }
        appliedSpeed.clear();
        if (ai) ai->ResetAnimationSpeed();
    }
    // The mover's speed is the base speed times the speed buffs still in force.
    if (moveSpeedApplied) {
        moveSpeedApplied = false;
        if (EnemyMoveManager* mover = owner->enemyMoveManager.Get()) mover->SetMoveSpeed();
    }
}
