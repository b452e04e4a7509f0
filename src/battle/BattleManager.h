#pragma once
#include <vector>

struct IdleMapData;
struct MapData;
class EnemyController;

// The battle's process-wide state as the attribute holder and the hero buffs read it. The battle
// flow that drives these values arrives with the battle itself; until then tests and the idle
// boot set them directly.
class BattleManager {
public:
    enum class State { Idle = 0, Boss = 1 };

    // One boss-battle skill (index 0 air strike, 1 automatic-gun speed-up, 2 repair).
    struct BossBattleSkill {
        int EnegyCost = 0;
        float CDTime = 0;  // cooldown left
        float CDTimeMax = 0;
        bool CanUse = false;
        int Stock = 0;
    };

    inline static BattleManager* Active = nullptr;

    inline static State NowState = State::Idle;
    inline static const MapData* MapID_Now = nullptr;
    inline static const IdleMapData* idleMapDataNow = nullptr;
    inline static std::vector<EnemyController*> enemys;  // live damageable objects, join order
    inline static std::vector<BossBattleSkill> bossBattleSkills;
    inline static float SkillEnegy = 0;
    inline static float _SkillEnegyMax = 100;
    inline static float EndTimer = 0;        // seconds left on the stage timer; 0 without one
    inline static int ChangeStageTimes = 0;  // stage changes so far; pooled effects end at each
    inline static int KillNum = 0;           // kills on the current idle map towards its boss fight

    bool NextStageAnimationFlag = false;
    float SkillSpeedUpTime = 0;        // automatic-gun speed-up skill time left
    float AutoGunKillSpeedUpTime = 0;  // kill-triggered speed-up time left

    // The base cap plus the heroes' bonus once the hero bonus block exists.
    static float SkillEnegyMax();
    void ChangeSkillEnegyPoint(float k);
    // Starts the idle map's boss fight with a trial weapon (0: none). For now it only enters the
    // boss state; the battle flow brings the rest.
    void BossFightStart(int TrailWeaponID);
    bool IsAutoWeaponSpeedUp() const { return NowState == State::Boss && SkillSpeedUpTime > 0; }
    bool IsAutoSpeedUpByKill() const { return AutoGunKillSpeedUpTime > 0; }

    // Back to the start-of-run values (tests).
    static void ResetStatics();
};
