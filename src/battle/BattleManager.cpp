#include "battle/BattleManager.h"

void BattleManager::ResetStatics() {
    Active = nullptr;
    NowState = State::Idle;
    NowBossState = BossState::Normal;
    NowBossStateType = BossStateType::Normal;
    MapID_Now = nullptr;
    idleMapDataNow = nullptr;
    StageID = 0;
    KillNum = 0;
    NowIdleMapID = 1;
    enemys.clear();
    bossBattleSkills.clear();
    BombSelectArea = false;
    BombIndex = 0;
    SkillEnegy = 0;
    _SkillEnegyMax = 100;
    _GetSkillSpeed = 3;
    EndTimer = 0;
}
