/*
 * Runs the hero in battle: it chooses what to aim at, passes the fire state to the held weapon and
 * swaps weapons and hero models. After a one-time set-up each update picks a target, exchanges the
 * fire state, moves the body and advances the attributes. The held weapon's aiming mode decides
 * which aim counts: EnemyTarget for Auto, the ground point TargetPos for TapPos and Strafe.
 * UpdateInput and AutoFire feed the same EnemyTarget, TargetPos and FireState. Weapons and models
 * are borrowed from ObjectPool and returned to it when replaced.
 */
#include "hero/HeroController.h"

#include <algorithm>
#include <array>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroData.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "data/WeaponData.h"
#include "enemies/ObstacleController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "hero/HeroActionManager.h"
#include "hero/InputControl.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "ui/AutoShootIcon.h"
#include "ui/BattleUI.h"
#include "ui/ErrorMsg.h"
#include "ui/PowerCircle.h"
#include "ui/ReloadingAnimation.h"
#include "ui/WeaponButtonGroup_Idle.h"
#include "weapons/SniperRifleController.h"
#include "weapons/WeaponController.h"

namespace {
bool StageChangeRuns() {
    return BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
}

// Net time, data tables and the player's save must all be present before a deck or weapon is read.
bool Ready() {
    return WebTime::GetNetTimeOver && DataTables::TablesReadFinish && PlayerDataSave::Save;
}

const std::array<int, 3>* DeckWeapons() {
    const PlayerDataSave::DeckInfo* deck = PlayerDataSave::CurrentDeck();
    return deck ? &deck->Deck_WeaponIds : nullptr;
}

// An index outside the list, including the -1 that stands for no weapon yet, gives null, so
// callers test the pointer and not the index.
WeaponAttInfo* DeckSet(int k) {
    const auto& sets = AttClass::weaponAttInfos;
    return k >= 0 && size_t(k) < sets.size() ? sets[size_t(k)].get() : nullptr;
}

// Scans the live list by the chest and nearest rules; best and its depth.
EnemyController* Scan(float& depth) {
    // The starting depth is also a ceiling: the nearest rule passes over anything at 9999 or
    // deeper, and an empty search leaves this value behind.
    depth = 9999;
    engine::Handle<EnemyController> best;
    for (EnemyController* e : BattleManager::enemys) {
        if (!e || enemyaim::IsDead(*e)) continue;
        const float z = enemyaim::LocalPosition(*e).z;
        // With auto shoot on, the first living chest in range ends the scan, even when another
        // enemy is nearer or the chest lies outside the x band.
        if (AutoShootIcon::IsAutoShootActive() && e->TableEnemyID == Global::IdleChestID &&
            HeroController::InRange(*e)) {
            depth = z;
            return e;
        }
        // The strict comparison lets the earlier enemy in the list win when two share a depth.
        if (z < depth && HeroController::InBand(*e)) {
            depth = z;
            best = e;
        }
    }
    return best.Get();
}

// The limit is twice the table distance plus 5: a distance of 20 accepts depths below 45. There is
// no lower bound, so negative depths pass.
bool DepthInRange(float d) {
    return d < float(Global::TargetDistanceLimit_Hero * 2 + 5);
}
}  // namespace

// Depth is read from the local position, while InBand reads the world position.
bool HeroController::InRange(const EnemyController& e) {
    return DepthInRange(enemyaim::LocalPosition(e).z);
}

bool HeroController::InBand(const EnemyController& e) {
    const float x = enemyaim::Position(e).x;
    return x >= -6 && x <= 6;
}

void HeroController::Awake() {
    Active = this;
}

// Init sets the first walk direction through Active, so Awake must have run before this.
void HeroController::Start() {
    heroActionManager = gameObject()->GetComponent<HeroActionManager>();
    if (HeroActionManager* m = heroActionManager.Get()) {
        engine::Object* anim = HeroAnimator.Get();
        m->Init(anim ? anim->GetComponent<engine::Animator>() : nullptr);
    }
}

void HeroController::OnDestroy() {
    if (Active == this) Active = nullptr;
}

