/*
 * Walks an enemy over the battle grid towards row 0 and finds it a place to attack from.
 * InitPathPosInfoList loads the map into nodes shared by the movers and raises PathUpdateTimes; a
 * mover whose lastUpdateTimes differs plans again in MoveUpdate, once it has reached a cell or has
 * no path. CheckMovePath searches from NowPos, so Init and SetNowPos have to come before the first
 * plan. The weights and parents in the nodes belong to one search at a time and mean nothing after
 * it.
 */
#include "enemies/EnemyMoveManager.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "battle/BattleManager.h"
#include "battle/Portal.h"
#include "battle/WaterInfo.h"
#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "data/Global.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMaterialManager.h"
#include "enemies/EnemyMoveManager_AttackRange.h"
#include "enemies/EnemyMoveManager_Bomb.h"
#include "enemies/EnemyMoveManager_Bomb_Drone.h"
#include "enemies/HumanBombMoveManager.h"
#include "enemies/HumanMoveManager.h"
#include "enemies/MaganteeMoveManager.h"
#include "enemies/ZombieSwimMoveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/WebTime.h"

REGISTER_COMPONENT(EnemyMoveManager, FIELD(CanSwim), FIELD(SwimYfix));

namespace {

using OT = EnemyMoveManager::ObstacleType;
constexpr int XLength = BattleManager::MapPointInfoXLength;
constexpr int YLength = BattleManager::MapPointInfoYLength;

bool InGrid(int x, int y) {
    return x >= 0 && x < XLength && y >= 0 && y < YLength;
}

// Grid x runs along world x and grid y along world z; h is the world height.
glm::vec3 CellCentre(int x, int y, float h) {
    return {float(x) * BattleManager::PointDistance + BattleManager::PointStartX, h,
            float(y) * BattleManager::PointDistance + BattleManager::PointStartZ};
}

}  // namespace

// 180 looks down the rows towards row 0, 360 up them, 90 towards higher lanes and 270 towards
// lower ones.
glm::quat EnemyMoveManager::Facing(float yawDegrees) {
    return engine::Transform::QuatFromEuler(glm::vec3(0, yawDegrees, 0));
}

// Gives nullptr off the grid, which callers take as no neighbour. A node reads its type from the
// map when it is made; after that only InitPathPosInfoList brings the type up to date.
EnemyMoveManager::PathPosInfo* EnemyMoveManager::Node(int x, int y) {
    if (!InGrid(x, y)) return nullptr;
    auto& node = PathPosInfoArray[size_t(x)][size_t(y)];
    if (!node)
        node = std::make_unique<PathPosInfo>(x, y, nullptr,
                                             OT(BattleManager::MapPointInfo[size_t(x)][size_t(y)]));
    return node.get();
}

float EnemyMoveManager::MoveSpeed() const {
    const EnemyController* owner = enemyController.Get();
    const EnemyAImanager* ai = owner ? owner->enemyAImanager.Get() : nullptr;
    // Outside the Move state the speed is 0, so StepTowards holds the body in place while the path
    // and NowMoveSpeed are kept.
    return ai && ai->NowState == EnemyAImanager::AIState::Move ? NowMoveSpeed : 0.0f;
}

float EnemyMoveManager::_RoteTimeMax() const {
    const float s = MoveSpeed();
    // Faster movers turn faster: speed 4 gives 0.3 s and speed 6 gives 0.2 s. The result is above
    // 0, which MoveUpdate needs to divide by it.
    return s > 2 ? 0.6f / (s * 0.5f) : 0.3f;
}

void EnemyMoveManager::Init(EnemyController* e) {
    // PathUpdateTimes counts up from 0, so -1 differs from it and makes the next MoveUpdate plan a
    // path.
    lastUpdateTimes = -1;
    FinalPathPosList.clear();
    ArriveAttackPos = false;
    AttackPosIndex = -1;
    enemyController = e;
    LastQuaternion = TargetQuaternion = e->transform()->rotation();
    if (const EnemyData* row = e->EnemyTableData) {
        AttackRange = float(row->m_AttackRange);
        BaseMoveSpeed = NowMoveSpeed = row->m_Speed;
    }
    e->transform()->setPosition(e->transform()->position() + PosFix);
    // A range set for this enemy replaces the table's only if the table's is above 0; an enemy
    // with range 0 keeps it.
    if (AttackRange > 0 && e->EnemyInfoAttackRange() >= 1) AttackRange = float(e->EnemyInfoAttackRange());
}

