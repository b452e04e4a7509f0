/*
 * Derives an enemy's hit points and attack from level, map, stage and spawn tables, then takes the
 * damage, heals and queries that follow. Init may run again on the same object: helpers made the
 * first time are kept and cleared, and the object re-enters the battle list once. Damage passes
 * through the behaviour object, which may reduce it, before it reaches Hp; the hit that empties Hp
 * calls Die in the same call. Animation and attack events are handed on to that behaviour object,
 * and OnDestroy takes the enemy out of the shared BattleManager lists.
 */
#include "enemies/EnemyController.h"

#include <algorithm>

#include "data/DataTables.h"
#include "data/EnemyData.h"
#include "data/EnemyInfoData.h"
#include "data/Global.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "data/ObjectPool.h"
#include "data/TurretActivityInfoData.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyMaterialManager.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/Equip_Enemy_GeneralHitCollider.h"
#include "enemies/ObstacleController.h"
#include "enemies/RagdollManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "projectiles/Bullet.h"
#include "projectiles/EnemyBomb.h"
#include "projectiles/Explosive.h"
#include "ui/BattleEnemyHPBar.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

REGISTER_COMPONENT(EnemyController, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType), FIELD(PosFix),
                   FIELD(PiercingRateReduce), FIELD(HitRoadBlockSound), FIELD(DieSound));
REGISTER_MESSAGES(EnemyController, MESSAGE(AttackHitTarget), MESSAGE(AttackOver), MESSAGE(EnemyWeaponFire));

// Both are defined here because the header only forward-declares EnemyBuff, and destroying the
// unique_ptr lists needs the complete type.
EnemyController::EnemyController() = default;
EnemyController::~EnemyController() = default;

namespace {

// The level row's enemy hit points and attack, blended or scaled by the map fix f.
void LevelValues(int L, int f, bool applyFix, double& hp, double& atk) {
    const HeroLevelData* row = DataTables::GetHeroLevelData(L);
    hp = row ? row->m_EnemyHp : 0;
    atk = row ? row->m_EnemyAttack : 0;
    if (!applyFix) return;
    // Below 100 the values slide toward the previous level: with f = 40, 200 hit points here and
    // 100 one level down give (200 * 40 + 60 * 100) / 100 = 140. Level 1 has no level below to
    // blend with and keeps its own values, as does any level when f is 100 or not positive.
    if (f >= 1 && f <= 99 && L >= 2) {
        const HeroLevelData* below = DataTables::GetHeroLevelData(L - 1);
        const double hpBelow = below ? below->m_EnemyHp : 0;
        const double atkBelow = below ? below->m_EnemyAttack : 0;
        hp = (hp * f + (100 - f) * hpBelow) / 100;
        atk = (atk * f + (100 - f) * atkBelow) / 100;
    } else if (f >= 101) {
        // From 101 up it is a plain scale: f = 150 turns 200 into 300.
        hp = hp * f / 100;
        atk = atk * f / 100;
    }
}

// Spawn and row percents are single-precision ratios applied to double values.
double Ratio(int percent) {
    // The division happens in float before widening, so 110 gives about 1.10000002 rather than
    // 1.1. Dividing in double would shift the results slightly.
    return double(float(percent) / 100.0f);
}

}  // namespace

// Buffs go on last, so they start on an enemy whose hit points, level and helpers are already set.
void EnemyController::Init(const BattleManager::EnemyBornInfo& enemyBornInfo, int EnemyLevel) {
    Init(enemyBornInfo.EnemyId, EnemyLevel, enemyBornInfo.HpPercent, enemyBornInfo.AttackPercent,
         enemyBornInfo.LootID, enemyBornInfo.ScalePercent, enemyBornInfo.EnemyInfoAttackRange);
    for (int id : enemyBornInfo.BuffIDs) AddBuff(id);
}

