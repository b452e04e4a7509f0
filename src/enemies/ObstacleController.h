#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "enemies/EnemyController.h"

class ObstacleBorder;
namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// A map obstacle's damageable side: hit points scaled to the map's enemy level, no buffs, and on
// destruction debris, shatter, loot and a fade. Its grid footprint is the ObstacleInfo on the same
// object. Obstacles are not in the battle's list of live enemies.
class ObstacleController : public EnemyController {
public:
    std::vector<engine::Handle<engine::Collider>> colliders;    // own and the children's
    std::vector<engine::Handle<engine::Rigidbody>> rigidbodys;  // debris: bodies without MeshShatter
    float ObstacleHpPercent = 100;  // of an enemy of the map's level; also picks the default loot
    int ObstacleLootID = 0;         // <= 0: a default by ObstacleHpPercent
    bool IsInvincible = false;
    engine::Handle<engine::Object> BorderRoot;  // set: a boss obstacle with a corner border
    glm::vec2 BorderVector2{1.0f, 1.0f};
    engine::Handle<ObstacleBorder> obstacleBorder;  // the pooled border while shown

    bool HpCanBeChange() const override { return Hp > 0 && !IsInvincible; }
    // -1 refused (invincible or destroyed), 1 hit, 2 destroyed.
    int GetDamage(double damage, DamageType damageType, int TextFlag) override;
    void Die() override;
    engine::Routine DelayFadeOut(float t) override;
    void FadeOutOver() override;
    // Level and hit points from the map, then the colliders and debris bodies.
    virtual void ObstacleInit();

    bool IsBoss() const { return static_cast<bool>(BorderRoot); }
    void HideBorder();

    // The loot table a destruction drops when no boss loot is due.
    int ObstacleLoot() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // In the last stage of an obstacle battle with nothing else left: whether this destruction
    // takes the boss loot.
    bool DropsBossLoot() const;
};
