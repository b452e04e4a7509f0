/*
 * Drives a turret body: a timed search picks an enemy, the result is handed to the weapon
 * controller, and the weapon part turns towards it every frame. Building connects the controller
 * first and then holds fire through a coroutine; ChangeState mirrors that hold into the
 * controller. The slot supplies id and level, which select the data row for the range. The static
 * skill functions read the player's save instead and need no turret instance.
 */
#include "battle/TurretWeaponBase.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponController.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/SettingLog.h"
#include "data/TurretData.h"
#include "data/WeaponSkillData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

namespace {
bool StageChangeRuns() {
    return BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
}

int Trunc(double v) {
    // Converting a non-finite or out-of-range double to int is undefined, so such values become 0
    // or are clamped first. The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives
    // -2.
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(v, -2.0e9, 2.0e9));
}

// Flat distance on the ground between two world points.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}
}  // namespace

// --- Slot reads ---

ObstacleInfo_TurretBase* TurretWeaponBase::OTurretBase() const {
    return obstacleInfo_TurretBase.Get();
}

int TurretWeaponBase::TurretID() const {
    const ObstacleInfo_TurretBase* s = OTurretBase();
    return s ? s->TurretID : 0;
}

int TurretWeaponBase::TurretLevel() const {
    const ObstacleInfo_TurretBase* s = OTurretBase();
    return s ? s->TurretLevel : 0;
}

void TurretWeaponBase::ReportOnce(const std::string& what) {
    if (reportedMisses_.insert(what).second) SettingLog::LogError(what);
}

const TurretData* TurretWeaponBase::LevelRowOf(int ID, int level) {
    // Level 0 is a slot emptied in this frame: nothing to say.
    if (ID <= 0 || level < 1) return nullptr;
    auto it = TurretData::TurretList.find(ID);
    // Levels count from 1 and list elements from 0, so level 3 needs at least three rows and reads
    // element 2.
    if (it == TurretData::TurretList.end() || size_t(level) > it->second.size() ||
        !it->second[size_t(level - 1)]) {
        ReportOnce("no turret row " + std::to_string(ID * 100 + level) + " for turret " + std::to_string(ID) +
                   " at level " + std::to_string(level));
        return nullptr;
    }
    return it->second[size_t(level - 1)].get();
}

const TurretData* TurretWeaponBase::LevelRow() const {
    return LevelRowOf(TurretID(), TurretLevel());
}

// --- Skills ---

std::optional<float> TurretWeaponBase::Reach(int T, float R, float dx, float dz, float circle) {
    // The strip ahead is limited sideways here; its far end is left to the caller, which compares
    // the returned dz with R.
    if (T == 2) {
        if (!(std::fabs(dx) <= 3 && dz > -1)) return std::nullopt;
        return dz;
    }
    // Only dx is tested here, and the caller's comparison of |dz| with R completes the square.
    // With R = 10, an enemy at dx 4, dz -7 returns 7 and is in range.
    if (T == 1) {
        if (!(std::fabs(dx) <= R)) return std::nullopt;
        return std::fabs(dz);
    }
    return circle;
}

// Adds up what the four skill slots of a turret give to one attribute. Slot i of turret 10301 has
// the row id 10301 * 1000 + i + 1, so the second slot reads 10301002, and skill level 2 reads
// element 1 of its level values. Unlearned slots and rows with a type other than 0 add nothing.
int TurretWeaponBase::GetValueBySkill(int ID, WeaponAtt weaponAtt) {
    if (!PlayerDataSave::Save) return 0;
    const PlayerDataSave::TurretInfo* info = DataManager::GetTurretInfo(ID);
    if (!info) {
        ReportOnce("no saved record of turret " + std::to_string(ID));
        return 0;
    }
    const int att = int(weaponAtt);
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        const int k = info->SkillLevelList[size_t(i)];
        if (k <= 0) continue;
        const int skillId = ID * 1000 + i + 1;
        const WeaponSkillData* row = DataTables::GetWeaponSkillData(skillId);
        if (!row || size_t(k) > row->LevelValueList.size()) {
            ReportOnce("no skill row " + std::to_string(skillId) + " at level " + std::to_string(k) +
                       " for turret " + std::to_string(ID));
            continue;
        }
        if (row->m_Type != 0) continue;
        const auto& values = row->LevelValueList[size_t(k - 1)];
        // The else chain takes at most one value per row: if two of its types name the same
        // attribute, the first one counts.
        if (row->m_TypeValue1 == att)
            sum += Trunc(values[0]);
        else if (row->m_TypeValue2 == att)
            sum += Trunc(values[1]);
        else if (row->m_TypeValue3 == att)
            sum += Trunc(values[2]);
    }
    return sum;
}

int TurretWeaponBase::GetSkillAddArea(int ID) {
    return GetValueBySkill(ID, WeaponAtt::SpecValue5);
}