void EnemyMoveManager::ClearManager() {
    lastUpdateTimes = -1;
    LastQuaternion = TargetQuaternion = Facing(180);
    PosFix = glm::vec3(0.0f);
    FinalPathPosList.clear();
    ArriveAttackPos = false;
    // Die has to run before this, because it finds the enemy's slot through AttackPosIndex.
    AttackPosIndex = -1;
}

void EnemyMoveManager::SetBaseMoveSpeed(float k) {
    if (k < 0) return;
    BaseMoveSpeed = k;
    SetMoveSpeed();
}

void EnemyMoveManager::SetMoveSpeed() {
    if (BaseMoveSpeed < 0) return;
    // Only the speed buffs that have acted and not yet ended: one that ends before acting never
    // counts. A factor of 0 is not applied, as in the behaviour.
    float product = 1;
    if (const EnemyController* owner = enemyController.Get())
        for (const auto& buff : owner->Buffs)
            if (!buff->ended && !buff->appliedSpeed.empty() && buff->enemyBuffData &&
                buff->enemyBuffData->m_Type == int(EnemyBuff::Type::FixSpeedRatio) &&
                buff->enemyBuffData->m_Value2 != 0)
                product *= buff->enemyBuffData->m_Value2;
    // Built from the base each time, so the order in which buffs come and go does not matter. A
    // base of 2 with factors 0.5 and 0.5 gives 0.5.
    NowMoveSpeed = BaseMoveSpeed * product;
}

void EnemyMoveManager::ResumeMoveSpeed(float k) {
    // Takes one factor out again: 1 with k 0.5 becomes 2. The test also keeps a k of 0 from
    // dividing.
    if (k > 0) NowMoveSpeed /= k;
}

EnemyMoveManager::EnemyMoveType EnemyMoveManager::GetEnemyMoveType() const {
    const EnemyController* owner = enemyController.Get();
    return owner && owner->EnemyTableData ? EnemyMoveType(owner->EnemyTableData->m_Type)
                                          : EnemyMoveType::Walk;
}

float EnemyMoveManager::GetTargetPosHeight(int x, int y) {
    if (y < 0 || y >= YLength) return 0;
    if (x >= 0 && x < XLength) {
        if (CanSwim && BattleManager::MapPointInfo[size_t(x)][size_t(y)] == int(OT::ObstacleCanSwim))
            return WaterInfo::WaterY - SwimYfix;
        return BattleManager::MapPointObstacleHeightInfo[size_t(x)][size_t(y)];
    }
    // A node beside the grid borrows the outermost lane of its row, but only to tell whether there
    // is water; otherwise its height is 0.
    const size_t edge = x < 0 ? 0 : XLength - 1;
    if (CanSwim && BattleManager::MapPointInfo[edge][size_t(y)] == int(OT::ObstacleCanSwim))
        return WaterInfo::WaterY - SwimYfix;
    return 0;
}

