/*
 * Keeps the barricade's shared hit points and passes incoming damage to its segments. A blow is
 * reduced by RepairCut, placed on a segment by lane or index, and handed to that segment's
 * controller; ChangeRoadBlockHp is the clamped way to alter the pool. When one segment dies,
 * RoadBlockDie breaks the others in a wave and reports the loss. The pool and Active are static,
 * so they outlast a single group, and ResetStatics puts them back.
 */
#include "battle/RoadBlockGroup.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "combat/Tech.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "enemies/EnemyController.h"
#include "enemies/RoadBlockController.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "weapons/AutoWeaponBase.h"

REGISTER_COMPONENT(RoadBlockGroup, FIELD(RoadPosObj), FIELD(HealEffect), FIELD(SpeedEffect),
                   FIELD(HealEffectStart), FIELD(SpeedEffectStart), FIELD(EnemyTargetObjList),
                   FIELD(RoadBlockPrefab), FIELD(autoWeaponBases), FIELD(EnemyAttackTimerMax));

void RoadBlockGroup::Awake() {
    Active = this;
    StartCoroutine(ShowAutoWeaponAfter(0.1f));
}

void RoadBlockGroup::OnDestroy() {
    // Cleared only if it still points here, so a newer group that has already registered itself
    // keeps its place.
    if (Active == this) Active = nullptr;
}

void RoadBlockGroup::Update() {
    if (EnemyAttackTimer <= 0) return;
    const float dt = engine::Time::deltaTime();
    EnemyAttackTimer -= dt;
    // Below a third of the pool the timer loses the frame time twice, so a 10 second pause between
    // warnings takes 5 seconds.
    if (RoadBlockHp < RoadBlockHpMax / 3) EnemyAttackTimer -= dt;
    EnemyAttackTimer = std::max(0.0f, EnemyAttackTimer);
}

void RoadBlockGroup::ResetRoadBlockGroup() {
    const double hp = PlayerDataSave::Save ? DataManager::TotalHeroAtt_HP() : 0;
    // Without a save only the base of 100 counts. With 400 hero hit points and a 20 percent bonus
    // the pool is (400 + 100) * 120 / 100 = 600.
    RoadBlockHpMax = (hp + 100) * (100 + Tech::Get(Tech::AttEnum::BlockHpAddPercent)) / 100;
    RoadBlockHp = RoadBlockHpMax;
    for (size_t i = RoadBlockControllers.size(); i-- > 0;)
        if (RoadBlockControllers[i]) world()->Destroy(RoadBlockControllers[i]->gameObject());
    // Must be emptied before the rebuild: positions in this list are the segment indices that
    // AttackPosArray and GetRoadBlockIndex work with.
    RoadBlockControllers.clear();
    for (auto& anchor : RoadPosObj) {
        auto tmpl = RoadBlockPrefab ? RoadBlockPrefab.Load() : nullptr;
        if (!tmpl) {
            engine::Log::Error("RoadBlockPrefab is null");
            return;
        }
        engine::Object* segment = engine::Instantiate(*world(), *tmpl, anchor.Get());
        if (!segment) continue;
        RoadBlockControllers.emplace_back(segment->GetComponent<RoadBlockController>());
    }
}

// Lowers damage by the tech percentage while the repair skill is active in the Boss state: at 30
// percent, 200 damage becomes 140. Both GetDamage overloads pass through here once.
double RoadBlockGroup::RepairCut(double Damage) const {
    const double p = Tech::Get(Tech::AttEnum::RepairSkillIgnoreDamagePercent);
    if (p >= 0 && BattleManager::NowState == BattleManager::State::Boss && BattleManager::Active &&
        BattleManager::Active->IsRepairSkillActive())
        return (100 - p) / 100 * Damage;
    return Damage;
}

int RoadBlockGroup::AttackLaneOf(float x) {
    const int lanes = int(BattleManager::enemyControllerByAttackPos.size());
    // Lanes are one unit wide with the lower edge included. For x = 0 lane 5 matches, as -0.5 <= 0
    // < 0.5, and AttackPosArray sends lane 5 to segment 1.
    for (int a = 0; a < lanes; ++a)
        if (float(a) - 5.5f <= x && x < float(a) - 4.5f) return a;
    return -1;
}

void RoadBlockGroup::GetDamage(double Damage, EnemyController* enemyController) {
    if (Damage <= 0 || !enemyController) return;
    Damage = RepairCut(Damage);
    const int lane = AttackLaneOf(enemyController->transform()->position().x);
    if (lane < 0) return;
    const auto& segments = AttackPosArray[size_t(lane)];
    // The blow is split by the number of segments listed for the lane, not by those still
    // standing, so the share of a missing segment is not passed on to the others.
    for (int index : segments)
        if (index >= 0 && size_t(index) < RoadBlockControllers.size() && RoadBlockControllers[size_t(index)])
            RoadBlockControllers[size_t(index)]->GetDamage(Damage / double(segments.size()),
                                                           DamageType::Strike, 0);
    PlayBeAttackSfx();
}

void RoadBlockGroup::GetDamage(double Damage, int RoadBlockIndex) {
    if (Damage <= 0 || RoadBlockIndex < 0 || size_t(RoadBlockIndex) >= RoadBlockControllers.size()) return;
    RoadBlockController* r = RoadBlockControllers[size_t(RoadBlockIndex)].Get();
    if (!r) return;
    r->GetDamage(RepairCut(Damage), DamageType::Strike, 0);
    PlayBeAttackSfx();
}