// The percents multiply in turn: level value with map fix, spawn percent, stage or idle-map
// percent, then the enemy row. A level value of 200 at spawn 150, stage 50 and row 200 becomes
// 300, 150 and finally 300.
void EnemyController::Init(int EnemyID, int EnemyLevel, int HpPercent, int AttackPercent, int LootTableID,
                           int ScalePercent, int TableEnemyInfoAttackRange) {
    const int L = EnemyLevel;
    const bool boss = BattleManager::NowState == BattleManager::State::Boss;
    int f = 0;
    bool applyFix = false;
    // The boss map and the idle map each bring their own fix; with neither loaded the level row is
    // used as it stands.
    if (boss && BattleManager::MapID_Now) {
        f = BattleManager::MapID_Now->m_AllAttFix;
        applyFix = true;
    } else if (!boss && BattleManager::idleMapDataNow) {
        f = BattleManager::idleMapDataNow->m_AllAttFix;
        applyFix = true;
    }
    double hp = 0, atk = 0;
    LevelValues(L, f, applyFix, hp, atk);
    hp = hp * Ratio(HpPercent);
    atk = atk * Ratio(AttackPercent);
    Hp_Max = hp;
    _AttackPower = atk;
    if (boss) {
        if (const EnemyInfoData_Stage* stage = BattleManager::CurrentStage()) {
            Hp_Max = hp * stage->m_HpPercent / 100;
            _AttackPower = atk * stage->m_AttackPercent / 100;
        }
        // The endless turret mode multiplies on top of the stage percent and does not replace it.
        if (BattleManager::NowBossState == BattleManager::BossState::TurretInfinity) {
            if (const TurretActivityInfoData* t =
                    DataTables::GetTurretActivityInfoData(BattleManager::StageID)) {
                Hp_Max = Hp_Max * t->m_HpPercent / 100;
                _AttackPower = _AttackPower * t->m_AttackPercent / 100;
            }
        }
    } else if (BattleManager::idleMapDataNow) {
        // The idle map's percent touches hit points alone; attack keeps its spawn-scaled value.
        Hp_Max = hp * BattleManager::idleMapDataNow->m_HpPercent / 100;
    }
    // With no positive id or no row, the object still gets hit points, bar and colliders, but no
    // behaviour object or mover is made and it does not join the battle list.
    const EnemyData* row = EnemyID > 0 ? DataTables::GetEnemyData(EnemyID) : nullptr;
    if (row) {
        Hp_Max = Hp_Max * Ratio(row->m_HpPercent);
        _AttackPower = _AttackPower * Ratio(row->m_AttackPercent);
    }
    // Filled after the last factor, so the object starts at full health; on a repeated Init this
    // also ends the dead state.
    Hp = Hp_Max;

    // The guns and the carried bomb strike with this enemy's attack.
    for (auto* gun : gameObject()->GetComponentsInChildren<EnemyWeaponController>(true))
        gun->EnemyAttack = _AttackPower;
    if (EnemyBomb* bomb = gameObject()->GetComponentInChildren<EnemyBomb>(true))
        bomb->SelfAttck = _AttackPower;

    Level = L;
    EnemyInfoAttackRange(TableEnemyInfoAttackRange);
    // A manager found by an earlier Init means the body may still be limp from its last death, so
    // it is led back to animation.
    if (!ragdollManager) {
        ragdollManager = gameObject()->GetComponentInChildren<RagdollManager>(true);
    } else {
        SetRagdollWhenReborn();
    }
    if (!enemyMaterialManager)
        enemyMaterialManager = gameObject()->AddComponent<EnemyMaterialManager>();
    else
        enemyMaterialManager->ClearManager();
    GetallEnemyControllers();

    if (EnemyID > 0 && row) {
        EnemyTableData = row;
        TableEnemyID = EnemyID;
        transform()->setLocalScale(glm::vec3(1.0f) * row->m_Scale * float(ScalePercent) / 100.0f);
        // The behaviour object is made from the row's prefab once. Later calls clear it and leave
        // its first Init, with the attack time given there, in force.
        if (!enemyAImanager) {
            if (engine::Object* ai = engine::Instantiate(row->m_AIPrefab, gameObject())) {
                enemyAImanager = ai->GetComponent<EnemyAImanager>();
                if (enemyAImanager) enemyAImanager->Init(this, row->m_AttackTime);
            }
        } else {
            enemyAImanager->ClearManager();
        }
        if (!enemyMoveManager) {
            if (engine::Object* mover = engine::Instantiate(row->m_MovePrefab, gameObject()))
                enemyMoveManager = mover->GetComponent<EnemyMoveManager>();
        } else {
            enemyMoveManager->ClearManager();
        }
        // The offset gets the same scale as the body. The PosFix field itself stays unscaled, so
        // repeated calls do not compound it.
        if (enemyMoveManager) enemyMoveManager->PosFix = PosFix * row->m_Scale * float(ScalePercent) / 100.0f;
        auto& list = BattleManager::enemys;
        // Removing before appending keeps a single entry per enemy when Init runs again, and moves
        // it to the end.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.push_back(this);
        // A boss of this species roars without a roll; others do so when the roll gives 3.
        if (row->m_Species == 1 && (row->m_IsBoss || engine::Random::Range(1, 6) == 3))
            StartCoroutine(DelayZombieRoar());
    }

    // The handle alone is not proof of ownership: a bar that was given up may serve another
    // object, so its back reference must also point here.
    if (HpBarPoint && hPBar && hPBar->enemyController.Get() == this) {
        hPBar->Init(this);  // a second Init keeps its bar
    } else if (HpBarPoint) {
        if (engine::Object* bar = ObjectPool::LoadFromResources(BattleEnemyHPBar::Path, true)) {
            engine::Object* root = UIManager::Active ? UIManager::Active->EnemyHPBarRoot.Get() : nullptr;
            bar->SetParent(root, false);
            // The bar comes from a pool and has just changed parent, so its local scale, rotation
            // and position are set afresh.
            bar->transform()->setLocalScale(glm::vec3(1.0f));
            bar->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
            bar->transform()->setLocalPosition(glm::vec3(0.0f));
            hPBar = bar->GetComponent<BattleEnemyHPBar>();
            ENGINE_ASSERT(hPBar, "the health-bar template has no BattleEnemyHPBar");
            if (hPBar) hPBar->Init(this);
        }
    }
    // The mover starts here, after the scale, the offset and the table row are in place.
    if (enemyMoveManager) enemyMoveManager->Init(this);
    enemyMaterialManager->Init(this);

    // Die switches these colliders off; rebuilding the list and switching them on makes a reused
    // body hittable again.
    generalHitColliders.clear();
    for (auto* c : gameObject()->GetComponentsInChildren<Equip_Enemy_GeneralHitCollider>(true)) {
        generalHitColliders.emplace_back(c);
        c->Init();
        c->SetGeneralHitCollider(true);
    }
    LootID = LootTableID;
    // Clears what the last fall left behind. A flag still set would send UpdateDoSth into the
    // water branch while the enemy is alive.
    FallInWaterFlag = false;
    rigidV.clear();
    AllRigidbodies.clear();
}

