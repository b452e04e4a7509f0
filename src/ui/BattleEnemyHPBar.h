#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class BattleEnemyBuffIcon;
class EnemyBuff;
class EnemyController;

// The pooled hit-point bar over one enemy or obstacle. Hidden until the object loses points, it
// shows for ShowTimeMax seconds after each loss, counts a raised shield's points instead of the
// body's, marks bosses and lines up to four buff icons under itself.
class BattleEnemyHPBar : public engine::Behaviour {
    ENGINE_REFLECTABLE(BattleEnemyHPBar);

public:
    static constexpr const char* Path = "UI/UIPrefab/Battle/BattleUI/EnemyHpBar";
    static constexpr size_t MaxBuffIcons = 4;
    static constexpr float BuffIconPeriod = 0.1f;

    engine::Handle<engine::Image> Bar;  // fill = shown points / maximum
    engine::Handle<engine::Object> bossIconObj;
    engine::Handle<EnemyController> enemyController;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Object> BuffIconRoot;
    std::string BuffIconPrefabPath = "UI/UIPrefab/Battle/BattleUI/EnemyBuffIcon";
    float BuffIconXmove = -16;
    double hp = 0;  // the shown points when last looked at
    // The bound enemy's own list (not a copy); read only while the enemy exists, dropped with it.
    const std::vector<std::unique_ptr<EnemyBuff>>* Buffs = nullptr;
    std::vector<engine::Handle<BattleEnemyBuffIcon>> battleEnemyBuffIcons;  // in slot order
    float ShowTimeMax = 5;
    float ShowTime = 0;
    float UpdateBuffIconTimer = BuffIconPeriod;
    // The fill's colour for the body, a shield or heavy armour, and an obstacle.
    std::vector<glm::vec4> LookColors{{0.85f, 0.15f, 0.1f, 1}, {0.2f, 0.6f, 1, 1}, {0.95f, 0.7f, 0.15f, 1}};

    double NowEnemyHp() const;
    double EnemyMaxHp() const;
    bool ShieldState() const;
    bool isObstacle() const;

    virtual void Init(EnemyController* E);
    void SetBar();
    void SetSheldState();
    void SetPos();
    void UpdateBuff();
    // The bound object is gone: hidden, the icons and the list let go, back to the pool. The
    // object's own teardown calls it too, so the bar never outlives what it reads.
    void GiveUp();

    // The animator's flags as last set ("IsShow", "IsShield", "IsObstacle").
    bool IsShow() const { return isShow_; }
    bool IsShield() const { return isShield_; }
    bool IsObstacleLook() const { return isObstacle_; }

protected:
    void Update() override;

private:
    enum class Flag { Show, Shield, Obstacle };
    void SetFlag(Flag flag, bool on);
    void Trigger(const char* name);
    void ApplyLook();
    void ReleaseIcon(BattleEnemyBuffIcon* icon);
    void ReleaseAllIcons();
    bool Lists(const BattleEnemyBuffIcon& icon) const;

    bool isShow_ = false;
    bool isShield_ = false;
    bool isObstacle_ = false;
    bool boundObstacle_ = false;
    engine::Handle<engine::CanvasGroup> group_;
    engine::Handle<engine::RectTransform> rect_;
};
