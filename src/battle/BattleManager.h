#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

struct EnemyInfoData;
struct EnemyInfoData_Stage;
struct IdleMapData;
struct MapData;
class EnemyController;
class ObstacleInfo;

// The battlefield driver: one instance in the main scene for the whole run. Almost all battle
// state is static so that enemies, obstacles, weapons and the HUD read it without a reference.
// The per-frame chain in Update has a fixed order; every enemy's own updates run beside it.
class BattleManager : public engine::Behaviour {
public:
    enum class State { Idle = 0, Boss = 1 };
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
        TurretInfinity = 12,
    };
    enum class BossStateType {
        Normal = 0,
        NormalBoss = 1,
        Defence = 2,
        Speed = 3,
        Obstacal = 4,
        Gold = 5,
        Turret = 6
    };

    // One scheduled spawn. Pos.x below 0 is the left edge, 5 or more the right edge.
    struct EnemyBornInfo {
        int EnemyId = 0;
        glm::vec2 Pos{0.0f};
        float BornTime = 0;  // stage-clock second of the spawn
        int ScalePercent = 100;
        int AttackPercent = 100;
        int HpPercent = 100;
        int EnemyInfoAttackRange = 0;  // 1 or more replaces a positive row range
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

    static constexpr int MapPointInfoXLength = 5;
    static constexpr int MapPointInfoYLength = 20;
    static constexpr int AttackPosNum = 11;  // attack slot i stands at world x = i - 5
    static constexpr float PointDistance = 2;
    static constexpr float PointStartX = -4;
    static constexpr float PointStartZ = 5;

    inline static BattleManager* Active = nullptr;  // set in Awake

    // Live damageable objects in join order. An enemy joins in its Init and leaves at its death,
    // or in its own teardown when it is destroyed without dying.
    inline static std::vector<EnemyController*> enemys;
    // Registered footprints (turret slots too); each leaves in its own teardown.
    inline static std::vector<ObstacleInfo*> obstacles;
    inline static bool obstacleChangeFlag = false;
    // Indexed [x][y]: the cell type (EnemyMoveManager::ObstacleType) and the obstacle top height.
    inline static std::array<std::array<int, MapPointInfoYLength>, MapPointInfoXLength> MapPointInfo{};
    inline static std::array<std::array<float, MapPointInfoYLength>, MapPointInfoXLength>
        MapPointObstacleHeightInfo{};
    inline static bool BattleStart = false;
    inline static float BattleStartTime = 0;  // the stage clock
    inline static const MapData* MapID_Now = nullptr;
    inline static std::shared_ptr<const EnemyInfoData> EnemyInfoData_Now;
    inline static int StageID = 0;
    inline static int EnemyBornIndex = -1;
    inline static bool CreatEnemyFinishFlag = false;
    // The enemies holding each attack slot; an enemy leaves them at its death or its teardown.
    inline static std::array<std::vector<EnemyController*>, AttackPosNum> enemyControllerByAttackPos;
    inline static std::vector<EnemyBornInfo> enemyBornInfos;
    inline static State NowState = State::Idle;
    inline static BossState NowBossState = BossState::Normal;
    inline static BossStateType NowBossStateType = BossStateType::Normal;
    inline static int KillNum = 0;
    inline static int NowIdleMapID = 1;
    inline static const IdleMapData* idleMapDataNow = nullptr;
    inline static float EndTimer = 0;  // seconds left on the stage timer; 0 without one
    inline static int GearNum = 0;
    inline static bool BombSelectArea = false;
    inline static float SkillEnegy = 0;
    inline static float _SkillEnegyMax = 100;
    inline static float _GetSkillSpeed = 3;
    inline static std::vector<BossBattleSkill> bossBattleSkills;
    inline static bool GetBossLootFlag = false;
    inline static int BombIndex = 0;
    inline static int _ChangeStageTimes = 0;  // stage changes so far; pooled effects end at each

    // Scene values.
    engine::Handle<engine::Object> BattleCamera;
    engine::Handle<engine::Object> UICamera;
    engine::Handle<engine::Object> EnemyRoot;
    engine::Handle<engine::Object> MapRoot;
    engine::Handle<engine::Object> PowerUpGroupObj;
    engine::Handle<engine::Object> MapLight;
    engine::Handle<engine::Object> bombArea;
    float BossWinDelayTime = 0;
    float StageMoveAnimationDelayTime = 0;

    // Map objects.
    engine::Handle<engine::Object> MapObj;
    std::vector<engine::Handle<engine::Object>> ObstacleObjList;

    // Idle map.
    float IdleMapCreatEnemyDelayMax = 0.5f;
    float IdleMapCreatEnemyDelay = 0.5f;
    float IdleCheckTime = 0;
    float IdleCheckTimeMax = 3;
    int IdleMapChestChance = 50;
    float IdleMapChestTimeMax = 50;
    float IdleMapChestTime = 35;
    std::vector<std::array<int, 2>> IdleCreatEnemy1PosList;
    std::vector<std::array<int, 2>> IdleCreatEnemy2PosList;
    std::vector<std::array<int, 2>> IdleCreatEnemy3PosList;

    // Staged battles.
    bool NextStageAnimationFlag = false;
    int ClearStageNum = 0;

    // Boss skills.
    float SkillHealTimeMax = 1;
    float SkillHealTime = 0;
    int SkillHealActiveTimes = 0;
    float SkillSpeedUpTime = 0;        // automatic-gun speed-up skill time left
    float AutoGunKillSpeedUpTime = 0;  // kill-triggered speed-up time left
    bool SelectAreaState = false;
    glm::vec3 bombPos{0.0f};

    // The damageable object a hit collider belongs to; none when it belongs to none.
    static EnemyController* GetEnemyController(const engine::Object* Obj);
    // Footprint registration; the grid is rebuilt on the next frame.
    static void AddNewObstacle(ObstacleInfo* obstacleInfo);
    static void RemoveObstacle(ObstacleInfo* obstacleInfo);
    static void ResetMapPointInfo();
    static void UpdateInitMapPointInfo();
    static int ChangeStageTimes() { return _ChangeStageTimes; }
    static void ChangeStageTimes(int value) { _ChangeStageTimes = value > 1000000 ? 1 : value; }
    bool IsLastStageOfBossFight() const;
    static bool IsTimerActive();
    // The current stage's record in a staged battle; none in the idle state or without a script.
    static const EnemyInfoData_Stage* CurrentStage();

    // The world point of grid cell (x, y) at height 0; lanes below 0 and above 4 are the edges.
    static glm::vec3 CellToWorld(int x, int y);

    // The base cap plus the heroes' bonus once the hero bonus block exists.
    static float SkillEnegyMax();
    void ChangeSkillEnegyPoint(float k);
    bool IsAutoWeaponSpeedUp() const { return NowState == State::Boss && SkillSpeedUpTime > 0; }
    bool IsAutoSpeedUpByKill() const { return AutoGunKillSpeedUpTime > 0; }
    bool IsRepairSkillActive() const { return SkillHealActiveTimes > 0; }

    // An enemy's death: it leaves the live list and, in the idle map, counts as a kill.
    void EnemyDie(EnemyController* E);
    // Builds the idle map of the profile's idle map id; leaves idleMapDataNow none when that row
    // is missing, so the next frame tries again.
    void StartIdleMap();
    // A lost staged battle; ResultType 1 road blocks destroyed or the player left, 2 time out.
    void Lose(int ResultType);
    // The staged-battle and idle-map steps of the per-frame chain.
    void CheckBossStageClear();
    void UpdateBattleMap();
    void UpdateIdleMap();
    // The air strike's aiming, each frame while it is armed, from the first finger.
    void UpdateSelectArea();
    // One frame of the aiming from what the finger did: a touch begun (over the interface or not),
    // held over a ground point ((0, 0, 0): none), or lifted.
    struct AimTouch {
        bool began = false;
        bool overUi = false;
        bool held = false;
        bool ended = false;
        glm::vec3 ground{0.0f};
    };
    void SelectArea(const AimTouch& touch);

    // Whether the air strike's target marker shows.
    struct SkillEffects {
        bool Marker = false;
    };
    SkillEffects skillEffects;

    // --- Staged battles (BattleManager_Battle.cpp) ---
    // The boss button: the idle map's boss fight, or the idle map's win when it has none.
    void BossFightStart(int TrailWeaponID);
    void BattleActiveStart(int MID, BossState bossState);
    // Loads the map and its script and resets the battle state; false, logged, when either is missing.
    bool StartNewBattle(int MapID);
    void StageClear(float DelayTime, bool UnderFlag);
    void LoadNewStage();
    void CreatMapObj();
    void Win(float t);
    void Win_IdleMap();
    bool PowerUpFlag() const;
    void CheckPowerUpFlag();
    void HidePowerUpGroup();

    // --- Spawn schedule (BattleManager_Spawn.cpp) ---
    bool InitEnemyBornInfoList();
    EnemyController* CreatNewEnemy(const EnemyBornInfo& enemyBornInfo, int Level);
    void CreatEnemyByGate(int GateEnemyGroupID, glm::vec2 GatePos, float CreatEnemyHpFix,
                          float CreatEnemyAttackFix);
    void AddEnemyBornInfo(int ID, glm::vec2 Pos, int AttackPercent, int HpPercent, int ScalePercent,
                          float DelayTime, int LootID, int EnemySetValue);

    // --- Idle map (BattleManager_Idle.cpp) ---
    enum class IdleSpawn { None, Enemy, Chest };
    // The periodic check of the idle map for a frame of `dt` seconds: whether an ordinary enemy
    // or a flying chest comes now. Counts the flying chests in the profile.
    IdleSpawn IdleMapSpawnCheck(float dt);
    // A weighted index into `RL`: the first whose running sum exceeds a draw from [0, total).
    // Seeds a freshly built idle map over a few frames.
    engine::Routine IdleMapCreatNewEnemy();
    static int IdleMapEnemyIDRand(const std::vector<int>& RL);
    // One idle enemy on cell (x, y); none without its row or template.
    EnemyController* CreatNewEnemy(int EnemyId, int x, int y, int LootID);

    // --- Boss skills (BattleManager_Skills.cpp) ---
    static float GetSkillSpeed();
    void ResetBossSkill();
    [[nodiscard]] bool UseBossSkill(int index);
    void UpdateBossSkill();
    void BossSkillOver(int index);
    void SetAllSkillOver();
    void SetBombBlack(bool b);
    // The touch released over `target`: one air strike, when energy and charges allow.
    void DropAirStrike(const glm::vec3& target);
    // Shows or hides the target marker `bombArea`, keeping skillEffects.Marker in step.
    void ShowBombArea(bool b);
    void AutoGunKillEnemy();
    void ResetAutoGunSpeedByKill() { AutoGunKillSpeedUpTime = 0; }
    // The air strike's cost after the heroes' reduction, never below 0.
    static int AirStrikeCost();

    // Back to the start-of-run values (tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DelayWin(float t);
    engine::Routine DelayKillEnemy(engine::Handle<EnemyController> E, float t);
    engine::Routine StageMoveStart(bool UnderFlag);
    // The fade after `t` seconds: the under variant after a stage clear and an idle-map win.
    void ShowStageMoveAnimation(float t, bool under);
    engine::Routine DelayStageMoveAnimation(float t, bool under);
    void DestroyAllEnemies();
    void BuildMapObject(const std::string& path);
    void BuildObstacles(const std::string& paths);
    // One helicopter pass from the pool over `target`, numbered by the raised BombIndex.
    void SendHelicopter(const glm::vec3& target);

    engine::Handle<engine::Object> fadeObj;
    engine::Handle<engine::Object> fadeUnderObj;
    int SkillHealTicks = 0;  // ticks of the running repair, for the per-tick share
    // Counts the idle-map builds; a seeding routine of an earlier build stops, even on the same map.
    int IdleSeedGeneration = 0;
};
