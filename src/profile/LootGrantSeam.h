#pragma once
#include <functional>
#include <string>
#include <vector>

// Where loot grants meet the profile. Every grant is recorded in `Granted` (in call order); with
// `ForwardToProfile` each is applied and saved through DataManager (hero and weapon cards and
// equipment through `DataManager::Active`, so only while one exists). `Forward` sees every grant too.
// Readings are hooks over the DataManager readings, so tests can pin them.
class LootGrantSeam {
public:
    enum class Op {
        Gold,        // ChangeGoldNum(amount, save)
        Diamond,     // ChangeDiamondNum(amount)
        DiamondRed,  // ChangeDiamondRedNum(amount)
        Spirit,      // ChangeSpirit(amount)
        TechPoint,   // ChangeTechPointNum(kind, amount)
        HeroCard,    // GetHeroCard(id)
        HeroItem,    // GetHeroItem(packed value)
        WeaponCard,  // GetWeaponCard(id)
        Item,        // ChangeItemNum(id, count)
    };
    struct Grant {
        Op op = Op::Gold;
        double amount = 0;  // gold amount, diamonds, spirit, points, count, or the packed value
        int id = 0;         // hero, weapon or item id, or the research point kind
        bool operator==(const Grant&) const = default;
    };

    inline static std::vector<Grant> Granted;
    inline static std::function<void(const Grant&)> Forward;
    inline static bool ForwardToProfile = true;

    // DataManager.IdleMapID by default (1 without a loaded profile).
    inline static std::function<int()> IdleMapID;
    // Pins DataManager.TotalHeroAtt_DropGoldAdd for tests; unset reads the team totals.
    inline static std::function<double()> TotalHeroAtt_DropGoldAdd;
    // DataManager.CreatNewHeroItemInfo(row) by default: the points of new equipment.
    inline static std::function<int(int row)> CreatNewHeroItemInfo;
    // GetNewWeapon.NewWeaponID: weapons to announce as new.
    inline static std::vector<int> NewWeaponID;

    static void Record(const Grant& grant);
    static int CurrentIdleMapID();
    static double DropGoldAdd();
    static int NewHeroItemMark(int row);

    // Back to the defaults: no hooks, nothing recorded.
    static void Reset();
};
