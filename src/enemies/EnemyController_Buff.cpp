/*
 * Keeps an enemy's buff list and turns it into the factors and sums that damage rules ask for. An
 * id splits into group (id / 100) and rank (id % 100), and AddBuff keeps one entry per group.
 * UpdateBuff ticks the entries and drops the finished ones, while the targeted removals merely end
 * entries through BuffLiftTimeOver and erase nothing themselves. A tick can kill the owner and
 * empty the list in mid-update, so the update guards its index and retired entries outlive it.
 */
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/DataTables.h"
#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Random.h"
#include "projectiles/Flame_Square.h"

void EnemyController::AddBuff(int id) {
    if (!DataTables::GetEnemyBuffData(id)) return;
    if (dynamic_cast<ObstacleController*>(this)) return;
    for (auto& entry : Buffs) {
        if (entry->TableBuffID == id) {
            entry->AddBuff();
            return;
        }
        // Holding 302, an incoming 305 raises the entry to 305 and then stacks it. Holding 307,
        // the same 305 just stacks and the higher rank stays.
        if (entry->TableBuffID / 100 == id / 100) {
            if (entry->TableBuffID % 100 < id % 100) entry->ResetBuffID(id);
            entry->AddBuff();
            return;
        }
    }
    auto buff = std::make_unique<EnemyBuff>();
    EnemyBuff* raw = buff.get();
    // The entry is numbered and in the list before its Init runs, so code reached from there
    // already finds it. The raw pointer stays valid because moving a unique_ptr does not move the
    // object.
    raw->Serial = ++buffSerial;
    Buffs.push_back(std::move(buff));
    raw->Init(id, this);
}

void EnemyController::DropBuffAt(size_t index) {
    // The speed change must be undone first, as the erase destroys the entry.
    Buffs[index]->UndoSpeedChange();
    Buffs.erase(Buffs.begin() + std::ptrdiff_t(index));
}

void EnemyController::UpdateBuff() {
    ++buffUpdateDepth;
    // Walking from the end lets an entry be dropped without skipping its neighbour, and entries
    // appended by a tick lie behind the index.
    for (size_t i = Buffs.size(); i-- > 0;) {
        if (i >= Buffs.size()) continue;  // a tick's kill emptied the list
        EnemyBuff* entry = Buffs[i].get();
        // The slot is compared again because the tick may have changed the list. The ticked entry
        // is still alive in retiredBuffs after a kill, so no new entry can have its address.
        if (entry->UpdateBuff() == -1 && i < Buffs.size() && Buffs[i].get() == entry) DropBuffAt(i);
    }
    // Counting depth frees the retired entries when the outermost update ends, not in a nested
    // one.
    if (--buffUpdateDepth == 0) retiredBuffs.clear();
}

int EnemyController::BuffExist(int id) const {
    for (const auto& entry : Buffs)
        if (entry->TableBuffID == id) return entry->Overlapping;
    return 0;
}

bool EnemyController::HoldsBuff(const EnemyBuff* entry, int serial) const {
    for (const auto& held : Buffs)
        if (held.get() == entry) return held->Serial == serial;
    return false;
}

// Takes a group number, not an id: 3 matches 300 to 399. The answer is the stack count, 0 if the
// group is absent.
int EnemyController::CheckBuff(int BuffGroupId) const {
    for (const auto& entry : Buffs)
        if (entry->TableBuffID / 100 == BuffGroupId) return entry->Overlapping;
    return 0;
}

void EnemyController::RemoveAllBuff(bool IsDieRemove) {
    for (size_t i = Buffs.size(); i-- > 0;) {
        // The explosion check needs the entry's id, so it comes before the entry is ended.
        if (IsDieRemove) Flame_Square::TryToExplosion(Buffs[i]->enemyBuffData->m_ID, this);
        Buffs[i]->BuffLiftTimeOver();
    }
    // A tick that kills its owner is still running: its entry lives until the update ends.
    if (buffUpdateDepth > 0)
        for (auto& entry : Buffs) retiredBuffs.push_back(std::move(entry));
    Buffs.clear();
}