void EnemyMoveManager::SetNowPos(int x, int y, bool isBorn) {
    EnemyController* owner = enemyController.Get();
    bool portal = false;
    for (Portal* p : Portal::TwoSidePortals) {
        if (int(p->Pos.x) != x || int(p->Pos.y) != y) continue;
        // Set even when the portal leads nowhere, so the path is planned again in that case too.
        portal = true;
        if (Portal* to = p->MoveToPortal.Get()) {
            x = int(to->Pos.x);
            y = int(to->Pos.y);
            if (owner) {
                owner->transform()->setPosition(CellCentre(x, y, GetTargetPosHeight(x, y)));
                if (owner->enemyMaterialManager) owner->enemyMaterialManager->GetInPortal();
            }
            Global::PlaySFX("PortalEnemy", true, false, 1);
        }
        // Only the portal on the entered cell acts. Without the break, the exit's own portal later
        // in the list could match the new x and y and send the enemy back.
        break;
    }
    if (InGrid(x, y)) {
        NowPos = Node(x, y);
    } else {
        // Lanes further out count as the one next to the grid: x = -3 becomes -1.
        const int ex = x < 0 ? -1 : XLength;
        // A path may still hold the edge node it was planned from.
        if (!edgeNode || edgeNode->x != ex || edgeNode->y != y)
            edgeNode = std::make_unique<PathPosInfo>(ex, y, nullptr, OT::NoObstacle);
        NowPos = edgeNode.get();
    }
    // Forced, because an enemy that has reached its attack place would otherwise skip the search.
    // It comes after NowPos is set, since the new path starts there.
    if (portal) CheckMovePath(true);
    if (!isBorn && owner && owner->enemyAImanager) owner->enemyAImanager->ArriveNewPos();
}

int EnemyMoveManager::CountPosInfoWeight(const PathPosInfo* ParentInfo, const PathPosInfo* posInfo,
                                         int DirWeight) {
    if (!posInfo) return 99999;
    if (!ParentInfo) return 10 * posInfo->y;
    // The cost so far, this step, and 10 for each row still to go. Row 3 entered with step 9 from
    // a parent at 19 gives 9 + 30 + 19 = 58.
    return DirWeight + 10 * posInfo->y + ParentInfo->StepWeight;
}

size_t EnemyMoveManager::MarkIndex(const PathPosInfo* posInfo) {
    static_assert(kMarkedNodes == size_t(XLength * YLength + 1),
                  "a mark for every cell of the battle grid and the spawn-lane node");
    // All nodes off the grid share the last mark. That is enough because Node gives none of them,
    // so a search meets one at most: its own start.
    return InGrid(posInfo->x, posInfo->y) ? size_t(posInfo->x * YLength + posInfo->y) : kMarkedNodes - 1;
}

// The nodes' parents are not cleared first: the search reads the parent only of nodes it has put
// in OpenList itself, and the start's, which it clears.
void EnemyMoveManager::CheckMovePath(bool ForceCheck) {
    // A mover at its attack place keeps it unless forced. In a search that does run, the old path
    // is dropped first, so a failed search leaves it empty.
    if (!NowPos || (!ForceCheck && ArriveAttackPos)) return;
    OpenList.clear();
    CloseList.clear();
    FinalPathPosList.clear();
    NowPos->PrarentPos = nullptr;
    PathArrivePosInfo = nullptr;
    NowPos->StepWeight = 0;
    // Nothing the search calls changes the mover's kind, so it is asked once.
    searchJumper_ =
        enemyController && enemyController->EnemyTableData && GetEnemyMoveType() == EnemyMoveType::Jump;
    // A start outside the shared nodes (never met in play) is left to the search through the hooks.
    const bool startShared = !InGrid(NowPos->x, NowPos->y) ||
                             PathPosInfoArray[size_t(NowPos->x)][size_t(NowPos->y)].get() == NowPos;
    if (startShared && KeepsBaseHooks()) {
        SearchFlat();
    } else {
        // A node is open or closed when its mark equals this number, so raising it voids the marks
        // of earlier searches without clearing the arrays.
        if (++searchNumber_ == 0) {  // wrapped: old marks could match again
            openMark_.fill(0);
            closedMark_.fill(0);
            searchNumber_ = 1;
        }
        OpenList.push_back(NowPos);
        openMark_[MarkIndex(NowPos)] = searchNumber_;
        while (!OpenList.empty()) {
            // OpenList is sorted by Weight, so the front is the cheapest node. CheckeNeighbours
            // takes it out, which is what lets the loop end when no goal can be reached.
            PathPosInfo* node = OpenList.front();
            if (!node || CheckArriveTargetPos(node)) break;
            CheckeNeighbours(node);
        }
    }
    if (!PathArrivePosInfo) return;
    for (PathPosInfo* p = PathArrivePosInfo; p; p = p->PrarentPos) {
        FinalPathPosList.push_back(p);
        if (int(FinalPathPosList.size()) >= PathLengthMax) {
            engine::Log::Info("There is too many point in path array.");
            break;
        }
    }
    // The parents lead from the goal back to the start; turned round, the front is the start cell.
    std::reverse(FinalPathPosList.begin(), FinalPathPosList.end());
}

