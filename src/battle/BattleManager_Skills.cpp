// The three boss skills: energy, cooldowns, the air strike's charges, the speed-up and the repair.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BombAreaLimit.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroSkillBuff.h"
#include "combat/Tech.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "hero/InputControl.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "projectiles/BlackHawk.h"
#include "projectiles/ShotLog.h"
#include "ui/ErrorMsg.h"

namespace {

// Runs three boss skills that share one energy pool: an air strike with charges, a timed speed-up
// and a repair that heals in ticks. ResetBossSkill must fill the skill list first; then
// UseBossSkill starts a skill and UpdateBossSkill refills energy, runs cooldowns and ends effects.
// The air strike takes two steps: UseBossSkill merely switches targeting on or off, SelectArea
// follows the touch, and DropAirStrike pays the energy and sends the helicopter. Effects end
// through BossSkillOver, which refunds nothing. The constants below double as indexes into the
// skill list.
constexpr int kAirStrike = 0;
constexpr int kSpeedUp = 1;
constexpr int kRepair = 2;
constexpr int kNoEnergyMsg = 1000024;
constexpr int kCoolingDownMsg = 1000025;

// May be null, so callers test it and fall back to the base values.
const HeroAttInfo* Bonus() {
    return AttClass::heroAttInfo.get();
}

// More than one charge is possible just when the heroes bring a bomb damage bonus; otherwise the
// air strike behaves like a skill with a single use per cooldown.
int AirStrikeStockMax() {
    return Bonus() && Bonus()->BombSkillDamageAdd > 0 ? Global::BossSkillBombStockMax : 1;
}

void HeroSays(const std::string& voice) {
    if (HeroController::Active) HeroController::Active->PlayVoice(voice);
}

void ShowSpeedUpEffect(bool b) {
    if (RoadBlockGroup::Active) RoadBlockGroup::Active->ShowSpeedUpEffect(b);
}

void ShowHealEffect(bool b) {
    if (RoadBlockGroup::Active) RoadBlockGroup::Active->ShowHealEffect(b);
}

// Used by the speed-up and the repair. The air strike makes the same two calls in DropAirStrike,
// when the bomb is really ordered and not when targeting opens.
void SkillUsed(int index) {
    Achievment::UpdateAchievment(Achievment::Type::UseSkillTimes, -1, -1, -1, index);
    AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::UseSkill, float(index), -1, -1, nullptr);
}

}  // namespace

float BattleManager::SkillEnegyMax() {
    return Bonus() ? _SkillEnegyMax + Bonus()->MaxSkillPoint : _SkillEnegyMax;
}

// The bonus is a percentage of the base rate: a base of 2 with a bonus of 50 gives 3 points per
// second.
float BattleManager::GetSkillSpeed() {
    return Bonus() ? _GetSkillSpeed + _GetSkillSpeed * Bonus()->GetSkillPointSpeedUp / 100 : _GetSkillSpeed;
}

// The reduction loses its fraction, so 2.9 takes off 2, and a reduction above the base cost makes
// the strike free instead of adding energy. Returns 0 while the skill list is empty.
int BattleManager::AirStrikeCost() {
    if (bossBattleSkills.empty()) return 0;
    const int reduce = Bonus() ? int(Bonus()->BombSkillCostReduce) : 0;
    return std::max(0, bossBattleSkills[kAirStrike].EnegyCost - reduce);
}

// Takes gains and costs alike, as positive or negative k, and keeps the pool between 0 and the
// current maximum.
void BattleManager::ChangeSkillEnegyPoint(float k) {
    SkillEnegy = std::max(0.0f, std::min(SkillEnegy + k, SkillEnegyMax()));
}

void BattleManager::ResetBossSkill() {
    bossBattleSkills.assign(3, BossBattleSkill{});
    for (size_t i = 0; i < bossBattleSkills.size(); ++i) {
        BossBattleSkill& s = bossBattleSkills[i];
        s.EnegyCost = Global::BossSkillBaseCost[i];
        s.CDTimeMax = Global::BossSkillBaseCD[i];
        s.CanUse = true;
        s.Stock = 1;
    }
    bossBattleSkills[kAirStrike].Stock = AirStrikeStockMax();
    // The start value may lie above the cap; the first change clamps it.
    SkillEnegy = Bonus() ? Bonus()->DefaltSkillPoint : 0;
}

