#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BossHpBarHeadGroup;
class EnemyController;

// The objective bar at the top of a staged battle: the summed points of the bosses or of the
// objective obstacles, or the stage time filling or draining, with the stage timer. What it
// shows follows the map's battle kind (BattleManager::NowBossStateType).
class BossHpBar : public engine::Behaviour {
    ENGINE_REFLECTABLE(BossHpBar);

public:
    inline static BossHpBar* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    static constexpr const char* Path = "UI/UIPrefab/Battle/BattleUI/BossHpBar";
    static constexpr int TimeLeftTextID = 91120;
    static constexpr int HoldOutTextID = 91121;
    static constexpr double TrailingShare = 0.2;  // of the front bar's speed
    static constexpr int RedSeconds = 10;         // the shown value at and below which it turns red

    engine::Handle<BossHpBarHeadGroup> bossHpBarHeadGroup;
    engine::Handle<engine::Image> TopBar;    // front fill, from MoveHp_Left
    engine::Handle<engine::Image> WhiteBar;  // trailing fill, from MoveHp_Right
    engine::Handle<engine::Image> RedBar;    // second trailing fill, same value
    engine::Handle<engine::Image> TimeBar;
    engine::Handle<engine::Object> GearGroup;  // shown only in turret battles
    engine::Handle<engine::Text> HpText;
    engine::Handle<engine::Text> TimerText;
    engine::Handle<engine::Text> GearNum;  // written by the battle panel
    double NowHp = 0;
    double MoveHp_Right = 0;  // slow to fall, instant to rise
    double MoveHp_Left = 0;   // instant to fall, rising one full bar a second
    double TotalHp = 0;       // HP modes: the summed maximum; time modes: stage 1's limit in seconds
    // The tracked bosses or objective obstacles in the order found; kept until the next Init.
    std::vector<engine::Handle<EnemyController>> bossControllers;
    glm::vec4 TimeNormal{1, 1, 1, 1};
    glm::vec4 TimeRed{1, 0.25f, 0.2f, 1};

    void Init();
    void ResetBar();
    void Hide();
    // The screen clears on a new stage: the time modes show the bar; every mode draws it.
    void NewStageReady();
    // Plays the hide transition when the bar is shown.
    void HideBar();

    void CheckEnemyBoss();
    void CheckObstacle();
    void UpdateBar();
    void UpdateHpBar();
    void UpdateTimeBar_Speed();
    void UpdateTimeBar_Defence();
    void UpdateTimeBar_Turret();

    // The animator's "IsShow": whether the bar shows or is coming into view.
    bool IsShow() const;

    // The timer's text for `endTimer` seconds left ("0:00" once run out).
    static std::string TimerString(float endTimer);
    // The whole seconds the timer shows: truncate(endTimer) + 1.
    static int ShownSeconds(float endTimer);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Mode { None, BossHp, ObstacleHp, TimeFilling, TimeDraining };
    static Mode ModeOf(int kind);
    Mode mode() const;
    engine::Animator* animator() const;
    void SetShow(bool show);
    void Trigger(const char* name);
    void SetTimer(bool redAllowed);
    void SetTimerColor(const glm::vec4& color);
    bool Tracks(const EnemyController* target) const;
    void Track(EnemyController* target, double max);
    // Whether every part is there; the first call names the missing ones in the log.
    bool Usable();

    mutable engine::Handle<engine::Animator> animator_;  // the bar's own, found on first use
    bool checked_ = false;
    bool usable_ = false;
};
