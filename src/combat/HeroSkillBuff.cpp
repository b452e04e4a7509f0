/*
 * Runs one buff row as a live buff with a timer and stacks. State triggers are polled by Update,
 * while event triggers arrive through ActiveBuffByType; both lead to ActiveBuff, which either
 * carries out a one-off effect or switches the buff on. While it is on, the Get methods answer its
 * bonus, each for its own effect types, and give nothing otherwise. Update counts the time down,
 * runs the periodic effect and ends the buff when its condition no longer holds.
 */
#include "combat/HeroSkillBuff.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "data/HeroBuffData.h"
#include "data/IdleMapData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "data/WeaponGroupData.h"
#include "enemies/EnemyController.h"
#include "enemies/MBTController.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "weapons/WeaponController.h"

namespace {

using AT = HeroSkillBuff::ActiveType;
using ET = HeroSkillBuff::EffectType;

// A buff without time limit keeps this (or more) in BuffActiveTime.
constexpr float NoTimeLimit = 990;

// Toward zero, kept inside int so designer values out of range cannot overflow the conversion.
int Trunc(double x) {
    // NaN fails both range tests below, so it needs its own answer. Examples: 2.9 gives 2, -2.9
    // gives -2, and 1e12 gives INT_MAX.
    if (std::isnan(x)) return 0;
    if (x >= double(INT_MAX)) return INT_MAX;
    if (x <= double(INT_MIN)) return INT_MIN;
    return int(x);
}

bool IsBossBattle() {
    return BattleManager::NowState == BattleManager::State::Boss;
}

bool IsIdleMap() {
    return BattleManager::NowState == BattleManager::State::Idle;
}

// a3 of the kill and shot triggers: 0 not in a boss battle, 1 not in the idle map, else any state.
bool StateTestPasses(int a3) {
    if (a3 == 0) return !IsBossBattle();
    if (a3 == 1) return !IsIdleMap();
    return true;
}

const WeaponAttInfo* DeckSet(size_t slot) {
    const auto& sets = AttClass::weaponAttInfos;
    // A borrowed pointer; null for a slot past the end or one without a set.
    return slot < sets.size() ? sets[slot].get() : nullptr;
}

// The weapon id of the deck set the hero holds; 0 without a hero, a slot or a row.
int HeroWeaponID() {
    const HeroController* hero = HeroController::Active;
    if (!hero || hero->WeaponIndex < 0) return 0;
    const WeaponAttInfo* set = DeckSet(size_t(hero->WeaponIndex));
    return set && set->weaponData ? set->weaponData->m_ID : 0;
}

const WeaponController* HeroWeapon() {
    return HeroController::Active ? HeroController::Active->weaponController : nullptr;
}

bool IsEmpty(const WeaponAttInfo* set) {
    // A null set does not count as empty, so in OthersEmpty a weapon whose set is not built yet
    // keeps the answer false.
    return set && !set->isUnlimitedAmmo() && set->ammoReserveNow <= 0 && set->AmmoNow <= 0;
}

// Every weapon of the saved deck whose type is not baseType has run dry.
bool OthersEmpty(int baseType) {
    // The slot index ties the two lists together: weapon i of the saved deck is judged by
    // attribute set i. With no saved deck, or only weapons of baseType, nothing is left to be
    // non-empty and the answer is true.
    const PlayerDataSave::DeckInfo* deck = PlayerDataSave::CurrentDeck();
    if (!deck) return true;
    const auto& ids = deck->Deck_WeaponIds;
    for (size_t slot = 0; slot < ids.size(); ++slot) {
        if (ids[slot] <= 0) continue;
        const WeaponData* wd = DataTables::GetWeaponData(ids[slot]);
        if (!wd || wd->m_WeaponType == baseType) continue;
        if (!IsEmpty(DeckSet(slot))) return false;
    }
    return true;
}

// Road-block hit points in percent of the maximum; none while the maximum is 0.
bool RoadBlockPercent(double& p) {
    // On false p is left unset, so callers have to test the result first.
    if (RoadBlockGroup::RoadBlockHpMax <= 0) return false;
    p = RoadBlockGroup::RoadBlockHp / RoadBlockGroup::RoadBlockHpMax * 100;
    return true;
}

int UsableBossSkills() {
    return int(std::count_if(BattleManager::bossBattleSkills.begin(), BattleManager::bossBattleSkills.end(),
                             [](const BattleManager::BossBattleSkill& s) {
                                 // Each skill is measured against the full energy on its own: with
                                 // 5 energy, two skills costing 5 both count.
                                 return s.CanUse && s.CDTime <= 0 &&
                                        float(s.EnegyCost) <= BattleManager::SkillEnegy;
                             }));
}

float HeroSpeed() {
    return HeroActionManager::Active ? HeroActionManager::Active->nowSpeed : 0.0f;  // no manager: standing
}

// Splits the triggers into those Update polls and those that only an event can fire. A polled
// trigger needs an entry here as well as in SwitchOnHolds, or it never switches on by itself.
bool IsStateTrigger(AT k) {
    switch (k) {
        case AT::Always:
        case AT::OnlyBaseTypeCanUse:
        case AT::AutoWeaponSkillOn:
        case AT::IdleBattle:
        case AT::RoadBlockHp:
        case AT::NumOfSkillCanUse:
        case AT::SkillPointFull:
        case AT::StandFire:
        case AT::RunFire:
        case AT::ShootTimesSinceSwitch:
            return true;
        default:
            return false;
    }
}

// The condition that switches an off state trigger on.
bool SwitchOnHolds(const HeroBuffData& d) {
    const int a1 = d.m_ActiveValue1;
    switch (AT(d.m_ActiveType)) {
        case AT::Always:
            return true;
        case AT::OnlyBaseTypeCanUse:
            return OthersEmpty(a1);
        case AT::AutoWeaponSkillOn:
            return BattleManager::Active && BattleManager::Active->IsAutoWeaponSpeedUp();
        case AT::IdleBattle:
            return (a1 == 1 && IsIdleMap()) || (a1 == 0 && IsBossBattle());
        case AT::RoadBlockHp: {
            double p = 0;
            if (!RoadBlockPercent(p)) return false;
            // a1 picks the side and m_ActiveValue2 the limit in percent: 0 asks for less than the
            // limit, 1 for the limit or more. At exactly the limit only side 1 holds.
            return (a1 == 0 && p < d.m_ActiveValue2) || (a1 == 1 && p >= d.m_ActiveValue2);
        }
        case AT::NumOfSkillCanUse:
            return IsBossBattle() && UsableBossSkills() >= a1;
        case AT::SkillPointFull:
            return IsBossBattle() && BattleManager::SkillEnegy >= BattleManager::SkillEnegyMax();
        case AT::StandFire:
            return HeroSpeed() == 0;
        case AT::RunFire:
            return HeroSpeed() != 0;
        case AT::ShootTimesSinceSwitch:
            // With a1 = 3 the condition holds at counts 0, 1 and 2, and ends at 3.
            return HeroWeapon() && HeroWeapon()->ShootTimes_Swich < a1;
        default:
            return false;
    }
}

// The condition that keeps an on buff on.
bool StaysOn(const HeroBuffData& d) {
    const int a1 = d.m_ActiveValue1;
    switch (AT(d.m_ActiveType)) {
        case AT::OnlyBaseTypeCanUse:
        case AT::AutoWeaponSkillOn:
        case AT::NumOfSkillCanUse:
        case AT::SkillPointFull:
        case AT::StandFire:
        case AT::RunFire:
        case AT::ShootTimesSinceSwitch:
            // For these triggers the condition must hold the whole time, so the same test serves
            // for switching on and staying on.
            return SwitchOnHolds(d);
        case AT::IdleBattle:
            // Looser than the switch-on test: with a1 = 0 the buff needs a boss battle to start,
            // but then lasts through any state except the idle map. With a1 = 1 it ends as soon as
            // the idle map is left.
            return IsIdleMap() ? a1 != 0 : a1 != 1;
        case AT::IdleTime:
            // Started by an event, yet it ends once the idle time drops below the limit again.
            return WeaponController::PlayerIdleTime >= float(a1);
        case AT::RoadBlockHp: {
            if (a1 != 0 && a1 != 1) return true;
            double p = 0;
            if (!RoadBlockPercent(p)) return false;
            return a1 == 0 ? p < d.m_ActiveValue2 : p >= d.m_ActiveValue2;
        }
        default:
            // Always and the remaining event triggers have no condition to lose; only the timer or
            // an explicit reset ends them.
            return true;
    }
}

bool HasEnemyRow(const EnemyController* e) {
    return e && e->TableEnemyID >= 1 && e->EnemyTableData;
}

// (V6, V7): -1 any target; 0 an enemy of species V7; 1 an enemy of another species.
bool EnemyTestPasses(float V6, float V7, const EnemyController* e) {
    const int kind = Trunc(V6);
    // Without an enemy or its table row only -1 passes. Once the row is there, a kind other than 0
    // and 1 does not restrict.
    if (kind == -1) return true;
    if (!HasEnemyRow(e)) return false;
    if (kind == 0) return e->EnemyTableData->m_Species == Trunc(V7);
    if (kind == 1) return e->EnemyTableData->m_Species != Trunc(V7);
    return true;
}

// V9: -1 any target; 0 an enemy that is no boss; 1 a boss.
bool BossTestPasses(float V9, const EnemyController* e) {
    const int kind = Trunc(V9);
    if (kind == -1) return true;
    if (!HasEnemyRow(e)) return false;
    if (kind == 0) return !e->EnemyTableData->m_IsBoss;
    if (kind == 1) return e->EnemyTableData->m_IsBoss;
    return true;
}

// m_CheckType: which shooters the attribute effects answer for.
bool TargetFilterPasses(int checkType, int WeaponID) {
    // 0 takes listed weapons, 1 turrets, 2 the auto gun alone, and 9 everything but the auto gun
    // and the boom skill. Other values let every shooter through.
    switch (checkType) {
        case 0:
            return std::find(WeaponData::WeaponIDs.begin(), WeaponData::WeaponIDs.end(), WeaponID) !=
                   WeaponData::WeaponIDs.end();
        case 1:
            return TurretData::TurretList.count(WeaponID) > 0;
        case 2:
            return WeaponID == Global::AutoGunID;
        case 9:
            return WeaponID != Global::AutoGunID && WeaponID != Global::SkilBoomID;
        default:
            return true;
    }
}

bool SameAtt(WeaponAtt weaponAtt, float V) {
    // Rows store attribute numbers as floats, so the value is cut to an integer before the
    // comparison.
    return int(weaponAtt) == Trunc(V);
}

}  // namespace

