/*
 * Lets a barricade piece take hits on behalf of the whole road block. The hit points that count
 * are RoadBlockGroup's static pool, which IsDead and GetDamage both read; the piece whose hit
 * empties it shatters and tells the group.
 */
#include "enemies/RoadBlockController.h"

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "enemies/EnemyMaterialManager.h"
#include "enemies/MeshShatter.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(RoadBlockController, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(Hp_Max));

void RoadBlockController::Start() {
    Hp = Hp_Max;
}

void RoadBlockController::OnEnable() {
    BindMaterialManager();
}

bool RoadBlockController::IsDead() const {
    return RoadBlockGroup::RoadBlockHp <= 0;
}

int RoadBlockController::GetDamage(double damage, DamageType, int) {
    if (RoadBlockGroup::RoadBlockHp <= 0) return -1;
    const double amount = damage > 0 && damage < 1 ? 1 : damage;
    // Outside a boss battle, or during the stage-change animation, a hit still shows its number
    // and flash but costs the pool nothing.
    if (BattleManager::NowState == BattleManager::State::Boss &&
        !(BattleManager::Active && BattleManager::Active->NextStageAnimationFlag))
        RoadBlockGroup::ChangeRoadBlockHp(-amount);
    if (UIManager::Active) UIManager::Active->ShowDamageText(amount, AimPoint.Get(), DamageText::Type::Enemy);
    if (enemyMaterialManager) enemyMaterialManager->BeAttack();
    if (RoadBlockGroup::RoadBlockHp <= 0) {
        // Overshoot is cut off: a pool of 3 hit for 10 ends at 0.
        RoadBlockGroup::RoadBlockHp = 0;
        RoadBlockDie(true);
    }
    return 1;
}

void RoadBlockController::RoadBlockDie(bool FirstFlag) {
    // Unlike an obstacle's, these fragments keep their colliders on.
    MeshShatter::ShatterAll(gameObject(), AimPointWorldPosition(), true);
    StartCoroutine(DelayFadeOut(0.1f));
    if (FirstFlag && RoadBlockGroup::Active) RoadBlockGroup::Active->RoadBlockDie(this);
}

engine::Routine RoadBlockController::DelayFadeOut(float t) {
    co_await engine::WaitForSeconds{t};
    // Waits until the fragments exist, so the refresh takes them in.
    if (enemyMaterialManager) enemyMaterialManager->RefreshMaterialManager();
}
