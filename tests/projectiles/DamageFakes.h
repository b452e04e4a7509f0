/*
 * Stands in for the battle around the damage formula, so a test can set each input as a plain
 * field and read back what the formula did. The target answers questions about armour, buffs and
 * hit points, and takes hits that really lower its hit points, so a first blow can decide whether
 * follow-up blows come. The context supplies attack values, research, team bonuses and random
 * numbers, and logs draws, reports and kill events in call order. The two share no state; a test
 * sets the fields before the hit and reads the logs afterwards.
 */
#pragma once
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "combat/HeroAttInfo.h"
#include "data/EnemyData.h"
#include "projectiles/DamageContext.h"
#include "projectiles/DamageTarget.h"

namespace projtest {

// A target that keeps its hit points and records every call the formula makes on it.
class FakeTarget : public DamageTarget {
public:
    // The last field holds the head-shot or critical flag for entries in hits, and the kind of
    // extra damage for entries in extras.
    struct Hit {
        double amount;
        DamageType type;
        int flagOrKind;
        bool operator==(const Hit&) const = default;
    };

    double hp = 1'000'000;
    bool locked = false;  // hit points cannot change now
    int tableId = 5;
    EnemyData row;
    bool hasRow = true;
    EnemyDamageType armour = EnemyDamageType::NoAmmor;
    bool standingStill = false;
    glm::vec3 position{0.0f};
    int killedBy = 0;
    std::map<int, int> buffs;  // buff id -> stacks
    bool canPoison = false;
    float critByBuff = 0;
    float ratioByBuff = 1;
    float resistDisint = 0;
    float reduceDisint = 1;
    bool usingEquip = false;

    std::vector<Hit> hits, extras;
    std::vector<int> added;
    int lootGold = 0;

    bool IsDead() const override { return hp <= 0; }
    int TableEnemyID() const override { return tableId; }
    const EnemyData* EnemyTableData() const override { return hasRow ? &row : nullptr; }
    EnemyDamageType GetDamageType() const override { return armour; }
    bool IsStandingStill() const override { return standingStill; }
    double Hp() const override { return hp; }
    glm::vec3 Position() const override { return position; }
    int KilledByWeaponID() const override { return killedBy; }
    void SetKilledByWeaponID(int id) override { killedBy = id; }
    int GetDamage(double d, DamageType t, int flag) override {
        // Logged before any check, so a hit on a locked target or one of zero damage still
        // appears, with the amount as it was passed in.
        hits.push_back({d, t, flag});
        if (locked) return -1;
        // A fraction counts as one whole point: 0.4 takes 1 hit point, while 0 or less takes
        // nothing and returns 0.
        if (d > 0 && d < 1) d = 1;
        if (d <= 0) return 0;
        hp -= d;
        if (hp > 0) return 1;
        hp = 0;
        // The result codes are -1 locked, 0 no damage, 1 survived, 2 killed and 3 killed by a hit
        // with flag 2.
        return flag == 2 ? 3 : 2;
    }
    int GetAdditionalDamage(double d, DamageType t, int kind) override {
        // Unlike GetDamage, this raises no fraction to 1, so a minimum of 1 seen in extras was
        // applied by the caller. A kill here returns 2 whatever the kind.
        extras.push_back({d, t, kind});
        if (locked) return -1;
        if (d <= 0) return 0;
        hp -= d;
        if (hp > 0) return 1;
        hp = 0;
        return 2;
    }
    int CheckBuff(int group) const override {
        // Buff ids carry their group in front of the last two digits: 100102 / 100 = 1001. The
        // lowest matching id gives the answer; stacks of several buffs in one group are not
        // summed.
        for (auto [id, n] : buffs)
            if (id / 100 == group) return n;
        return 0;
    }
    int BuffExist(int id) const override {
        auto it = buffs.find(id);
        return it == buffs.end() ? 0 : it->second;
    }
    bool CanAddPosionBuff() override { return canPoison; }
    // Only logs the id. The buffs map stays as it was, so BuffExist and CheckBuff do not see a
    // buff added during the hit.
    void AddBuff(int id) override { added.push_back(id); }
    float GetCritByBuff() const override { return critByBuff; }
    float GetDamageRatioByBuff(DamageType) const override { return ratioByBuff; }
    float GetResistDisintByBuff() const override { return resistDisint; }
    float GetReduceDisintDamageByBuff() const override { return reduceDisint; }
    void ShowLootGold() override { ++lootGold; }
    bool IsUsingEquip() const override { return usingEquip; }
};

// The battle around a hit: plain values, a scripted random source that records every range asked,
// and a record of every report.
class FakeContext : public DamageContext {
public:
    struct Report {
        Achievment::Type type;
        int v1, v2, v3;
        double num;
    };

