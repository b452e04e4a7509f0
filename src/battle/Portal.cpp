/*
 * Opens, runs and closes battlefield portals, which spawn enemies on a random timer or link up in
 * pairs. Make creates the object, Init enters it in the shared lists and SetCreatEnemyInfo then
 * gives it enemies to spawn. Update counts down the life time, the start delay and the spawn
 * timer; when life runs out, HidePotal starts the closing and a coroutine ends it in ResetPotal.
 * The lists hold raw pointers, so a portal has to leave them before it is gone.
 */
#include "battle/Portal.h"

#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "enemies/ObstacleController_Gate.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(Portal, FIELD(animator), FIELD(LifeTime), FIELD(PortalType), FIELD(CreatEnemyMin),
                   FIELD(CreatEnemyMax), FIELD(CreatEnemyDelayTime), FIELD(CreatEnemyHpFix),
                   FIELD(CreatEnemyAttackFix));

namespace {

// Does nothing when the portal is absent, so Leave may run on reset and again on destruction.
void Erase(std::vector<Portal*>& list, const Portal* p) {
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

}  // namespace

void Portal::Init(float t, float x, float y) {
    // Clears the spawn group, so SetCreatEnemyInfo must be called after Init, or its settings are
    // lost.
    CreatEnemyGroupID = 0;
    CreatEnemyMin = 3;
    CreatEnemyMax = 5;
    obstacleController_Gates.clear();
    if (PortalType == Type::TwoSide) {
        TwoSidePortals.push_back(this);
        const size_t n = TwoSidePortals.size();
        // An even count completes a pair with the entry just before this one. The first portal
        // waits alone; the second finds it at index 0 and each then points to the other.
        if (n % 2 == 0) {
            Portal* first = TwoSidePortals[n - 2];
            first->MoveToPortal = this;
            MoveToPortal = first;
        }
    }
    portals.push_back(this);
    LifeTime = t;
    Pos = {x, y};
    Global::PlaySFX("PortalOpen", true, false, Global::SetVolumeByDistance(transform()->position().z));
}

void Portal::SetCreatEnemyInfo(float Min, float Max, int id, float DelayTime, float HpFix, float AttackFix) {
    CreatEnemyMin = Min;
    CreatEnemyMax = Max;
    CreatEnemyGroupID = id;
    CreatEnemyDelayTime = DelayTime;
    CreatEnemyHpFix = HpFix;
    CreatEnemyAttackFix = AttackFix;
    CreatEnemyTimer = engine::Random::Range(Min, Max);
}

bool Portal::CountsSpawns() const {
    const BattleManager* bm = BattleManager::Active;
    return bm && BattleManager::NowState != BattleManager::State::Idle && !bm->NextStageAnimationFlag;
}

void Portal::Update() {
    // After expiry LifeTime stays 0, so this test also stops spawning while DelayReset waits.
    if (reset || LifeTime <= 0) return;
    const float dt = engine::Time::deltaTime();
    LifeTime -= dt;
    // At exactly 0 the portal would count as spent and never close: it closes there too.
    if (LifeTime <= 0) {
        LifeTime = 0;
        HidePotal();
        return;
    }
    if (CreatEnemyDelayTime > 0) {
        CreatEnemyDelayTime -= dt;
        if (CreatEnemyDelayTime > 0) return;
    }
    if (CreatEnemyGroupID <= 0 || PortalType == Type::TwoSide) return;
    // Outside a running stage the spawn timer stands still, though life time and delay have
    // already been counted down above.
    if (!CountsSpawns()) return;
    CreatEnemyTimer -= dt;
    if (CreatEnemyTimer > 0) return;
    // Adding to the timer keeps the overshoot: at -0.02, a draw of 3.5 leaves 3.48 until the next
    // spawn.
    CreatEnemyTimer += engine::Random::Range(CreatEnemyMin, CreatEnemyMax);
    BattleManager::Active->CreatEnemyByGate(CreatEnemyGroupID, Pos, CreatEnemyHpFix, CreatEnemyAttackFix);
}

void Portal::HidePotal() {
    if (reset) return;
    engine::Animator* a = animator.Get();
    // The animator's own flag tells whether closing has begun; only a portal without an animator
    // relies on the closing field.
    if (a ? a->GetBool("IsHide") : closing) return;
    if (a) {
        a->SetBool("IsHide", true);
        a->SetTrigger("Hide");
    } else {
        ReportOnce("animator:" + gameObject()->name(),
                   "Portal '" + gameObject()->name() + "' has no animator: it closes without its animation");
    }
    closing = true;
    Global::PlaySFX("PortalClose", true, false, Global::SetVolumeByDistance(transform()->position().z));
    StartCoroutine(DelayReset(engine::Random::Range(0.8f, 1.5f)));
}

engine::Routine Portal::DelayReset(float t) {
    co_await engine::WaitForSeconds{t};
    ResetPotal();
}

void Portal::ResetPotal() {
    if (reset) return;
    // Set before the clean-up, so a DelayReset that is still waiting finds the work done and
    // changes nothing.
    reset = true;
    LifeTime = 10;
    Pos = {0, 0};
    MoveToPortal.Reset();
    if (engine::Animator* a = animator.Get()) a->SetBool("IsHide", false);
    closing = false;
    CreatEnemyGroupID = 0;
    CreatEnemyHpFix = 100;
    CreatEnemyAttackFix = 100;
    CreatEnemyMin = 3;
    CreatEnemyMax = 5;
    Leave();
    obstacleController_Gates.clear();
    // Portals are not made by the pool, so the pool destroys them; without a pool they go at once.
    if (ObjectPool::Active)
        ObjectPool::PutIntoPool(gameObject());
    else
        world()->Destroy(gameObject());
}

void Portal::ResetAllPortals() {
    // ResetPotal erases the portal from the shared list, so the loop walks a copy.
    const std::vector<Portal*> open = portals;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->gameObject()->activeSelf()) (*it)->ResetPotal();
    portals.clear();
    TwoSidePortals.clear();
}

