/*
 * Runs a boss that drops in and out of a defence phase as its health falls. AIUpdate picks a
 * threshold and calls DefenceStateStart, which schedules one CreatPotal routine per portal, gives
 * the buffs and places the effect; DefenceStateOver undoes all of it. DefenceFlag joins them: it
 * blocks a second start, makes a repeated end harmless and keeps the ordinary idle step from
 * running during a phase.
 */
#include "enemies/EnemyAImanager_Alien_Crawler.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/Portal.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/MapEffect.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_Crawler, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime), FIELD(HPList), FIELD(CreatPosList),
                   FIELD(CreatEnemyID), FIELD(CreatDelayTimeList), FIELD(BuffIDs), FIELD(EffectPrefabPath));

void EnemyAImanager_Alien_Crawler::Update() {
    // Checked here as well as in AIUpdate, because the behaviour step is paused during the fade
    // and could not end the phase itself.
    if (DefenceFlag && BattleManager::Active && BattleManager::Active->NextStageAnimationFlag)
        DefenceStateOver();
    EnemyAImanager_Alien_General::Update();
}

void EnemyAImanager_Alien_Crawler::AIUpdate() {
    EnemyController* owner = enemyController.Get();
    const EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr;
    if (owner && !owner->IsDead() && NowState == AIState::Idle && !DefenceFlag && mover &&
        mover->isArrivedAttackPos()) {
        // HPList ascends, so the first entry above the health share is the lowest threshold
        // crossed. With {0.3, 0.6}, a share of 0.5 starts phase 1 and 0.25 later starts phase 0. A
        // drop straight to 0.25 starts phase 0, and phase 1 can then no longer run, since an index
        // must be below EffectIndex.
        const float r = float(owner->Hp / owner->Hp_Max);
        for (size_t i = 0; i < HPList.size(); ++i) {
            if (r < HPList[i] && int(i) < EffectIndex) {
                DefenceStateStart(int(i));
                break;
            }
        }
    }
    if (DefenceFlag) {
        const bool fading = BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
        if (fading || !owner || owner->IsDead()) {
            DefenceStateOver();
        } else if (CheckDelayTime > 0) {
            // The wait must run out before the enemy count is looked at: until the first portal
            // has delivered, the boss may be alone on the field and the phase would end at once.
            CheckDelayTime -= engine::Time::deltaTime();
        } else if (BattleManager::enemys.size() == 1 && BattleManager::enemys.front() == owner) {
            DefenceStateOver();
        }
    }
    if (DefenceFlag) return;
    EnemyAImanager::AIUpdate();
}

void EnemyAImanager_Alien_Crawler::DefenceStateStart(int nextIndex) {
    if (DefenceFlag) return;
    EffectIndex = nextIndex;
    DefenceFlag = true;
    if (animator) {
        animator->SetTrigger("Defence");
        animator->SetBool("DefenceFlag", true);
    }
    // The three lists are read in parallel, so the shortest one sets the number of portals and
    // surplus entries are ignored.
    const size_t count = std::min({CreatPosList.size(), CreatEnemyID.size(), CreatDelayTimeList.size()});
    for (size_t a = 0; a < count; ++a) {
        StartCoroutine(CreatPotal(CreatEnemyID[a], CreatPosList[a], CreatDelayTimeList[a]));
        // The phase outlasts the latest portal by two seconds. From a value of 2, delays {1, 3}
        // give max(2, 3) = 3, then max(3, 5) = 5.
        CheckDelayTime = std::max(CheckDelayTime, CreatDelayTimeList[a] + 2);
    }
    EnemyController* owner = enemyController.Get();
    if (owner)
        for (int id : BuffIDs)
            if (id > 0) owner->AddBuff(id);
    if (!EffectPrefabPath.empty() && owner) {
        if (engine::Object* effect = ObjectPool::LoadFromResources(EffectPrefabPath, true)) {
            effect->transform()->setPosition(owner->transform()->position());
            effect->transform()->setRotation(glm::quat(1, 0, 0, 0));
            EffectObj = effect;
        }
    }
}

engine::Routine EnemyAImanager_Alien_Crawler::CreatPotal(int id, glm::vec2 _Pos, float t) {
    co_await engine::WaitForSeconds{t};
    BattleManager* battle = BattleManager::Active;
    // The battle may have ended or begun to fade during the wait, so its state is read after the
    // wait and not before.
    if (BattleManager::NowState == BattleManager::State::Idle || !battle || battle->NextStageAnimationFlag)
        co_return;
    // A missing row or template is said once by the portal itself.
    Portal* portal = Portal::Make(Portal::SmallPortalID, _Pos);
    if (!portal) co_return;
    portal->Init(1.2f, _Pos.x, _Pos.y);
    portal->SetCreatEnemyInfo(1, 1, id, 0, 100, 100);
    portals.emplace_back(portal);
}

void EnemyAImanager_Alien_Crawler::DefenceStateOver() {
    if (!DefenceFlag) return;
    DefenceFlag = false;
    if (animator) animator->SetBool("DefenceFlag", false);
    for (auto it = portals.rbegin(); it != portals.rend(); ++it)
        if (Portal* portal = it->Get()) portal->HidePotal();
    portals.clear();
    // An ended buff leaves the list at its next tick.
    if (EnemyController* owner = enemyController.Get())
        for (const auto& buff : owner->Buffs)
            if (std::find(BuffIDs.begin(), BuffIDs.end(), buff->TableBuffID) != BuffIDs.end())
                buff->BuffLiftTimeOver();
    if (!EffectPrefabPath.empty()) {
        // The handle is empty if the effect is already gone. An effect with a MapEffect is told to
        // hide; one without goes straight back to the pool.
        if (engine::Object* effect = EffectObj.Get()) {
            if (MapEffect* mapEffect = effect->GetComponent<MapEffect>())
                mapEffect->Hide();
            else
                ObjectPool::PutIntoPool(effect);
        }
        EffectObj = nullptr;
    }
}
