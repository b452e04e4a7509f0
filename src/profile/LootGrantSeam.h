#pragma once
#include <functional>
#include <string>
#include <vector>

// Where loot grants meet the profile. Every grant is recorded in `Granted` (in call order, the
// latest `MaxGranted` kept); with `ForwardToProfile` each is applied and saved through DataManager
// (hero and weapon cards and equipment through `DataManager::Active`). A grant that cannot be
// applied (no profile loaded, or a card or piece while no DataManager exists) is refused: logged,
// neither recorded nor applied, and answered false.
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

    // A running game grants on every kill; the record drops its oldest half once it is full.
    static constexpr size_t MaxGranted = 4096;
    inline static std::vector<Grant> Granted;
    inline static bool ForwardToProfile = true;

    // DataManager.IdleMapID by default (1 without a loaded profile).
    inline static std::function<int()> IdleMapID;
    // Pins DataManager.TotalHeroAtt_DropGoldAdd for tests; unset reads the team totals.
    inline static std::function<double()> TotalHeroAtt_DropGoldAdd;
    // DataManager.CreatNewHeroItemInfo(row) by default: the points of new equipment.
    inline static std::function<int(int row)> CreatNewHeroItemInfo;
    // GetNewWeapon.NewWeaponID and GetNewWeapon.NewHeroID: the weapons (and turrets) and heroes
    // obtained for the first time, waiting for the reveal screen.
    inline static std::vector<int> NewWeaponID;
    inline static std::vector<int> NewHeroID;

    static bool Record(const Grant& grant);
    static int CurrentIdleMapID();
    static double DropGoldAdd();
    static int NewHeroItemMark(int row);

    // Back to the defaults: no hooks, nothing recorded.
    static void ResetStatics();
};