// Returns true when the press was accepted. For the air strike that means targeting was opened or
// closed, with no energy spent yet; the other two skills pay and start at once.
bool BattleManager::UseBossSkill(int index) {
    if (index < 0 || index >= int(bossBattleSkills.size())) {
        engine::Log::Error("UseBossSkill id = " + std::to_string(index));
        return false;
    }
    BossBattleSkill& s = bossBattleSkills[size_t(index)];
    const int cost = index == kAirStrike ? AirStrikeCost() : s.EnegyCost;
    if (SkillEnegy < float(cost)) {
        ErrorMsg::ShowErrorMsg(kNoEnergyMsg);
        return false;
    }
    // A charged air strike may be armed while its next charge is still cooling down.
    if (s.CDTime > 0 && (index != kAirStrike || s.Stock < 1)) {
        ErrorMsg::ShowErrorMsg(kCoolingDownMsg);
        return false;
    }
    if (!s.CanUse) return false;

    if (index == kAirStrike) {
        if (BombSelectArea) {
            BossSkillOver(kAirStrike);
        } else {
            // Must come before BombSelectArea is set: SetBombBlack returns early when the flag
            // already has the requested value, and the light would not change.
            SetBombBlack(true);
            BombSelectArea = true;
            // The marker stays hidden until SelectArea has a point on the ground to show it at.
            ShowBombArea(false);
            HeroSays("Skill2_1");
        }
        return true;
    }

    ChangeSkillEnegyPoint(-float(cost));
    SkillUsed(index);
    s.CDTime = s.CDTimeMax;
    if (index == kSpeedUp) {
        SkillSpeedUpTime = float((Bonus() ? Bonus()->AutoWeaponSkillTimeAdd : 0) +
                                 Tech::Get(Tech::AttEnum::AutoWeaponSkillTime));
        // Without time to run, nothing would switch the effect off again.
        if (SkillSpeedUpTime > 0) ShowSpeedUpEffect(true);
        HeroSays("Skill3");
        Global::PlaySFX("Skill3Button", true, false, 1);
    } else {
        const double researchTime = Tech::Get(Tech::AttEnum::RepairSkillTime);
        const double addTime = Bonus() ? Bonus()->RepairTimeAdd : 0;
        SkillHealTime = SkillHealTimeMax;
        // Both times lose their fraction before they are added, and the quotient is cut again.
        // Research 5.9 and bonus 2.5 give 5 + 2 = 7; with an interval of 2 that makes 3 ticks.
        SkillHealActiveTimes = int((std::trunc(researchTime) + std::trunc(addTime)) / SkillHealTimeMax);
        SkillHealTicks = SkillHealActiveTimes;
        // Likewise a repair without ticks.
        if (SkillHealActiveTimes > 0) ShowHealEffect(true);
        // A percentage on top of 100: research 10 and bonus 15 give 125, so the healing is
        // multiplied by 1.25.
        const double boost =
            Tech::Get(Tech::AttEnum::RepairSkillAddPercent) + (Bonus() ? Bonus()->RepairHpAdd : 0) + 100;
        // The immediate part of the repair, taken from the maximum hit points: 10 percent of 2000
        // at a boost of 125 heals 250. The ticks in UpdateBossSkill come on top.
        RoadBlockGroup::ChangeRoadBlockHp(Tech::Get(Tech::AttEnum::RepairSkillStartPercent) *
                                          RoadBlockGroup::RoadBlockHpMax / 100 * boost / 100);
        HeroSays("Skill1");
        Global::PlaySFX("Skill1Button", true, false, 1);
    }
    return true;
}

