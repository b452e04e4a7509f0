// The path search of a mover that keeps the base hooks, step for step the search of
// EnemyMoveManager.cpp (same expansions, same order among equal weights, same draws), on small
// arrays indexed by cell (x * 20 + y, then the spawn-lane node) instead of the shared nodes.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>

#include "battle/BattleManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Random.h"

namespace {

using OT = EnemyMoveManager::ObstacleType;
constexpr int XLength = BattleManager::MapPointInfoXLength;
constexpr int YLength = BattleManager::MapPointInfoYLength;
constexpr int kEdge = XLength * YLength;  // the index of the mover's own spawn-lane node
constexpr int kNone = -1;
// Every put adds at most one entry; a node puts at most four neighbours.
constexpr int kOpenRoom = 4 * (kEdge + 1) + 8;
// A weight is 10 y plus a step (9 to 11) plus the steps of a path of at most every node from the
// start: below this bound. The start's own weight is never compared (it leaves the list first).
constexpr int kWeights = 10 * (YLength - 1) + 11 + 11 * (kEdge + 1) + 1;
constexpr int kWeightWords = (kWeights + 63) / 64;

// Where a cell lies, in one load: its neighbours in the order the base class admits them (below,
// the lower and higher lane, above; kNone off the grid) and its place.
struct CellView {
    int8_t down, lower, higher, up;
    int8_t x, y;
};

constexpr int CellAt(int x, int y) {
    return x >= 0 && x < XLength && y >= 0 && y < YLength ? x * YLength + y : kNone;
}

constexpr std::array<CellView, kEdge + 1> GridCells() {
    std::array<CellView, kEdge + 1> out{};
    for (int i = 0; i < kEdge; ++i) {
        const int x = i / YLength, y = i % YLength;
        out[size_t(i)] = {int8_t(CellAt(x, y - 1)),
                          int8_t(CellAt(x - 1, y)),
                          int8_t(CellAt(x + 1, y)),
                          int8_t(CellAt(x, y + 1)),
                          int8_t(x),
                          int8_t(y)};
    }
    return out;
}
constexpr std::array<CellView, kEdge + 1> kGridCells = GridCells();

// The search's steps are small lambdas over its arrays; inlined, the arrays stay in registers.
#define LD_INLINE __attribute__((always_inline))

}  // namespace

