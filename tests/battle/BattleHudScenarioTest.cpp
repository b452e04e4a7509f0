// The battle HUD of the first idle map's boss fight, booted as the game boots on the shipped tables
// and templates, and touched where a player touches it: the tips pages, the weapon buttons, a skill
// button, the boss bar over the boss, the stage counter and the leave button.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/Tech.h"
#include "combat/WeaponAttInfo.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "ui/BattleTipsUI.h"
#include "ui/BossHpBar.h"
#include "ui/BossHpBarHeadGroup.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace {

constexpr const char* kPanel = "UIRoot/Screens/BattleUI/";
constexpr const char* kTips = "UIRoot/Screens/BattleTipsUI";
constexpr const char* kBossButton =
    "UIRoot/Screens/MainUIObj/IdleMapHUD/StageIconGroup/BossButtonGroup/Marker1/ButonBg";
constexpr int kRifle = 13;  // the assault rifle, put in the deck's second slot
constexpr int kSwitchRefused = 1000007;
constexpr int kNoEnergy = 1000024;
constexpr int kCoolingDown = 1000025;
constexpr double kFrame = 1.0 / 45;
constexpr int kFinger = 3;  // the HUD's touches, beside the stand-in player's finger 0

// Stands in for a deck that hits every enemy on the field: each quarter second an enemy loses a
// tenth of its points, so the stage's walkers fall and the boss's bar runs down over a few seconds.
class FieldHits : public engine::Behaviour {
protected:
    void Update() override {
        timer_ -= engine::Time::deltaTime();
        if (timer_ > 0) return;
        timer_ = 0.25f;
        const std::vector<EnemyController*> live = BattleManager::enemys;
        for (EnemyController* e : live)
            if (e && !e->IsDead()) e->GetDamage(e->Hp_Max * 0.1, WeaponController::DamageType::Strike, 0);
    }

private:
    float timer_ = 0.25f;
};

class BattleHudScenario : public battletest::WholeGameTest {
protected:
    // The game up on idle map 1 with the rifle in the second deck slot and the speed-up researched,
    // then the boss button pressed: the fight's stage 1 runs once its tips are read.
    void StartBossFight() {
        Boot("", 11);
        ASSERT_TRUE(RunUntil(
            [] {
                return BattleManager::idleMapDataNow && BattleManager::Active &&
                       !BattleManager::Active->NextStageAnimationFlag && HeroController::Active &&
                       HeroController::Active->WeaponIndex == 0;
            },
            60));
        DataManager::SetDeckWeaponID(kRifle, 1);
        Tech::TechSkillUnlock = {false, false, true};
        Tech::TechAttMap[Tech::AttEnum::AutoWeaponSkillTime] = 5;
        // The idle kills themselves are not under test.
        BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
        world->Advance(1, 45);  // the boss button readies
        ASSERT_TRUE(engine::UiTest::Click(*world, kBossButton));
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
        ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 10));
    }
    // Taps the map's tips away page by page, as soon as they take touches.
    void ReadTips() {
        engine::Object* tips = TipsObj();
        ASSERT_TRUE(RunUntil([tips] { return tips->activeSelf(); }, 2)) << "the map's tips never opened";
        for (int frame = 0; frame < 200 && tips->activeSelf(); ++frame) {
            ASSERT_TRUE(engine::UiTest::Click(*world, kTips, kFinger));
            world->Step(kFrame);
        }
        ASSERT_FALSE(tips->activeSelf());
    }
    engine::Object* At(const std::string& path) const { return world->Find(path); }
    engine::Object* Panel(const std::string& rel) const { return At(kPanel + rel); }
    const std::string& TextOf(const std::string& rel) const {
        static const std::string none = "<no text>";
        engine::Object* o = Panel(rel);
        const auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : none;
    }
    float FillOf(const std::string& rel) const {
        engine::Object* o = Panel(rel);
        const auto* i = o ? o->GetComponent<engine::Image>() : nullptr;
        return i ? i->fillAmount : -1;
    }
    bool Shown(const std::string& rel) const {
        engine::Object* o = Panel(rel);
        return o && o->activeInHierarchy();
    }
    bool Press(const std::string& rel) { return engine::UiTest::Click(*world, kPanel + rel, kFinger); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    static int Toasts(int id) {
        const std::vector<int> ids = ErrorMsgTestAccess::ShownIds();
        return int(std::count(ids.begin(), ids.end(), id));
    }
    static int Sounds(const char* name) {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            n += r.operation == "PlaySFX" && r.name == name;
        return n;
    }
    static int HeroGun() {
        const WeaponController* w =
            HeroController::Active ? HeroController::Active->weaponController : nullptr;
        return w && w->weaponDataNow ? w->weaponDataNow->m_ID : 0;
    }
    engine::Object* TipsObj() const { return UIManager::Active->BattleTipsUIObj.Get(); }
};