void BattleManager::UpdateBossSkill() {
    const float dt = engine::Time::deltaTime();
    if (SkillEnegy < SkillEnegyMax()) ChangeSkillEnegyPoint(dt * GetSkillSpeed());

    const int stockMax = AirStrikeStockMax();
    for (size_t i = 0; i < bossBattleSkills.size(); ++i) {
        BossBattleSkill& s = bossBattleSkills[i];
        // A skill that cannot be used also stops cooling down.
        if (!s.CanUse) continue;
        if (s.CDTime > 0) s.CDTime -= dt;
        if (s.CDTime > 0) continue;
        if (i != kAirStrike) {
            s.Stock = 1;
            s.CDTime = 0;
            continue;
        }
        // Runs every frame while no cooldown is left, so a full stock is raised by one and cut
        // back below. With a maximum of 3, a finished cooldown takes 1 to 2 and starts the next;
        // the step to 3 ends the cycle.
        ++s.Stock;
        if (s.Stock < stockMax) {
            s.CDTime += s.CDTimeMax;  // the next charge keeps this frame's overshoot
        } else {
            s.Stock = stockMax;
            s.CDTime = 0;
        }
    }

    if (SkillSpeedUpTime > 0) {
        SkillSpeedUpTime -= dt;
        if (SkillSpeedUpTime <= 0) BossSkillOver(kSpeedUp);
    }

    if (SkillHealActiveTimes > 0) {
        SkillHealTime -= dt;
        const double boost =
            Tech::Get(Tech::AttEnum::RepairSkillAddPercent) + (Bonus() ? Bonus()->RepairHpAdd : 0) + 100;
        // The research time spread over its ticks; extra ticks of the heroes' bonus take the same
        // share. Without research time the repair's own ticks share the amount, so a tick never
        // divides by zero.
        double shares = Tech::Get(Tech::AttEnum::RepairSkillTime) / SkillHealTimeMax;
        // Written as a negation so that a value that is not a number also takes the fallback.
        if (!(shares > 0)) shares = std::max(1, SkillHealTicks);
        // A long frame can cover several intervals, and the loop pays out each of them. With 10 of
        // research, an interval of 2 and 4 of bonus time there are 7 ticks of one fifth each, or
        // 1.4 times the base amount.
        while (SkillHealTime <= 0) {
            SkillHealTime += SkillHealTimeMax;
            RoadBlockGroup::ChangeRoadBlockHp(Tech::Get(Tech::AttEnum::RepairSkillContinuValue) / 100 *
                                              DataManager::TotalHeroAtt_HP() / shares * boost / 100);
            if (--SkillHealActiveTimes <= 0) {
                BossSkillOver(kRepair);
                // Needed because BossSkillOver sets SkillHealTime to 0, which would satisfy the
                // loop condition again and keep healing past the last tick.
                break;
            }
        }
    }

    // Energy can fall below the cost while the player is aiming, for example when another skill is
    // used, so targeting is closed here.
    if (BombSelectArea && SkillEnegy < float(AirStrikeCost())) {
        BossSkillOver(kAirStrike);
        ShowBombArea(false);
    }
}

// Pays for and launches one strike. A zero target means that no point was chosen. Energy is tested
// again because targeting may have been open for some time.
void BattleManager::DropAirStrike(const glm::vec3& target) {
    if (bossBattleSkills.empty() || target == glm::vec3(0.0f)) return;
    BossBattleSkill& s = bossBattleSkills[kAirStrike];
    const int cost = AirStrikeCost();
    if (SkillEnegy < float(cost)) {
        BossSkillOver(kAirStrike);
        ShowBombArea(false);
        ErrorMsg::ShowErrorMsg(kNoEnergyMsg);
        return;
    }
    ChangeSkillEnegyPoint(-float(cost));
    Achievment::UpdateAchievment(Achievment::Type::UseSkillTimes, -1, -1, -1, kAirStrike);
    if (s.CDTime <= 0) s.CDTime = s.CDTimeMax;  // a running cooldown keeps running
    // Tested before the charge is taken, so a stock of 1 means this is the last one. Otherwise
    // targeting stays open while the energy lasts: 50 points at a cost of 20 allow a second strike
    // after the first, and then 10 are too few.
    if (s.Stock == 1 || SkillEnegy < float(cost)) BossSkillOver(kAirStrike);
    s.Stock = std::max(0, s.Stock - 1);
    AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::UseSkill, 0, -1, -1, nullptr);
    SendHelicopter(target);
    HeroSays("Skill2_2");
}