    double attack = 1000;
    double autoAttack = 0;
    double idleEnemyHp = 0;
    bool speedUp = false;
    std::map<int, double> tech;
    // Starts with a default block present; resetting it makes HeroBlock return null. The pointer
    // HeroBlock gives refers to this member and does not outlive a reset.
    std::optional<HeroAttInfo> block{std::in_place};
    std::map<int, float> buffAtt;  // WeaponAtt value -> summed buff bonus
    float buffByHp = 0;
    int deck[3] = {0, 0, 0};
    std::map<int, std::set<int>> groups;  // group id -> listed weapon ids
    std::set<int> group1Members;          // what the table's group test answers for group 1
    std::optional<glm::vec3> hero = glm::vec3(0.0f);
    int heroIndex = 2;

    std::deque<int> script;                  // next random values; past its end the range's top
    std::vector<std::pair<int, int>> draws;  // every range asked, in order
    std::vector<Report> reports;
    std::vector<glm::vec3> headShotEffects;
    int autoGunKills = 0;
    std::vector<int> killEvents;
    std::vector<double> roadBlockDamage;

    double TotalHeroAtt_Attack() const override { return attack; }
    double TotalHeroAtt_AutoAttack() const override { return autoAttack; }
    double IdleMapEnemyHp() const override { return idleEnemyHp; }
    bool IsAutoWeaponSpeedUp() const override { return speedUp; }
    double TechAtt(Tech::AttEnum key) const override {
        auto it = tech.find(int(key));
        return it == tech.end() ? 0 : it->second;
    }
    const HeroAttInfo* HeroBlock() const override { return block ? &*block : nullptr; }
    float GetBuffAtt(WeaponAtt key, int, const DamageTarget*) const override {
        auto it = buffAtt.find(int(key));
        return it == buffAtt.end() ? 0 : it->second;
    }
    float GetBuffAddDamageByEnemyHp(int, const DamageTarget*) const override { return buffByHp; }
    // The slot is not checked, so it must be 0 to 2.
    int DeckWeaponID(int slot) const override { return deck[slot]; }
    bool InWeaponGroupList(int id, int group) const override {
        auto it = groups.find(group);
        return it != groups.end() && it->second.count(id);
    }
    bool CheckGroupByWeaponID(int id, int group) const override {
        return group == 1 && group1Members.count(id);
    }
    std::optional<glm::vec3> HeroPosition() const override { return hero; }
    int HeroIndex() const override { return heroIndex; }
    int RandomRange(int lo, int hi) override {
        // The range is logged even when the value comes from the script, and scripted values are
        // returned without a check against it.
        draws.emplace_back(lo, hi);
        // The top bound is exclusive: (0, 10000) gives 9999. With an empty script a chance
        // therefore fails unless it is certain, which makes unscripted tests repeatable.
        if (script.empty()) return hi - 1;
        int v = script.front();
        script.pop_front();
        return v;
    }
    void UpdateAchievment(Achievment::Type t, int a, int b, int c, double n) override {
        reports.push_back({t, a, b, c, n});
    }
    void ShowHeadShotEffect(const glm::vec3& p) override { headShotEffects.push_back(p); }
    void AutoGunKillEnemy() override { ++autoGunKills; }
    void KillEnemyBuffEvent(int id, DamageTarget*) override { killEvents.push_back(id); }
    void DamageRoadBlocks(double d, DamageTarget*) override { roadBlockDamage.push_back(d); }

    int CountReports(Achievment::Type t) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& r : reports) n += r.type == t;
        return n;
    }
};

}  // namespace projtest