engine::Routine EnemyController::DelayZombieRoar() {
    // The random wait of up to two seconds spreads the roars of enemies that spawn together.
    co_await engine::WaitForSeconds{engine::Random::Range(0.0f, 2.0f)};
    Global::PlaySFX("ZombieRoar" + std::to_string(engine::Random::Range(1, 3)), false, false, 1);
}

engine::Routine EnemyController::ResetRagdoll() {
    co_await engine::WaitForSeconds{0.1f};
    // The manager is looked up again after the wait, since it may have gone meanwhile. The body
    // lists are emptied once more so the next death collects them anew.
    if (ragdollManager) ragdollManager->BlendToAnimation();
    rigidV.clear();
    AllRigidbodies.clear();
}

void EnemyController::SetRagdollWhenReborn() {
    // The animator must be running before the blend, which follows 0.1 seconds later.
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->setEnabled(true);
    if (ragdollManager) StartCoroutine(ResetRagdoll());
}

// Goes through the virtual call, so a kind can replace the per-frame work without overriding
// Update.
void EnemyController::Update() {
    UpdateDoSth();
}

void EnemyController::OnDestroy() {
    // Destroyed without dying (a stage load, the idle map's rebuild): no list may keep it.
    auto& list = BattleManager::enemys;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    for (auto& lane : BattleManager::enemyControllerByAttackPos)
        lane.erase(std::remove(lane.begin(), lane.end(), this), lane.end());
    // Only a bar still bound here: one that gave itself up may serve another object by now.
    if (BattleEnemyHPBar* bar = hPBar.Get(); bar && bar->enemyController.Get() == this) bar->GiveUp();
    hPBar.Reset();
}