// The row must not be null: the methods dereference it without a test.
HeroSkillBuff::HeroSkillBuff(std::shared_ptr<const HeroBuffData> h) : heroBuffData(std::move(h)) {}

bool HeroSkillBuff::CheckWeapon(int kind, int value, int WeaponID) {
    // -1 matches any weapon, 0 the one whose id is value, and 1 the members of weapon group value.
    // Unlike the enemy tests, an unknown kind matches nothing.
    switch (kind) {
        case -1:
            return true;
        case 0:
            return WeaponID == value;
        case 1: {
            const WeaponGroupData* group = DataTables::GetWeaponGroupData(value);
            if (!group || WeaponID == 0) return false;  // 0 marks an empty cell, never a weapon
            return std::find(group->WeaponIDList.begin(), group->WeaponIDList.end(), WeaponID) !=
                   group->WeaponIDList.end();
        }
        default:
            return false;
    }
}

void HeroSkillBuff::Update() {
    const WeaponAttInfo* first = DeckSet(0);
    if (!first || !first->weaponData) return;  // the hero's first weapon is not set up yet
    const HeroBuffData& d = *heroBuffData;
    if (BuffActive) {
        // A time of 990 or more is never counted down, so a row with 999 runs until its condition
        // fails or ResetBuff is called.
        if (BuffActiveTime < NoTimeLimit) {
            BuffActiveTime -= engine::Time::deltaTime();
            if (BuffActiveTime <= 0) {
                // Returns at once so an expired buff does not get a last periodic effect. A polled
                // trigger whose condition still holds switches on again at the next Update.
                ResetBuff();
                return;
            }
        }
        UpdateBuff();
        if (!StaysOn(d)) ResetBuff();
    } else if (IsStateTrigger(AT(d.m_ActiveType)) && SwitchOnHolds(d)) {
        // Reached only while the buff is off, so a polled trigger does not add stacks to a running
        // buff. A row with neither time nor stacks stays off, and its one-off effect runs at each
        // Update while the condition holds.
        ActiveBuff(nullptr);
    }
}