namespace {

// The class declares none of the search hooks itself (a pointer to a member it only inherits has
// the base's type), so a mover of exactly this class may take the flat search.
template <class Mover>
constexpr bool KeepsBaseHooksOf() {
    using Base = EnemyMoveManager;
    using std::is_same_v;
    constexpr bool arrival =
        is_same_v<decltype(&Mover::CheckArriveTargetPos), decltype(&Base::CheckArriveTargetPos)>;
    constexpr bool neighbour = is_same_v<decltype(&Mover::AddNewNeighbour), decltype(&Base::AddNewNeighbour)>;
    constexpr bool height =
        is_same_v<decltype(&Mover::GetTargetPosHeight), decltype(&Base::GetTargetPosHeight)>;
    return arrival && neighbour && height;
}

static_assert(!KeepsBaseHooksOf<MaganteeMoveManager>(), "a class with its own hooks is told apart");

template <class... Movers>
bool IsBaseHooksMover(const std::type_info& type) {
    // Types must match exactly, so a class derived from a listed one is not taken for it.
    return ((KeepsBaseHooksOf<Movers>() && type == typeid(Movers)) || ...);
}

}  // namespace

// Asked once for each object and kept; below 0 means not asked yet. It must not be asked in a
// constructor, where typeid still gives the class under construction.
bool EnemyMoveManager::KeepsBaseHooks() const {
    // Any other class (or one of these once it overrides a hook) takes the search through its hooks.
    if (keepsBaseHooks_ < 0)
        keepsBaseHooks_ =
            IsBaseHooksMover<EnemyMoveManager, EnemyMoveManager_AttackRange, EnemyMoveManager_Bomb,
                             EnemyMoveManager_Bomb_Drone, HumanBombMoveManager, HumanMoveManager,
                             ZombieSwimMoveManager>(typeid(*this));
    return keepsBaseHooks_ == 1;
}

bool EnemyMoveManager::CheckArriveTargetPos(PathPosInfo* posInfo) {
    // A null node ends the search without a goal, so the path stays empty.
    if (!posInfo) return true;
    // Raised cells within range are passed over until row 1. With AttackRange 3, a cell in row 3
    // at height 0.5 is refused, but one in row 1 is taken at any height.
    if (float(posInfo->y) <= AttackRange && posInfo->x >= 0 && posInfo->x < XLength &&
        (GetTargetPosHeight(posInfo->x, posInfo->y) <= 0.2f || posInfo->y <= 1)) {
        PathArrivePosInfo = posInfo;
        return true;
    }
    return false;
}

void EnemyMoveManager::CheckeNeighbours(PathPosInfo* posInfo) {
    if (searchJumper_ && (posInfo->Type == OT::ObstacleCanJump || posInfo->Type == OT::ObstacleCanSwim)) {
        if (PathPosInfo* parent = posInfo->PrarentPos) {
            // A jumper on an obstacle can only go straight on, so the landing mirrors the parent:
            // from (2,5) over (2,4) it comes down on (2,3), at step cost 9. A jumper that starts
            // on the obstacle has no parent and looks to all sides.
            const int lx = 2 * posInfo->x - parent->x;
            const int ly = 2 * posInfo->y - parent->y;
            PathPosInfo* landing = Node(lx, ly);
            if (landing && landing->Type == OT::NoObstacle)
                PutNeighbourIntoOpenList(posInfo, landing, ly < posInfo->y ? 9 : ly > posInfo->y ? 11 : 10);
        } else if (posInfo == NowPos) {
            AddNewNeighbour_Normal(posInfo);
        }
    } else {
        AddNewNeighbour_Normal(posInfo);
    }
    // A node is in OpenList once at most, usually at the front.
    if (auto it = std::find(OpenList.begin(), OpenList.end(), posInfo); it != OpenList.end())
        OpenList.erase(it);
    // 0 is never a current search number, so the node no longer counts as open.
    openMark_[MarkIndex(posInfo)] = 0;
    CloseList.push_back(posInfo);
    closedMark_[MarkIndex(posInfo)] = searchNumber_;
}