// The order of the steps matters. The target is chosen before the fire state is exchanged, so the
// weapon works on this frame's target, and the body moves last, so standing still while firing
// follows this frame's state.
void HeroController::UpdateHeroController() {
    if (Ready() && WeaponIndex == -1 && !firstSetUpDone) {
        firstSetUpDone = true;  // a weapon that fails here is not retried: that would refill every set
        // The sets are filled first, because ResetWeapon takes its weapon data from them.
        AttClass::RecreatWeaponAttInfoList();
        ResetWeapon(0, false);
        if (AutoShootIcon::Active) AutoShootIcon::Active->ShowIcon();
        if (weaponController) weaponController->FixWeapon();
        ResetHeroMesh(0);
    } else if (!Ready()) {
        return;
    }
    TryToGetNewEnemyTarget();
    UpdateWeaponFireState();
    if (HeroActionManager* m = heroActionManager.Get()) m->UpdateActionManager();
    AttClass::AttUpdate();
    if (HeroVoiceTimer > 0) HeroVoiceTimer -= engine::Time::deltaTime();
}

void HeroController::TryToGetNewEnemyTarget() {
    if (!weaponController) return;
    // Only Auto keeps an enemy target, and none is kept during a stage change. The weapon is told
    // once, since later calls find the target already empty.
    if (weaponController->aimingMode != WeaponController::AimingMode::Auto || StageChangeRuns()) {
        if (EnemyTarget) {
            EnemyTarget.Reset();
            SetTargetToWeapon();
        }
        return;
    }
    if (EnemyTarget && !enemyaim::IsDead(*EnemyTarget.Get())) return;  // kept, even out of range
    float d = 0;
    EnemyController* best = Scan(d);
    // The nearest enemy may still be too deep. The target is then empty, and the weapon is told
    // that as well.
    EnemyTarget = best && DepthInRange(d) ? best : nullptr;
    SetTargetToWeapon();
}

// Searches like the automatic targeting but stores nothing and ignores the aiming mode, so
// AutoFire can use it for weapons that aim at the ground.
EnemyController* HeroController::TryToGetAutoEnemyTarget() const {
    if (!weaponController) return nullptr;
    float d = 0;
    EnemyController* best = Scan(d);
    return best && DepthInRange(d) ? best : nullptr;
}

EnemyController* HeroController::TryToGetAutoEnemyTarget_Front() const {
    if (!weaponController) return nullptr;
    const float heroX = transform()->position().x;
    engine::Handle<EnemyController> found;
    for (EnemyController* e : BattleManager::enemys) {
        if (!e || enemyaim::IsDead(*e) || !InBand(*e) || !InRange(*e)) continue;
        // Takes the first enemy in list order whose x is less than 0.14 from the hero's, not the
        // nearest one. A hero at x 1 matches enemies between 0.86 and 1.14.
        if (std::abs(enemyaim::Position(*e).x - heroX) < 0.14f) {
            found = e;
            break;
        }
    }
    // The result counts only for weapons that shoot along the hero's line; other modes get null.
    const auto mode = weaponController->aimingMode;
    return mode == WeaponController::AimingMode::Front || mode == WeaponController::AimingMode::Strafe
               ? found.Get()
               : nullptr;
}

// Lists the other living enemies in range and in the band, in list order; the current target is
// left out.
std::vector<engine::Handle<EnemyController>> HeroController::GetEnemyTargetList() const {
    std::vector<engine::Handle<EnemyController>> out;
    for (EnemyController* e : BattleManager::enemys)
        if (e && !enemyaim::IsDead(*e) && !(EnemyTarget == e) && InRange(*e) && InBand(*e)) out.push_back(e);
    return out;
}

void HeroController::SetTargetToWeapon() {
    if (!weaponController) return;
    // The target is dropped before the hand-over, so a weapon in another mode receives null and
    // not a leftover enemy.
    if (weaponController->aimingMode != WeaponController::AimingMode::Auto) EnemyTarget.Reset();
    weaponController->SetEnemyTarget(EnemyTarget.Get());
}

// The exchange goes both ways: the weapon receives the wanted state, and FireState then takes
// whatever the weapon has settled on. Callers must not expect their value to survive this call.
void HeroController::UpdateWeaponFireState() {
    if (!weaponController) return;
    if (StageChangeRuns()) FireState = 0;
    weaponController->SetFireState(FireState);
    FireState = weaponController->FireState();
}

// Keeps the last ground point for the rest of its time, then sets it to zero, which the body's
// turn reads as no point.
void HeroController::RunRestTimer() {
    if (TargetPosRestTimer > 0) TargetPosRestTimer -= engine::Time::deltaTime();
    if (TargetPosRestTimer <= 0) {
        TargetPosRestTimer = 0;
        TargetPos = glm::vec3(0.f);
    }
}

