/*
 * Gives slot tests a battlefield whose turret, weapon and text tables start empty, with a fresh
 * profile, and puts the saved globals back when the test ends. A test first fills in rows with
 * Turret and Text, then calls Slot, which loads the slot template and runs a frame so the slot can
 * start on its cell. Pickup spawns are diverted into a list and toast ids are read back from their
 * recorder, so a test can compare what a slot paid out or said.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "GameRecorders.h"
#include "TempFolder.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "data/DataTables.h"
#include "data/LanguageData.h"
#include "data/ObjectPool.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "engine/resource/Resources.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"

namespace turrettest {

// A battlefield with turret rows, weapon rows and a profile of this suite's own, the shipped slot
// template and two small turret templates ("Test/Turret" and its "_Alpha" preview); pickups and
// toasts are recorded.
class TurretSlotFixture : public battletest::BattleFixture {
protected:
    // One level row in short form; its place in the list given to Turret sets the level, so the
    // first entry is level 1.
    struct Level {
        int need = 0, attackAdd = 0, shape = 1, range = 1, reclaim = 0, desc = 0;
    };
    // One recorded SpawnPickup call. The first string and the last number of the call are not
    // kept.
    struct Pickup {
        glm::vec3 at{0};
        int index = 0, count = 0;
        LootManager::LootType type = LootManager::LootType::None;
        double value = 0;
    };

    void SetUp() override {
        BattleFixture::SetUp();
        // These globals outlive a test, so they are put aside before anything is cleared. The
        // tables are copied, while the save, a unique_ptr, is moved and leaves Save null until the
        // new one is made below.
        savedTurrets = TurretData::TurretList;
        savedWeapons = DataTables::WeaponTable;
        savedTexts = DataTables::LanguagesTable;
        savedSave = std::move(PlayerDataSave::Save);
        TurretData::TurretList.clear();
        DataTables::WeaponTable.emplace();
        DataTables::LanguagesTable.emplace();
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        PlayerDataSave::Save->TeamLevel = 5;
        const std::string body = R"({"name": "Turret", "children": [{"name": "Gun", "components": []}]})";
        folder.Write("Test/Turret.json", body);
        folder.Write("Test/Turret_Alpha.json", R"({"name": "TurretAlpha"})");
        // The test's folder goes in front of the existing roots, which stay in the list so the
        // shipped slot template can still be loaded.
        auto roots = engine::Resources::Roots();
        roots.insert(roots.begin(), folder.path());
        engine::Resources::SetRoots(roots);
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        LootManager::SpawnPickup = [this](const std::string&, glm::vec3 at, int index, int count,
                                          LootManager::LootType type, double value, int) {
            pickups.push_back({at, index, count, type, value});
        };
        ErrorMsgTestAccess::ClearShown();
        GlobalTestAccess::ClearSoundRequests();
        BattleManager::GearNum = 0;
    }
    void TearDown() override {
        // The hook captures this fixture, so it goes first; a call after the fixture's end would
        // write to a dead list.
        LootManager::SpawnPickup = nullptr;
        BattleFixture::TearDown();
        TurretData::TurretList = savedTurrets;
        DataTables::WeaponTable = savedWeapons;
        DataTables::LanguagesTable = savedTexts;
        PlayerDataSave::Save = std::move(savedSave);
    }

    // Turret `id` with its weapon row and one level row per entry (ids id x 100 + level).
    void Turret(int id, const std::vector<Level>& levels, int rank = 2, int quality = 0, int unlock = 1) {
        // Id 10301 with two entries gets rows 1030101 and 1030102. A second call for the same id
        // replaces its weapon row, level rows and profile record.
        auto w = std::make_shared<WeaponData>();
        w->m_ID = id;
        w->m_Prefab = "Test/Turret";
        w->m_Icon = "UI/Icon/Turret/Turret_" + std::to_string(id);
        w->m_Quality = quality;
        w->m_UnlockLevel = unlock;
        (*DataTables::WeaponTable)[id] = w;
        auto& rows = TurretData::TurretList[id];
        rows.clear();
        for (size_t i = 0; i < levels.size(); ++i) {
            auto r = std::make_shared<TurretData>();
            r->m_Id = id * 100 + int(i) + 1;
            r->m_NeedGold = levels[i].need;
            r->m_AttackAdd = levels[i].attackAdd;
            r->m_AttackRangeType = levels[i].shape;
            r->m_AttackRange = levels[i].range;
            r->m_ReclaimGold = levels[i].reclaim;
            r->m_Desc = levels[i].desc;
            rows.push_back(r);
        }
        PlayerDataSave::TurretInfo info(id);
        info.ID = id;
        info.Rank = rank;
        PlayerDataSave::Save->TurretInfos[id] = info;
    }
    void Text(int id, const std::string& zh) {
        auto t = std::make_shared<LanguageData>();
        t->m_ID = id;
        t->m_zhHans = zh;
        (*DataTables::LanguagesTable)[id] = t;
    }
    // The shipped slot on cell (x, y), started and its grid written.
    ObstacleInfo_TurretBase* Slot(int x, int y) {
        engine::Object* o = engine::Instantiate("MapPrefab/Other/TurretBase");
        if (!o) return nullptr;
        auto* slot = o->GetComponent<ObstacleInfo_TurretBase>();
        // The cell has to be set before the frame, because the slot starts and writes its grid
        // there.
        slot->RootVector2 = {x, y};
        Frame();
        return slot;
    }
    void Frame(double dt = 0.02) { world->Advance(dt); }
    static std::vector<int> Toasts() { return ErrorMsgTestAccess::ShownIds(); }
    // Counts instead of answering yes or no, so a slot listed twice shows as 2 and a removed one
    // as 0.
    static int Registered(const ObstacleInfo* o) {
        int n = 0;
        for (const ObstacleInfo* r : BattleManager::obstacles) n += r == o;
        return n;
    }

    TempFolder folder{"ld-turret"};
    std::vector<Pickup> pickups;

private:
    std::map<int, std::vector<std::shared_ptr<TurretData>>> savedTurrets;
    std::optional<TableOf<WeaponData>> savedWeapons;
    std::optional<TableOf<LanguageData>> savedTexts;
    std::unique_ptr<PlayerDataSave::SaveData> savedSave;
};

}  // namespace turrettest
