#include "battle/BattleManager.h"

#include <algorithm>

#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"

float BattleManager::SkillEnegyMax() {
    return AttClass::heroAttInfo ? _SkillEnegyMax + AttClass::heroAttInfo->MaxSkillPoint : _SkillEnegyMax;
}

void BattleManager::ChangeSkillEnegyPoint(float k) {
    SkillEnegy = std::max(0.0f, std::min(SkillEnegy + k, SkillEnegyMax()));
}

void BattleManager::BossFightStart(int /*TrailWeaponID*/) {
    NowState = State::Boss;
}

void BattleManager::ResetStatics() {
    Active = nullptr;
    NowState = State::Idle;
    MapID_Now = nullptr;
    idleMapDataNow = nullptr;
    enemys.clear();
    bossBattleSkills.clear();
    SkillEnegy = 0;
    _SkillEnegyMax = 100;
    EndTimer = 0;
    KillNum = 0;
}