int TurretWeaponBase::GetBuildPercent(int ID) {
    if (ID == 10601 || ID == 10301) return 100 - GetValueBySkill(ID, WeaponAtt::SpecValue1);
    return 100;
}

int TurretWeaponBase::GetReclaimPercent(int ID) {
    int P = Global::TurretReclaimPercent;
    if (ID == 10301) P += GetValueBySkill(10301, WeaponAtt::SpecValue2);
    // The cut known from GetBuildPercent scales the refund as well. With a cut of 10 and P = 55
    // the result is 90 * 55 / 100 = 49, as integer division drops the rest.
    if (ID == 10601 || ID == 10301) return (100 - GetValueBySkill(ID, WeaponAtt::SpecValue1)) * P / 100;
    return P;
}

// --- Building, upgrading, removal ---

void TurretWeaponBase::SetInfoWhenBuild(ObstacleInfo_TurretBase* ot) {
    obstacleInfo_TurretBase = ot;
    engine::Object* part = WeaponObj.Get();
    turretWeaponController = part ? part->GetComponent<TurretWeaponController>() : nullptr;
    if (TurretWeaponController* c = turretWeaponController.Get())
        c->Init(this);
    else
        ReportOnce("turret " + std::to_string(TurretID()) + " has no trigger on its weapon part");
    // Comes after the controller is stored, since ChangeState can set isStop only through that
    // handle.
    StopFire();
}

void TurretWeaponBase::SetInfoWhenLevelUp() {
    if (TurretWeaponController* c = turretWeaponController.Get()) c->LevelUp();
}

void TurretWeaponBase::SetInfoWhenDestroy() {
    if (TurretWeaponController* c = turretWeaponController.Get()) c->DestroyTurret();
}

void TurretWeaponBase::Shake() {
    if (engine::Animator* a = TurretAnimator.Get()) {
        // The level is set before the trigger, so the animator already holds the new value when
        // the trigger is handled.
        a->SetInteger("Level", TurretLevel());
        a->SetTrigger("Show");
    }
    StopFire();
}

void TurretWeaponBase::StopFire() {
    ChangeState(FireState::Idle);
    // Only the newest wait releases the turret, so two quick upgrades keep it held the full time.
    if (delayFire_) StopCoroutine(delayFire_);
    delayFire_ = StartCoroutine(DelayFire());
}

engine::Routine TurretWeaponBase::DelayFire() {
    co_await engine::WaitForSeconds{0.5f};
    ChangeState(FireState::Fire);
}

void TurretWeaponBase::ChangeState(FireState fireState) {
    if (TurretWeaponController* c = turretWeaponController.Get()) c->isStop = fireState == FireState::Idle;
    nowState = fireState;
}

void TurretWeaponBase::SetTargetToAutoWeapon() {
    if (TurretWeaponController* c = turretWeaponController.Get()) c->SetTarget(EnemyTarget.Get());
}

void TurretWeaponBase::CheckAttackFlag() {
    const TurretWeaponController* c = turretWeaponController.Get();
    // AttackAdd above 0 on the controller is what lights the marker; without a controller it goes
    // dark.
    AttckFlag = c && c->AttackAdd > 0;
    if (engine::Object* flag = AttckFlagObj.Get()) {
        if (AttckFlag && !flag->activeSelf()) flag->SetActive(true);
        if (!AttckFlag && flag->activeSelf()) flag->SetActive(false);
    }
}

// --- Frame ---

void TurretWeaponBase::Update() {
    CheckTimer -= engine::Time::deltaTime();
    if (CheckTimer <= 0) {
        // Adding the interval instead of assigning it keeps the overshoot: at -0.05 with an
        // interval of 0.2 the next search comes after 0.15 seconds.
        CheckTimer += CheckTimerMax;
        TryToGetNewEnemyTarget(false);
        CheckAttackFlag();
    }
    RotatinonUpdate();
}

bool TurretWeaponBase::CheckEnemy(EnemyController* E) const {
    return E && !enemyaim::IsDead(*E);
}