// Strafe and TapPos: a ground point under the held touch at most every 0.1 s.
void HeroController::SampleGround(bool strafe) {
    InputControl* input = InputControl::Active;
    const float now = engine::Time::time();
    bool sampled = false;
    glm::vec3 p(0.f);
    // A new press samples at once and starts the 0.1 s beat.
    if (input && FireState == 1) {
        p = input->GetTouchIngPos(InputControl::GroundLayer, true);
        TargetPosTimeNext = now + 0.1f;
        sampled = true;
    } else if (input && FireState == 2 && now >= TargetPosTimeNext) {
        p = input->GetTouchIngPos(InputControl::GroundLayer, true);
        // Adding to the planned time instead of the current one keeps the beat from drifting: with
        // a sample due at 2.10, a frame at 2.13 plans the next for 2.20, not 2.23.
        TargetPosTimeNext += 0.1f;
        sampled = true;
    }
    // A zero point counts as no ground found and leaves the earlier target in place. Otherwise the
    // point is clamped to the field, with a narrower x span for Strafe, and its rest time starts
    // again.
    if (sampled && p != glm::vec3(0.f)) {
        const float x = strafe ? std::clamp(p.x, -6.f, 5.f) : std::clamp(p.x, -7.f, 7.f);
        TargetPos = glm::vec3(x, 0.1f, std::clamp(p.z, 5.f, 39.f));
        TargetPosRestTimer = 0.5f;
        weaponController->TargetPos = TargetPos;
    }
    if (strafe) {
        if (sampled) {
            if (heroActionManager) heroActionManager->SetArrowEffect(true);
        } else if (FireState == 0) {
            RunRestTimer();
            if (heroActionManager) heroActionManager->SetArrowEffect(false);
        }
        return;
    }
    // In TapPos the point also ages between the samples of a held touch. Each good sample restores
    // 0.5 s, well above the 0.1 s gap.
    if (!sampled || p == glm::vec3(0.f)) RunRestTimer();
}

// Turns the current touch into an aim. An enemy comes first, then a turret base, and a new touch
// on neither of them closes the turret list unless it is on the UI.
void HeroController::UpdateInput() {
    if (!weaponController) return;
    InputControl* input = InputControl::Active;
    TouchGetEnemy = false;
    switch (weaponController->aimingMode) {
        case WeaponController::AimingMode::Auto:
            if (engine::Object* hit = input ? input->GetTouchObj(1) : nullptr) {
                // The touch counts as taken even when the enemy turns out dead or too far away, so
                // no turret base behind it reacts.
                TouchGetEnemy = true;
                EnemyController* owner = hit->GetComponentInParent<EnemyController>();
                if (owner && enemyaim::IsDead(*owner)) owner = nullptr;
                // Obstacles can be chosen at any depth; other enemies must be in range.
                if (owner && (dynamic_cast<ObstacleController*>(owner) || InRange(*owner))) {
                    EnemyTarget = owner;
                    SetTargetToWeapon();
                }
            }
            break;
        case WeaponController::AimingMode::TapPos:
            SampleGround(false);
            break;
        case WeaponController::AimingMode::Strafe:
            SampleGround(true);
            break;
        default:
            break;
    }
    if (weaponController->_ShootingMode() == WeaponController::ShootingMode::TapTimer &&
        PowerCircle::Active && input)
        PowerCircle::Active->SetPos(input->GetTouchPos(InputControl::GroundLayer, true));
    if (!TouchGetEnemy) {
        if (engine::Object* base = input ? input->GetTouchObj(2) : nullptr) {
            TouchGetEnemy = true;  // a turret base: its slot takes the tap
            // The slot component is looked for on the parent, or on the object itself when it has
            // none.
            engine::Object* holder = base->parent() ? base->parent() : base;
            if (auto* slot = holder->GetComponent<ObstacleInfo_TurretBase>()) slot->Click();
            ClickTurretFlag = true;
        } else if (InputControl::TouchBegin() && !InputControl::isTapOnUI()) {
            HideTurretList();
        }
    } else if (InputControl::TouchBegin()) {
        HideTurretList();
    }
    // A tap on a turret base must not fire the weapon. FireState is forced to 0 on each call until
    // one finds it at 0 already, and only then does the flag clear.
    if (ClickTurretFlag) {
        if (FireState != 0)
            FireState = 0;
        else
            ClickTurretFlag = false;
    }
}

