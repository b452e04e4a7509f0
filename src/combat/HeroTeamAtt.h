#pragma once
#include <functional>
#include <optional>

#include "combat/BaseAtt.h"

// The hero team's totals, summed once per change of the heroes and read through the five
// properties, which apply the hero bonus block and a preset deck's totals at the moment of reading.
class HeroTeamAtt {
public:
    // Absent until the first recount; the properties then read 0 totals.
    inline static std::optional<BaseAtt> TotalHeroAtt;
    // The equipment factor of one slot (item id = hero id x 100 + slot, points, level); 1 for an
    // empty slot. Filled at start-up with the equipment popup's rule; tests pin it.
    inline static std::function<double(int itemId, int itemNum, int itemLevel)> CountItemValue;
    static void ResetStatics() {
        TotalHeroAtt.reset();
        CountItemValue = nullptr;
    }

    static void RecountHeroBaseAtt();

    static double TotalHeroAtt_HP();
    static double TotalHeroAtt_Attack();
    static double TotalHeroAtt_AutoAttack();
    static double TotalHeroAtt_OfflineGold();
    static double TotalHeroAtt_DropGoldAdd();
};
