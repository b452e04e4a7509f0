/*
 * Ties an obstacle to a portal on its grid cell. Initialisation joins a portal already open there
 * or makes one, and the link is held on both sides: the gate keeps a handle to the portal, the
 * portal a list of its gates. Die takes the gate off that list and hides the portal once the list
 * is empty.
 */
#include "enemies/ObstacleController_Gate.h"

#include "battle/BattleManager.h"
#include "battle/Portal.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ObstacleController_Gate, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType),
                   FIELD(ObstacleHpPercent), FIELD(ObstacleLootID), FIELD(IsInvincible), FIELD(BorderRoot),
                   FIELD(BorderVector2), FIELD(GateID), FIELD(GatePos), FIELD(CreatEnemyMin),
                   FIELD(CreatEnemyMax), FIELD(CreatEnemyGroupID), FIELD(CreatEnemyHpFix),
                   FIELD(CreatEnemyAttackFix), FIELD(CreatEnemyDelayTime), FIELD(IconAnimation),
                   FIELD(LightEffect));

void ObstacleController_Gate::ObstacleInit() {
    ObstacleController::ObstacleInit();
    if (engine::Animator* a = IconAnimation.Get()) a->SetTrigger("Show");
    // Gates open no portal in the idle state, and one activated again keeps the portal it has.
    if (BattleManager::NowState == BattleManager::State::Idle || portal) return;
    if (Portal* open = CheckPortal()) {
        // Joins the portal already standing there; it closes with the last of its gates.
        open->obstacleController_Gates.emplace_back(this);
        portal = open;
        return;
    }
    // The gate that makes the portal also sets its enemy group, amounts and timing; gates that
    // join later leave those settings alone.
    Portal* p = Portal::Make(GateID, GatePos);
    if (!p) return;
    p->Init(9999, GatePos.x, GatePos.y);
    p->SetCreatEnemyInfo(CreatEnemyMin, CreatEnemyMax, CreatEnemyGroupID, CreatEnemyDelayTime,
                         CreatEnemyHpFix, CreatEnemyAttackFix);
    p->obstacleController_Gates.emplace_back(this);
    portal = p;
}

Portal* ObstacleController_Gate::CheckPortal() const {
    for (Portal* p : Portal::portals)
        if (p->Pos == GatePos) return p;
    return nullptr;
}

void ObstacleController_Gate::Die() {
    ObstacleController::Die();
    Portal* p = portal.Get();
    if (!p) return;
    // The gate has to leave the list before HasGates is asked, or it would keep its own portal
    // open. With two gates on a cell, the first loss leaves one entry and the second closes the
    // portal.
    std::erase(p->obstacleController_Gates, engine::Handle<ObstacleController_Gate>(this));
    if (engine::Object* light = LightEffect.Get()) engine::ParticleEmitter::SetEmission(*light, false);
    if (engine::Animator* a = IconAnimation.Get()) a->SetTrigger("Hide");
    if (!p->HasGates()) p->HidePotal();
}