void HeroSkillBuff::ActiveBuffByType(ActiveType k, float k1, float, float, EnemyController* enemyController) {
    const HeroBuffData& d = *heroBuffData;
    // Events can be sent to every buff; each reacts only to the trigger its row names. What k1
    // carries depends on k: the weapon id for switch, kill and shoot, the skill for UseSkill, and
    // the elapsed time for IdleTime.
    if (int(k) != d.m_ActiveType) return;
    const int weaponID = Trunc(k1);
    switch (k) {
        case AT::SwitchWeapon:
            if (CheckWeapon(d.m_ActiveValue1, d.m_ActiveValue2, weaponID)) ActiveBuff(nullptr);
            return;
        case AT::UseSkill:
            if (d.m_ActiveValue1 == -1 || float(d.m_ActiveValue1) == k1) ActiveBuff(nullptr);
            return;
        case AT::KillEnemy: {
            if (!StateTestPasses(d.m_ActiveValue3)) return;
            // The cast gives null for a null enemy, so a kill reported without one counts as no
            // obstacle.
            const bool obstacle = dynamic_cast<const ObstacleController*>(enemyController) != nullptr;
            // m_ActiveValue4 at 0 shuts obstacles out, and at 1 lets only obstacles in. The null
            // test in the second line lets a kill without an enemy pass.
            if (d.m_ActiveValue4 == 0 && obstacle) return;
            if (d.m_ActiveValue4 == 1 && enemyController && !obstacle) return;
            // At 0 only enemies carrying the loot id of the current idle map count, so with no
            // idle map set a kill with an enemy does not trigger.
            if (d.m_ActiveValue5 == 0 && enemyController) {
                const IdleMapData* idleMap = BattleManager::idleMapDataNow;
                if (!idleMap || enemyController->LootID != idleMap->m_LootID) return;
            }
            if (!CheckWeapon(d.m_ActiveValue1, d.m_ActiveValue2, weaponID)) return;
            ActiveBuff(enemyController);
            return;
        }
        case AT::IdleTime:
            if (k1 >= float(d.m_ActiveValue1)) ActiveBuff(nullptr);
            return;
        case AT::MoveToNewStage:
            ActiveBuff(nullptr);
            return;
        case AT::Shoot:
            if (!StateTestPasses(d.m_ActiveValue3)) return;
            if (!CheckWeapon(d.m_ActiveValue1, d.m_ActiveValue2, weaponID)) return;
            ActiveBuff(enemyController);
            return;
        default:
            return;
    }
}