void EnemyController::RemoveBuff(int BuffGroupID) {
    for (size_t i = Buffs.size(); i-- > 0;)
        if (Buffs[i]->TableBuffID / 100 == BuffGroupID) Buffs[i]->BuffLiftTimeOver();
}

void EnemyController::RemoveBuffByCondition(int Condition) {
    for (size_t i = Buffs.size(); i-- > 0;)
        if (Buffs[i]->enemyBuffData->m_RemoveCondition == Condition) Buffs[i]->BuffLiftTimeOver();
}

// Factors multiply. A ratio entry with m_Value2 of 0.1 at 3 stacks gives 1.3; poison at 5 percent
// per stack and 4 stacks gives 1.2; together 1.56. An m_Value1 of -1 matches every damage type.
float EnemyController::GetDamageRatioByBuff(DamageType damageType) const {
    float r = 1;
    const HeroAttInfo* hero = AttClass::heroAttInfo.get();
    for (const auto& entry : Buffs) {
        const EnemyBuffData& d = *entry->enemyBuffData;
        const float n = float(entry->Overlapping);
        if (entry->buffType == EnemyBuff::Type::FixDamageRatio &&
            (d.m_Value1 == -1 || d.m_Value1 == float(int(damageType))))
            r *= 1 + d.m_Value2 * n;
        if (entry->IsPoison() && hero) r *= (hero->PosionDamageByOverlapping * n + 100) / 100;
    }
    return r;
}

// The first stack gives m_Value1 and each further one adds m_Value2: 10 and 5 at 3 stacks make 20.
float EnemyController::GetCritByBuff() const {
    float sum = 0;
    for (const auto& entry : Buffs)
        if (entry->buffType == EnemyBuff::Type::BeCritChanceAdd)
            sum += entry->enemyBuffData->m_Value1 +
                   entry->enemyBuffData->m_Value2 * float(entry->Overlapping - 1);
    return sum;
}

float EnemyController::GetResistDisintByBuff() const {
    float sum = 0;
    for (const auto& entry : Buffs)
        if (entry->buffType == EnemyBuff::Type::ResistDisintRatio)
            sum += entry->enemyBuffData->m_Value1 +
                   entry->enemyBuffData->m_Value2 * float(entry->Overlapping - 1);
    return sum;
}

// Each entry leaves a share: m_Value3 of 20 and m_Value4 of 10 at 2 stacks cut 30 percent, so 0.7.
// Several entries multiply.
float EnemyController::GetReduceDisintDamageByBuff() const {
    float k = 1;
    for (const auto& entry : Buffs)
        if (entry->buffType == EnemyBuff::Type::ResistDisintRatio) {
            const EnemyBuffData& d = *entry->enemyBuffData;
            k *= (100 - (d.m_Value3 + d.m_Value4 * float(entry->Overlapping - 1))) / 100;
        }
    return k;
}

bool EnemyController::CanAddPosionBuff() const {
    const HeroAttInfo* hero = AttClass::heroAttInfo.get();
    const float h = hero ? hero->PosionAddBuffChance_HeavyArmor : 0.0f;
    // Rolls when called, so cases with a fixed answer use up no random number. A chance of 0 fails
    // without a roll.
    auto chance = [h] { return h > 0 && h > float(engine::Random::Range(0, 100)); };
    switch (GetDamageType()) {
        case EnemyDamageType::HeavyAmmor:
            return chance();
        case EnemyDamageType::Obstacle:
            return false;
        case EnemyDamageType::NoAmmor:
            if (!EnemyTableData) return false;
            if (EnemyTableData->m_Species < 3) return true;
            if (EnemyTableData->m_Species == 3) return chance();
            return false;
    }
    return false;
}
