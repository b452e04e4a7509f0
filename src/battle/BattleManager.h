#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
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
    // The kind of staged battle.
    enum class BossState {
        Normal = 0,
        NewBee = 1,
        Gold = 2,
        TechPoint = 3,
        EquipZombin = 4,
        EquipObstacle = 5,
        EquipTank = 6,
        DefenceRandom = 7,
        LoopChallenge = 8,
        BossRush = 9,
        EquipItemChallenge = 10,
        TurretNormal = 11,
        TurretInfinity = 12
    };
    // The clear rule of a battle map.
    enum class BossStateType {
        Normal = 0,
        NormalBoss = 1,
        Defence = 2,
        Speed = 3,
        Obstacal = 4,
        Gold = 5,
        Turret = 6
    };

    // One scheduled spawn of a stage.
    struct EnemyBornInfo {
        int EnemyId = 0;
        glm::vec2 Pos{0.0f};  // grid cell; x < 0 the left edge, x >= 5 the right edge
        float BornTime = 0;   // stage-clock second
        int ScalePercent = 100;
        int AttackPercent = 100;
        int HpPercent = 100;
        int EnemyInfoAttackRange = 0;  // 0 keeps the enemy's own range
        std::vector<int> BuffIDs;
        int LootID = 0;
    };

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
    inline static BossState NowBossState = BossState::Normal;
    inline static BossStateType NowBossStateType = BossStateType::Normal;
    inline static const MapData* MapID_Now = nullptr;
    inline static const IdleMapData* idleMapDataNow = nullptr;
    inline static int StageID = 0;
    inline static int KillNum = 0;                       // idle kills towards the boss fight
    inline static int NowIdleMapID = 1;                  // mirrors the profile's idle map id
    inline static std::vector<EnemyController*> enemys;  // live damageable objects, join order
    inline static std::vector<BossBattleSkill> bossBattleSkills;
    inline static bool BombSelectArea = false;  // the air-strike target is being chosen
    inline static int BombIndex = 0;            // number of the last air strike sent
    inline static float SkillEnegy = 0;
    inline static float _SkillEnegyMax = 100;
    inline static float _GetSkillSpeed = 3;
    inline static float EndTimer = 0;  // seconds left on the stage timer; 0 without one

    bool NextStageAnimationFlag = false;
    float SkillHealTimeMax = 1;        // one repair tick
    float SkillHealTime = 0;           // time to the next repair tick
    int SkillHealActiveTimes = 0;      // repair ticks left
    float SkillSpeedUpTime = 0;        // automatic-gun speed-up skill time left
    float AutoGunKillSpeedUpTime = 0;  // kill-triggered speed-up time left
    bool SelectAreaState = false;      // the current touch may aim the air strike
    glm::vec3 bombPos{0.0f};           // chosen air-strike target; zero means none

    // What the road-block effects, the map light and the target marker show.
    struct SkillEffects {
        bool SpeedUp = false;
        bool Heal = false;
        bool MapDark = false;
        bool Marker = false;
    };
    SkillEffects skillEffects;
    // Air strikes sent, in order, for the helicopters to fly; emptied at every battle start.
    struct AirStrike {
        glm::vec3 target{0.0f};
        int index = 0;
    };
    std::vector<AirStrike> airStrikesSent;

    // Idle map spawning.
    float IdleMapCreatEnemyDelayMax = 0.5f;
    float IdleMapCreatEnemyDelay = 0.5f;  // holds periodic spawning after a battle
    float IdleCheckTime = 0;
    float IdleCheckTimeMax = 3;  // seconds between periodic spawns
    int IdleMapChestChance = 50;
    float IdleMapChestTimeMax = 50;
    float IdleMapChestTime = 35;

    // --- Idle map (BattleManager_Idle.cpp) ---
    enum class IdleSpawn { None, Enemy, Chest };
    // The periodic check of the idle map for a frame of `dt` seconds: whether an ordinary enemy
    // or a flying chest comes now. Counts the flying chests in the profile.
    IdleSpawn IdleMapSpawnCheck(float dt);
    // A weighted index into `RL`: the first whose running sum exceeds a draw from [0, total).
    static int IdleMapEnemyIDRand(const std::vector<int>& RL);

    // --- Boss skills (BattleManager_Skills.cpp) ---
    // The base cap plus the heroes' bonus once the hero bonus block exists.
    static float SkillEnegyMax();
    static float GetSkillSpeed();
    void ChangeSkillEnegyPoint(float k);
    void ResetBossSkill();
    [[nodiscard]] bool UseBossSkill(int index);
    void UpdateBossSkill();
    void BossSkillOver(int index);
    void SetAllSkillOver();
    void SetBombBlack(bool b);
    // The touch released over `target`: one air strike, when energy and charges allow.
    void DropAirStrike(const glm::vec3& target);
    bool IsAutoWeaponSpeedUp() const { return NowState == State::Boss && SkillSpeedUpTime > 0; }
    bool IsRepairSkillActive() const { return SkillHealActiveTimes > 0; }
    void AutoGunKillEnemy();
    bool IsAutoSpeedUpByKill() const { return AutoGunKillSpeedUpTime > 0; }
    void ResetAutoGunSpeedByKill() { AutoGunKillSpeedUpTime = 0; }
    // The air strike's cost after the heroes' reduction, never below 0.
    static int AirStrikeCost();

    // Back to the start-of-run values (tests).
    static void ResetStatics();

private:
    int SkillHealTicks = 0;  // ticks of the running repair, for the per-tick share
};