void HeroSkillBuff::ActiveBuff(EnemyController* enemyController, float k1, float k2, float k3) {
    const HeroBuffData& d = *heroBuffData;
    // Neither a duration nor stacks means there is nothing to keep, so the effect happens here and
    // BuffActive stays false.
    if (d.m_ActiveTime <= 0 && d.m_Overlapping <= 0) {
        Activeimmediately(enemyController, k1, k2, k3);
        return;
    }
    BuffActive = true;
    // Triggering a running buff again restarts its full time and adds one stack up to the row's
    // maximum; at the maximum only the time is renewed.
    BuffActiveTime = d.m_ActiveTime;
    if (Overlapping < d.m_Overlapping) ++Overlapping;
    UpdateTimerMax = d.m_UpdateTime;
    // The periodic effect waits one full interval first, and each new trigger starts that wait
    // over.
    UpdateTimer = d.m_UpdateTime;
}

void HeroSkillBuff::Activeimmediately(EnemyController* enemyController, float, float, float) {
    const HeroBuffData& d = *heroBuffData;
    // Only these four effect types act at once; the others work through the Get methods or
    // UpdateBuff and do nothing here.
    switch (ET(d.m_Type)) {
        case ET::GetSkillPoint:
            if (BattleManager::Active) BattleManager::Active->ChangeSkillEnegyPoint(d.m_Value1);
            return;
        case ET::RoadBlockAddHpByKill:
            // m_Value1 is a percentage of the maximum, not of the current hit points: 5 changes
            // them by a twentieth of the maximum.
            RoadBlockGroup::ChangeRoadBlockHp(RoadBlockGroup::RoadBlockHpMax * (d.m_Value1 / 100));
            return;
        case ET::GetAmmo:
            AttClass::GetAmmoByPercent(d.m_Value1);
            return;
        case ET::EnemyLootItem:
            // Only the kill and shoot triggers hand an enemy on, so under any other trigger this
            // effect drops nothing.
            if (!enemyController) return;
            // m_Value2 is the chance in percent: with 25 about one trigger in four drops loot.
            if (engine::Random::Range(0.0f, 100.0f) < d.m_Value2)
                LootManager::EnemyLoot(Trunc(d.m_Value1), *enemyController);
            return;
        default:
            return;
    }
}

