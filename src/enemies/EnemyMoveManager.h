#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class EnemyController;

// An enemy's mover: walks it cell by cell over the 5 x 20 battlefield grid towards the road
// blocks. The path nodes are shared by every mover and rebuilt with the obstacle grid.
class EnemyMoveManager : public engine::Behaviour {
public:
    enum class ObstacleType {
        NoObstacle = 0,
        HighObstacle = 1,
        ObstacleCanFly = 2,
        ObstacleCanJump = 3,
        ObstacleCanSwim = 4
    };
    enum class EnemyMoveType { Walk = 0, Fly = 1, Jump = 2 };

    // One path node: a grid cell with the bookkeeping of the current search.
    struct PathPosInfo {
        int x = 0;
        int y = 0;
        int Weight = 0;      // 10 x y + StepWeight in the current search
        int StepWeight = 0;  // sum of the step weights from the search start
        PathPosInfo* PrarentPos = nullptr;
        ObstacleType Type = ObstacleType::NoObstacle;
        PathPosInfo() = default;
        PathPosInfo(int x_, int y_, PathPosInfo* parent, ObstacleType type)
            : x(x_), y(y_), PrarentPos(parent), Type(type) {}
    };

    // Indexed [x][y]; one node per cell for the whole run.
    inline static std::array<std::array<std::unique_ptr<PathPosInfo>, 20>, 5> PathPosInfoArray;
    inline static int PathUpdateTimes = 0;  // version of the path grid

    engine::Handle<EnemyController> enemyController;
    bool CanSwim = false;
    float SwimYfix = 1;
    glm::vec3 PosFix{0.0f};
    float BaseMoveSpeed = 1;
    float NowMoveSpeed = 1;
    float AttackRange = 0;
    PathPosInfo* NowPos = nullptr;
    int lastUpdateTimes = -1;
    glm::quat LastQuaternion{1, 0, 0, 0};
    glm::quat TargetQuaternion{1, 0, 0, 0};
    float RoteTime = 0;
    bool ArriveAttackPos = false;
    int AttackPosIndex = -1;

    std::vector<PathPosInfo*> AttackingEnemyList;
    std::vector<PathPosInfo*> OpenList;
    std::vector<PathPosInfo*> CloseList;
    PathPosInfo* PathArrivePosInfo = nullptr;
    std::vector<PathPosInfo*> FinalPathPosList;  // next point first

    static constexpr int PathLengthMax = 101;

    // --- Virtual operations, in slot order ---
    virtual float MoveSpeed() const;
    virtual void Init(EnemyController* e);
    virtual void MoveUpdate();
    virtual void CheckArriveAttackPos() {}
    virtual bool ChooseNewAttackPos();
    virtual bool IsArriveAttackPos() const { return ArriveAttackPos; }
    virtual float GetTargetPosHeight(int x, int y);
    virtual void SetNowPos(int x, int y, bool isBorn);
    virtual void BeAttck(double /*damage*/) {}
    virtual void GetTargetPos();
    virtual void Die();
    virtual EnemyMoveType GetEnemyMoveType() const;
    virtual void TryToMove() { CheckMovePath(true); }
    virtual void CheckMovePath(bool ForceCheck);
    virtual bool CheckArriveTargetPos(PathPosInfo* posInfo);
    virtual void AddNewNeighbour(PathPosInfo* ParentInfo, PathPosInfo* posInfo, int DirWeight);

    // Seconds of one turn: 0.3, or 0.6 / (speed x 0.5) above speed 2.
    float _RoteTimeMax() const;
    // The current cell is within attack range by row.
    bool isArrivedAttackPos() const { return NowPos && float(NowPos->y) <= AttackRange; }
    void ClearManager();
    void SetBaseMoveSpeed(float k);
    void SetMoveSpeed();
    void ResumeMoveSpeed(float k);
    PathPosInfo* GetNextPosInfo() const {
        return FinalPathPosList.empty() ? nullptr : FinalPathPosList.front();
    }
    void CheckeNeighbours(PathPosInfo* posInfo);
    void AddNewNeighbour_Normal(PathPosInfo* posInfo);
    void PutNeighbourIntoOpenList(PathPosInfo* ParentInfo, PathPosInfo* posInfo, int DirWeight);
    static int CountPosInfoWeight(const PathPosInfo* ParentInfo, const PathPosInfo* posInfo, int DirWeight);
    void FindIndexToAddPosInfoIntoOpenList(PathPosInfo* posInfo);

    static void InitPathPosInfoList();
    static void ResetUpdateTimes() { PathUpdateTimes = 0; }
    static void ResetStatics();
    // The shared node of a grid cell; none outside lanes 0..4 and rows 0..19.
    static PathPosInfo* Node(int x, int y);
    // The facing that turns an enemy about the vertical axis by `yawDegrees`.
    static glm::quat Facing(float yawDegrees);

protected:
    void Update() override;
    void OnDestroy() override;
    // Moves the owner one step of MoveSpeed towards `target`; true when it got there.
    bool StepTowards(const glm::vec3& target);

    // The node of a spawn lane (-1 or 5) belongs to the mover standing there.
    std::unique_ptr<PathPosInfo> edgeNode;

private:
    // Which nodes the current search holds in OpenList and CloseList: a node is in a list when its
    // mark equals the search's number (cells by x * 20 + y, then the spawn-lane node).
    static constexpr size_t kMarkedNodes = 5 * 20 + 1;
    static size_t MarkIndex(const PathPosInfo* posInfo);
    bool IsOpen(const PathPosInfo* posInfo) const { return openMark_[MarkIndex(posInfo)] == searchNumber_; }
    bool IsClosed(const PathPosInfo* posInfo) const {
        return closedMark_[MarkIndex(posInfo)] == searchNumber_;
    }
    // The search above for a mover whose class overrides none of its hooks (arrival, neighbour,
    // cell height): the same steps in the same order with the same draws, on flat per-search
    // arrays instead of the shared nodes and lists. Only the nodes of the path found get their
    // parent, weight and step weight written.
    void SearchFlat();
    // The mover's class overrides none of the search hooks; worked out on the first search (an
    // object's class never changes, and the type compares cost more than a short search).
    bool KeepsBaseHooks() const;
    mutable int8_t keepsBaseHooks_ = -1;
    uint32_t searchNumber_ = 0;
    bool searchJumper_ = false;  // a jumping mover, for the search under way
    std::array<uint32_t, kMarkedNodes> openMark_{};
    std::array<uint32_t, kMarkedNodes> closedMark_{};
};
