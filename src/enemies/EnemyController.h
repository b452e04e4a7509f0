#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/BattleManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "profile/LootManager.h"
#include "projectiles/ShotTypes.h"

struct EnemyData;
class BattleEnemyHPBar;
class EnemyAImanager;
class EnemyBuff;
class EnemyMaterialManager;
class EnemyMoveManager;
class RagdollManager;
class RagdollBodyPart;
class Equip_Enemy_GeneralHitCollider;

namespace engine {
class Rigidbody;
}

// Every battlefield object with hit points: enemies and bosses, drones, eggs, tanks, armour and
// weapon parts, obstacles and road-block segments. It owns the hit points, level and attack, the
// armour class, the buffs and the loot id, and makes its behaviour, mover and material manager on
// its first Init. Kinds override the virtual operations.
class EnemyController : public engine::Behaviour {
public:
    using EnemyDamageType = ::EnemyDamageType;

    EnemyController();
    ~EnemyController() override;

    engine::Handle<engine::Object> AimPoint;    // texts, pickups and buff effects appear here
    engine::Handle<engine::Object> HpBarPoint;  // anchor of the health bar; none: no bar
    engine::Handle<BattleEnemyHPBar> hPBar;
    double Hp_Max = 100;
    double Hp = 100;  // exactly 0 at death; fractions are kept
    int Level = 1;
    double _AttackPower = 5;
    int _EnemySetValue = 0;
    EnemyDamageType enemyDamageType = EnemyDamageType::NoAmmor;
    engine::Handle<EnemyMaterialManager> enemyMaterialManager;
    // The body's own material manager, made on first use or cleared, then bound to this body.
    void BindMaterialManager();
    // The hero's weapon lets go of this body when it aims at it.
    void ReleaseHeroTarget();
    engine::Handle<EnemyMoveManager> enemyMoveManager;
    engine::Handle<EnemyAImanager> enemyAImanager;
    engine::Handle<RagdollManager> ragdollManager;
    std::vector<std::unique_ptr<EnemyBuff>> Buffs;  // oldest first
    int TableEnemyID = 0;
    const EnemyData* EnemyTableData = nullptr;
    int LootID = -1;
    glm::vec3 PosFix{0.0f};
    float PiercingRateReduce = 0;
    std::string HitRoadBlockSound;
    std::string DieSound;
    bool FallInWaterFlag = false;
    std::vector<engine::Handle<Equip_Enemy_GeneralHitCollider>> generalHitColliders;
    int KilledByWeaponID = -1;  // the weapon whose shot hit last; a damage-over-time tick clears it
    std::vector<engine::Handle<EnemyController>> AllEnemyControllers;  // own first, then child parts
    std::vector<engine::Handle<engine::Rigidbody>> AllRigidbodies;
    std::vector<glm::vec3> rigidV;
    float RigidDieUpdateTimeMax = 0.3f;
    float RigidDieUpdateTime = 0.3f;
    // Where loot appears for an object outside a scene (and the fallback of GetLootSource).
    glm::vec3 AimPointPosition{0.0f};

    // --- Virtual operations, in slot order ---
    virtual int EnemyInfoAttackRange() const { return _EnemySetValue; }
    virtual void EnemyInfoAttackRange(int value) { _EnemySetValue = value; }
    virtual bool IsDead() const { return Hp <= 0; }
    virtual bool IsHpMax() const { return Hp >= Hp_Max; }
    virtual void Init(const BattleManager::EnemyBornInfo& enemyBornInfo, int EnemyLevel);
    virtual void Init(int EnemyID, int EnemyLevel, int HpPercent, int AttackPercent, int LootTableID,
                      int ScalePercent, int TableEnemyInfoAttackRange);
    virtual void UpdateDoSth();
    virtual bool HpCanBeChange() const { return Hp > 0; }
    // -1 refused (dead), 0 absorbed, 1 hit, 2 killed, 3 killed with the head-shot text flag.
    virtual int GetDamage(double damage, DamageType damageType, int TextFlag);
    // -1 refused (dead), 0 already full, 1 healed; a heal arrives as a negative amount.
    virtual int GetHeal(double damage, DamageType damageType, int TextFlag);
    // Like GetDamage without the raise to 1 and the flash; a kill answers 2, never 3.
    virtual int GetAdditionalDamage(double damage, DamageType damageType, int Type);
    virtual void ShowAdditionalText(double damage, int Type);
    virtual void ShowMissText();
    virtual void Die();
    virtual void AddBuff(int id);
    virtual void UpdateBuff();
    virtual int BuffExist(int id) const;
    virtual void RemoveAllBuff(bool IsDieRemove);
    virtual void ShowBossLootObj();
    virtual void ShowStageClearLootObj();
    virtual void ShowLootObj_Enemy();
    virtual void ShowLootGold();
    virtual engine::Routine DelayFadeOut(float t);
    virtual void FadeOutOver();
    virtual void GetallEnemyControllers();
    virtual void RemoveBuffByCondition(int Condition);
    virtual EnemyDamageType GetDamageType() const;
    virtual bool CanAddPosionBuff() const;
    virtual bool IsDisintEffect() const { return GetDamageType() != EnemyDamageType::Obstacle; }

    // --- Plain operations ---
    double AttackPower() const { return _AttackPower; }
    void AttackPower(double value) { _AttackPower = value; }
    // Remaining health in percent for bars and healers (a raised shield counts instead).
    virtual double NowHpPercent() const;
    void SetBornPos(int x, int y);
    void MakeEnemyDie();
    void Moving();
    void MoveOver();
    void AttackOver();
    void EnemyWeaponFire();
    void AttackHitTarget(float ratio);
    bool isAttacking() const;
    bool IsUsingEquip() const;
    float GetPiercingRateReduce() const;
    bool isHuman() const;
    void DropAllProjectiles();

    const std::vector<std::unique_ptr<EnemyBuff>>& GetBuffList() const { return Buffs; }
    void RemoveBuff(int BuffGroupID);
    int CheckBuff(int BuffGroupId) const;
    // Whether this very entry is still in the list: the address and its number on this enemy, so a
    // later entry at a reused address is not taken for it.
    bool HoldsBuff(const EnemyBuff* entry, int serial) const;
    float GetDamageRatioByBuff(DamageType damageType) const;
    float GetCritByBuff() const;
    float GetResistDisintByBuff() const;
    float GetReduceDisintDamageByBuff() const;

    // The kill push (only results 2 and 3 push).
    static void Ragdoll(RagdollBodyPart* bodyPart, int hitResult, glm::vec3 dirV3);
    void DamageRagdoll();
    void SetRagdollWhenDie();
    void SetRagdollWhenReborn();
    void InitRigidVWhenFallInWater();
    void UpdateRigidVWhenFallInWater();
    void RigidDieUpdate();

    // The dying object as loot rolls need it: where the pickups start, their level, the weapon
    // that made the kill. A tank's pickups start one unit higher.
    virtual LootEnemySource GetLootSource() const;
    // Where the aim point stands in the world (the object's own position without one).
    glm::vec3 AimPointWorldPosition() const;

protected:
    void Update() override;
    void OnDestroy() override;

    engine::Routine ResetRagdoll();
    engine::Routine DelayZombieRoar();
    // The loot choice of a death: own, stage-clear or boss loot by the battle rules.
    void ChooseLoot();
    // Takes one entry out of the list with what it applied undone.
    void DropBuffAt(size_t index);

private:
    int buffUpdateDepth = 0;
    int buffSerial = 0;  // numbers the entries this enemy has taken
    std::vector<std::unique_ptr<EnemyBuff>> retiredBuffs;
};
