#pragma once
#include <vector>

struct EnemyBuffData;
class EnemyController;

// One timed effect on an enemy: a life (900 s or more never runs down), a tick period and a stack
// count. The enemy's Buffs list owns it; an enemy holds one entry per buff group (id / 100).
class EnemyBuff {
public:
    enum class Type {
        GetDamage = 0,
        FixDamageRatio = 1,
        FixAttackRatio = 2,
        FixSpeedRatio = 3,
        BeCritChanceAdd = 4,
        ResistDisintRatio = 5,
        Null = 999
    };

    static constexpr float PermanentLifeTime = 900;

    Type buffType = Type::GetDamage;
    float LifeTime = 0;
    float LifeTimeMax = 0;
    float ActiveTime = 0;  // seconds to the next activation
    int Overlapping = 0;
    bool ShowFlag = true;
    int TableBuffID = 0;
    const EnemyBuffData* enemyBuffData = nullptr;
    EnemyController* OwnerController = nullptr;  // the enemy whose list owns this entry
    bool BuffActiveFlag = false;
    int Serial = 0;  // the entry's number on its enemy, set before Init

    // False when the id has no row.
    bool Init(int BuffID, EnemyController* enemyController);
    void ResetBuffID(int BuffID);
    // The same id once more: the life starts over and one stack is added up to the limit.
    void AddBuff();
    // 0 keep, -1 drop the entry.
    int UpdateBuff();
    void BuffActive();
    // Life 0; the entry leaves at the next update.
    void SetBuffOver();
    // Ends the buff, undoing what a speed buff applied.
    void BuffLiftTimeOver();
    // Undoes every speed change this entry applied, once; nothing when it applied none. Every way
    // out of the list calls it.
    void UndoSpeedChange();

    bool IsPoison() const;
    int StackLimit() const;

private:
    float StartLife() const;
    // What a speed buff multiplied in, factor pair per activation (attack/idle/timer, move).
    struct SpeedFactors {
        float v1 = 1;
        float v2 = 1;
    };
    std::vector<SpeedFactors> appliedSpeed;
    bool moveSpeedApplied = false;
    bool ended = false;

    friend class EnemyController;
    friend class EnemyMoveManager;
};
