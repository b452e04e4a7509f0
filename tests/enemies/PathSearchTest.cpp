// The mover's path search against the search as it was written before its lists were marked: the
// same paths and the same draws from the random source, for every mover, grid and order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Random.h"

namespace {

using battletest::BattleFixture;
using battletest::Spawn;
using OT = EnemyMoveManager::ObstacleType;
using Node = EnemyMoveManager::PathPosInfo;
using Cells = std::vector<std::pair<int, int>>;

// The earlier search, kept whole: parents cleared over the grid, lists searched by value.
class PlainSearch {
public:
    explicit PlainSearch(EnemyMoveManager& m) : m_(m) {}

    Cells Run() {
        Node* now = m_.NowPos;
        if (!now) return {};
        for (auto& column : EnemyMoveManager::PathPosInfoArray)
            for (auto& node : column)
                if (node) node->PrarentPos = nullptr;
        now->PrarentPos = nullptr;
        m_.PathArrivePosInfo = nullptr;
        now->StepWeight = 0;
        open_.push_back(now);
        while (!open_.empty()) {
            Node* node = open_.front();
            if (!node || m_.CheckArriveTargetPos(node)) break;
            Neighbours(node);
        }
        Cells path;
        for (Node* p = m_.PathArrivePosInfo; p && path.size() < size_t(EnemyMoveManager::PathLengthMax);
             p = p->PrarentPos)
            path.emplace_back(p->x, p->y);
        std::reverse(path.begin(), path.end());
        return path;
    }

private:
    void Neighbours(Node* posInfo) {
        const bool jumper = m_.enemyController && m_.enemyController->EnemyTableData &&
                            m_.GetEnemyMoveType() == EnemyMoveManager::EnemyMoveType::Jump;
        if (jumper && (posInfo->Type == OT::ObstacleCanJump || posInfo->Type == OT::ObstacleCanSwim)) {
            if (Node* parent = posInfo->PrarentPos) {
                const int lx = 2 * posInfo->x - parent->x;
                const int ly = 2 * posInfo->y - parent->y;
                Node* landing = EnemyMoveManager::Node(lx, ly);
                if (landing && landing->Type == OT::NoObstacle)
                    Put(posInfo, landing, ly < posInfo->y ? 9 : ly > posInfo->y ? 11 : 10);
            } else if (posInfo == m_.NowPos) {
                Normal(posInfo);
            }
        } else {
            Normal(posInfo);
        }
        open_.erase(std::remove(open_.begin(), open_.end(), posInfo), open_.end());
        closed_.push_back(posInfo);
    }

    void Normal(Node* posInfo) {
        const int x = posInfo->x, y = posInfo->y;
        const bool inLanes = x >= 0 && x < 5;
        if (y >= 1 && inLanes) Admit(posInfo, EnemyMoveManager::Node(x, y - 1), 9);
        if (x < 0) {
            Admit(posInfo, EnemyMoveManager::Node(0, y), 10);
        } else if (x >= 5) {
            Admit(posInfo, EnemyMoveManager::Node(4, y), 10);
        } else {
            Node* lower = EnemyMoveManager::Node(x - 1, y);
            Node* higher = EnemyMoveManager::Node(x + 1, y);
            if (lower && higher) {
                if (engine::Random::Range(0, 2) == 1) {
                    Admit(posInfo, lower, 10);
                    Admit(posInfo, higher, 10);
                } else {
                    Admit(posInfo, higher, 10);
                    Admit(posInfo, lower, 10);
                }
            } else if (lower) {
                Admit(posInfo, lower, 10);
            } else if (higher) {
                Admit(posInfo, higher, 10);
            }
        }
        if (y <= 18 && inLanes) Admit(posInfo, EnemyMoveManager::Node(x, y + 1), 11);
    }