void EnemyMoveManager::AddNewNeighbour_Normal(PathPosInfo* posInfo) {
    const int x = posInfo->x;
    const int y = posInfo->y;
    const bool inLanes = x >= 0 && x < XLength;
    // A step towards row 0 costs 9, sideways 10 and away 11, which favours routes that go forward
    // early. From a node beside the grid only the step into it is offered.
    if (y >= 1 && inLanes) AddNewNeighbour(posInfo, Node(x, y - 1), 9);
    if (x < 0) {
        AddNewNeighbour(posInfo, Node(0, y), 10);
    } else if (x >= XLength) {
        AddNewNeighbour(posInfo, Node(XLength - 1, y), 10);
    } else {
        PathPosInfo* lower = Node(x - 1, y);
        PathPosInfo* higher = Node(x + 1, y);
        if (lower && higher) {
            // Equal weights keep the order in which they were queued, so this pick decides between
            // two equally good sides and spreads enemies over both.
            if (engine::Random::Range(0, 2) == 1) {
                AddNewNeighbour(posInfo, lower, 10);
                AddNewNeighbour(posInfo, higher, 10);
            } else {
                AddNewNeighbour(posInfo, higher, 10);
                AddNewNeighbour(posInfo, lower, 10);
            }
        } else if (lower) {
            AddNewNeighbour(posInfo, lower, 10);
        } else if (higher) {
            AddNewNeighbour(posInfo, higher, 10);
        }
    }
    if (y <= YLength - 2 && inLanes) AddNewNeighbour(posInfo, Node(x, y + 1), 11);
}

void EnemyMoveManager::AddNewNeighbour(PathPosInfo* ParentInfo, PathPosInfo* posInfo, int DirWeight) {
    if (!posInfo) return;
    switch (posInfo->Type) {
        case OT::HighObstacle:
            return;
        case OT::ObstacleCanFly:
        case OT::ObstacleCanJump:
        case OT::ObstacleCanSwim: {
            const EnemyController* owner = enemyController.Get();
            if (!owner || !owner->EnemyTableData) return;
            const EnemyMoveType type = GetEnemyMoveType();
            bool admitted = false;
            if (type == EnemyMoveType::Jump && posInfo->Type != OT::ObstacleCanFly) {
                // A jumper may enter an obstacle only if the cell behind it is free. From lane -1
                // over lane 0 the landing is 2 * 0 + 1 = 1.
                const PathPosInfo* landing =
                    Node(2 * posInfo->x - ParentInfo->x, 2 * posInfo->y - ParentInfo->y);
                admitted = landing && landing->Type == OT::NoObstacle;
            }
            if (type == EnemyMoveType::Fly) admitted = true;
            // Swimming depends on CanSwim and not on the move type, so a walker with it can cross
            // water too.
            if (CanSwim && posInfo->Type == OT::ObstacleCanSwim) admitted = true;
            if (!admitted) return;
            break;
        }
        default:
            break;
    }
    PutNeighbourIntoOpenList(ParentInfo, posInfo, DirWeight);
}