void EnemyMoveManager::SearchFlat() {
    PathPosInfo* const start = NowPos;
    // CheckMovePath sends only a start that is its cell's shared node, or the spawn-lane node.
    const bool startInGrid = start->x >= 0 && start->x < XLength && start->y >= 0 && start->y < YLength;
    const int startIndex = startInGrid ? start->x * YLength + start->y : kEdge;
    const EnemyController* owner = enemyController.Get();
    const bool hasRow = owner && owner->EnemyTableData;
    const EnemyMoveType moveType = hasRow ? GetEnemyMoveType() : EnemyMoveType::Walk;

    auto nodeAt = [&](int i) {
        if (i == kEdge) return start;
        PathPosInfo* node = PathPosInfoArray[size_t(i / YLength)][size_t(i % YLength)].get();
        return node ? node : Node(i / YLength, i % YLength);
    };
    // Members read once: a draw may call the generator, which the compiler cannot see through, so
    // it would read them again after each one.
    const bool jumper = searchJumper_;
    const bool canSwim = CanSwim;
    const float attackRange = AttackRange;
    // Rows close enough to attack from (float(y) <= AttackRange, as the base class compares).
    std::array<bool, YLength> rowInRange;
    for (int y = 0; y < YLength; ++y) rowInRange[size_t(y)] = float(y) <= attackRange;
    // The cell kinds, read once: the search asks for them about four times per node it takes;
    // and whether each cell lies in attack range.
    std::array<OT, kEdge + 1> types;
    std::array<bool, kEdge + 1> inRange;
    for (int x = 0; x < XLength; ++x)
        for (int y = 0; y < YLength; ++y) {
            const PathPosInfo* node = PathPosInfoArray[size_t(x)][size_t(y)].get();
            types[size_t(x * YLength + y)] = node ? node->Type : Node(x, y)->Type;
            inRange[size_t(x * YLength + y)] = rowInRange[size_t(y)];
        }
    // The spawn-lane node (x -1 or XLength): only the lane beside it, taken without a draw, and it
    // never arrives (arrival needs a lane); worked out in full all the same.
    const int startX = start->x, startY = start->y;
    CellView edge;
    {
        const bool inLanes = startX >= 0 && startX < XLength;
        CellView& v = edge;
        v.down = int8_t(inLanes && startY >= 1 ? CellAt(startX, startY - 1) : kNone);
        v.lower = int8_t(startX < 0          ? CellAt(0, startY)
                         : startX >= XLength ? CellAt(XLength - 1, startY)
                                             : CellAt(startX - 1, startY));
        v.higher = int8_t(inLanes ? CellAt(startX + 1, startY) : kNone);
        v.up = int8_t(inLanes && startY <= YLength - 2 ? CellAt(startX, startY + 1) : kNone);
        v.x = v.y = 0;  // unused: X and Y below give its own
        types[kEdge] = start->Type;
        inRange[kEdge] = inLanes && float(startY) <= attackRange;
    }
    auto view = [&](int i) -> const CellView& { return i == kEdge ? edge : kGridCells[size_t(i)]; };
    // Exact coordinates (the spawn-lane node's need not fit a view's bytes).
    auto X = [&](int i) { return i == kEdge ? startX : int(kGridCells[size_t(i)].x); };
    auto Y = [&](int i) { return i == kEdge ? startY : int(kGridCells[size_t(i)].y); };
    auto cell = [](int x, int y) { return CellAt(x, y); };

    enum : uint8_t { Unseen = 0, Open = 1, Closed = 2 };
    std::array<uint8_t, kEdge + 1> state{};
    std::array<int, kEdge + 1> weight;
    weight.fill(INT_MAX);
    std::array<int, kEdge + 1> step;
    std::array<int8_t, kEdge + 1> parent;
    // Open nodes by weight, the earlier put first among equal weights: a first-in-first-out list
    // per weight (entries chained in put order), a bit per weight that holds any. A node whose
    // weight drops is put again; its older entry is passed over when its turn comes.
    std::array<uint8_t, kOpenRoom> entryNode;
    std::array<int16_t, kOpenRoom> entryNext;
    std::array<int16_t, kEdge + 1> liveEntry;
    std::array<int16_t, kWeights> first, last;  // read only where `held` has the bit
    std::array<uint64_t, kWeightWords> held{};
    int entries = 0;
    int lowestWord = kWeightWords;  // no word below holds a bit

    auto insert = [&](int n) LD_INLINE {
        const int W = weight[size_t(n)];
        const int e = entries++;
        entryNode[size_t(e)] = uint8_t(n);
        entryNext[size_t(e)] = -1;
        liveEntry[size_t(n)] = int16_t(e);
        uint64_t& word = held[size_t(W / 64)];
        const uint64_t bit = uint64_t(1) << (W % 64);
        if (word & bit) {
            entryNext[size_t(last[size_t(W)])] = int16_t(e);
        } else {
            word |= bit;
            first[size_t(W)] = int16_t(e);
        }
        last[size_t(W)] = int16_t(e);
        lowestWord = std::min(lowestWord, W / 64);
    };
    // The open node of the lowest weight, first put among them, or kNone; it stays in the list.
    auto front = [&]() -> int {
        for (; lowestWord < kWeightWords; ++lowestWord) {
            uint64_t& word = held[size_t(lowestWord)];
            while (word) {
                const int W = lowestWord * 64 + std::countr_zero(word);
                const int e = first[size_t(W)];
                const int n = entryNode[size_t(e)];
                if (liveEntry[size_t(n)] == e && state[size_t(n)] == Open) return n;
                // Passed over: the node was put again at a lower weight, or has been taken.
                if (entryNext[size_t(e)] >= 0)
                    first[size_t(W)] = entryNext[size_t(e)];
                else
                    word &= ~(uint64_t(1) << (W % 64));
            }
        }
        return kNone;
    };
    auto pop = [&](int n) {
        const int W = weight[size_t(n)];
        const int e = first[size_t(W)];
        if (entryNext[size_t(e)] >= 0)
            first[size_t(W)] = entryNext[size_t(e)];
        else
            held[size_t(W / 64)] &= ~(uint64_t(1) << (W % 64));
        liveEntry[size_t(n)] = -1;
    };
    // The node being taken, and its weight counted from its own step (the start's stored weight
    // is from an older search). Every open node weighs at least this much, so a node put below it
    // (a step down, or a jump landing one row down) is the lowest of all and taken next: it goes
    // to `next` instead of the list.
    int currentWeight = 0;
    int next = kNone;
    int currentStep = 0;  // the step of the node being taken, the parent of every put
    // What putting `n` (row `ny`) from `p` would do, worked out without doing it: the side step
    // decides both neighbours first, so that only the order they go in follows its coin toss.
    enum class Verdict : uint8_t { Skip, Tie, Take };
    auto verdict = [&](int n, int ny, int dirWeight) LD_INLINE {
        const uint8_t seen = state[size_t(n)];
        const int W = 10 * ny + dirWeight + currentStep;
        // An open node's weight is the one counted from its parent's step: the parent was taken
        // before it, so that step no longer changes. An unseen node weighs more than any.
        const int V = weight[size_t(n)];
        if (seen == Open && W == V) [[unlikely]]
            return Verdict::Tie;
        // One test where the search meets each kind of node in no order a predictor could learn.
        return (seen == Closed) | (W > V) ? Verdict::Skip : Verdict::Take;
    };
    auto apply = [&](int p, int n, int ny, int dirWeight, Verdict what) LD_INLINE {
        if (what == Verdict::Tie) [[unlikely]] {
            // Same weight and step either way: only the parent follows the draw.
            const bool take = engine::Random::Range(0, 2) == 1;
            parent[size_t(n)] = take ? int8_t(p) : parent[size_t(n)];
            return;
        }
        if (what != Verdict::Take) return;
        const int W = 10 * ny + dirWeight + currentStep;
        step[size_t(n)] = currentStep + dirWeight;
        parent[size_t(n)] = int8_t(p);
        weight[size_t(n)] = W;
        state[size_t(n)] = Open;
        if (W < currentWeight)
            next = n;
        else
            insert(n);
    };
    auto put = [&](int p, int n, int ny, int dirWeight)
                   LD_INLINE { apply(p, n, ny, dirWeight, verdict(n, ny, dirWeight)); };
    // AddNewNeighbour of the base class, without the put: whether `n` may be entered from `p`.
    auto admissible = [&](int p, int n, int ny) LD_INLINE {
        if (n == kNone) return false;
        const OT type = types[size_t(n)];
        if (type == OT::NoObstacle) return true;
        if (type == OT::HighObstacle) return false;
        if (type == OT::ObstacleCanFly || type == OT::ObstacleCanJump || type == OT::ObstacleCanSwim) {
            if (!hasRow) return false;
            bool admitted = false;
            if (moveType == EnemyMoveType::Jump && type != OT::ObstacleCanFly) {
                const int landing = cell(2 * X(n) - X(p), 2 * ny - Y(p));
                admitted = landing != kNone && types[size_t(landing)] == OT::NoObstacle;
            }
            if (moveType == EnemyMoveType::Fly) admitted = true;
            if (canSwim && type == OT::ObstacleCanSwim) admitted = true;
            return admitted;
        }
        return true;
    };
    // AddNewNeighbour of the base class.
    auto admit = [&](int p, int n, int ny, int dirWeight) LD_INLINE {
        if (admissible(p, n, ny)) put(p, n, ny, dirWeight);
    };
    // AddNewNeighbour_Normal.
    // `fromBelow`: the node was taken through `next`, so the cell above it is the closed node that
    // put it there (or the low wall it was jumped over), and the step up would be turned away.
    auto normal = [&](int c, bool fromBelow) LD_INLINE {
        const CellView& v = view(c);
        const int y = Y(c);
        admit(c, v.down, y - 1, 9);
        if (v.lower != kNone && v.higher != kNone) {
            const bool lowerFirst = engine::Random::Range(0, 2) == 1;
            // Each side decided where it lies, so the tests below follow the cells, not the toss;
            // the order matters only when both go in.
            const Verdict lower = admissible(c, v.lower, y) ? verdict(v.lower, y, 10) : Verdict::Skip;
            const Verdict higher = admissible(c, v.higher, y) ? verdict(v.higher, y, 10) : Verdict::Skip;
            if (lower == Verdict::Skip) {
                apply(c, v.higher, y, 10, higher);
            } else if (higher == Verdict::Skip) {
                apply(c, v.lower, y, 10, lower);
            } else {
                const int a = lowerFirst ? v.lower : v.higher;
                const int b = lowerFirst ? v.higher : v.lower;
                apply(c, a, y, 10, lowerFirst ? lower : higher);
                apply(c, b, y, 10, lowerFirst ? higher : lower);
            }
        } else if (v.lower != kNone) {
            admit(c, v.lower, y, 10);
        } else if (v.higher != kNone) {
            admit(c, v.higher, y, 10);
        }
        if (!fromBelow) admit(c, v.up, y + 1, 11);
    };

    state[size_t(startIndex)] = Open;
    step[size_t(startIndex)] = 0;
    parent[size_t(startIndex)] = kNone;
    weight[size_t(startIndex)] = start->Weight;
    int arrived = kNone;
    // The start alone is open at first: it is taken first whatever its weight. Later nodes come
    // from `next` or from the front of the list.
    bool listed = false;
    for (int c = startIndex; c != kNone;) {
        const int x = X(c), y = Y(c);
        // CheckArriveTargetPos of the base class.
        if (inRange[size_t(c)] && (EnemyMoveManager::GetTargetPosHeight(x, y) <= 0.2f || y <= 1)) {
            arrived = c;
            break;
        }
        // Taken off before its neighbours go in: it has the lowest weight, so they land where they
        // would have with it still at the front. An entry left at an older, higher weight by a
        // node taken through `next` is passed over once the node is closed.
        if (listed) pop(c);
        currentStep = step[size_t(c)];
        currentWeight = 10 * y + currentStep;
        next = kNone;
        const OT type = types[size_t(c)];
        if (jumper && (type == OT::ObstacleCanJump || type == OT::ObstacleCanSwim)) {
            if (const int p = parent[size_t(c)]; p != kNone) {
                const int ly = 2 * y - Y(p);
                const int landing = cell(2 * x - X(p), ly);
                if (landing != kNone && types[size_t(landing)] == OT::NoObstacle)
                    put(c, landing, ly, ly < y ? 9 : ly > y ? 11 : 10);
            } else if (c == startIndex) {
                normal(c, false);
            }
        } else {
            normal(c, !listed && c != startIndex);
        }
        state[size_t(c)] = Closed;
        listed = next == kNone;
        c = listed ? front() : next;
    }
    if (arrived == kNone) return;
    // The path's nodes carry this search's parents, as the search through the hooks leaves them.
    for (int i = arrived; i != kNone; i = parent[size_t(i)]) {
        PathPosInfo* node = nodeAt(i);
        const int p = parent[size_t(i)];
        node->PrarentPos = p != kNone ? nodeAt(p) : nullptr;
        node->StepWeight = step[size_t(i)];
        if (i != startIndex) node->Weight = weight[size_t(i)];
    }
    PathArrivePosInfo = nodeAt(arrived);
}