// Works in two steps: first drop a held target that has left the range, then search if none is
// held or Reset asks for it. A held target in range is otherwise kept, even when another enemy has
// a lower z.
void TurretWeaponBase::TryToGetNewEnemyTarget(bool Reset) {
    const TurretWeaponController* c = turretWeaponController.Get();
    if (!WeaponObj || !c || c->TurretType != TurretWeaponController::TurretWeaponType::Weapon) return;
    const TurretData* row = LevelRow();
    if (!row) {
        // An emptied slot or a level without its row: the turret stays silent.
        if (EnemyTarget) {
            EnemyTarget.Reset();
            SetTargetToAutoWeapon();
        }
        return;
    }
    const int T = row->m_AttackRangeType;
    // The range in cells becomes world units at two per cell, with one cell added: a range of 3
    // and a skill bonus of 1 give (3 + 1 + 1) * 2 = 10.
    const float R = float(row->m_AttackRange + GetSkillAddArea(TurretID()) + 1) * 2;
    const glm::vec3 self = transform()->position();

    if (nowState == FireState::Idle || StageChangeRuns()) {
        if (EnemyTarget) {
            EnemyTarget.Reset();
            SetTargetToAutoWeapon();
        }
    } else if (EnemyController* held = EnemyTarget.Get(); held && !enemyaim::IsDead(*held)) {
        const glm::vec3 p = enemyaim::Position(*held);
        const float dx = p.x - self.x, dz = p.z - self.z;
        bool left;
        if (T == 2)
            left = std::fabs(dx) > 3 || dz < -1 || dz > R;
        else if (T == 1)
            left = std::fabs(dx) > R || std::fabs(dz) > R;
        else
            left = FlatDistance(p, self) > R;
        // The weapon need not be told here: with no target held, the search below runs and passes
        // on its result.
        if (left) EnemyTarget.Reset();
    }

    TempEnemys.clear();
    const EnemyController* held = EnemyTarget.Get();
    if (Reset || !held || enemyaim::IsDead(*held)) {
        for (EnemyController* e : BattleManager::enemys) {
            if (!CheckEnemy(e)) continue;
            const glm::vec3 p = enemyaim::Position(*e);
            const auto m = Reach(T, R, p.x - self.x, p.z - self.z, FlatDistance(p, self));
            if (m && *m <= R) TempEnemys.emplace_back(e);
        }
        engine::Handle<EnemyController> best;
        float bestZ = 9999;
        for (const auto& h : TempEnemys) {
            const EnemyController* e = h.Get();
            if (!e) continue;
            const glm::vec3 p = enemyaim::Position(*e);
            // The lowest z wins, and on a tie the enemy earlier in the list. The limit of 6 to
            // either side applies to this choice only, not to a target already held.
            if (p.z < bestZ && !enemyaim::IsDead(*e) && p.x >= -6 && p.x <= 6) {
                bestZ = p.z;
                best = h;
            }
        }
        // An Idle turret ends up without a target here, even if the search found one.
        const bool take =
            best && nowState == FireState::Fire && bestZ < float(Global::TargetDistanceLimit_Hero * 2 + 5);
        EnemyTarget = take ? best.Get() : nullptr;
        // Called for an empty result too, so the weapon lets go of its former target.
        SetTargetToAutoWeapon();
    }
    TempEnemys.clear();
}

// Points the helper object at the target, reads back its yaw as the goal, and moves the weapon
// part towards that yaw by a limited step. Without a target the goal is yaw 0.
void TurretWeaponBase::RotatinonUpdate() {
    engine::Object* part = WeaponObj.Get();
    engine::Object* dir = TargetDirObj.Get();
    if (!part || !dir) return;
    if (EnemyController* e = EnemyTarget.Get()) {
        const glm::vec3 p = enemyaim::AimBoxCorner(*e);
        dir->transform()->LookAt(glm::vec3(p.x, part->transform()->position().y, p.z));
        float yaw = dir->transform()->eulerAngles().y;
        if (yaw < 0) yaw += 360;
        // Only the yaw is kept, so the weapon does not tilt.
        dir->transform()->setEulerAngles({0, yaw, 0});
    } else {
        dir->transform()->setEulerAngles({0, 0, 0});
    }
    const float w = part->transform()->eulerAngles().y;
    const float t = dir->transform()->eulerAngles().y;
    if (w == t) return;
    const float step = HeroRoteSpeed * engine::Time::deltaTime();
    const float gap = std::fabs(w - t);
    float next;
    // Chooses the shorter way round. From 10 to a goal of 350 the gap is 340, so the yaw falls
    // through 0 instead of climbing.
    if ((w < t && gap >= 180) || (w > t && gap <= 180)) {
        next = w - step;
        // The gap test prevents a false stop before the wrap. With a step of 7.2, going from 2.8
        // to 350 gives -4.4, which is below the goal but 347.2 degrees off, so it becomes 355.6
        // further down and reaches 350 in the next step.
        if (next < t && gap <= 180) next = t;
    } else {
        // When climbing, a goal of 0 lies at 360: from 355 a step of 7.2 would reach 362.2 and is
        // held at 360.
        const float up = t == 0 ? 360 : t;
        next = w + step;
        if (next > up && std::fabs(w - up) <= 180) next = up;
    }
    if (next < 0) next += 360;
    part->transform()->setEulerAngles({0, next, 0});
}

REGISTER_COMPONENT(TurretWeaponBase, FIELD(TurretAnimator), FIELD(WeaponObj), FIELD(TargetDirObj),
                   FIELD(AttckFlagObj), FIELD(CheckTimerMax), FIELD(HeroRoteSpeed));