void EnemyMoveManager::PutNeighbourIntoOpenList(PathPosInfo* ParentInfo, PathPosInfo* posInfo,
                                                int DirWeight) {
    if (!posInfo || IsClosed(posInfo)) return;
    const int W = 10 * posInfo->y + DirWeight + ParentInfo->StepWeight;
    if (IsOpen(posInfo)) {
        const PathPosInfo* P = posInfo->PrarentPos;
        // Works out the present weight from the present parent. The bracket gives the step cost
        // back: a cell in row 4 with its parent in row 5 gets 10 + 4 - 5 = 9.
        const int V = P ? 10 * posInfo->y + (10 + posInfo->y - P->y) + P->StepWeight
                        : CountPosInfoWeight(nullptr, posInfo, 0);
        if (W < V) {
            posInfo->PrarentPos = ParentInfo;
            posInfo->Weight = W;
            posInfo->StepWeight = ParentInfo->StepWeight + DirWeight;
            // The weight has fallen, so the node has to move forward in the sorted list.
            FindIndexToAddPosInfoIntoOpenList(posInfo);
        } else if (W == V && engine::Random::Range(0, 2) == 1) {
            posInfo->PrarentPos = ParentInfo;
            posInfo->Weight = W;
            posInfo->StepWeight = ParentInfo->StepWeight + DirWeight;
        }
        return;
    }
    posInfo->StepWeight = ParentInfo->StepWeight + DirWeight;
    posInfo->PrarentPos = ParentInfo;
    posInfo->Weight = W;
    FindIndexToAddPosInfoIntoOpenList(posInfo);
}

void EnemyMoveManager::FindIndexToAddPosInfoIntoOpenList(PathPosInfo* posInfo) {
    // Weight has to be set before the call. An open node is taken out first, so it is never listed
    // twice.
    if (IsOpen(posInfo)) OpenList.erase(std::find(OpenList.begin(), OpenList.end(), posInfo));
    auto at = std::find_if(OpenList.begin(), OpenList.end(),
                           [&](const PathPosInfo* n) { return n->Weight > posInfo->Weight; });
    OpenList.insert(at, posInfo);
    openMark_[MarkIndex(posInfo)] = searchNumber_;
}

void EnemyMoveManager::Update() {
    EnemyController* owner = enemyController.Get();
    if (!WebTime::GetNetTimeOver || !owner || owner->IsDead()) return;
    const engine::Animator* animator = owner->gameObject()->GetComponent<engine::Animator>();
    // A disabled animator stops the movement; an enemy without one still moves.
    if (animator && !animator->enabled()) return;
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag) return;
    MoveUpdate();
}

bool EnemyMoveManager::StepTowards(const glm::vec3& target) {
    engine::Transform* t = enemyController->transform();
    const glm::vec3 delta = target - t->position();
    float d = glm::length(delta);
    if (d < 0.001f) d = 0;
    const float step = engine::Time::deltaTime() * MoveSpeed();
    // Lands exactly on the target instead of stepping past it; MoveUpdate compares positions for
    // equality and relies on this. A distance of 0 also ends here, before the division by d.
    if (d <= step) {
        t->setPosition(target);
        return true;
    }
    t->setPosition(t->position() + delta / d * step);
    return false;
}

