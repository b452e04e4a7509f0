/*
 * Keeps the auras of the standing buff obstacles on the living enemies. Obstacles enter a shared
 * static list at initialisation and leave it in Die or OnDestroy. CheckObstacleControllerBuff
 * turns that list into target buff ids through AuraOf, then compares them with what each enemy
 * holds and adds or ends buffs to match. Nothing is pushed to enemies at registration; a new
 * obstacle or a newly arrived enemy is picked up by the next check.
 */
#include "enemies/ObstacleController_Buff.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "enemies/EnemyBuff.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ObstacleController_Buff, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType),
                   FIELD(ObstacleHpPercent), FIELD(ObstacleLootID), FIELD(IsInvincible), FIELD(BorderRoot),
                   FIELD(BorderVector2), FIELD(buffType), FIELD(IconAnimation), FIELD(LightEffect));

namespace {

void Trigger(const engine::Handle<engine::Animator>& a, const char* name) {
    if (engine::Animator* animator = a.Get()) animator->SetTrigger(name);
}

// The last buff of the group in the enemy's list.
EnemyBuff* LastOfGroup(const EnemyController& e, int group) {
    // Dividing the id by 100 drops the level, so 210103 belongs to group 2101.
    const auto& buffs = e.GetBuffList();
    for (auto it = buffs.rbegin(); it != buffs.rend(); ++it)
        if ((*it)->TableBuffID / 100 == group) return it->get();
    return nullptr;
}

}  // namespace

void ObstacleController_Buff::ObstacleInit() {
    ObstacleController::ObstacleInit();
    Trigger(IconAnimation, "Show");
    // Initialisation runs at every activation, and a second entry would make this obstacle count
    // twice in AuraOf.
    if (std::find(obstacleController_Buffs.begin(), obstacleController_Buffs.end(), this) ==
        obstacleController_Buffs.end())
        obstacleController_Buffs.push_back(this);
}

void ObstacleController_Buff::Die() {
    ObstacleController::Die();
    std::erase(obstacleController_Buffs, this);
    // The obstacle must be off the list before the check, or it would still be counted. Zeroing
    // CheckTime lets the check run now rather than at the end of the interval, once game time has
    // passed 0.5 s.
    CheckTime = 0;
    CheckObstacleControllerBuff();
    if (engine::Object* light = LightEffect.Get()) engine::ParticleEmitter::SetEmission(*light, false);
    Trigger(IconAnimation, "Hide");
}

// Seven Heal obstacles are capped at level 5 and give 2101 * 100 + 5 = 210105. Two Attack and one
// Speed give 210202 and 210301, with index 5 and so marker 900601. The marker depends on which
// types are present, not on their levels.
ObstacleController_Buff::Aura ObstacleController_Buff::AuraOf(const std::vector<BuffType>& standing) {
    std::array<int, 3> counts{0, 0, 0};
    for (const BuffType type : standing) {
        const auto t = size_t(type);
        if (t < counts.size() && counts[t] < BuffLimits[t]) ++counts[t];
    }
    Aura aura;
    for (size_t t = 0; t < counts.size(); ++t)
        aura.buffIds[t] = counts[t] > 0 ? BuffIDs[t] * 100 + counts[t] : 0;
    const bool heal = counts[0] > 0, attack = counts[1] > 0, speed = counts[2] > 0;
    int index = -1;
    if (heal && attack && speed)
        index = 6;
    else if (attack && speed)
        index = 5;
    else if (heal && speed)
        index = 4;
    else if (heal && attack)
        index = 3;
    else if (speed)
        index = 2;
    else if (attack)
        index = 1;
    else if (heal)
        index = 0;
    aura.markerId = index >= 0 ? EffectBuffIDs[size_t(index)] : 0;
    return aura;
}

void ObstacleController_Buff::CheckObstacleControllerBuff() {
    const float now = engine::Time::time();
    if (now - CheckTime < CheckInterval) return;
    CheckTime = now;
    std::vector<BuffType> standing;
    for (const ObstacleController_Buff* o : obstacleController_Buffs) standing.push_back(o->buffType);
    const Aura aura = AuraOf(standing);

    std::vector<engine::Handle<EnemyController>> changed;
    // Walks a copy, so a change to the battle's list during AddBuff cannot invalidate the loop.
    for (EnemyController* e : std::vector<EnemyController*>(BattleManager::enemys)) {
        if (!e || e->IsDead()) continue;
        bool isChanged = false;
        for (size_t t = 0; t < BuffIDs.size(); ++t) {
            EnemyBuff* held = LastOfGroup(*e, BuffIDs[t]);
            const int id = aura.buffIds[t];
            // Only a type that appears or disappears marks the enemy as changed; a mere change of
            // level leaves the marker valid.
            if (id > 0 && !held) {
                e->AddBuff(id);
                isChanged = true;
            } else if (id > 0 && held->TableBuffID % 100 != id % 100) {
                // The old level leaves at its next tick, undoing what it applied; a later check
                // adds the new level once it has gone.
                held->SetBuffOver();
            } else if (id == 0 && held) {
                held->SetBuffOver();
                isChanged = true;
            }
        }
        if (isChanged) changed.emplace_back(e);
    }
    // Markers are swapped in a second pass, after all types are settled, so an enemy gaining two
    // types at once gets one new marker. Handles are used because an enemy may be gone by now.
    for (const auto& h : changed) {
        EnemyController* e = h.Get();
        if (!e) continue;
        for (const auto& buff : e->GetBuffList())
            if (std::find(EffectBuffIDs.begin(), EffectBuffIDs.end(), buff->TableBuffID) !=
                EffectBuffIDs.end())
                buff->SetBuffOver();
        if (aura.markerId > 0) e->AddBuff(aura.markerId);
    }
}

// Enemies keep their auras until the next check, which finds the list empty and ends them.
void ObstacleController_Buff::ResetObstacleControllerBuff() {
    obstacleController_Buffs.clear();
}

// Covers teardown without a Die; after a Die the erase finds nothing. Without it the static list
// would keep a dangling pointer.
void ObstacleController_Buff::OnDestroy() {
    std::erase(obstacleController_Buffs, this);
    ObstacleController::OnDestroy();
}