// Amounts between 0 and 1 are raised to 1, so 0.4 counts as 1, while zero and negative amounts
// pass unchanged. With 10 hit points, a hit of 4 leaves 6 and answers 1; a further 6 kills.
int EnemyController::GetDamage(double damage, DamageType damageType, int TextFlag) {
    if (!HpCanBeChange()) return -1;
    double amount = damage > 0 && damage < 1 ? 1 : damage;
    EnemyAImanager* ai = enemyAImanager.Get();
    // Read once before CheckDamage, so exactly one of the two text calls applies even if that call
    // changes the field. Without a field the text shows the incoming amount, with one the amount
    // left after it.
    const bool field = ai && ai->HasATField;
    UIManager* ui = UIManager::Active;
    if (!field && ui) ui->ShowDamageText(amount, AimPoint.Get(), int(damageType), TextFlag);
    if (ai) amount = ai->CheckDamage(amount, damageType);
    if (field && ui) ui->ShowDamageText(amount, AimPoint.Get(), int(damageType), TextFlag);
    // The flash comes before the zero test, so a fully absorbed hit still shows on the body.
    if (enemyMaterialManager) enemyMaterialManager->BeAttack();
    if (amount <= 0) return 0;
    Hp -= amount;
    if (Hp > 0) return 1;
    // Overshoot is cut to exactly 0 before Die runs. IsDead is then true throughout the death
    // steps, and damage arriving during them is refused with -1.
    Hp = 0;
    Die();
    return TextFlag == 2 ? 3 : 2;
}

// Small amounts stay as they are here: 0.4 takes 0.4. The text goes through ShowAdditionalText,
// which may show nothing while the damage still counts.
int EnemyController::GetAdditionalDamage(double damage, DamageType damageType, int Type) {
    if (!HpCanBeChange()) return -1;
    double amount = damage;
    EnemyAImanager* ai = enemyAImanager.Get();
    const bool field = ai && ai->HasATField;
    if (!field) ShowAdditionalText(amount, Type);
    if (ai) amount = ai->CheckDamage(amount, damageType);
    if (field) ShowAdditionalText(amount, Type);
    if (amount <= 0) return 0;
    Hp -= amount;
    if (Hp > 0) return 1;
    Hp = 0;
    Die();
    return 2;
}

void EnemyController::ShowAdditionalText(double damage, int Type) {
    if (damage <= 0 || !UIManager::Active) return;
    using DT = DamageType;
    DT textType;
    int flag = 0;
    // Type picks the text's colour class and flag. Values other than -1, 0, 1 and 2 show no text.
    switch (Type) {
        case 0:
            textType = DT::Poison;
            break;
        case 1:
            textType = DT::Explosion, flag = 3;
            break;
        case 2:
            textType = DT::Enegy, flag = 4;
            break;
        case -1:
            textType = DT::Strike;
            break;
        default:
            return;
    }
    UIManager::Active->ShowAdditionalText(damage, AimPoint.Get(), int(textType), flag);
}

void EnemyController::ShowMissText() {
    if (UIManager::Active) UIManager::Active->ShowMissText(AimPoint.Get());
}

int EnemyController::GetHeal(double damage, DamageType damageType, int TextFlag) {
    if (!HpCanBeChange()) return -1;
    // The exact comparison works because the cap below assigns Hp_Max itself.
    if (Hp == Hp_Max) return 0;
    // The amount is negative, so subtracting adds: 30 of 100 with -20 gives 50, and with -90 it
    // stops at 100. The text shows the amount passed in, even when the cap cut it.
    Hp = std::min(Hp - damage, Hp_Max);
    if (UIManager::Active)
        UIManager::Active->ShowDamageText(damage, AimPoint.Get(), int(damageType), TextFlag);
    return 1;
}

// A shield with points left replaces health: 50 of 200 reads 25 whatever Hp is. Once it is at 0
// the enemy's own hit points count. Without a behaviour object, obstacles report their health and
// other kinds report 0.
double EnemyController::NowHpPercent() const {
    if (const EnemyAImanager* ai = enemyAImanager.Get()) {
        double s = ai->GetShieldHp();
        double m = ai->GetShieldMaxHp();
        if (s <= 0) {
            s = Hp;
            m = Hp_Max;
        }
        // Keeps the division from meeting a zero maximum.
        if (m <= 0) m = 1;
        return s / m * 100;
    }
    if (dynamic_cast<const ObstacleController*>(this)) return Hp / Hp_Max * 100;
    return 0;
}

