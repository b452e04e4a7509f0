#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

class EnemyController;

// The dying enemy as enemy loot needs it.
struct LootEnemySource {
    glm::vec3 aimPoint{0.0f};  // the aim point, or the object's position when it has none
    bool isTank = false;       // pickups of a tank start one unit higher
    int Level = 1;
    int KilledByWeaponID = -1;
};

// The loot service: rolls the designer loot tables into entries, turns chest and reward rolls
// into cards granted to the profile, and keeps the heroes and weapons the team level unlocked.
// Every member is static and used on the main thread only.
class LootManager : public engine::Behaviour {
public:
    enum class LootType : int {
        None = -1,
        Group = 0,
        Gold = 1,
        Diamond = 2,
        DiamondRed = 3,
        Bullet = 4,
        Spirit = 5,
        Book1 = 11,
        Book2 = 12,
        Book3 = 13,
        HeroCard = 21,
        HeroEquip = 22,
        WeaponCard = 31,
        TurretRank = 41,
        TurretUnlock = 42,
        TurretGear = 45,
        AttPlus = 80,
        LifePlus = 81,
        Item = 90,
        Chest = 99,
    };

    struct LootItemInfo {
        LootType Type = LootType::None;
        int Value = 0;
        LootItemInfo() = default;
        LootItemInfo(LootType type, int value) : Type(type), Value(value) {}
        bool operator==(const LootItemInfo&) const = default;
    };

    // One reward card as the reward screens show it.
    struct CardInfo {
        LootType lootType = LootType::None;
        double lootValue = 0;
        bool operator==(const CardInfo&) const = default;
    };

    // Nested groups deeper than this are dropped: a loop in the tables must not recurse forever.
    static constexpr int MaxGroupDepth = 16;

    inline static std::map<LootType, std::string> LootPathDictionry;
    inline static bool PathInit = false;
    inline static std::vector<int> HeroUnlockList;
    inline static std::vector<int> WeaponUnlockList;
    inline static std::array<std::vector<int>, 4> HeroUnlockList_Color;
    inline static std::array<std::vector<int>, 4> WeaponUnlockList_Color;
    inline static std::vector<LootItemInfo> lootItemInfos;
    inline static std::vector<int> HeroListRandomEquip;
    inline static std::vector<int64_t> TempRandomChance;

    // Where pickups are born (`LootObj` fills it while the battle exists): path, position, index and
    // count among siblings, type, value and the level the value scales with. Unset: nothing is spawned.
    inline static std::function<void(const std::string& path, glm::vec3 position, int lootIndex,
                                     int lootCount, LootType type, double value, int level)>
        SpawnPickup;

    using LootSource = LootEnemySource;

    // Rolls LootID (ordinary enemy loot 1 may become a box or offline gold) into pickups.
    static void EnemyLoot(int LootID, const LootSource& enemy);
    // The same roll for a damageable object (its aim point, level and killing weapon). A template
    // only so that a braced source, EnemyLoot(id, {}), still means the overload above.
    template <class Enemy>
    requires std::derived_from<Enemy, EnemyController>
    static void EnemyLoot(int LootID, const Enemy& enemy) { EnemyLoot(LootID, enemy.GetLootSource()); }

    static void InitPath();
    static const std::string* PickupPath(LootType type);

    // Spawns one pickup of a type that has a pickup path; other types spawn nothing.
    static void CreatOneLoot(float Pos_x, float Pos_y, float Pos_z, LootType lootType, double val,
                             int lootIndex, int lootCount);
    static void CreatOneLoot(glm::vec3 Pos, LootType lootType, double val, int lootIndex, int lootCount) {
        CreatOneLoot(Pos.x, Pos.y, Pos.z, lootType, val, lootIndex, lootCount);
    }

    // Appends the entries rolled from table LootID to lootItemInfos (the caller clears it).
    static void GetLootList(int LootID);
    // Appends the entry of one won element (none when a random id has no candidate).
    static void AddElementToLootInfos(LootType lootType, int ID);

    static std::vector<CardInfo> GetChestRandomItems(int LootID, bool SaveItem, int MaxNum,
                                                     double AdditionalGold);
    static std::vector<CardInfo> GetOneItem(const CardInfo& CI);
    static void GetOneItem_NoAnimation(const CardInfo& CI);
    static std::vector<CardInfo> GetStableGold(const CardInfo& CI);

    static void CreatUnlockList();

    // The gold of one idle-map level: m_GoldDrop of the current map's enemy level times the team
    // gold bonus; 0 when the rows are missing.
    static double LevelGold();

    // Back to the start-of-run state (tests).
    static void ResetStatics();

private:
    static void RollTable(int LootID, int depth);
    static int RandomCard(const std::array<std::vector<int>, 4>& lists, int ID, bool heroes);
    static int RandomEquip(int ID);
    static int RandomOwnedHero(int quality);
    static void Grant(LootType type, int value);
};