void RoadBlockGroup::ChangeRoadBlockHp(double k) {
    if (RoadBlockHp <= 0) return;
    // A negative k takes hit points away. The clamp keeps the pool between 0 and its maximum, and
    // once it reaches 0 the check above ignores later changes until a reset.
    RoadBlockHp = std::clamp(RoadBlockHp + k, 0.0, RoadBlockHpMax);
}

int RoadBlockGroup::GetRoadBlockIndex(const RoadBlockController* r) {
    // Being static, it searches the active group; a null segment, no active group or an unlisted
    // segment all give -1.
    if (!r || !Active) return -1;
    for (size_t i = 0; i < Active->RoadBlockControllers.size(); ++i)
        if (Active->RoadBlockControllers[i].Get() == r) return int(i);
    return -1;
}

void RoadBlockGroup::RoadBlockDie(RoadBlockController* r) {
    const int i = GetRoadBlockIndex(r);
    if (i < 0) return;
    // The break spreads outwards at 0.3 seconds per step. If segment 0 of three dies, segment 1
    // follows after 0.3 and segment 2 after 0.6 seconds; if the middle one dies, both neighbours
    // go after 0.3.
    for (int j = i - 1, k = 1; j >= 0; --j, ++k)
        StartCoroutine(BreakLater(RoadBlockControllers[size_t(j)], float(k) * 0.3f));
    for (int j = i + 1, k = 1; j < int(RoadBlockControllers.size()); ++j, ++k)
        StartCoroutine(BreakLater(RoadBlockControllers[size_t(j)], float(k) * 0.3f));
    HideAutoWeapon();
    if (!BattleManager::GetBossLootFlag && BattleManager::Active) BattleManager::Active->Lose(1);
}

engine::Routine RoadBlockGroup::BreakLater(engine::Handle<RoadBlockController> r, float t) {
    co_await engine::WaitForSeconds{t};
    // The handle is tested after the wait because a reset may have destroyed the segment
    // meanwhile.
    if (r) r->RoadBlockDie(false);
}

void RoadBlockGroup::PlayBeAttackSfx() {
    // The timer is restarted only when the voice plays, so blows in quick succession give one
    // warning per pause.
    if (EnemyAttackTimer > 0 || BattleManager::NowState != BattleManager::State::Boss) return;
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag) return;
    Global::PlaySFX("Voice_UnderAttack", true, false, 1);
    EnemyAttackTimer = EnemyAttackTimerMax;
}

void RoadBlockGroup::ShowAutoWeapon(float t) {
    StartCoroutine(ShowAutoWeaponAfter(t));
}

engine::Routine RoadBlockGroup::ShowAutoWeaponAfter(float t) {
    co_await engine::WaitForSeconds{t};
    const bool talkSeen = PlayerDataSave::Save && DataManager::IsTalkFinish(Global::ShowAutoWeaponTalkId);
    const IdleMapData* idle = BattleManager::idleMapDataNow;
    // The guns stay away until the talk is finished or the idle map has reached the threshold id;
    // with neither a finished talk nor an idle map nothing is shown. This is tested after the
    // wait, so it sees the state of that moment.
    if (!talkSeen && (!idle || idle->m_IdleMapID < Global::ShowAutoWeaponIdleMapID)) co_return;
    if (BattleManager::NowState == BattleManager::State::Boss && BattleManager::MapID_Now &&
        BattleManager::MapID_Now->m_HideAutoWeapon == 1) {
        for (auto& gun : autoWeaponBases)
            if (gun) gun->Hide();
        co_return;
    }
    for (auto& gun : autoWeaponBases)
        if (gun) gun->Show();
    if (BattleManager::Active && BattleManager::Active->IsAutoWeaponSpeedUp()) SpeedStart(true);
    Global::PlaySFX("AutoWeaponOpen", true, false, 1);
}

void RoadBlockGroup::HideAutoWeapon() {
    // The first gun speaks for all of them. If it is not shown, the call ends here and the closing
    // sound is not played again.
    if (autoWeaponBases.empty() || !autoWeaponBases[0] || !autoWeaponBases[0]->IsShown()) return;
    for (auto& gun : autoWeaponBases)
        if (gun) gun->Hide();
    if (BattleManager::Active && BattleManager::Active->IsAutoWeaponSpeedUp()) SpeedStart(false);
    Global::PlaySFX("AutoWeaponClose", false, false, 1);
}

namespace {

void SwitchEffects(std::vector<engine::Handle<engine::Object>>& loops,
                   std::vector<engine::Handle<engine::Object>>& starts, bool b) {
    for (auto& o : loops)
        if (o) engine::ParticleEmitter::SetEmission(*o, b);
    for (auto& o : starts) {
        if (!o) continue;
        // Switching the object off first makes an already active start effect go through a fresh
        // activation; with b false it simply stays off.
        o->SetActive(false);
        if (b) o->SetActive(true);
    }
}

}  // namespace

void RoadBlockGroup::HealStart(bool b) {
    SwitchEffects(HealEffect, HealEffectStart, b);
}

void RoadBlockGroup::SpeedStart(bool b) {
    SwitchEffects(SpeedEffect, SpeedEffectStart, b);
}

void RoadBlockGroup::ResetStatics() {
    Active = nullptr;
    RoadBlockHpMax = 100;
    RoadBlockHp = 100;
}