// Presses the trigger for the player and returns true when a press was handed to the weapon. A
// reload, a missing target or an unfinished sniper aim returns false and leaves FireState alone.
bool HeroController::AutoFire() {
    if (!weaponController || weaponController->isReloading()) return false;
    const auto mode = weaponController->aimingMode;
    if (mode == WeaponController::AimingMode::Auto && !EnemyTarget) return false;
    const int id = weaponController->weaponDataNow ? weaponController->weaponDataNow->m_ID : 0;
    // The press is passed on at once instead of waiting for the next update, so FireState may
    // already differ from 1 on return.
    auto press = [this] {
        FireState = 1;
        UpdateWeaponFireState();
        return true;
    };
    if (mode == WeaponController::AimingMode::Front) return TryToGetAutoEnemyTarget_Front() ? press() : false;
    if (mode == WeaponController::AimingMode::TapPos ||
        (mode == WeaponController::AimingMode::Strafe && id != 38)) {
        EnemyController* t = TryToGetAutoEnemyTarget();
        if (!t) return false;
        const glm::vec3 p = enemyaim::Position(*t);
        // The enemy's own x and z are used without the field limits that SampleGround applies to
        // touches.
        TargetPos = glm::vec3(p.x, 0.1f, p.z);
        TargetPosRestTimer = 0.5f;
        weaponController->TargetPos = TargetPos;
        return press();
    }
    if (id == 38 && !TryToGetAutoEnemyTarget()) return false;
    if (id == 36)
        if (const auto* sniper = dynamic_cast<const SniperRifleController*>(weaponController);
            sniper && !sniper->AimOver())
            return false;  // held until the aim is complete
    return press();
}

void HeroController::PutWeaponAway(int k) {
    WeaponController* w = weaponController;
    if (!w) return;
    w->TryToStopShootLoopSfx();  // the pool keeps the object, so its loop would play on
    w->HideWeaponEffect();
    // Only a change to another slot triggers this reload; setting up the same slot again does not.
    if (k != WeaponIndex) w->ReloadWhenChangeWeapon();
    // The pointer is cleared before the object goes back, so the hero no longer refers to a pooled
    // weapon.
    weaponController = nullptr;
    ObjectPool::PutIntoPool(w->gameObject());
}

void HeroController::ResetWeapon(int k, bool ForceInitWeapon) {
    const std::array<int, 3>* deck = DeckWeapons();
    if (k < 0 || !deck || size_t(k) >= deck->size()) return;
    WeaponAttInfo* set = DeckSet(k);
    // The slot's weapon is already in hand, so nothing is set up again; only the sight bead is
    // switched off and on.
    if (k == WeaponIndex && !ForceInitWeapon && weaponController && set &&
        weaponController->weaponDataNow == set->weaponData) {
        if (engine::Object* bead = weaponController->SightBeadObj.Get()) {
            bead->SetActive(false);
            bead->SetActive(true);
        }
        return;
    }
    const WeaponData* r = set ? set->weaponData : nullptr;
    if (!r) return;
    SelectWeaponButtons(WeaponIndex, false);
    WeaponController* next = TakeWeapon(*r, k);
    if (!next) {  // the current weapon stays: so does its button's look
        SelectWeaponButtons(WeaponIndex, true);
        return;
    }
    next->WeaponInitialize(r, k);
    // This has to follow WeaponInitialize, because the target is kept or dropped by the new
    // weapon's aiming mode.
    SetTargetToWeapon();
    // The index changes only after TakeWeapon, since PutWeaponAway compares the new slot with the
    // old one.
    WeaponIndex = k;
    if (HeroActionManager* m = heroActionManager.Get()) m->ResetAction(r);
    // The previous weapon's ground point is dropped, so the body does not turn towards it.
    TargetPos = glm::vec3(0.f);
    SelectWeaponButtons(k, true);
    if (k == 0 && AutoShootIcon::Active) AutoShootIcon::Active->Init();
}