    void Admit(Node* parent, Node* posInfo, int dirWeight) {
        if (!posInfo || posInfo->Type == OT::HighObstacle) return;
        if (posInfo->Type != OT::NoObstacle) {
            if (!m_.enemyController || !m_.enemyController->EnemyTableData) return;
            const auto type = m_.GetEnemyMoveType();
            bool admitted = false;
            if (type == EnemyMoveManager::EnemyMoveType::Jump && posInfo->Type != OT::ObstacleCanFly) {
                const Node* landing =
                    EnemyMoveManager::Node(2 * posInfo->x - parent->x, 2 * posInfo->y - parent->y);
                admitted = landing && landing->Type == OT::NoObstacle;
            }
            if (type == EnemyMoveManager::EnemyMoveType::Fly) admitted = true;
            if (m_.CanSwim && posInfo->Type == OT::ObstacleCanSwim) admitted = true;
            if (!admitted) return;
        }
        Put(parent, posInfo, dirWeight);
    }

    void Put(Node* parent, Node* posInfo, int dirWeight) {
        if (!posInfo || std::find(closed_.begin(), closed_.end(), posInfo) != closed_.end()) return;
        const int W = 10 * posInfo->y + dirWeight + parent->StepWeight;
        if (std::find(open_.begin(), open_.end(), posInfo) != open_.end()) {
            const Node* P = posInfo->PrarentPos;
            const int V = P ? 10 * posInfo->y + (10 + posInfo->y - P->y) + P->StepWeight : 10 * posInfo->y;
            if (W < V) {
                posInfo->PrarentPos = parent;
                posInfo->Weight = W;
                posInfo->StepWeight = parent->StepWeight + dirWeight;
                Sort(posInfo);
            } else if (W == V && engine::Random::Range(0, 2) == 1) {
                posInfo->PrarentPos = parent;
                posInfo->Weight = W;
                posInfo->StepWeight = parent->StepWeight + dirWeight;
            }
            return;
        }
        posInfo->StepWeight = parent->StepWeight + dirWeight;
        posInfo->PrarentPos = parent;
        posInfo->Weight = W;
        Sort(posInfo);
    }

    void Sort(Node* posInfo) {
        open_.erase(std::remove(open_.begin(), open_.end(), posInfo), open_.end());
        auto at = std::find_if(open_.begin(), open_.end(),
                               [&](const Node* n) { return n->Weight > posInfo->Weight; });
        open_.insert(at, posInfo);
    }