// One obstacle part decides for the whole body at once; otherwise one heavy part makes it heavy.
// The answer rests on the list GetallEnemyControllers built, and parts that have since gone are
// skipped.
EnemyController::EnemyDamageType EnemyController::GetDamageType() const {
    bool heavy = false;
    for (const auto& h : AllEnemyControllers) {
        const EnemyController* part = h.Get();
        if (!part) continue;
        if (part->enemyDamageType == EnemyDamageType::Obstacle) return EnemyDamageType::Obstacle;
        if (part->enemyDamageType == EnemyDamageType::HeavyAmmor) heavy = true;
    }
    return heavy ? EnemyDamageType::HeavyAmmor : EnemyDamageType::NoAmmor;
}

void EnemyController::GetallEnemyControllers() {
    AllEnemyControllers.clear();
    AllEnemyControllers.emplace_back(this);
    for (EnemyController* c : gameObject()->GetComponentsInChildren<EnemyController>(true))
        if (c != this) AllEnemyControllers.emplace_back(c);
}

// Sets the height for the cell first, then tells the mover its cell; without a mover nothing
// happens.
void EnemyController::SetBornPos(int x, int y) {
    if (!enemyMoveManager) return;
    glm::vec3 p = transform()->position();
    p.y = enemyMoveManager->GetTargetPosHeight(x, y);
    transform()->setPosition(p);
    enemyMoveManager->SetNowPos(x, y, true);
}

// Kills without text, flash or shield check. The guard keeps Die, and with it the loot, from
// running twice.
void EnemyController::MakeEnemyDie() {
    if (IsDead()) return;
    Hp = 0;
    Die();
}

void EnemyController::Moving() {
    if (enemyAImanager) enemyAImanager->MoveStart();
}

void EnemyController::MoveOver() {
    if (enemyAImanager) enemyAImanager->MoveOver();
}

void EnemyController::AttackOver() {
    if (enemyAImanager) enemyAImanager->AttackOver();
}

void EnemyController::EnemyWeaponFire() {
    if (enemyAImanager) enemyAImanager->EnemyWeaponFire();
}

void EnemyController::AttackHitTarget(float ratio) {
    if (enemyAImanager) enemyAImanager->AttackHitTarget(ratio);
    // The sound does not depend on the behaviour object and plays without one too.
    Global::PlaySFX(HitRoadBlockSound, true, false, 1);
}

bool EnemyController::isAttacking() const {
    return enemyAImanager && enemyAImanager->isAttacking();
}

bool EnemyController::IsUsingEquip() const {
    return enemyAImanager && enemyAImanager->UsingEquip();
}

// While equipment is in use its value replaces the body's own; the two are not added.
float EnemyController::GetPiercingRateReduce() const {
    if (enemyAImanager && enemyAImanager->UsingEquip()) return enemyAImanager->GetPiercingRateReduce();
    return PiercingRateReduce;
}

bool EnemyController::isHuman() const {
    // An object that never received a table row answers false.
    return EnemyTableData && EnemyTableData->m_Species < 2;
}

void EnemyController::DropAllProjectiles() {
    engine::Object* self = gameObject();
    if (!self) return;
    // Shots stuck in the body hang below it; they stay in the world where they are when the body
    // shatters or goes, and end by their own rules.
    for (Bullet* shot : self->GetComponentsInChildren<Bullet>(true))
        if (shot->gameObject() != self) shot->transform()->SetParent(nullptr, true);
    for (Explosive* shot : self->GetComponentsInChildren<Explosive>(true))
        if (shot->gameObject() != self) shot->transform()->SetParent(nullptr, true);
}

// Falls back from the aim point to the object and then to the stored position, so it also works
// for an instance without a game object.
glm::vec3 EnemyController::AimPointWorldPosition() const {
    if (AimPoint) return AimPoint->transform()->position();
    if (gameObject()) return transform()->position();
    return AimPointPosition;
}

LootEnemySource EnemyController::GetLootSource() const {
    return LootEnemySource{AimPointWorldPosition(), false, Level, KilledByWeaponID};
}

void EnemyController::BindMaterialManager() {
    if (!enemyMaterialManager)
        enemyMaterialManager = gameObject()->AddComponent<EnemyMaterialManager>();
    else
        enemyMaterialManager->ClearManager();
    enemyMaterialManager->Init(this);
}

// Both the weapon's target and the hero's are cleared, but a hero aiming at another enemy is left
// alone.
void EnemyController::ReleaseHeroTarget() {
    HeroController* hero = HeroController::Active;
    if (!hero || hero->EnemyTarget != this) return;
    if (hero->weaponController) hero->weaponController->SetEnemyTarget(nullptr);
    hero->EnemyTarget.Reset();
}