// The new weapon is loaded and checked before the old one is put away, so a failed load leaves the
// hero armed.
WeaponController* HeroController::TakeWeapon(const WeaponData& r, int k) {
    engine::Object* obj = ObjectPool::LoadFromResources(r.m_Prefab, true);
    WeaponController* next = obj ? obj->GetComponent<WeaponController>() : nullptr;
    if (!next) {  // a broken template keeps the current weapon
        SettingLog::LogError("no weapon template at " + r.m_Prefab);
        if (obj) ObjectPool::PutIntoPool(obj);
        return nullptr;
    }
    if (weaponController && weaponController != next) PutWeaponAway(k);
    weaponController = next;
    // A zero scale together with a position of one marks a weapon whose template pose has not been
    // stored. It is stored on first use and restored below on each use, so a pooled weapon does
    // not keep changes from its last one.
    if (next->lScale == glm::vec3(0.f) && next->lPosition == glm::vec3(1.f)) {
        next->lPosition = obj->transform()->localPosition();
        next->lRotation = obj->transform()->localRotation();
        next->lScale = obj->transform()->localScale();
    }
    if (engine::Object* root = WeaponRootRight.Get()) obj->transform()->SetParent(root->transform(), false);
    obj->transform()->setLocalPosition(next->lPosition);
    obj->transform()->setLocalRotation(next->lRotation);
    obj->transform()->setLocalScale(next->lScale);
    next->WeaponOwnerType = WeaponController::OwnerType::Hero;
    return next;
}

// HeroIndex holds the hero's id, not the deck slot, and changes only once the model was found.
// PlayVoice looks up the voice by it.
void HeroController::ResetHeroMesh(int NewIndex) {
    const auto& heroes = AttClass::tempDeckInfo.GetHeroInDeck();
    if (NewIndex < 0 || size_t(NewIndex) >= heroes.size()) return;
    const HeroData* h = DataTables::GetHeroData(heroes[size_t(NewIndex)]);
    if (!h) return;
    if (ShowHeroModel(*h)) HeroIndex = h->m_Id;
}

bool HeroController::ShowHeroModel(const HeroData& h) {
    engine::Object* model = ObjectPool::LoadFromResources(h.m_PrefabName, true);
    if (!model) {  // a broken template keeps the current model
        SettingLog::LogError("no hero template at " + h.m_PrefabName);
        return false;
    }
    // The old model goes back to the pool unless the pool handed out the same object again.
    if (engine::Object* old = HeroMeshPrefab.Get(); old && old != model) ObjectPool::PutIntoPool(old);
    HeroMeshPrefab = model;
    engine::MeshRenderer* from = model->GetComponentInChildren<engine::MeshRenderer>(true);
    engine::Object* body = HeroMeshObj.Get();
    engine::MeshRenderer* to = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    // When either renderer is missing the body keeps its old look, and the call still counts as a
    // success.
    if (from && to) {
        to->mesh = from->mesh;
        to->setMaterials({from->material});
    }
    model->SetActive(false);  // only its mesh and material are shown, on the hero's body
    return true;
}

void HeroController::TryToChangeWeapon(int k) {
    WeaponAttInfo* set = DeckSet(k);
    // The cooldown is tested before the slot, so tapping the held weapon during its cooldown also
    // shows the message.
    if (!set || set->SwitchCD > 0) {
        ErrorMsg::ShowErrorMsg(1000007);
        return;
    }
    if (k == WeaponIndex) return;
    ResetWeapon(k, false);
    if (WeaponIndex != k) return;  // a broken template kept the current weapon
    // The model is changed before the voice, which belongs to the hero now shown.
    ResetHeroMesh(k);
    if (set->weaponData) Global::PlaySFX(set->weaponData->m_SwitchSfx, true, false, 1);
    if (BattleManager::NowState == BattleManager::State::Boss) PlayVoice("Select");
    AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::SwitchWeapon,
                                  float(set->weaponData ? set->weaponData->m_ID : 0), -1, -1, nullptr);
}

// Unlike TryToChangeWeapon this checks no cooldown and plays the select voice in any battle state.
// It also activates the switch buff before the weapon changes, and plays the switch sound even for
// the slot already held.
void HeroController::TryToChangeWeapon_TrailWeapon(int k) {
    WeaponAttInfo* set = DeckSet(k);
    if (k != WeaponIndex) {
        ResetHeroMesh(k);
        PlayVoice("Select");
        AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::SwitchWeapon,
                                      float(set && set->weaponData ? set->weaponData->m_ID : 0), -1, -1,
                                      nullptr);
    }
    ResetWeapon(k, false);
    if (set && set->weaponData) Global::PlaySFX(set->weaponData->m_SwitchSfx, true, false, 1);
}

