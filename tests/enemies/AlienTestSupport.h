#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../battle/BattleTestSupport.h"
#include "GameRecorders.h"
#include "battle/RoadBlockGroup.h"
#include "data/EnemyGroupData.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyMoveManager.h"

namespace alientest {

// A headless battlefield for the alien and serpent kinds: the shipped bodies and behaviour
// templates, a barricade of three segments, a staged battle in its state (no script runs, gate
// spawns and blows on the barricade count), an empty group table the cases fill, and every
// guide-tip count at 0.
class AlienFixture : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        savedGroups = DataTables::EnemyGroupTable;
        DataTables::EnemyGroupTable.emplace();
        testsupport::ResetGameRecorders();
        Level(1, 100, 4);
        IdleMap(100, 100);
        EnemyMoveManager::InitPathPosInfoList();
        engine::Object* root = world->CreateObject("RoadBlock");
        barricade = root->AddComponent<RoadBlockGroup>();
        for (float x : {-4.0f, 0.0f, 4.0f}) {
            engine::Object* anchor = world->CreateObject("Anchor", root);
            anchor->transform()->setPosition(glm::vec3(x, 0, 4));
            barricade->RoadPosObj.emplace_back(anchor);
        }
        barricade->RoadBlockPrefab.path = "MapPrefab/RoadBlock/RoadBlock_Segment";
        barricade->ResetRoadBlockGroup();
        world->Advance(0.05);
        Staged();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        DataTables::EnemyGroupTable = savedGroups;
    }

    // A row of the shipped alien body with the behaviour template `ai`.
    EnemyData& Kind(int id, const std::string& ai, const std::string& body = "EnemyPrefab/Alien_Normal") {
        EnemyData& row = Enemy(id);
        row.m_Prefab = body;
        row.m_AIPrefab = "EnemyPrefab/AI/" + ai;
        return row;
    }
    // Group `id` always spawns enemy `member`.
    void Group(int id, int member) {
        auto g = std::make_shared<EnemyGroupData>();
        g->m_ID = id;
        g->m_EnemyIdList = {member};
        g->m_EnemyIdChanceList = {100};
        g->ChanceTotal = 100;
        (*DataTables::EnemyGroupTable)[id] = g;
    }
    // The spawns of a gate count: a staged battle outside the fade.
    static void Staged() {
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::CreatEnemyFinishFlag = false;
    }
    static int Count(int enemyId) {
        int n = 0;
        for (const EnemyController* e : BattleManager::enemys)
            if (e->TableEnemyID == enemyId && !e->IsDead()) ++n;
        return n;
    }
    template <class T>
    static T* Ai(EnemyController* e) {
        return dynamic_cast<T*>(e->enemyAImanager.Get());
    }
    // Frames of 1/45 s for `seconds`.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 45) world->Step(1.0 / 45);
    }

    RoadBlockGroup* barricade = nullptr;

private:
    std::optional<TableOf<EnemyGroupData>> savedGroups;
};

}  // namespace alientest