TEST_F(BattleHudScenario, TheTipsTakeTapsAfterTheirFirstSecondAndTurnTheirPages) {
    StartBossFight();
    engine::Object* tips = TipsObj();
    ASSERT_TRUE(RunUntil([tips] { return tips->activeSelf(); }, 2)) << "the map's tips never opened";
    auto* popup = tips->GetComponent<BattleTipsUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(popup->Pic->sprite, "UI/Icon/BattleTips/Tips_1001011");

    // Taps within the first real second are lost: the page stays.
    for (int tap = 0; tap < 3; ++tap) {
        EXPECT_TRUE(engine::UiTest::Click(*world, kTips));
        Frames(9);  // 0.2 s
    }
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_EQ(BattleTipsUI::NowIndex, 0);
    EXPECT_EQ(popup->Pic->sprite, "UI/Icon/BattleTips/Tips_1001011");

    Frames(23);  // past the second
    ASSERT_TRUE(engine::UiTest::Click(*world, kTips));
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_EQ(BattleTipsUI::NowIndex, 1);
    EXPECT_EQ(popup->Pic->sprite, "UI/Icon/BattleTips/Tips_1001012");
    EXPECT_EQ(popup->AimDesc->text, Global::GetString(180120));
    // The second of two dots is lit.
    EXPECT_EQ(popup->PageImages[1]->sprite, popup->PageSprites[1]);
    EXPECT_EQ(popup->PageImages[0]->sprite, popup->PageSprites[0]);
    EXPECT_FALSE(popup->PageImages[2]->gameObject()->activeSelf());

    ASSERT_TRUE(engine::UiTest::Click(*world, kTips));  // the last page closes
    EXPECT_FALSE(tips->activeSelf());
    world->Step(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleHudScenario, AWeaponButtonSwitchesTheGunAndIsRefusedDuringTheSwitchCooldown) {
    StartBossFight();
    ReadTips();
    ASSERT_TRUE(Shown("WeaponButtons/WeaponButton0"));
    ASSERT_TRUE(Shown("WeaponButtons/WeaponButton1"));
    EXPECT_FALSE(Shown("WeaponButtons/WeaponButton2"));  // an empty slot
    EXPECT_EQ(HeroGun(), 1);
    EXPECT_TRUE(Shown("WeaponButtons/WeaponButton0/FlagObj"));
    EXPECT_FALSE(Shown("WeaponButtons/WeaponButton1/FlagObj"));

    ErrorMsgTestAccess::ClearShown();
    ASSERT_TRUE(Press("WeaponButtons/WeaponButton1"));
    EXPECT_EQ(HeroController::Active->WeaponIndex, 1);
    EXPECT_EQ(HeroGun(), kRifle);
    EXPECT_FALSE(Shown("WeaponButtons/WeaponButton0/FlagObj"));
    EXPECT_TRUE(Shown("WeaponButtons/WeaponButton1/FlagObj"));
    EXPECT_EQ(Toasts(kSwitchRefused), 0);

    // The pistol put away cools down: its button counts down and refuses a press with the toast.
    const WeaponAttInfo* pistol = AttClass::weaponAttInfos.at(0).get();
    const float cooldown = pistol->GetSwitchCDMax();
    ASSERT_GT(cooldown, 0.5f);
    world->Step(kFrame);
    EXPECT_TRUE(Shown("WeaponButtons/WeaponButton0/CDText"));
    EXPECT_LT(FillOf("WeaponButtons/WeaponButton0/CDFill"), 1);
    ASSERT_TRUE(Press("WeaponButtons/WeaponButton0"));
    EXPECT_EQ(Toasts(kSwitchRefused), 1);
    EXPECT_EQ(HeroController::Active->WeaponIndex, 1);
    EXPECT_EQ(HeroGun(), kRifle);
    EXPECT_TRUE(Shown("WeaponButtons/WeaponButton1/FlagObj"));

    // Once it has cooled down the same press switches back.
    ASSERT_TRUE(RunUntil([pistol] { return pistol->SwitchCD <= 0; }, cooldown + 1));
    world->Step(kFrame);
    EXPECT_FALSE(Shown("WeaponButtons/WeaponButton0/CDText"));
    EXPECT_EQ(FillOf("WeaponButtons/WeaponButton0/CDFill"), 1);
    ASSERT_TRUE(Press("WeaponButtons/WeaponButton0"));
    EXPECT_EQ(Toasts(kSwitchRefused), 1);
    EXPECT_EQ(HeroController::Active->WeaponIndex, 0);
    EXPECT_EQ(HeroGun(), 1);
    EXPECT_TRUE(Shown("WeaponButtons/WeaponButton0/FlagObj"));
    EXPECT_FALSE(Shown("WeaponButtons/WeaponButton1/FlagObj"));
}

TEST_F(BattleHudScenario, ASkillButtonSpendsTheEnergyOnlyWhenTheSkillCanBeUsed) {
    StartBossFight();
    ReadTips();
    // The speed-up alone is researched: it takes the first slot; the others stay hidden.
    const std::string speedUp = "SkillIconGroup/SkillButton2";
    ASSERT_TRUE(Shown(speedUp));
    EXPECT_FALSE(Shown("SkillIconGroup/SkillButton0"));
    EXPECT_FALSE(Shown("SkillIconGroup/SkillButton1"));
    EXPECT_TRUE(Shown("SkillEnegyObj"));
    EXPECT_EQ(TextOf(speedUp + "/Cost"), "40");

    struct SkillPress {
        const char* what;
        float energy;  // set before the press
        float after;   // the energy the press leaves
        int toast;     // the refusal shown, 0 for none
        bool used;
    };
    // 40 energy and a 15 s cooldown once used.
    const SkillPress presses[] = {
        {"short of energy", 30, 30, kNoEnergy, false},
        {"affordable", 100, 60, 0, true},
        {"cooling down", 100, 100, kCoolingDown, false},
    };
    for (const SkillPress& p : presses) {
        SCOPED_TRACE(p.what);
        ErrorMsgTestAccess::ClearShown();
        GlobalTestAccess::ClearSoundRequests();
        BattleManager::SkillEnegy = p.energy;
        const float speedUpTime = BattleManager::Active->SkillSpeedUpTime;
        ASSERT_TRUE(Press(speedUp));
        EXPECT_FLOAT_EQ(BattleManager::SkillEnegy, p.after);
        EXPECT_EQ(Sounds("Click2"), p.used ? 1 : 0);
        if (p.toast) {
            EXPECT_EQ(Toasts(p.toast), 1);
        }
        EXPECT_EQ(ErrorMsgTestAccess::ShownIds().size(), p.toast ? 1u : 0u);
        world->Step(kFrame);
        EXPECT_EQ(TextOf("SkillEnegyObj/EnegyText"), std::to_string(int(p.after)));
        if (p.used) {
            EXPECT_GT(BattleManager::Active->SkillSpeedUpTime, speedUpTime);
            EXPECT_LT(FillOf(speedUp + "/SkillIcon"), 0.01f);  // the cooldown starts over
        }
    }
}

TEST_F(BattleHudScenario, TheBossBarFollowsTheBossAndThePanelCountsTheStages) {
    StartBossFight();
    // The fight opens behind the stage change: the fade over the screens swallows a touch on the
    // shown leave button, so no dialog opens and no toast shows.
    ASSERT_TRUE(BattleManager::Active->NextStageAnimationFlag);
    ErrorMsgTestAccess::ClearShown();
    GlobalTestAccess::ClearSoundRequests();
    const std::optional<glm::vec2> leave =
        engine::UiTest::CenterOf(*world, std::string(kPanel) + "LeaveButton");
    ASSERT_TRUE(leave);
    EXPECT_EQ(engine::UiTest::ClickAt(*world, leave->x, leave->y, kFinger), nullptr);
    EXPECT_EQ(Sounds("Click"), 0);
    EXPECT_FALSE(UIManager::Active->ExitBattleUIObj->activeSelf());
    EXPECT_TRUE(ErrorMsgTestAccess::ShownIds().empty());

    ReadTips();
    EXPECT_EQ(TextOf("StageText"), "0/2");
    // Once the stage runs the same touch opens the leave dialog, with its click.
    GlobalTestAccess::ClearSoundRequests();
    ASSERT_TRUE(Press("LeaveButton"));
    EXPECT_TRUE(UIManager::Active->ExitBattleUIObj->activeSelf());
    EXPECT_EQ(Sounds("Click"), 1);
    UIManager::Active->OpenExitBattleUIObj(false);
    world->Step(kFrame);

    engine::Object* deck = world->CreateObject("Deck");
    deck->AddComponent<FieldHits>();
    ASSERT_TRUE(RunUntil([] { return BattleManager::Active->ClearStageNum == 1; }, 120));
    EXPECT_EQ(TextOf("StageText"), "1/2");
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 2; }, 20));
    EXPECT_EQ(TextOf("StageText"), "1/2");

    // Stage 2 brings the boss: the bar comes up full with one icon.
    deck->SetActive(false);
    BossHpBar* bar = BossHpBar::Active;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(RunUntil([bar] { return !bar->bossControllers.empty(); }, 60)) << "no boss came";
    const engine::Handle<EnemyController> boss = bar->bossControllers[0];
    ASSERT_TRUE(boss);
    Frames(2);
    const std::string total = Global::NumToString(boss->Hp_Max);
    EXPECT_TRUE(bar->IsShow());
    EXPECT_EQ(TextOf("BossHpBar/HpText"), total + " / " + total);
    // The front bar rises to it at one bar a second, the trailing bars at once.
    EXPECT_LT(FillOf("BossHpBar/TopBar"), 0.1f);
    EXPECT_EQ(FillOf("BossHpBar/WhiteBar"), 1);
    Frames(45);
    EXPECT_EQ(FillOf("BossHpBar/TopBar"), 1);
    ASSERT_EQ(bar->bossHpBarHeadGroup->BossHead.size(), 1u);
    engine::Object* icon = bar->bossHpBarHeadGroup->BossHead[0].Get();
    ASSERT_TRUE(icon && icon->activeInHierarchy());

    // Four hits of a tenth each: the text and the front fill fall to 0.6 at once, the trailing
    // bar behind them.
    deck->SetActive(true);
    ASSERT_TRUE(RunUntil([boss] { return boss->Hp < boss->Hp_Max * 0.65; }, 10)) << "the boss was not hit";
    deck->SetActive(false);
    Frames(2);
    EXPECT_EQ(TextOf("BossHpBar/HpText"), Global::NumToString(boss->Hp_Max * 0.6) + " / " + total);
    EXPECT_NEAR(FillOf("BossHpBar/TopBar"), 0.6, 1e-4);
    EXPECT_GT(FillOf("BossHpBar/WhiteBar"), 0.6f);

    // Its icon takes the dead look when it falls.
    deck->SetActive(true);
    ASSERT_TRUE(RunUntil([boss] { return !boss || boss->IsDead(); }, 30));
    world->Step(kFrame);
    auto* look = icon->GetComponentInChildren<engine::Animator>(true);
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->GetBool("IsDead"));
    ASSERT_TRUE(RunUntil([] { return BattleManager::NowState == BattleManager::State::Idle; }, 60));
}

}  // namespace