void EnemyMoveManager::MoveUpdate() {
    EnemyController* owner = enemyController.Get();
    engine::Transform* t = owner->transform();
    bool reached = false;
    if (FinalPathPosList.empty()) {
        // At -1 no path has been planned since Init, so an empty path does not yet mean arrival;
        // the end of this method plans first.
        if (lastUpdateTimes != -1) {
            CheckArriveAttackPos();
            if (ArriveAttackPos) {
                owner->MoveOver();
            } else if (NowPos && NowPos->y == 0) {
                if (AttackPosIndex == -1) GetTargetPos();
                // Slots lie one unit apart with slot 5 at x = 0, so slot 3 is at x = -2. The slot
                // is chosen once and kept while the enemy walks to it.
                if (StepTowards(glm::vec3(float(AttackPosIndex - 5), PosFix.y, BattleManager::PointStartZ))) {
                    TargetQuaternion = Facing(180);
                    RoteTime = 0;
                    ArriveAttackPos = true;
                }
            } else if (!ChooseNewAttackPos()) {
                ArriveAttackPos = true;
                TargetQuaternion = Facing(180);
                RoteTime = 0;
            }
        }
    } else {
        const int nx = FinalPathPosList.front()->x;
        const int ny = FinalPathPosList.front()->y;
        const glm::vec3 centre = CellCentre(nx, ny, 0);
        const glm::vec3 p = t->position();
        // The last cell left is the one the body is already on, so there is nothing to walk.
        if (FinalPathPosList.size() == 1 && p.x == centre.x && p.z == centre.z) {
            owner->MoveOver();
        } else {
            const glm::vec3 target = CellCentre(nx, ny, GetTargetPosHeight(nx, ny) + PosFix.y);
            if (StepTowards(target)) {
                SetNowPos(nx, ny, false);
                // The front is the cell just reached. If SetNowPos went through a portal, the path
                // is new and its front is the exit cell, where the body already stands. The path
                // may also have become empty in that call, hence the test.
                if (!FinalPathPosList.empty()) FinalPathPosList.erase(FinalPathPosList.begin());
                LastQuaternion = t->rotation();
                RoteTime = 0;
                if (!FinalPathPosList.empty()) {
                    const PathPosInfo* after = FinalPathPosList.front();
                    if (after->x == nx)
                        TargetQuaternion = Facing(after->y > ny ? 360.0f : 180.0f);
                    else
                        TargetQuaternion = Facing(after->x > nx ? 90.0f : 270.0f);
                }
                reached = true;
            }
            owner->Moving();
        }
    }
    if (LastQuaternion != TargetQuaternion) {
        RoteTime += engine::Time::deltaTime();
        const float T = _RoteTimeMax();
        if (RoteTime > T) {
            // Keeps the ratio below at 1 or less, the range glm::lerp accepts. The result is
            // normalized because a blend of two unit quaternions is shorter than 1.
            RoteTime = T;
            LastQuaternion = TargetQuaternion;
        }
        t->setRotation(glm::normalize(glm::lerp(LastQuaternion, TargetQuaternion, RoteTime / T)));
    } else {
        t->setRotation(TargetQuaternion);
    }
    // Waits until the body is on a cell, so a new path does not start from the middle of a step.
    // The number is stored even if the search fails, so each map change costs one search.
    if ((FinalPathPosList.empty() || reached) && lastUpdateTimes != PathUpdateTimes) {
        lastUpdateTimes = PathUpdateTimes;
        CheckMovePath(false);
        RoteTime = 0;
    }
}

void EnemyMoveManager::GetTargetPos() {
    EnemyController* owner = enemyController.Get();
    auto& lanes = BattleManager::enemyControllerByAttackPos;
    // An edge node (lane -1 or 5) counts the outermost slot as the one ahead.
    const int F = std::clamp(2 * NowPos->x + 1, 0, BattleManager::AttackPosNum - 1);
    const int C = int(lanes[size_t(F)].size());
    int best = 999, bestSlot = -1;
    auto visit = [&](int slot) {
        const int count = int(lanes[size_t(slot)].size());
        // Strictly less, so among equal counts the slot visited first wins: slots two apart from F
        // before those between, the lower side before the higher, near before far.
        if (count < best) {
            best = count;
            bestSlot = slot;
        }
    };
    for (int s = F - 2; s >= 0; s -= 2) visit(s);
    for (int s = F + 2; s < BattleManager::AttackPosNum; s += 2) visit(s);
    for (int s = F - 1; s >= 0; --s) visit(s);
    for (int s = F + 1; s < BattleManager::AttackPosNum; ++s) visit(s);
    // Only a less crowded slot is worth the walk. With one enemy already in F and none in F + 2 it
    // goes there; if no slot has fewer it stays and has arrived.
    if (best < C) {
        AttackPosIndex = bestSlot;
        TargetQuaternion = Facing(bestSlot < F ? 270.0f : 90.0f);
        RoteTime = 0;
    } else {
        AttackPosIndex = F;
        ArriveAttackPos = true;
    }
    // Counts this enemy for those that choose later; Die takes it out again.
    lanes[size_t(AttackPosIndex)].push_back(owner);
}

