/*
 * Drives the hero through whole battle frames and checks targeting, firing, reloading, weapon
 * switching, walking, voices and the screens that follow them. HeroTest fills the tables and the
 * deck, then creates Chain, InputControl and the hero in one world; tests feed touches to
 * InputFeed and step that world, or call the hero directly. Results are read from the hero, its
 * weapon controller and the recorders for sounds, bullets and messages. The active battle, the
 * enemy list, the deck sets and the save are static, so set-up and tear-down must bracket every
 * test that uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../weapons/WeaponTestSupport.h"
#include "GameRecorders.h"
#include "SettingLogTestAccess.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroSkillBuff.h"
#include "data/HeroBuffData.h"
#include "data/HeroData.h"
#include "enemies/EnemyController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/Template.h"
#include "engine/ui/Image.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "hero/InputControl.h"
#include "ui/AutoShootIcon.h"
#include "ui/BattleUI.h"
#include "ui/BattleWeaponButton.h"
#include "ui/BattleWeaponButton_Idle.h"
#include "ui/TurretListUI.h"
#include "ui/WeaponButtonGroup_Idle.h"

using weapontest::WeaponFixture;

namespace {

// Adds nothing to the enemy base; a test gives it a place, hit points or a table id by hand.
class Target : public EnemyController {};

// The battle's per-frame chain: touch input, the hero's input step, then its frame step.
class Chain : public engine::Behaviour {
protected:
    // The order matters: touches are taken in first, the hero then turns them into a trigger
    // state, and the frame step acts on that state. Swapping them would make a press show up a
    // frame late.
    void Update() override {
        if (InputControl::Active) InputControl::Active->UpdateInput();
        if (HeroController* h = HeroController::Active) {
            h->UpdateInput();
            h->UpdateHeroController();
        }
    }
};

// Rifle 50 (magazine 6, 12 in reserve, 1 s reload) and pistol 51 in the deck; heroes 1 and 2.
class HeroTest : public WeaponFixture {
protected:
    // The base set-up comes first because the rows, the save and the world used below belong to
    // it. Tables and deck must be complete before the first step, when the hero equips slot 0.
    // firstPrefab is read here, so a derived fixture has to change it before calling this.
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::InputFeed::Reset();
        Rank(1, 0);
        AddWeapon(50, firstPrefab);
        AddWeapon(51, "WeaponPrefab/Gun/Pistol");
        Owned(50, 1);
        Owned(51, 1);
        AddHero(1);
        AddHero(2);
        auto& deck = PlayerDataSave::Save->deckInfos[0];
        // Weapons and heroes pair up by position: slot 0 is weapon 50 with hero 1, slot 1 is
        // weapon 51 with hero 2. A zero id leaves a slot empty.
        deck.Deck_WeaponIds = {50, 51, 0};
        deck.Deck_HeroIds = {1, 2, 0, 0, 0, 0};
        BattleManager::Active = &battle;
        BattleManager::NowState = BattleManager::State::Boss;
        world->CreateObject("Chain")->AddComponent<Chain>();
        world->CreateObject("Input")->AddComponent<InputControl>();
        heroObj = engine::Instantiate(*world, *engine::Resources::LoadTemplate("HeroPrefab/Hero"));
        ASSERT_TRUE(heroObj);
        hero = heroObj->GetComponent<HeroController>();
        world->Step(kFrame);  // the first set-up
        // Compared as strings, by content and not by pointer. A fixture that names another first
        // prefab has no weapon after this step, so the assertion applies to the rifle only.
        if (firstPrefab == std::string("WeaponPrefab/Gun/Rifle")) {
            ASSERT_TRUE(hero->weaponController);
        }
    }
    // The static pointer and list refer to the battle member and to objects of this world, so both
    // are emptied before the base tear-down and before the fixture itself goes.
    void TearDown() override {
        engine::InputFeed::Reset();
        BattleManager::Active = nullptr;
        BattleManager::enemys.clear();
        WeaponFixture::TearDown();
    }
    void AddWeapon(int id, const char* prefab) {
        WeaponData w;
        w.m_ID = id;
        w.m_Prefab = prefab;
        w.m_AmmoType = 1;
        w.m_RateOfFire = 480;
        w.m_MagzineCapacity = 6;
        w.m_Ammo = 12;
        w.m_ReloadTime = 1;
        // This becomes the slot's cooldown in seconds when the weapon is put away; the switching
        // tests wait it out or set it to zero.
        w.m_SwicthCD = 4;
        w.m_MoveSpeed = 2;
        w.m_Pose = 1;
        w.m_SwitchSfx = "Switch_" + std::to_string(id);
        if (id == 51) w.m_OtherSfx1 = "Loop_51";  // the pistol plays a loop while it fires
        Row(w);
    }
    void AddHero(int id) {
        auto h = std::make_shared<HeroData>();
        h->m_Id = id;
        h->m_PrefabName = "HeroPrefab/Hero_" + std::to_string(id);
        (*DataTables::HeroTable)[id] = h;
    }
    // The hero's search reads BattleManager::enemys, so an enemy has to be listed there as well as
    // exist in the world. The list order counts too: it decides between enemies at equal depth.
    Target* Enemy(float x, float z) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition({x, 0, z});
        Target* t = o->AddComponent<Target>();
        t->AimPointPosition = {x, 1, z};
        BattleManager::enemys.push_back(t);
        return t;
    }

    // Gives the operations requested for exactly this sound, in order, so a loop that was started
    // and then stopped reads as PlaySFX, StopSFX.
    std::vector<std::string> Sounds(const std::string& name) const {
        std::vector<std::string> v;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.name == name) v.push_back(r.operation);
        return v;
    }

    const char* firstPrefab = "WeaponPrefab/Gun/Rifle";
    BattleManager battle;
    engine::Object* heroObj = nullptr;
    HeroController* hero = nullptr;
};

TEST_F(HeroTest, TheFirstSetUpEquipsSlotZeroWithItsHero) {
    EXPECT_EQ(hero->WeaponIndex, 0);
    EXPECT_EQ(hero->HeroIndex, 1);
    EXPECT_EQ(hero->weaponController->weaponDataNow->m_ID, 50);
    // The weapon must hang under the hero's right-hand root, or it would not move with the hero.
    EXPECT_EQ(hero->weaponController->gameObject()->parent(), hero->WeaponRootRight.Get());
    // The walking speed comes from the weapon row's m_MoveSpeed, not from the hero row.
    EXPECT_FLOAT_EQ(hero->heroActionManager->_TableMoveSpeed, 2);
}

struct ChoiceCase {
    const char* name;
    std::vector<glm::vec2> enemies;  // (x, z)
    int chest;                       // index of the flying chest, -1 none
    bool autoShoot;
    // Index into enemies of the one to be chosen, -1 for no target.
    int expected;
};

class TargetChoice : public HeroTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Depth decides, not distance: of depths 20, 12 and 30 the enemy at 12 wins although it stands off
// centre. The range limit is exclusive, so depth 37 is out, while the lane edge x = 6 is in. With
// automatic fire the chest at x = 8, depth 30, beats an enemy at depth 10 and ignores the lane;
// with the switch off it competes by depth and loses.
TEST_P(TargetChoice, TakesTheNearestInTheLaneWithinRange) {
    const ChoiceCase& c = GetParam();
    world->CreateObject("Icon")->AddComponent<AutoShootIcon>();
    // Automatic fire holds on the idle map from its first map on, with the switch on.
    BattleManager::NowState = BattleManager::State::Idle;
    // The save holds the map id less IdleIDFix, so the offset is taken off before storing.
    PlayerDataSave::Save->IdleMapID = Global::AutoShootMapID - PlayerDataSave::IdleIDFix;
    PlayerDataSave::Save->EnableAutoShoot = c.autoShoot;
    std::vector<Target*> list;
    for (const auto& p : c.enemies) list.push_back(Enemy(p.x, p.y));
    if (c.chest >= 0) list[size_t(c.chest)]->TableEnemyID = Global::IdleChestID;
    hero->TryToGetNewEnemyTarget();
    EnemyController* want = c.expected < 0 ? nullptr : list[size_t(c.expected)];
    EXPECT_EQ(hero->EnemyTarget.Get(), want);
    // The weapon keeps a target of its own for aiming, which has to agree with the hero's, also
    // when there is none.
    EXPECT_EQ(hero->weaponController->TargetObj.Get(),
              want ? list[size_t(c.expected)]->gameObject() : nullptr);
}

// The hero range is depth below 16 x 2 + 5 = 37; the lane is x in [-6, 6].
INSTANTIATE_TEST_SUITE_P(
    Table, TargetChoice,
    ::testing::Values(ChoiceCase{"Nearest", {{0, 20}, {2, 12}, {-3, 30}}, -1, false, 1},
                      ChoiceCase{"EqualDepthFirstWins", {{1, 12}, {-1, 12}}, -1, false, 0},
                      ChoiceCase{"LaneEdgeIncluded", {{6, 15}, {0, 16}}, -1, false, 0},
                      ChoiceCase{"JustOutsideTheLane", {{6.01f, 15}, {0, 16}}, -1, false, 1},
                      ChoiceCase{"BeyondRange", {{0, 37}}, -1, false, -1},
                      ChoiceCase{"ChestFirstWithAutoShoot", {{0, 10}, {8, 30}}, 1, true, 1},
                      ChoiceCase{"ChestByDepthWithoutAutoShoot", {{0, 10}, {0, 30}}, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Choosing a target is sticky. The first enemy moves to x = 9, depth 60, outside both lane and
// range, and a closer one appears, yet the hero keeps the first until its Hp is 0. This stops the
// aim from jumping between enemies.
TEST_F(HeroTest, ATargetThatWalksOutOfRangeStaysUntilItDies) {
    Target* a = Enemy(0, 20);
    hero->TryToGetNewEnemyTarget();
    a->transform()->setPosition({9, 0, 60});
    Target* b = Enemy(0, 5);
    hero->TryToGetNewEnemyTarget();
    EXPECT_EQ(hero->EnemyTarget.Get(), a);
    a->Hp = 0;
    hero->TryToGetNewEnemyTarget();
    EXPECT_EQ(hero->EnemyTarget.Get(), b);
    world->DestroyImmediate(b->gameObject());
    // The list still names the destroyed enemy, so it is emptied before anything walks it again.
    BattleManager::enemys.clear();
    EXPECT_FALSE(hero->EnemyTarget);  // a destroyed target reads as none
}

// The trigger has three values: 1 on the frame of the press, 2 while held, 0 once released. The
// first bullet leaves on the press frame itself. Only the finger that began the press can end it,
// so a second finger going down and up in between leaves the state at 2.
TEST_F(HeroTest, ATouchPressesHoldsAndReleasesTheTrigger) {
    Enemy(0, 20);
    engine::InputFeed::PointerDown(0, {100, 100});
    world->Step(kFrame);
    EXPECT_EQ(hero->FireState, 1);
    EXPECT_EQ(hero->weaponController->FireState(), 1);
    EXPECT_EQ(BulletTestAccess::GivenLog().size(), 1u);
    world->Step(kFrame);
    EXPECT_EQ(hero->FireState, 2);
    engine::InputFeed::PointerDown(1, {300, 300});  // a second finger changes nothing
    world->Step(kFrame);
    EXPECT_EQ(hero->FireState, 2);
    engine::InputFeed::PointerUp(1, {300, 300});
    world->Step(kFrame);
    EXPECT_EQ(hero->FireState, 2);
    engine::InputFeed::PointerUp(0, {100, 100});
    world->Step(kFrame);
    EXPECT_EQ(hero->FireState, 0);
    EXPECT_EQ(hero->weaponController->FireState(), 0);
}

TEST_F(HeroTest, AHeldTouchAimsAtTheNearestEnemyEmptiesTheMagazineAndReloads) {
    // This enemy comes first in the list but is deeper, 25 against 14, so a choice by list order
    // would fail the test.
    Target* far = Enemy(0, 25);
    Target* near = Enemy(-2, 14);
    WeaponController* w = hero->weaponController;
    const int magazine = w->ammoMax();
    ASSERT_EQ(magazine, 6);
    ASSERT_EQ(w->ammoNow(), 6);
    const int reserve = w->ammoReserveNow();
    engine::InputFeed::PointerDown(0, {100, 100});
    // Advance takes seconds and frames per second: 1.5 s at 64 is 96 frames, enough to fire all
    // six rounds and be in the middle of the reload.
    world->Advance(1.5, 64);
    EXPECT_EQ(hero->EnemyTarget.Get(), near);
    EXPECT_EQ(w->TargetObj.Get(), near->gameObject());
    EXPECT_EQ(BulletTestAccess::GivenLog().size(), 6u);
    EXPECT_TRUE(w->isReloading());
    for (const auto& g : BulletTestAccess::GivenLog()) {
        // Turning the forward axis by the muzzle rotation gives the shot's direction. The near
        // enemy stands at x = -2, so x must be negative; a shot straight ahead would give 0.
        const glm::vec3 d = g.muzzleDir * glm::vec3(0, 0, 1);
        EXPECT_LT(d.x, 0) << "every shot leans towards the nearer enemy on the left";
    }
    world->Advance(0.5, 64);  // the 1 s reload ended at about 1.85 s
    EXPECT_FALSE(w->isReloading());
    // The reload moves a full magazine out of the reserve: 12 - 6 = 6.
    EXPECT_EQ(w->ammoReserveNow(), reserve - 6);
    EXPECT_GT(BulletTestAccess::GivenLog().size(), 6u);  // still held: firing again
    (void)far;
}

// The cooldown goes to the slot being left, not to the one being taken, so a quick return is what
// gets refused. HeroIndex holds a hero id and WeaponIndex a slot, which is why slot 1 goes with
// hero 2.
TEST_F(HeroTest, SwitchingPutsTheWeaponAwayWithItsCooldownAndShowsTheSlotsHero) {
    hero->TryToChangeWeapon(1);
    EXPECT_EQ(hero->WeaponIndex, 1);
    EXPECT_EQ(hero->HeroIndex, 2);
    EXPECT_EQ(hero->weaponController->weaponDataNow->m_ID, 51);
    EXPECT_FLOAT_EQ(AttClass::weaponAttInfos[0]->SwitchCD, 4);
    // Slot 0 still has its 4 s to run: the switch is refused with one message and the equipped
    // slot stays.
    hero->TryToChangeWeapon(0);
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), std::vector<int>{1000007});
    EXPECT_EQ(hero->WeaponIndex, 1);
    world->Advance(4.1, 64);  // the hero's frames count the cooldown down
    hero->TryToChangeWeapon(0);
    EXPECT_EQ(hero->WeaponIndex, 0);
    EXPECT_EQ(hero->HeroIndex, 1);
    hero->TryToChangeWeapon(0);  // the equipped slot: nothing
    // The list is unchanged, so choosing the slot already in hand does not count as a refused
    // switch.
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), std::vector<int>{1000007});
}

TEST_F(HeroTest, TheHeroWalksTheLineAndTurnsBackAtItsEnds) {
    HeroActionManager* m = hero->heroActionManager.Get();
    heroObj->transform()->setLocalPosition({3.9f, 0, 1.5f});
    world->Step(0.0625);  // 2 units/s: reaches 4.025
    EXPECT_EQ(hero->moveStateNow, HeroController::MoveState::MoveToRight);
    // The turn may take several frames. The bound of 20 ends the loop with a failed check below if
    // the hero never turns.
    for (int i = 0; i < 20 && hero->moveStateNow == HeroController::MoveState::MoveToRight; ++i)
        world->Step(kFrame);
    EXPECT_EQ(hero->moveStateNow, HeroController::MoveState::MoveToLeft);
    // On the frame the state flips the speed may still be 0; the full -2 is checked only after
    // another half second.
    EXPECT_LE(m->nowSpeed, 0);
    world->Advance(0.5, 64);
    EXPECT_LT(heroObj->transform()->localPosition().x, 4);
    EXPECT_FLOAT_EQ(m->nowSpeed, -2);
}

// The stand time is 0.5 s and runs on after the release. At 0.25 s the hero is still in place;
// after one more second, 1.25 s in all, it walks again.
TEST_F(HeroTest, FiringAWeaponThatAsksForStandingStopsTheHeroUntilItsStandTimeIsOver) {
    HeroActionManager* m = hero->heroActionManager.Get();
    hero->weaponController->ShootIdleTime = 0.5f;
    world->Advance(0.25, 64);
    // Without this, a hero that never walked would pass the checks for standing still.
    ASSERT_NE(m->nowSpeed, 0);
    engine::InputFeed::PointerDown(0, {100, 100});
    world->Advance(0.5, 64);
    const float x = heroObj->transform()->localPosition().x;
    EXPECT_EQ(m->nowSpeed, 0);
    engine::InputFeed::PointerUp(0, {100, 100});
    world->Advance(0.25, 64);
    EXPECT_EQ(m->nowSpeed, 0);
    EXPECT_FLOAT_EQ(heroObj->transform()->localPosition().x, x);
    world->Advance(1, 64);
    EXPECT_NE(m->nowSpeed, 0);
}

// A value moves towards its target by at most 2 per second and is clamped there. After a 1 s frame
// the step is 2, so the head's gap from 0.2 to -0.6 closes at once, and the body's gap of 0.01 is
// not overshot. The exact comparisons are deliberate: landing near the target is not enough.
TEST_F(HeroTest, PoseValuesStepTowardsTheirTargetsAndLandExactly) {
    HeroActionManager* m = hero->heroActionManager.Get();
    world->Step(1);  // a long frame: 2 per second covers every gap at once
    m->Head_Horizontal_f = 0.2f;
    m->Body_Vertical_f = -0.09f;
    m->SetAnimatorValue(m->Rifle_Stand_f, 0);
    EXPECT_EQ(m->Head_Horizontal_f, -0.6f);
    EXPECT_EQ(m->Body_Vertical_f, -0.1f);
    EXPECT_EQ(m->Body_Horizontal_f, 0.3f);
    auto* animator = hero->HeroAnimator->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetFloat("Body_Vertical_f"), -0.1f);
}

TEST_F(HeroTest, VoiceLinesKeepASecondApartExceptThePlacedAirStrike) {
    auto voices = [] {
        std::vector<std::string> v;
        // Names are cut to 13 characters, the length of Voice_Skill2_, which drops the ending
        // after the skill's own part.
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX" && r.name.rfind("Voice_", 0) == 0) v.push_back(r.name.substr(0, 13));
        return v;
    };
    // The set-up may have requested sounds of its own.
    GlobalTestAccess::ClearSoundRequests();
    hero->PlayVoice("Skill1");  // the timer starts at 1 s
    // This line is exempt from the gap, so it plays while the timer is still running; the Skill1
    // call just before it is dropped.
    hero->PlayVoice("Skill2_2");
    EXPECT_EQ(voices(), std::vector<std::string>{"Voice_Skill2_"});
    world->Advance(1.1, 64);
    hero->PlayVoice("Skill1");
    // Dropped, because the Skill1 line has just started the timer again.
    hero->PlayVoice("Skill3");
    EXPECT_EQ(voices(), (std::vector<std::string>{"Voice_Skill2_", "Voice_Skill1_"}));
}

// The hero template carries the footsteps: walking at 2 units a second, a step every 13 frames of
// 1/64 s (the 0.2 s interval less 1/64 a frame), the set-up frame included.
TEST_F(HeroTest, TheWalkingHeroStepsWithAlternatingFeet) {
    ASSERT_FLOAT_EQ(hero->heroActionManager->nowSpeed, 2);
    // Half a second is 32 frames. Steps fall on frames 13 and 26 and the next would be frame 39,
    // so exactly two are heard, one for each foot.
    world->Advance(0.5, 64);  // frames 2 to 33
    std::vector<std::string> steps;
    for (const auto& r : GlobalTestAccess::SoundRequests())
        if (r.operation == "PlaySFX" && r.name.rfind("HeroRun", 0) == 0) steps.push_back(r.name);
    EXPECT_EQ(steps, (std::vector<std::string>{"HeroRun1", "HeroRun2"}));
}

struct ArrowCase {
    float yaw, share;
};
class ArrowSpeed : public ::testing::TestWithParam<ArrowCase> {};
// Half a right angle costs half of the loss: 45 gives 0.75, and 315 is the same angle to the other
// side. Beyond 90 the share stays at 0.5, as 180 shows, so walking backwards is no slower than
// walking sideways.
TEST_P(ArrowSpeed, FallsFromFullAheadToHalfSideways) {
    EXPECT_FLOAT_EQ(HeroActionManager::ArrowSpeedShare(GetParam().yaw), GetParam().share);
}
INSTANTIATE_TEST_SUITE_P(Table, ArrowSpeed,
                         ::testing::Values(ArrowCase{0, 1}, ArrowCase{45, 0.75f}, ArrowCase{180, 0.5f},
                                           ArrowCase{315, 0.75f}, ArrowCase{90, 0.5f}));

}  // namespace

namespace {

// The static hook must not outlive the hero: a later battle in the same run would reach a
// destroyed manager through it.
TEST(HeroActionManagerLife, DestroyingTheHeroForgetsTheActiveManager) {
    // A world of its own, without the battle fixture: Init alone makes the manager the active one,
    // so no hero, weapon or table is needed.
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::Object* hero = world.CreateObject("Hero");
    auto* manager = hero->AddComponent<HeroActionManager>();
    manager->Init(nullptr);
    ASSERT_EQ(HeroActionManager::Active, manager);
    world.Destroy(hero);
    // Destroy is followed by a step so that the removal has taken effect before the hook is read.
    world.Step(1.0 / 45);
    EXPECT_EQ(HeroActionManager::Active, nullptr);
}

TEST_F(HeroTest, PuttingAWeaponAwayStopsItsLoopingShotSound) {
    Enemy(0, 20);
    hero->TryToChangeWeapon(1);
    // Kept because hero->weaponController points to the rifle after the switch back, while the
    // loop flag to check is the pistol's.
    WeaponController* pistol = hero->weaponController;
    AttClass::weaponAttInfos[0]->SwitchCD = 0;  // the rifle may come back at once
    engine::InputFeed::PointerDown(0, {100, 100});
    world->Advance(0.25, 64);
    // One request for a quarter second of fire: the loop starts once and is not asked for again
    // with each shot.
    EXPECT_EQ(Sounds("Loop_51"), std::vector<std::string>{"PlaySFX"});
    hero->TryToChangeWeapon(0);  // with the touch still down
    EXPECT_EQ(hero->WeaponIndex, 0);
    EXPECT_EQ(Sounds("Loop_51"), (std::vector<std::string>{"PlaySFX", "StopSFX"}));
    EXPECT_FALSE(pistol->isPlayingShootLoopSFX);
}

// Slot 1 holds a weapon whose template is missing: the switch keeps the rifle and the hero, and
// there is no switch sound, no voice and no switch buff.
TEST_F(HeroTest, ARefusedSwitchPlaysNothingAndRaisesNoBuff) {
    WeaponData broken;
    broken.m_ID = 52;
    broken.m_Prefab = "WeaponPrefab/Gun/NoSuchGun";
    broken.m_SwitchSfx = "Switch_52";
    // Only the deck set's row is exchanged. The slot still looks filled, and the switch finds out
    // about the missing template when it tries to build the weapon.
    AttClass::weaponAttInfos[1]->weaponData = &Row(broken);
    // Both heroes get a selection voice, since silence would prove nothing if they had none.
    for (int id : {1, 2}) (*DataTables::HeroTable)[id]->m_VoiceSelect = "Voice_Select_" + std::to_string(id);
    if (!AttClass::heroAttInfo) AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    auto row = std::make_shared<HeroBuffData>();
    row->m_ActiveType = int(HeroSkillBuff::ActiveType::SwitchWeapon);
    // With this value the buff would start on any completed switch, so its staying inactive shows
    // that the switch was refused before the buffs were told.
    row->m_ActiveValue1 = -1;  // any weapon
    row->m_ActiveTime = 5;
    auto buff = std::make_shared<HeroSkillBuff>(row);
    AttClass::heroAttInfo->heroSkillBuffs.push_back(buff);
    // If the voice timer were still running, a wrongly requested voice would be dropped and the
    // check below would pass for the wrong reason.
    world->Advance(1.1, 64);  // the voice timer has run out
    GlobalTestAccess::ClearSoundRequests();

    hero->TryToChangeWeapon(1);
    EXPECT_EQ(hero->WeaponIndex, 0);
    EXPECT_EQ(hero->HeroIndex, 1);
    EXPECT_EQ(hero->weaponController->weaponDataNow->m_ID, 50);
    EXPECT_TRUE(Sounds("Switch_52").empty());
    EXPECT_TRUE(Sounds("Voice_Select_1").empty());
    EXPECT_TRUE(Sounds("Voice_Select_2").empty());
    EXPECT_FALSE(buff->BuffActive);
}

// The first weapon's template is missing: the first set-up logs that on its frame and then leaves
// the deck sets as they are on the following frames (a rebuild would refill the loaded ammunition)
// and logs nothing more.
class HeroWithoutFirstWeapon : public HeroTest {
protected:
    void SetUp() override {
        // Has to be set before the base set-up, which writes it into the table and then runs the
        // first frame.
        firstPrefab = "WeaponPrefab/Gun/NoSuchGun";
        HeroTest::SetUp();
        // Installed after the first frame on purpose: the one expected error is already out, so
        // whatever is collected from here on is a repeat.
        SettingLogTestAccess::SetListener([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before anything is torn down.
        SettingLogTestAccess::SetListener(nullptr);
        HeroTest::TearDown();
    }
    std::vector<std::string> errors;
};

TEST_F(HeroWithoutFirstWeapon, TheFirstSetUpRunsOnceAndKeepsTheDeckSets) {
    // -1 means no slot is equipped.
    EXPECT_EQ(hero->WeaponIndex, -1);
    EXPECT_FALSE(hero->weaponController);
    ASSERT_GE(AttClass::weaponAttInfos.size(), 2u);
    WeaponAttInfo* pistolSet = AttClass::weaponAttInfos[1].get();
    // 2 differs from the full magazine of 6, so a refill would show. The pointer comparison below
    // also catches a set replaced by a new one.
    pistolSet->AmmoNow = 2;
    world->Advance(0.5, 64);
    EXPECT_EQ(AttClass::weaponAttInfos[1].get(), pistolSet);
    EXPECT_EQ(pistolSet->AmmoNow, 2);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

namespace {

// A touch that begins on a turret slot's collider clicks the slot and does not fire; a touch
// elsewhere on the field, and every stage move, hides the battle screen's turret list.
TEST_F(HeroTest, ATouchOnATurretSlotOpensItsListAndOneElsewhereHidesIt) {
    engine::Screen::SetSize(1080, 1920);
    // The slot is found by casting from the touch through the main camera, so the test needs a
    // real one, placed behind and above the field and tilted down.
    engine::Object* cam = world->CreateObject("Camera");
    cam->transform()->setPosition({0, 14, -12});
    cam->transform()->setEulerAngles({38, 0, 0});
    cam->AddComponent<engine::Camera>();
    engine::Object* screen = world->CreateObject("BattleUI");
    auto* hud = screen->AddComponent<BattleUI>();
    hud->turretListUI = world->CreateObject("TurretListUI", screen)->AddComponent<TurretListUI>();
    engine::Object* slotObj = engine::Instantiate("MapPrefab/Other/TurretBase");
    ASSERT_TRUE(slotObj);
    auto* slot = slotObj->GetComponent<ObstacleInfo_TurretBase>();
    // Gives the new objects a frame to start before the touch is aimed at them.
    world->Step(kFrame);

    // The touch point is computed from the collider's own position, so the test still hits the
    // slot if the camera or the template moves.
    const glm::vec3 at =
        engine::Camera::main()->WorldToScreenPoint(slot->ColliderObj->transform()->position());
    engine::InputFeed::PointerDown(0, {at.x, at.y});
    world->Step(kFrame);
    EXPECT_EQ(hud->turretListUI->obstacleInfo_TurretBase_Select.Get(), slot);
    // The flag marks the touch as spent on the slot for as long as it is held, which keeps the
    // trigger up on the following frames too.
    EXPECT_TRUE(hero->ClickTurretFlag);
    EXPECT_EQ(hero->FireState, 0);
    world->Step(kFrame);
    EXPECT_EQ(hero->FireState, 0);  // held on the slot, the trigger stays up
    engine::InputFeed::PointerUp(0, {at.x, at.y});
    world->Step(kFrame);

    // A point in the corner of the screen, away from the slot.
    engine::InputFeed::PointerDown(0, {10, 10});
    world->Step(kFrame);
    EXPECT_FALSE(hud->turretListUI->obstacleInfo_TurretBase_Select);
    engine::InputFeed::PointerUp(0, {10, 10});
    world->Step(kFrame);

    // Opens the list without a touch, so that only the stage move can be what hides it.
    slot->Click();
    ASSERT_TRUE(hud->turretListUI->obstacleInfo_TurretBase_Select);
    hero->MoveToNextStage();
    EXPECT_FALSE(hud->turretListUI->obstacleInfo_TurretBase_Select);
}

}  // namespace

namespace {

// Both weapon rows follow the hero's equip: the old slot unselected (the panel's only while it
// shows), then the new one selected; a finished reload plays on the current slot of both.
class HeroWeaponButtons : public HeroTest {
protected:
    // Each button is inactive while its index, flag and icon are filled in, and switched on last,
    // so it does not come to life with references missing.
    template <class B>
    std::vector<B*> Buttons(engine::Object* parent) {
        std::vector<B*> out;
        for (int i = 0; i < 3; ++i) {
            engine::Object* o = world->CreateObject("WeaponButton" + std::to_string(i), parent);
            o->SetActive(false);
            auto* b = o->AddComponent<B>();
            b->InfoIndex = i;
            b->FlagObj = world->CreateObject("FlagObj", o);
            engine::Object* icon = world->CreateObject("WeaponIcon", o);
            b->WeaponIcon = icon->AddComponent<engine::Image>();
            icon->AddComponent<engine::Animator>();
            o->SetActive(true);
            out.push_back(b);
        }
        return out;
    }
    // Draws the selection as text, one character per slot: "x.." means only slot 0 is marked. It
    // reads activeSelf, the mark's own switch, so the answer stays meaningful while the whole
    // panel is hidden.
    template <class B>
    static std::string Flags(const std::vector<B*>& buttons) {
        std::string s;
        for (B* b : buttons) s += b->FlagObj->activeSelf() ? 'x' : '.';
        return s;
    }
    template <class B>
    static bool Full(B* b) {
        // The keyword template is required here because the type of b depends on B.
        return b->WeaponIcon->gameObject()->template GetComponent<engine::Animator>()->GetBool("Full");
    }
};

TEST_F(HeroWeaponButtons, FollowTheEquippedSlot) {
    engine::Object* panelObj = world->CreateObject("BattleUI");
    auto* panel = panelObj->AddComponent<BattleUI>();
    const auto onPanel = Buttons<BattleWeaponButton>(panelObj);
    for (int i = 0; i < 3; ++i) panel->battleWeaponButtons[size_t(i)] = onPanel[size_t(i)];
    engine::Object* rowObj = world->CreateObject("WeaponButtonGroup_Idle");
    auto* row = rowObj->AddComponent<WeaponButtonGroup_Idle>();
    const auto onRow = Buttons<BattleWeaponButton_Idle>(rowObj);
    for (int i = 0; i < 3; ++i) row->battleWeaponButtons[size_t(i)] = onRow[size_t(i)];
    // The row's marks are cleared by hand first, so that selecting slot 0 leaves exactly one.
    for (auto* b : onRow) b->SelectButton(false);
    row->ResetSelectWeaponButton(0);
    ASSERT_EQ(Flags(onPanel), "x..");
    ASSERT_EQ(Flags(onRow), "x..");

    hero->TryToChangeWeapon(1);
    EXPECT_EQ(Flags(onPanel), ".x.");
    EXPECT_EQ(Flags(onRow), ".x.");

    // The panel away: its look is not taken back, only given.
    panelObj->SetActive(false);
    // The first switch left slot 0 on cooldown, which would refuse the way back.
    AttClass::weaponAttInfos[0]->SwitchCD = 0;
    hero->TryToChangeWeapon(0);
    // Slot 1 keeps its old mark because the hidden panel skips the unselecting, and slot 0 gains
    // one: two marks. The idle row, still shown, has just one.
    EXPECT_EQ(Flags(onPanel), "xx.");
    EXPECT_EQ(Flags(onRow), "x..");

    // The rifle in slot 0 is in hand, so only that slot's icons play the finished reload, the
    // hidden panel's included.
    hero->ReloadOver();
    EXPECT_TRUE(Full(onPanel[0]));
    EXPECT_TRUE(Full(onRow[0]));
    EXPECT_FALSE(Full(onPanel[1]));
    EXPECT_FALSE(Full(onRow[1]));
}

}  // namespace
