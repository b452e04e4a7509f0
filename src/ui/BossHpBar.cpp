/*
 * Drives the objective bar from the battle kind, which ModeOf turns into a mode. In the HP modes
 * Update looks for new targets, adds each one's maximum to TotalHp once, sums the living ones into
 * NowHp and moves two fills towards that sum. In the time modes the fill comes from
 * BattleManager::EndTimer against the limit that Init stored at stage 1. Init starts a new count,
 * and visibility runs through the animator's "IsShow" and "Start".
 */
#include "ui/BossHpBar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo.h"
#include "data/EnemyData.h"
#include "data/EnemyInfoData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/Global.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/BossHpBarHeadGroup.h"

REGISTER_COMPONENT(BossHpBar, FIELD(bossHpBarHeadGroup), FIELD(TopBar), FIELD(WhiteBar), FIELD(RedBar),
                   FIELD(TimeBar), FIELD(GearGroup), FIELD(HpText), FIELD(TimerText), FIELD(GearNum),
                   FIELD(TimeNormal), FIELD(TimeRed));

namespace {

using Kind = BattleManager::BossStateType;

// A share of a bar: a zero or broken divisor counts as done, so no fill is ever NaN.
float Share(double part, double whole) {
    // Written as a negation so that a NaN divisor is caught too. Share(300, 1200) gives 0.25 and
    // Share(-5, 100) gives 0.
    if (!(whole > 0)) return 1.0f;
    const double r = part / whole;
    if (std::isnan(r)) return 1.0f;
    return float(std::clamp(r, 0.0, 1.0));
}

// The time limit of the current stage of the battle's wave script; 0 without one.
double StageTimeLimit() {
    const EnemyInfoData* script = BattleManager::EnemyInfoData_Now.get();
    if (!script) return 0;
    auto it = script->enemyInfoData_Stages.find(BattleManager::StageID);
    // A stage that is absent or has a null entry counts as having no limit.
    return it == script->enemyInfoData_Stages.end() || !it->second ? 0 : double(it->second->m_TimeLimit);
}

bool IsBossRow(const EnemyController& e) {
    return e.TableEnemyID > 0 && e.EnemyTableData && e.EnemyTableData->m_IsBoss;
}

// Switches only on a change, so a part already in the wanted state is left undisturbed.
void SetShown(engine::Object* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

template <class T>
void SetShown(const engine::Handle<T>& h, bool shown) {
    if (T* c = h.Get()) SetShown(c->gameObject(), shown);
}

void SetFill(const engine::Handle<engine::Image>& image, float fill) {
    if (engine::Image* i = image.Get()) i->fillAmount = fill;
}

}  // namespace

BossHpBar::Mode BossHpBar::ModeOf(int kind) {
    switch (Kind(kind)) {
        case Kind::Normal:
        case Kind::NormalBoss:
        case Kind::Gold:
            return Mode::BossHp;
        case Kind::Obstacal:
            return Mode::ObstacleHp;
        case Kind::Defence:
            return Mode::TimeFilling;
        case Kind::Speed:
        case Kind::Turret:
            return Mode::TimeDraining;
    }
    return Mode::None;  // an unknown kind: HP bars that nothing fills
}

BossHpBar::Mode BossHpBar::mode() const {
    return ModeOf(int(BattleManager::NowBossStateType));
}

void BossHpBar::Awake() {
    Active = this;
}

// The test keeps an old bar, destroyed after a newer one awoke, from clearing the newer one's
// entry.
void BossHpBar::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void BossHpBar::OnEnable() {
    Init();
}

// The answer is worked out once and kept, so parts assigned after the first call are not noticed.
// The loop goes on past a gap so that one run names all of them.
bool BossHpBar::Usable() {
    if (checked_) return usable_;
    checked_ = true;
    usable_ = true;
    const std::pair<const char*, bool> parts[] = {
        {"bossHpBarHeadGroup", bool(bossHpBarHeadGroup)},
        {"TopBar", bool(TopBar)},
        {"WhiteBar", bool(WhiteBar)},
        {"RedBar", bool(RedBar)},
        {"TimeBar", bool(TimeBar)},
        {"GearGroup", bool(GearGroup)},
        {"HpText", bool(HpText)},
        {"TimerText", bool(TimerText)},
        {"GearNum", bool(GearNum)},
        {"Animator", animator() != nullptr},
    };
    // A bar that lacks a part stays hidden rather than show half of itself.
    for (const auto& [name, present] : parts) {
        if (present) continue;
        engine::Log::Warning("BossHpBar on " + gameObject()->name() + ": no " + name +
                             "; the bar stays hidden");
        usable_ = false;
    }
    return usable_;
}

engine::Animator* BossHpBar::animator() const {
    // An empty handle is looked up again on the next call.
    if (!animator_) animator_ = gameObject()->GetComponent<engine::Animator>();
    return animator_.Get();
}

bool BossHpBar::IsShow() const {
    const engine::Animator* a = animator();
    return a && a->GetBool("IsShow");
}

void BossHpBar::SetShow(bool show) {
    if (engine::Animator* a = animator()) a->SetBool("IsShow", show);
}

void BossHpBar::Trigger(const char* name) {
    if (engine::Animator* a = animator()) a->SetTrigger(name);
}

// Clears the tracked targets together with their totals. The two belong together: Track adds a
// maximum only when a target joins the list, so clearing one alone would count a target twice or
// not at all.
void BossHpBar::Init() {
    const Mode m = mode();
    const bool timeMode = m == Mode::TimeFilling || m == Mode::TimeDraining;
    if (timeMode) {
        // Later stages keep stage 1's limit, so the bar spans the whole battle.
        if (BattleManager::StageID == 1) {
            const double limit = StageTimeLimit();
            // With a limit of 90, TotalHp stays 90 in later stages; 30 seconds left then fill a
            // draining bar to a third.
            NowHp = m == Mode::TimeFilling ? 0 : limit;
            TotalHp = limit;
            MoveHp_Right = MoveHp_Left = 0;
        }
        const int caption = m == Mode::TimeFilling ? HoldOutTextID : TimeLeftTextID;
        if (engine::Text* t = HpText.Get()) t->text = Global::GetString(caption);
        SetShown(GearGroup.Get(), BattleManager::NowBossStateType == Kind::Turret);
    } else {
        NowHp = MoveHp_Right = MoveHp_Left = TotalHp = 0;
        SetShown(GearGroup.Get(), false);
    }
    SetShown(TimeBar, timeMode);
    for (const auto* bar : {&TopBar, &WhiteBar, &RedBar}) SetShown(*bar, !timeMode);
    bossControllers.clear();
    if (BossHpBarHeadGroup* row = bossHpBarHeadGroup.Get()) row->ResetBossHPBarHeadGroup();
}

void BossHpBar::ResetBar() {
    Init();
}

void BossHpBar::Hide() {
    if (BossHpBarHeadGroup* row = bossHpBarHeadGroup.Get()) row->ResetBossHPBarHeadGroup();
    Init();
}

// The time modes need no target and show at once; the HP modes wait until Track finds the first
// one.
void BossHpBar::NewStageReady() {
    if (!Usable()) return;
    const Mode m = mode();
    if (m == Mode::TimeFilling || m == Mode::TimeDraining) {
        SetShow(true);
        Trigger("Start");
    }
    UpdateBar();
}

void BossHpBar::HideBar() {
    // Without this test a hidden bar would get another "Start" trigger.
    if (!IsShow()) return;
    SetShow(false);
    Trigger("Start");
}

void BossHpBar::Update() {
    if (!Usable()) return;
    switch (mode()) {
        case Mode::BossHp:
            CheckEnemyBoss();
            break;
        case Mode::ObstacleHp:
            CheckObstacle();
            break;
        default:
            break;
    }
    UpdateBar();
}

void BossHpBar::Track(EnemyController* target, double max) {
    // Tested before the target is added, so an empty list means this is the first one. A bar
    // hidden in the meantime is brought back as well.
    if (bossControllers.empty() || !IsShow()) {
        SetShow(true);
        Trigger("Start");
    }
    bossControllers.emplace_back(target);
    TotalHp += max;
}

// Callers run this before Track, which is what keeps a target from being counted twice.
bool BossHpBar::Tracks(const EnemyController* target) const {
    return std::any_of(bossControllers.begin(), bossControllers.end(),
                       [target](const engine::Handle<EnemyController>& h) { return h.Get() == target; });
}

// Dead bosses stay in the list and in TotalHp but add nothing to NowHp. With bosses of 1200 and
// 800, shields included, the total is 2000; once the first dies and the second is unhurt, the bar
// stands at 800 / 2000, or 0.4.
void BossHpBar::CheckEnemyBoss() {
    for (EnemyController* e : BattleManager::enemys) {
        if (!e || e->IsDead() || !IsBossRow(*e) || Tracks(e)) continue;
        const EnemyAImanager* ai = e->enemyAImanager.Get();
        Track(e, e->Hp_Max + (ai ? ai->GetShieldMaxHp() : 0));
    }
    double now = 0;
    for (const auto& h : bossControllers) {
        const EnemyController* e = h.Get();
        if (!e || e->IsDead()) continue;
        const EnemyAImanager* ai = e->enemyAImanager.Get();
        now += e->Hp + (ai ? ai->GetShieldHp() : 0);
    }
    NowHp = now;
}

// Only obstacles with a BorderRoot count, and without shields. They share the boss list, so the
// drawing code is the same for both.
void BossHpBar::CheckObstacle() {
    for (ObstacleInfo* o : BattleManager::obstacles) {
        engine::Object* obj = o ? o->gameObject() : nullptr;
        auto* c = obj ? obj->GetComponent<ObstacleController>() : nullptr;
        if (!c || !c->BorderRoot || c->IsDead() || Tracks(c)) continue;
        Track(c, c->Hp_Max);
    }
    double now = 0;
    for (const auto& h : bossControllers)
        if (const EnemyController* e = h.Get(); e && !e->IsDead()) now += e->Hp;
    NowHp = now;
}

void BossHpBar::UpdateBar() {
    switch (mode()) {
        case Mode::TimeFilling:
            UpdateTimeBar_Defence();
            break;
        case Mode::TimeDraining:
            if (BattleManager::NowBossStateType == Kind::Turret)
                UpdateTimeBar_Turret();
            else
                UpdateTimeBar_Speed();
            break;
        default:
            // Nothing is drawn before a first target: the bar keeps what it showed.
            if (!bossControllers.empty()) UpdateHpBar();
            break;
    }
}

void BossHpBar::UpdateHpBar() {
    // One full bar per second: with a total of 1000 and a frame of 0.02 s the front fill rises by
    // up to 20 and the trailing fill falls by up to 4.
    const double d = TotalHp * double(engine::Time::deltaTime());
    if (MoveHp_Left < NowHp) {
        // Stopping at NowHp matters: an overshoot would land in the branch below on the next frame
        // and flash the bar without a hit.
        MoveHp_Left = std::min(MoveHp_Left + d, NowHp);
    } else if (MoveHp_Left > NowHp) {
        // After a hit from 1000 to 700 of 1000 the front fill drops at once, while the trailing
        // fill needs 1.5 s to follow.
        MoveHp_Left = NowHp;
        Trigger("HighLight");
    }
    if (NowHp > MoveHp_Right) {
        MoveHp_Right = NowHp;
        Trigger("HighLight");
    } else if (NowHp < MoveHp_Right) {
        MoveHp_Right = std::max(MoveHp_Right - TrailingShare * d, NowHp);
    }
    // Share counts a zero total as full; with 1 instead, a target without points draws an empty
    // bar.
    if (TotalHp <= 0) TotalHp = 1;
    SetFill(TopBar, Share(MoveHp_Left, TotalHp));
    SetFill(WhiteBar, Share(MoveHp_Right, TotalHp));
    SetFill(RedBar, Share(MoveHp_Right, TotalHp));
    if (engine::Text* t = HpText.Get())
        t->text = Global::NumToString(NowHp) + " / " + Global::NumToString(TotalHp);
    SetTimer(true);
}

void BossHpBar::UpdateTimeBar_Speed() {
    // Drains as time passes: 45 seconds left of 90 give 0.5.
    SetFill(TimeBar, Share(BattleManager::EndTimer, TotalHp));
    SetTimer(true);
}

void BossHpBar::UpdateTimeBar_Turret() {
    UpdateTimeBar_Speed();
}

void BossHpBar::UpdateTimeBar_Defence() {
    // The elapsed part, so the bar fills: 30 seconds left of 90 give two thirds. The timer keeps
    // its normal colour to the end.
    SetFill(TimeBar, Share(TotalHp - BattleManager::EndTimer, TotalHp));
    SetTimer(false);
}

int BossHpBar::ShownSeconds(float endTimer) {
    // Far beyond any stage limit; keeps the count inside an int.
    const double t = std::clamp(double(endTimer), -1e9, 1e9);
    // 9.99 gives 10 and 10.0 gives 11, so the count reaches 1 during the last second and not 0.
    return int(std::trunc(t)) + 1;
}

// 64.2 seconds give 65 and so "1:05"; 59.5 give 60 and so "1:00". Zero, negative and NaN values
// end at the first test.
std::string BossHpBar::TimerString(float endTimer) {
    if (!(endTimer > 0)) return "0:00";
    const int s = ShownSeconds(endTimer);
    const int sec = s % 60;
    return std::to_string(s / 60) + (sec < 10 ? ":0" : ":") + std::to_string(sec);
}

void BossHpBar::SetTimer(bool redAllowed) {
    engine::Text* t = TimerText.Get();
    if (!t) return;
    // A timer that is not running shows dashes, and the colour is put back so that no red remains
    // from before.
    if (!BattleManager::IsTimerActive()) {
        t->text = "-:--";
        SetTimerColor(TimeNormal);
        return;
    }
    const float left = BattleManager::EndTimer;
    t->text = TimerString(left);
    // Compares the shown number, not the raw time, so the colour turns in the same frame as the
    // text reaches "0:10".
    SetTimerColor(redAllowed && ShownSeconds(left) <= RedSeconds ? TimeRed : TimeNormal);
}

void BossHpBar::SetTimerColor(const glm::vec4& color) {
    // Writes only on a change. Exact comparison works because the colour is copied unchanged from
    // one of two fields.
    if (engine::Text* t = TimerText.Get(); t && t->color != color) t->color = color;
}
