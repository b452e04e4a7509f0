#pragma once
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}
class ObstacleController_Gate;

// A glowing gate on one grid cell. A spawning portal sends out one enemy of its group at random
// intervals while a staged battle runs; a two-sided portal carries an enemy that steps on its cell
// over to its partner's cell. Every portal closes itself when its life runs out; closing plays the
// hide animation and, a moment later, the portal is reset and goes.
class Portal : public engine::Behaviour {
public:
    enum class Type { Normal = 0, TwoSide = 1, Big = 2 };

    // Enemy-table rows whose template is a portal.
    static constexpr int TowSidePortalID = 9100001;
    static constexpr int SmallPortalID = 9100002;
    static constexpr int BossPortalID = 9100003;

    // Open portals in order of opening; each leaves at its reset or in its own teardown.
    inline static std::vector<Portal*> portals;
    inline static std::vector<Portal*> TwoSidePortals;
    static void ResetStatics() {
        portals.clear();
        TwoSidePortals.clear();
        reported.clear();
    }

    engine::Handle<engine::Animator> animator;  // bool "IsHide", trigger "Hide"
    float LifeTime = 10;                        // seconds left; 0 or less: inactive
    Type PortalType = Type::Normal;
    glm::vec2 Pos{0.0f};  // the grid cell (column, row)
    engine::Handle<Portal> MoveToPortal;
    float CreatEnemyMin = 3;
    float CreatEnemyMax = 5;
    int CreatEnemyGroupID = 0;  // 0 or less: spawns nothing
    float CreatEnemyTimer = 0;
    float CreatEnemyDelayTime = 2;
    float CreatEnemyHpFix = 100;
    float CreatEnemyAttackFix = 100;
    // The gate obstacles that keep this portal open.
    std::vector<engine::Handle<ObstacleController_Gate>> obstacleController_Gates;

    // Opens the portal for t seconds at cell (x, y). The caller has placed it.
    void Init(float t, float x, float y);
    void SetCreatEnemyInfo(float Min, float Max, int id, float DelayTime, float HpFix, float AttackFix);
    void HidePotal();
    // Back to the defaults, out of the lists, and gone.
    void ResetPotal();
    // The stage change: every open portal is reset.
    static void ResetAllPortals();

    // A new portal from the template of enemy row `id`, standing on `cell` (turned to face the
    // road blocks, under the battle's enemy root), not yet opened. None, said once per id, when the
    // row is missing or its template makes no portal (the object is destroyed again).
    static Portal* Make(int id, glm::vec2 cell);
    // Says a content fault once per key (a row id or template path).
    static void ReportOnce(const std::string& key, const std::string& line);

    // Whether the gate list still holds a standing gate (gates destroyed without dying drop out).
    bool HasGates();
    bool IsClosing() const { return closing; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DelayReset(float t);
    void Leave();
    bool CountsSpawns() const;

    bool closing = false;  // stands in for the flag "IsHide" of a portal without an animator
    bool reset = false;
    // Content faults already said.
    inline static std::unordered_set<std::string> reported;
};
