#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/EnemyRef.h"

class HeroActionManager;
class WeaponController;
struct HeroData;
struct WeaponData;

// The player's hero in battle: it equips a deck weapon and shows the deck hero of that slot,
// chooses and keeps the enemy it aims at, turns touches into the fire state it hands to the
// weapon every frame, switches weapons on request and fires on its own for auto-shoot and buffs.
// The battle's per-frame chain calls UpdateInput, then UpdateHeroController.
class HeroController : public engine::Behaviour {
    ENGINE_REFLECTABLE(HeroController);

public:
    enum class MoveState { Idile = 0, MoveToLeft = 1, MoveToRight = 2 };

    inline static HeroController* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }

    engine::Handle<engine::Object> HeroAnimator;  // the object of the model's animator
    engine::Handle<HeroActionManager> heroActionManager;
    MoveState moveStateNow = MoveState::Idile;
    MoveState moveStateBefore = MoveState::Idile;
    WeaponController* weaponController = nullptr;  // the equipped weapon; cleared when it is put away
    int FireState = 0;
    EnemyRef EnemyTarget;
    glm::vec3 TargetPos{0.f};
    float TargetPosRestTimer = 0;
    float TargetPosTimeNext = 0;
    engine::Handle<engine::Object> HeroRoot;
    engine::Handle<engine::Object> TargetDir;
    engine::Handle<engine::Object> WeaponRootRight;
    engine::Handle<engine::Object> HeroMeshObj;
    engine::Handle<engine::Object> ChestObj;
    int WeaponIndex = -1;  // deck slot of the equipped weapon; -1 until the first equip
    int HeroIndex = -1;    // hero table id shown; kills credit it
    engine::Handle<engine::Object> HeroMeshPrefab;
    float HeroVoiceTimer = 1;
    float HeroVoiceTimerMax = 1;
    bool TouchGetEnemy = false;
    bool ClickTurretFlag = false;

    // The hero's range: local depth below TargetDistanceLimit_Hero x 2 + 5; the lane band x in [-6, 6].
    static bool InRange(const EnemyController& e);
    static bool InBand(const EnemyController& e);

    virtual void UpdateHeroController();
    virtual void UpdateInput();
    void TryToGetNewEnemyTarget();
    void UpdateWeaponFireState();
    void SetTargetToWeapon();
    EnemyController* TryToGetAutoEnemyTarget() const;
    EnemyController* TryToGetAutoEnemyTarget_Front() const;
    std::vector<engine::Handle<EnemyController>> GetEnemyTargetList() const;
    // One automatic shot; answers whether a shot was requested (none without a weapon driver).
    virtual bool AutoFire();
    virtual void ResetWeapon(int k, bool ForceInitWeapon);
    virtual void ResetHeroMesh(int NewIndex);
    void TryToChangeWeapon(int k);
    void TryToChangeWeapon_TrailWeapon(int k);
    // At a battle start and when a preset deck comes into force or ends.
    virtual void ResetAllWeaponInfo(bool CheckDefaultFlag, int TrailWeaponID);
    // After a deck change or an upgrade of a deck hero or weapon: the deck sets from the saved deck.
    virtual void RecreatWeaponInfo(bool ForceInitWeapon);
    void PlayVoice(const std::string& s);
    void PlayFireAnimation();
    void PlayReloadAnimation();
    void ReloadOver();
    // The weapon buttons of slot k on the battle panel and the main screen's row.
    void SelectWeaponButtons(int k, bool selected);
    // Hides the battle screen's turret list when the screen shows.
    void MoveToNextStage();
    void SelectSkillUIOpen();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PutWeaponAway(int k);
    // Puts the held weapon away and places the row's weapon object under the hand; none (and the
    // held weapon kept) when the row's template has no weapon.
    WeaponController* TakeWeapon(const WeaponData& r, int k);
    // The model of `h` from the pool lends its mesh and material to the body; false (the shown
    // model kept) when the template is missing.
    bool ShowHeroModel(const HeroData& h);

private:
    void SampleGround(bool strafe);
    static void HideTurretList();
    void RunRestTimer();

    bool firstSetUpDone = false;  // the first equip runs once, whether or not it found its weapon
};