void Portal::ReportOnce(const std::string& key, const std::string& line) {
    // The insert succeeds only for a new key, so a repeated fault is logged once.
    if (reported.insert(key).second) SettingLog::LogError(line);
}

// Returns a portal that is in neither list until Init runs. All failures for one row share a key,
// so only the first is logged.
Portal* Portal::Make(int id, glm::vec2 cell) {
    const EnemyData* row = DataTables::GetEnemyData(id);
    if (!row) {
        ReportOnce("row:" + std::to_string(id), "No enemy row " + std::to_string(id) + " for a portal");
        return nullptr;
    }
    BattleManager* bm = BattleManager::Active;
    engine::Object* obj = engine::Instantiate(row->m_Prefab, {cell.x * 2 - 4, 0, cell.y * 2 + 5}, {0, 180, 0},
                                              bm ? bm->EnemyRoot.Get() : nullptr);
    if (!obj) {
        ReportOnce("row:" + std::to_string(id),
                   "Enemy row " + std::to_string(id) + ": no portal template '" + row->m_Prefab + "'");
        return nullptr;
    }
    auto* portal = obj->GetComponent<Portal>();
    if (!portal) {
        ReportOnce("row:" + std::to_string(id),
                   "Enemy row " + std::to_string(id) + ": template '" + row->m_Prefab + "' has no Portal");
        obj->world()->Destroy(obj);
        return nullptr;
    }
    return portal;
}

bool Portal::HasGates() {
    // Gates that no longer exist leave empty handles behind; they are dropped before the count.
    std::erase_if(obstacleController_Gates, [](const auto& g) { return !g; });
    return !obstacleController_Gates.empty();
}

void Portal::Leave() {
    Erase(portals, this);
    Erase(TwoSidePortals, this);
}

void Portal::OnDestroy() {
    // Covers portals destroyed without ResetPotal, whose pointers would otherwise dangle in the
    // lists.
    Leave();
}