void BattleManager::SendHelicopter(const glm::vec3& target) {
    engine::Object* carrier = ObjectPool::LoadFromResources(BlackHawk::CarrierPath, true);
    if (carrier) {
        // A pooled carrier may still have the scale and rotation of its last use.
        carrier->transform()->setLocalScale(glm::vec3(1.0f));
        carrier->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    ++BombIndex;
    BlackHawk* helicopter = carrier ? carrier->GetComponentInChildren<BlackHawk>() : nullptr;
    if (helicopter) {
        helicopter->Init(target, BombIndex);
        return;
    }
    // No pass flies: the marker does not wait for a bomb that never comes.
    if (carrier) {
        ShotLog::MissingComponent(BlackHawk::CarrierPath, "BlackHawk");
        ObjectPool::PutIntoPool(carrier);
    }
    ShowBombArea(false);
}

// The wanted state is recorded even when there is no marker object, and SetActive is called on a
// real change alone.
void BattleManager::ShowBombArea(bool b) {
    skillEffects.Marker = b;
    if (engine::Object* marker = bombArea.Get())
        if (marker->activeSelf() != b) marker->SetActive(b);
}

// Gathers the input of this frame and leaves the decisions to SelectArea. Without a held touch,
// ground keeps its default value.
void BattleManager::UpdateSelectArea() {
    AimTouch touch;
    touch.began = InputControl::TouchBegin();
    touch.overUi = touch.began && InputControl::isTapOnUI();
    touch.held = InputControl::TouchIng();
    touch.ended = InputControl::TouchEnd();
    if (touch.held && InputControl::Active)
        touch.ground = InputControl::Active->GetTouchIngPos(InputControl::GroundLayer, false);
    SelectArea(touch);
}

void BattleManager::SelectArea(const AimTouch& touch) {
    if (touch.began) {
        // A touch that begins on the UI does not aim for its whole length. Clearing bombPos drops
        // the previous target, so a tap that never finds the ground releases nothing.
        SelectAreaState = !touch.overUi;
        bombPos = glm::vec3(0.0f);
    }
    if (touch.held && SelectAreaState && touch.ground != glm::vec3(0.0f)) {
        // The touch is first held to x from -4 to 4 and z from 5 to 35, then passed to
        // BombAreaLimit: a touch at (6, 40) goes in as (4, 35). The second component of p is the
        // world z.
        const glm::vec2 p = BombAreaLimit::GetPos(
            {std::clamp(touch.ground.x, -4.0f, 4.0f), std::clamp(touch.ground.z, 5.0f, 35.0f)});
        // The height of 0.05 also keeps a chosen point from ever equalling the zero vector that
        // stands for no target.
        bombPos = {p.x, 0.05f, p.y};
        if (engine::Object* marker = bombArea.Get()) marker->transform()->setPosition(bombPos);
        ShowBombArea(true);
    }
    // Uses the last point that was accepted, so the release itself needs no ground position.
    if (touch.ended && SelectAreaState && bombPos != glm::vec3(0.0f)) DropAirStrike(bombPos);
}

void BattleManager::BossSkillOver(int index) {
    switch (index) {
        case kAirStrike:
            // Called while BombSelectArea still holds its old value, since SetBombBlack compares
            // against it to decide whether the light must change.
            SetBombBlack(false);
            BombSelectArea = false;
            break;
        case kSpeedUp:
            SkillSpeedUpTime = 0;
            ShowSpeedUpEffect(false);
            break;
        case kRepair:
            SkillHealTime = 0;
            SkillHealActiveTimes = 0;
            ShowHealEffect(false);
            break;
        default:
            break;
    }
}

// Ends the running effects and empties the energy, but leaves cooldowns and charges as they are;
// ResetBossSkill is what renews those.
void BattleManager::SetAllSkillOver() {
    for (size_t i = 0; i < bossBattleSkills.size(); ++i) BossSkillOver(int(i));
    SkillEnegy = 0;
}

void BattleManager::SetBombBlack(bool b) {
    // Cleared even when the mode does not change, so aiming needs a new touch: the one that
    // pressed the skill button cannot go on to pick a target.
    SelectAreaState = false;
    if (BombSelectArea == b) return;
    if (engine::Object* light = MapLight.Get())
        if (auto* animator = light->GetComponent<engine::Animator>()) {
            animator->SetBool("Dark", b);
            animator->SetTrigger("Change");
        }
    BombSelectArea = b;
}

// Sets the time instead of adding to it, so a further kill restarts the boost and does not stack
// it. Without the research a running time is left untouched.
void BattleManager::AutoGunKillEnemy() {
    const double t = Tech::Get(Tech::AttEnum::AutoWeaponKillFireRateAddTime);
    if (t > 0) AutoGunKillSpeedUpTime = float(t);
}