void HeroSkillBuff::UpdateBuff() {
    // No interval means no periodic effect.
    if (UpdateTimerMax <= 0) return;
    UpdateTimer -= engine::Time::deltaTime();
    if (UpdateTimer > 0) return;
    // Set to the full interval without carrying the overshoot, so one call runs the effect at most
    // once, however long the frame was.
    UpdateTimer = UpdateTimerMax;
    const HeroBuffData& d = *heroBuffData;
    if (ET(d.m_Type) != ET::AutoShoot) return;
    const int weaponID = HeroWeaponID();
    // A weapon id other than 0 also proves that HeroController::Active is set, which the AutoFire
    // call relies on.
    if (weaponID != 0 && CheckWeapon(Trunc(d.m_Value1), Trunc(d.m_Value2), weaponID))
        HeroController::Active->AutoFire();
}

void HeroSkillBuff::ResetBuff() {
    // Clears the running state but not the row, so the buff can be triggered again and starts from
    // its first stack.
    BuffActiveTime = 0;
    Overlapping = 0;
    BuffActive = false;
    UpdateTimer = 0;
    UpdateTimerMax = 0;
}

void HeroSkillBuff::ResetBuffTimer() {
    // Buffs without a time limit are left running, with their stacks.
    if (BuffActiveTime < NoTimeLimit) ResetBuff();
}

float HeroSkillBuff::Stacked(float base, float perStack) const {
    // The first stack gives base alone and each further one adds perStack: base 10, perStack 5 and
    // three stacks give 20.
    return base + perStack * float(Overlapping - 1);
}

float HeroSkillBuff::GetAtt(WeaponAtt weaponAtt, int WeaponID, const EnemyController* enemyController) const {
    if (!BuffActive) return 0;
    const HeroBuffData& d = *heroBuffData;
    if (!TargetFilterPasses(d.m_CheckType, WeaponID)) return 0;
    switch (ET(d.m_Type)) {
        // Up to three attributes, each with its base and per-stack value. The first match answers,
        // so an attribute named twice uses only its first entry.
        case ET::AddAtt:
            if (SameAtt(weaponAtt, d.m_Value1)) return Stacked(d.m_Value2, d.m_Value3);
            if (SameAtt(weaponAtt, d.m_Value4)) return Stacked(d.m_Value5, d.m_Value6);
            if (SameAtt(weaponAtt, d.m_Value7)) return Stacked(d.m_Value8, d.m_Value9);
            return 0;
        case ET::AddAttByWeaponID:
            if (SameAtt(weaponAtt, d.m_Value1) && EnemyTestPasses(d.m_Value6, d.m_Value7, enemyController) &&
                BossTestPasses(d.m_Value9, enemyController) &&
                CheckWeapon(Trunc(d.m_Value4), Trunc(d.m_Value5), WeaponID))
                return Stacked(d.m_Value2, d.m_Value3);
            return 0;
        case ET::AddAttByEnemyNum:
        case ET::AddAttOnly1Enemy: {
            if (!SameAtt(weaponAtt, d.m_Value1) ||
                !EnemyTestPasses(d.m_Value6, d.m_Value7, enemyController) ||
                !CheckWeapon(Trunc(d.m_Value4), Trunc(d.m_Value5), WeaponID))
                return 0;
            // The count covers everything in BattleManager::enemys. With m_Value2 = 2 and six
            // enemies the first effect gives 12, while the second gives 0, as it needs exactly
            // one.
            const int n = int(BattleManager::enemys.size());
            if (ET(d.m_Type) == ET::AddAttByEnemyNum) return d.m_Value2 * float(n);
            return n == 1 ? d.m_Value2 : 0.0f;
        }
        case ET::AmmoUsedPercent: {
            if (!SameAtt(weaponAtt, d.m_Value1) || d.m_Value3 <= 0) return 0;
            const WeaponController* weapon = HeroWeapon();
            const WeaponAttInfo* set = weapon ? weapon->WeaponAttInfoNow.get() : nullptr;
            if (!set || set->isUnlimitedAmmo()) return 0;
            int m = set->GetMaxAmmo();
            int c = set->ammoReserveNow;
            // Adding the magazine to both sums leaves m - c unchanged: rounds in the magazine do
            // not count as used, but they enlarge the total the percentage is taken of.
            if (set->ammoType() != WeaponAttInfo::AmmoType::All) {
                m += set->AmmoNow;
                c += set->AmmoNow;
            }
            // Guards the division below.
            if (m == 0) return 0;
            // Counts whole steps of m_Value3 percent: m = 100, c = 45 and a step of 10 give 5.5,
            // so m_Value2 counts five times. The lower bound of 0 covers a reserve above the
            // maximum.
            const float u = std::max(0.0f, float(m - c) / float(m) * 100.0f / d.m_Value3);
            return d.m_Value2 * float(Trunc(u));
        }
        case ET::RoadblockHPCutPercent: {
            if (!SameAtt(weaponAtt, d.m_Value1) || d.m_Value3 <= 0) return 0;
            const double max = RoadBlockGroup::RoadBlockHpMax;
            if (max <= 0) return 0;
            // Whole steps again: 650 of 1000 hit points is a loss of 35 percent, which at a step
            // of 10 gives u = 3.
            const int u =
                std::max(0, Trunc((max - RoadBlockGroup::RoadBlockHp) / max * 100 / double(d.m_Value3)));
            return d.m_Value2 * float(u);
        }
        case ET::TimeToLose:
            // A stage without a timer stores 0: the bonus needs a running timer.
            if (SameAtt(weaponAtt, d.m_Value1) && IsBossBattle() && BattleManager::EndTimer > 0 &&
                BattleManager::EndTimer < d.m_Value3)
                return d.m_Value2;
            return 0;
        default:
            return 0;
    }
}

