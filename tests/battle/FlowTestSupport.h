/*
 * Gives battle tests a clean, isolated set of global state and a few ways to observe and build
 * things. BattleFixture swaps the shared statics for fresh ones before a test and puts them back
 * afterwards, with a manually clocked world living in between. Tests fill the empty group table by
 * passing the result of Group to AddGroup. LogLines and Passes read out what the code under test
 * has logged or sent.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "SettingLogTestAccess.h"
#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroTeamAtt.h"
#include "combat/Tech.h"
#include "data/DataTables.h"
#include "data/EnemyGroupData.h"
#include "data/SettingLog.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "profile/PlayerDataSave.h"
#include "projectiles/BlackHawk.h"
#include "shop/OfflineLootTime.h"
#include "ui/ErrorMsg.h"

namespace flowtest {

// The SettingLog lines of one test.
class LogLines {
public:
    // The listener captures this, so the object must not be copied or moved while it is listening;
    // the destructor unhooks it.
    LogLines() {
        SettingLogTestAccess::SetListener(
            [this](bool error, std::string_view line) { (error ? errors : notes).emplace_back(line); });
    }
    ~LogLines() { SettingLogTestAccess::SetListener(nullptr); }
    std::vector<std::string> errors;
    std::vector<std::string> notes;
};

// A helicopter pass sent by the air strike: over which x, where it drops and its strike number.
struct Pass {
    float x = 0;
    float dropZ = 0;
    int index = 0;
};
// The passes whose helicopters are out, in strike order.
inline std::vector<Pass> Passes(const engine::World& world) {
    std::vector<Pass> out;
    for (BlackHawk* h : world.FindObjectsOfType<BlackHawk>()) {
        const engine::Object* carrier = h->gameObject()->parent();
        // The x comes from the parent object, or is 0 for a helicopter without one.
        out.push_back({carrier ? carrier->transform()->position().x : 0, h->DropBombZ, h->BombIndex});
    }
    // Sorted by strike number, so the result does not depend on the order of the search.
    std::sort(out.begin(), out.end(), [](const Pass& a, const Pass& b) { return a.index < b.index; });
    return out;
}

// ChanceTotal is summed from the chances: {20, 30, 50} gives 100, and an empty list adds nothing.
inline std::shared_ptr<EnemyGroupData> Group(int id, int type, std::vector<int> ids,
                                             std::vector<int> chances) {
    auto g = std::make_shared<EnemyGroupData>();
    g->m_ID = id;
    g->m_Type = type;
    g->m_EnemyIdList = std::move(ids);
    g->m_EnemyIdChanceList = std::move(chances);
    for (int c : g->m_EnemyIdChanceList) g->ChanceTotal += c;
    return g;
}

// A manual-clock world, a fresh profile, empty battle state and the tables this suite writes; what
// it touched is put back afterwards.
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedGroups = DataTables::EnemyGroupTable;
        // Moved, not copied, so Save is null until the fresh SaveData is set below.
        savedSave = std::move(PlayerDataSave::Save);
        savedTech = Tech::TechAttMap;
        savedHero = AttClass::heroAttInfo;
        savedTotals = HeroTeamAtt::TotalHeroAtt;
        // Creates an empty table, which AddGroup needs before it can dereference the optional.
        DataTables::EnemyGroupTable.emplace();
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        Tech::ResetTechAttMap();
        AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
        HeroTeamAtt::TotalHeroAtt.reset();
        BattleManager::ResetStatics();
        RoadBlockGroup::RoadBlockHpMax = 1000;
        RoadBlockGroup::RoadBlockHp = 1000;
        OfflineLootTime::OfflineTime = 0;
        ErrorMsgTestAccess::ClearShown();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed while the test's own statics are
        // still in place.
        world.reset();
        DataTables::EnemyGroupTable = savedGroups;
        PlayerDataSave::Save = std::move(savedSave);
        Tech::TechAttMap = savedTech;
        AttClass::heroAttInfo = savedHero;
        HeroTeamAtt::TotalHeroAtt = savedTotals;
        BattleManager::ResetStatics();
        // Road block health returns to a fixed 100, not to a value saved in SetUp.
        RoadBlockGroup::RoadBlockHpMax = 100;
        RoadBlockGroup::RoadBlockHp = 100;
        OfflineLootTime::OfflineTime = 0;
        ErrorMsgTestAccess::ClearShown();
    }

    // Needs a non-null group, and replaces one already stored under the same ID.
    void AddGroup(std::shared_ptr<EnemyGroupData> g) {
        (*DataTables::EnemyGroupTable)[g->m_ID] = std::move(g);
    }

    std::unique_ptr<engine::World> world;

private:
    std::optional<TableOf<EnemyGroupData>> savedGroups;
    std::unique_ptr<PlayerDataSave::SaveData> savedSave;
    std::map<Tech::AttEnum, double> savedTech;
    std::shared_ptr<HeroAttInfo> savedHero;
    std::optional<BaseAtt> savedTotals;
};

}  // namespace flowtest
