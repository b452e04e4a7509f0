#pragma once
#include <memory>
#include <string>

#include "AlienTestSupport.h"
#include "enemies/DroneMoveManager.h"
#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "profile/PlayerDataSave.h"
#include "ui/HideOnTime.h"

namespace dronetest {

// The alien battlefield with rows for the shipped drone bodies, behaviours and movers: flying
// species-3 enemies of speed 2.
class DroneFixture : public alientest::AlienFixture {
protected:
    // The bombs' blasts read the profile.
    void SetUp() override {
        AlienFixture::SetUp();
        savedSave = std::move(PlayerDataSave::Save);
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
    }
    void TearDown() override {
        AlienFixture::TearDown();
        PlayerDataSave::Save = std::move(savedSave);
    }
    EnemyData& DroneRow(int id, const std::string& body, const std::string& ai, const std::string& move,
                        int attackRange) {
        EnemyData& row = Enemy(id, 3);
        row.m_Prefab = "EnemyPrefab/" + body;
        row.m_AIPrefab = "EnemyPrefab/AI/" + ai;
        row.m_MovePrefab = "EnemyPrefab/Move/" + move;
        row.m_Type = 1;
        row.m_Speed = 2;
        row.m_AttackRange = attackRange;
        return row;
    }
    static DroneMoveManager* Mover(EnemyController* e) {
        return dynamic_cast<DroneMoveManager*>(e->enemyMoveManager.Get());
    }
    static bool At(EnemyController* e, int x, int y) {
        const EnemyMoveManager* m = e->enemyMoveManager.Get();
        return m && m->NowPos && m->NowPos->x == x && m->NowPos->y == y;
    }
    // Frames of 1/45 s until `done` holds, for at most `seconds`; whether it came.
    template <class F>
    bool RunUntil(double seconds, F done) {
        for (double t = 0; t < seconds; t += 1.0 / 45) {
            if (done()) return true;
            world->Step(1.0 / 45);
        }
        return done();
    }
    std::unique_ptr<PlayerDataSave::SaveData> savedSave;
    // The death explosions standing on the field.
    int Explosions() const {
        int n = 0;
        for (const HideOnTime* h : world->FindObjectsOfType<HideOnTime>())
            if (h->gameObject()->name() == "ExplosionRoundFire" && h->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
};

}  // namespace dronetest