float HeroSkillBuff::GetProjectileAtt(WeaponAtt weaponAtt, int WeaponID) const {
    const HeroBuffData& d = *heroBuffData;
    // GetAtt answers 0 for this effect type, so the bonus is not counted in both places.
    // m_CheckType and stacks play no part here.
    if (!BuffActive || ET(d.m_Type) != ET::AddAttToProjectile) return 0;
    if (!SameAtt(weaponAtt, d.m_Value1) || !CheckWeapon(Trunc(d.m_Value3), Trunc(d.m_Value4), WeaponID))
        return 0;
    return d.m_Value2;
}

float HeroSkillBuff::GetKillGoldAdd(int WeaponID) const {
    const HeroBuffData& d = *heroBuffData;
    if (!BuffActive || ET(d.m_Type) != ET::AddKillGold) return 0;
    // The weapon test sits in values 1 and 2 for this type, which moves the base and per-stack
    // amounts to 3 and 4.
    if (!CheckWeapon(Trunc(d.m_Value1), Trunc(d.m_Value2), WeaponID)) return 0;
    return Stacked(d.m_Value3, d.m_Value4);
}

float HeroSkillBuff::GetAutoWeaponSpeedAdd() const {
    const HeroBuffData& d = *heroBuffData;
    if (!BuffActive || ET(d.m_Type) != ET::AutoWeaponFireRate) return 0;
    return d.m_Value1;
}

float HeroSkillBuff::GetDamageAddByEnemyHP(int WeaponID, const EnemyController* enemyController) const {
    const HeroBuffData& d = *heroBuffData;
    if (!BuffActive || ET(d.m_Type) != ET::AddDamageByEnemyHp) return 0;
    if (WeaponID <= 0 || !enemyController || !CheckWeapon(Trunc(d.m_Value4), Trunc(d.m_Value5), WeaponID))
        return 0;
    const double h = enemyController->NowHpPercent();
    const int side = Trunc(d.m_Value1);
    // Side 0 rewards targets below m_Value2 percent, side 1 those at or above it. With a limit of
    // 50, a target at exactly 50 counts for side 1 only.
    if ((side == 0 && h < d.m_Value2) || (side == 1 && h >= d.m_Value2)) return d.m_Value3;
    return 0;
}

std::optional<AttPair> HeroSkillBuff::GetShootAddAtt(int WeaponID, int ShootIndex) const {
    const HeroBuffData& d = *heroBuffData;
    // m_Value5 is the number of shots that profit, with ShootIndex counted from 0: a value of 3
    // covers indexes 0, 1 and 2.
    if (!BuffActive || d.m_Value5 <= float(ShootIndex)) return std::nullopt;
    if (ET(d.m_Type) != ET::FirstShootAddAtt) return std::nullopt;
    if (!CheckWeapon(Trunc(d.m_Value3), Trunc(d.m_Value4), WeaponID)) return std::nullopt;
    return AttPair(WeaponAtt(Trunc(d.m_Value1)), d.m_Value2);
}