    EnemyMoveManager& m_;
    std::vector<Node*> open_;
    std::vector<Node*> closed_;
};

struct Grid {
    const char* name;
    std::vector<std::pair<Cells, OT>> cells;
};

// Cells by kind: walls, low walls to jump, water, and gaps between them.
const std::vector<Grid> kGrids = {
    {"Open", {}},
    {"Staggered",
     {{{{0, 4}, {2, 4}, {4, 4}, {1, 7}, {3, 7}, {0, 10}, {2, 10}, {4, 10}, {1, 13}, {3, 13}},
       OT::HighObstacle}}},
    {"WallWithOneGap", {{{{0, 9}, {1, 9}, {2, 9}, {4, 9}}, OT::HighObstacle}}},
    {"MixedKinds",
     {{{{1, 12}, {2, 12}, {3, 12}}, OT::ObstacleCanJump},
      {{{0, 8}, {1, 8}}, OT::ObstacleCanFly},
      {{{2, 6}, {3, 6}, {4, 6}, {2, 5}}, OT::ObstacleCanSwim},
      {{{4, 15}, {0, 3}}, OT::HighObstacle}}},
    {"LowWallsBackToBack",
     {{{{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {1, 9}, {3, 11}}, OT::ObstacleCanJump}}},
    {"NoWayThrough", {{{{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}}, OT::HighObstacle}}},
};

class PathSearch : public BattleFixture {};

TEST_F(PathSearch, MarkedListsFindTheSamePathsAndDrawsAsThePlainSearch) {
    Level(1, 100, 4);
    Enemy(1001).m_Type = 0;  // walker
    Enemy(1002).m_Type = 1;  // flyer
    Enemy(1003).m_Type = 2;  // jumper
    EnemyData& ranged = Enemy(1004);
    ranged.m_AttackRange = 6;
    IdleMap(100, 100);
    EnemyMoveManager::InitPathPosInfoList();
    struct Start {
        int id, x, y;
        bool swim;
    };
    const std::vector<Start> starts = {{1001, 2, 18, false},  {1001, 0, 19, false}, {1002, 4, 17, false},
                                       {1003, 1, 16, false},  {1003, 3, 19, true},  {1004, 2, 14, false},
                                       {1001, -1, 18, false}, {1001, 5, 15, true}};
    std::vector<EnemyMoveManager*> movers;
    for (const Start& s : starts) {
        EnemyController* e = Spawn(s.id, 1, s.x, s.y);
        ASSERT_NE(e, nullptr);
        movers.push_back(e->enemyMoveManager.Get());
        movers.back()->CanSwim = s.swim;
    }
    for (const Grid& grid : kGrids) {
        for (auto& column : BattleManager::MapPointInfo) column.fill(0);
        for (const auto& [cells, type] : grid.cells)
            for (auto [x, y] : cells) BattleManager::MapPointInfo[size_t(x)][size_t(y)] = int(type);
        EnemyMoveManager::InitPathPosInfoList();  // a new grid version, the movers where they stand
        // Forwards, backwards, then every other mover: each search follows another's on the shared nodes.
        std::vector<size_t> order;
        for (size_t i = 0; i < movers.size(); ++i) order.push_back(i);
        for (size_t i = movers.size(); i-- > 0;) order.push_back(i);
        for (size_t i = 0; i < movers.size(); i += 2) order.push_back(i);
        struct Result {
            Cells path;
            int nextDraw;
        };
        std::vector<Result> marked, plain;
        for (size_t k = 0; k < order.size(); ++k) {
            engine::Random::InitState(1000 + 37 * k);
            EnemyMoveManager* m = movers[order[k]];
            m->CheckMovePath(true);
            Cells path;
            for (const Node* p : m->FinalPathPosList) path.emplace_back(p->x, p->y);
            marked.push_back({path, engine::Random::Range(0, 1 << 30)});
        }
        for (size_t k = 0; k < order.size(); ++k) {
            engine::Random::InitState(1000 + 37 * k);
            Cells path = PlainSearch(*movers[order[k]]).Run();
            plain.push_back({path, engine::Random::Range(0, 1 << 30)});
        }
        for (size_t k = 0; k < order.size(); ++k) {
            EXPECT_EQ(marked[k].path, plain[k].path)
                << grid.name << ", search " << k << " by mover " << order[k];
            EXPECT_EQ(marked[k].nextDraw, plain[k].nextDraw) << grid.name << ", search " << k;
        }
        // A whole row of walls stops every kind; on the open grid the first walker goes straight down.
        if (std::string(grid.name) == "NoWayThrough") {
            for (const Result& r : marked) EXPECT_TRUE(r.path.empty());
        }
        if (std::string(grid.name) == "Open") {
            ASSERT_EQ(marked[0].path.size(), 19u);
            EXPECT_EQ(marked[0].path.back(), (std::pair<int, int>(2, 0)));
        }
    }
}

// The same mover behaviour with a hook overridden, so the search calls its hooks through the class.
class HookedMover : public EnemyMoveManager {
public:
    bool CheckArriveTargetPos(PathPosInfo* posInfo) override {
        return EnemyMoveManager::CheckArriveTargetPos(posInfo);
    }
};

// Random grids of every cell kind (high cells standing tall), movers of every kind at random starts
// (in the lanes and in the spawn lanes), through the plain hooks and through overridden ones, one
// search after another on the shared nodes: each search, given the same draws, finds
// the same path and draws as often as the earlier search.
TEST_F(PathSearch, SearchMatchesThePlainSearchOnRandomGridsStartsAndKinds) {
    Level(1, 100, 4);
    Enemy(1001).m_Type = 0;
    Enemy(1002).m_Type = 1;
    Enemy(1003).m_Type = 2;
    Enemy(1004).m_AttackRange = 6;
    Enemy(1005).m_Type = 2;
    Enemy(1005).m_AttackRange = 3;
    IdleMap(100, 100);
    EnemyMoveManager::InitPathPosInfoList();
    std::vector<EnemyMoveManager*> movers;
    for (int id = 1001; id <= 1005; ++id)
        for (int swim = 0; swim < 2; ++swim) {
            EnemyController* e = Spawn(id, 1, 2, 18);
            ASSERT_NE(e, nullptr);
            movers.push_back(e->enemyMoveManager.Get());
            movers.back()->CanSwim = swim == 1;
            auto* hooked = world->CreateObject("Hooked")->AddComponent<HookedMover>();
            hooked->enemyController = e;
            hooked->AttackRange = movers.back()->AttackRange;
            hooked->CanSwim = swim == 1;
            hooked->NowPos = EnemyMoveManager::Node(2, 18);
            movers.push_back(hooked);
        }
    // Movers born in the spawn lanes start from their own edge node.
    for (int x : {-1, 5}) {
        EnemyController* e = Spawn(1003, 1, x, 17);
        ASSERT_NE(e, nullptr);
        movers.push_back(e->enemyMoveManager.Get());
    }
    size_t paths = 0, searches = 0;
    for (uint64_t g = 0; g < 300; ++g) {
        engine::Random::InitState(5000 + g);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 20; ++y) {
                const int roll = engine::Random::Range(0, 100);
                const OT type = roll < 14   ? OT::HighObstacle
                                : roll < 19 ? OT::ObstacleCanFly
                                : roll < 27 ? OT::ObstacleCanJump
                                : roll < 33 ? OT::ObstacleCanSwim
                                            : OT::NoObstacle;
                BattleManager::MapPointInfo[size_t(x)][size_t(y)] = int(type);
                BattleManager::MapPointObstacleHeightInfo[size_t(x)][size_t(y)] =
                    type == OT::HighObstacle || type == OT::ObstacleCanJump ? 1.0f : 0.0f;
            }
        EnemyMoveManager::InitPathPosInfoList();
        for (int k = 0; k < 16; ++k) {
            EnemyMoveManager* m = movers[size_t(engine::Random::Range(0, int(movers.size())))];
            if (m->NowPos->x >= 0 && m->NowPos->x < 5)
                m->NowPos = EnemyMoveManager::Node(engine::Random::Range(0, 5), engine::Random::Range(0, 20));
            const int seed = engine::Random::Range(0, 1 << 30);

            engine::Random::InitState(uint64_t(seed));
            m->CheckMovePath(true);
            Cells path;
            for (const Node* p : m->FinalPathPosList) path.emplace_back(p->x, p->y);
            const int nextDraw = engine::Random::Range(0, 1 << 30);

            engine::Random::InitState(uint64_t(seed));
            const Cells plainPath = PlainSearch(*m).Run();
            const int plainNextDraw = engine::Random::Range(0, 1 << 30);

            ASSERT_EQ(path, plainPath) << "grid " << g << ", search " << k;
            ASSERT_EQ(nextDraw, plainNextDraw) << "grid " << g << ", search " << k;
            paths += path.empty() ? 0 : 1;
            ++searches;
            engine::Random::InitState(uint64_t(seed) + 1);  // the next pick, whatever the search drew
        }
    }
    // The grids leave room to get through often, and block the way sometimes.
    EXPECT_GT(paths, searches / 4);
    EXPECT_LT(paths, searches);
}

}  // namespace