bool EnemyMoveManager::ChooseNewAttackPos() {
    AttackingEnemyList.clear();
    const EnemyController* owner = enemyController.Get();
    bool shared = false;
    for (EnemyController* e : BattleManager::enemys) {
        if (e == owner || !e->enemyMoveManager) continue;
        EnemyMoveManager* m = e->enemyMoveManager.Get();
        if (!m->IsArriveAttackPos() || !m->NowPos) continue;
        AttackingEnemyList.push_back(m->NowPos);
        // Comparing pointers is enough, as a grid cell has one node shared by the movers.
        if (m->NowPos == NowPos) shared = true;
    }
    if (!shared || !NowPos) return false;
    const int x = NowPos->x, y = NowPos->y;
    auto held = [&](const PathPosInfo* n) {
        return std::find(AttackingEnemyList.begin(), AttackingEnemyList.end(), n) != AttackingEnemyList.end();
    };
    bool lowerOpen = true, higherOpen = true;
    for (int d = 1; d <= 4; ++d) {
        for (int side : {-1, 1}) {
            bool& open = side < 0 ? lowerOpen : higherOpen;
            if (!open) continue;
            PathPosInfo* cell = Node(x + side * d, y);
            if (!cell || cell->Type != OT::NoObstacle) {
                // An obstacle or the edge closes this side for good, so nothing beyond it is
                // tried. A cell that is merely held is passed over, and the search goes on behind
                // it.
                open = false;
                continue;
            }
            if (held(cell)) continue;
            // One cell is the whole path, even when it is several lanes away; MoveUpdate walks
            // straight to it.
            FinalPathPosList = {cell};
            TargetQuaternion = Facing(side < 0 ? 270.0f : 90.0f);
            RoteTime = 0;
            return true;
        }
    }
    // Goes no further than row 1, because places in row 0 are given out by slot in GetTargetPos.
    if (y - 1 >= 1) {
        PathPosInfo* ahead = Node(x, y - 1);
        if (ahead && ahead->Type == OT::NoObstacle) {
            FinalPathPosList = {ahead};
            return true;
        }
    }
    return false;
}

void EnemyMoveManager::Die() {
    EnemyController* owner = enemyController.Get();
    if (!owner || AttackPosIndex < 0 || AttackPosIndex >= BattleManager::AttackPosNum) return;
    auto& lane = BattleManager::enemyControllerByAttackPos[size_t(AttackPosIndex)];
    // Otherwise GetTargetPos would go on counting the dead enemy and steer others away from the
    // slot.
    lane.erase(std::remove(lane.begin(), lane.end(), owner), lane.end());
}

void EnemyMoveManager::OnDestroy() {
    // The pointers are only dropped, because the nodes belong to the shared array or to edgeNode.
    NowPos = nullptr;
    FinalPathPosList.clear();
}

void EnemyMoveManager::InitPathPosInfoList() {
    for (int y = 0; y < YLength; ++y)
        for (int x = 0; x < XLength; ++x) {
            auto& node = PathPosInfoArray[size_t(x)][size_t(y)];
            const OT type = OT(BattleManager::MapPointInfo[size_t(x)][size_t(y)]);
            // Existing nodes are changed in place, since movers keep pointers to them in NowPos
            // and in their paths.
            if (!node)
                node = std::make_unique<PathPosInfo>(x, y, nullptr, type);
            else
                node->Type = type;
            node->Weight = 0;
            node->StepWeight = 0;
            node->PrarentPos = nullptr;
        }
    // Comes after the nodes are filled; it makes each mover plan again at its next cell.
    ++PathUpdateTimes;
}

void EnemyMoveManager::ResetStatics() {
    PathUpdateTimes = 0;
    // Nodes stay allocated: a mover that outlives the reset may still point at one.
    for (auto& column : PathPosInfoArray)
        for (auto& node : column)
            if (node) *node = PathPosInfo(node->x, node->y, nullptr, ObstacleType::NoObstacle);
}