void HeroController::ResetAllWeaponInfo(bool CheckDefaultFlag, int TrailWeaponID) {
    AttClass::ResetWeaponAttInfo(CheckDefaultFlag, TrailWeaponID);
    if (ReloadingAnimation* g = ReloadingAnimation::Active) {
        g->UpdatePercent(1);
        g->ShowReloadUI(false);
    }
    if (!gameObject()) return;  // the attribute half alone, for a hero not in a scene
    // The set-up is forced because slot 0 may already hold the same weapon, and ResetWeapon would
    // then return early without applying the new attributes.
    ResetWeapon(0, true);
    if (weaponController) weaponController->FixWeapon();
    ResetHeroMesh(0);
    if (weaponController) weaponController->ResetValue();
}

// Rebuilds the sets like ResetAllWeaponInfo but leaves the hero model alone and sets up a held
// weapon again only on request.
void HeroController::RecreatWeaponInfo(bool ForceInitWeapon) {
    AttClass::RecreatWeaponAttInfoList();
    if (ReloadingAnimation* g = ReloadingAnimation::Active) {
        g->UpdatePercent(1);
        g->ShowReloadUI(false);
    }
    if (!gameObject()) return;
    ResetWeapon(0, ForceInitWeapon);
    if (weaponController) weaponController->FixWeapon();
}

void HeroController::PlayVoice(const std::string& s) {
    // This line cuts through the quiet time that otherwise blocks a new voice.
    if (s == "Skill2_2") HeroVoiceTimer = 0;
    if (HeroVoiceTimer > 0) return;
    std::string name;
    if (s == "Select") {
        if (const HeroData* h = DataTables::GetHeroData(HeroIndex)) name = h->m_VoiceSelect;
    } else if (s == "Skill1") {
        name = "Voice_Skill1_" + std::to_string(engine::Random::Range(1, 4));
    } else if (s == "Skill2_1") {
        name = "Voice_Skill2_" + std::to_string(engine::Random::Range(1, 3));
    } else if (s == "Skill2_2") {
        name = "Voice_Skill2_" + std::to_string(engine::Random::Range(3, 7));
    } else if (s == "Skill3") {
        name = "Voice_Skill3_" + std::to_string(engine::Random::Range(1, 4));
    }
    if (!name.empty()) Global::PlaySFX(name, true, false, 1);
    // The quiet time starts even when no name was found, so an unknown key also silences the next
    // calls.
    HeroVoiceTimer = HeroVoiceTimerMax;
}

void HeroController::PlayFireAnimation() {
    if (HeroActionManager* m = heroActionManager.Get()) m->PlayFireAnimation();
}

void HeroController::PlayReloadAnimation() {
    if (HeroActionManager* m = heroActionManager.Get()) m->PlayReloadAnimation();
}

// The index is passed on unchecked, and it is -1 when the first weapon is being set up.
void HeroController::SelectWeaponButtons(int k, bool selected) {
    BattleUI* panel = BattleUI::Active;
    WeaponButtonGroup_Idle* row = WeaponButtonGroup_Idle::Active;
    if (selected) {
        if (panel) panel->ResetSelectWeaponButton(k);
        if (row) row->ResetSelectWeaponButton(k);
        return;
    }
    // The panel's look is only taken back while it shows; it is set up again when it is shown.
    if (panel && panel->gameObject()->activeInHierarchy()) panel->CancelSelectWeaponButton(k);
    if (row) row->CancelSelectWeaponButton(k);
}

// Ends the reload pose and plays the finish on the buttons of the slot now held.
void HeroController::ReloadOver() {
    if (HeroActionManager* m = heroActionManager.Get()) m->ReloadOver();
    if (BattleUI::Active) BattleUI::Active->PlayReloadOverAnimation(WeaponIndex);
    if (WeaponButtonGroup_Idle::Active) WeaponButtonGroup_Idle::Active->PlayReloadOverAnimation(WeaponIndex);
}

void HeroController::HideTurretList() {
    if (BattleUI::Active) BattleUI::Active->HideTurretList();
}

void HeroController::MoveToNextStage() {
    HideTurretList();
}

// Stops the held weapon's looping shot sound, so it does not play on under the skill choice.
void HeroController::SelectSkillUIOpen() {
    if (weaponController) weaponController->TryToStopShootLoopSfx();
}

REGISTER_COMPONENT(HeroController, FIELD(HeroAnimator), FIELD(HeroRoot), FIELD(TargetDir),
                   FIELD(WeaponRootRight), FIELD(HeroMeshObj), FIELD(ChestObj));
