// The light sword limits the swords out at once, hides the sword in the hand while all are out,
// counts returns only from swords it threw since its last reset, and sometimes throws red swords.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingLogTestAccess.h"
#include "WeaponTestSupport.h"
#include "battle/ChangeStageAnimation.h"
#include "combat/HeroAttInfo.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "hero/HeroController.h"
#include "projectiles/LightSwordProjectile.h"
#include "projectiles/MovePosition.h"
#include "projectiles/ShotLog.h"
#include "weapons/LightSwordController.h"

using weapontest::WeaponFixture;

namespace {

const char* const kSword = "WeaponPrefab/Projectile/LightSword_Fly";
const char* const kRedSword = "WeaponPrefab/Projectile/LightSword_Fly_Red";

// 600 throws a minute (0.1 s apart), ten in the magazine.
WeaponData Sword() {
    WeaponData w;
    w.m_ID = 45;
    w.m_AmmoType = 1;
    w.m_ShootMode = 3;
    w.m_RateOfFire = 600;
    w.m_MagzineCapacity = 10;
    w.m_Ammo = 100;
    w.m_ReloadTime = 1;
    w.m_ChargeStep1_Bullet = kSword;
    w.m_ChargeStep2_Bullet = kRedSword;
    w.m_ShootSfx = w.m_FlySfx = "null";
    return w;
}

class SwordTest : public WeaponFixture {
protected:
    LightSwordController* Bound(const WeaponData& g, int loaded = 10, int reserve = 100) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, loaded, reserve);
        LightSwordController* w = MakeWeapon<LightSwordController>("LightSword");
        engine::Object* held = world->CreateObject("Held", w->gameObject());
        blade = world->CreateObject("Blade", held)->AddComponent<engine::MeshRenderer>();
        w->hideObj = held;
        w->burstLength = w->burstLengthBase = 1;  // one sword a press, as the shipped template
        w->WeaponInitialize(&row, 0);
        world->Step(1);
        return w;
    }
    // A fresh press, then the touch is let go.
    void Press() {
        Frame(1);
        Frame(0);
    }
    // Presses spaced past the fire interval.
    void Throw(int n) {
        for (int i = 0; i < n; ++i) {
            Press();
            Hold(0, 0.125);
        }
    }
    bool HeldShown() const { return blade->enabled(); }

    WeaponAttInfo* set = nullptr;
    engine::MeshRenderer* blade = nullptr;
};

TEST_F(SwordTest, OneSwordHidesTheHeldSwordUntilItIsBack) {
    LightSwordController* w = Bound(Sword());
    EXPECT_EQ(w->SwordNumMax, 1);
    EXPECT_TRUE(HeldShown());
    Frame(1);  // the throw and the hiding happen in the same after-frame
    EXPECT_EQ(w->FlyingSwordNumNow, 1);
    ASSERT_EQ(w->lightSwordProjectiles.size(), 1u);
    EXPECT_FALSE(HeldShown());
    EXPECT_EQ(w->ammoNow(), 9);
    Frame(0);
    Hold(0, 0.25);
    Press();  // all swords out: refused
    EXPECT_EQ(w->FlyingSwordNumNow, 1);
    EXPECT_EQ(w->lightSwordProjectiles.size(), 1u);
    EXPECT_EQ(w->ammoNow(), 9);
    EXPECT_FALSE(HeldShown());

    w->ShowSword(w->lightSwordProjectiles[0].Get());
    EXPECT_EQ(w->FlyingSwordNumNow, 0);
    EXPECT_TRUE(w->lightSwordProjectiles.empty());
    EXPECT_FALSE(HeldShown());  // shown again at the next after-frame
    Frame(0);
    EXPECT_TRUE(HeldShown());
    Press();
    EXPECT_EQ(w->FlyingSwordNumNow, 1);
    EXPECT_EQ(w->ammoNow(), 8);
}

// SwordNumMax is the whole SpecValue3 plus one, plus the hero bonus for a hero's sword; the held
// sword hides only when the last free one is thrown.
TEST_F(SwordTest, SwordsOutAtOnceCountTheSkillAndTheHeroBonus) {
    struct Case {
        float specValue3;
        double heroBonus;
        OwnerType owner;
        int max;
    };
    for (const Case& c : {Case{0, 0, OwnerType::Hero, 1}, Case{2, 1, OwnerType::Hero, 4},
                          Case{2.7f, 0, OwnerType::Hero, 3}, Case{2, 1, OwnerType::AutoWeapon, 3}}) {
        AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
        AttClass::heroAttInfo->HeroAttDictionary[WeaponAtt::SpecValue3][45] = c.heroBonus;
        WeaponData g = Sword();
        g.m_SpecValue3 = c.specValue3;
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, 10, 100);
        LightSwordController* w = MakeWeapon<LightSwordController>("LightSword");
        engine::Object* held = world->CreateObject("Held", w->gameObject());
        blade = held->AddComponent<engine::MeshRenderer>();
        w->hideObj = held;
        w->burstLength = w->burstLengthBase = 1;
        w->WeaponOwnerType = c.owner;
        w->WeaponInitialize(&row, 0);
        world->Step(1);
        EXPECT_EQ(w->SwordNumMax, c.max) << c.specValue3;
        Throw(c.max - 1);
        EXPECT_EQ(w->FlyingSwordNumNow, c.max - 1) << c.specValue3;
        EXPECT_TRUE(HeldShown()) << c.specValue3;
        Throw(1);
        EXPECT_EQ(w->FlyingSwordNumNow, c.max) << c.specValue3;
        EXPECT_FALSE(HeldShown()) << c.specValue3;
        Throw(1);
        EXPECT_EQ(w->FlyingSwordNumNow, c.max) << c.specValue3;
        EXPECT_EQ(int(w->lightSwordProjectiles.size()), c.max) << c.specValue3;
        world->DestroyImmediate(w->gameObject());
    }
}

TEST_F(SwordTest, AfterTimeOfHideTheHeldSwordShowsYetPressesWaitForAReturn) {
    LightSwordController* w = Bound(Sword());
    Press();
    Hold(0, 0.5);
    EXPECT_FALSE(HeldShown());
    Hold(0, 0.6);  // 1.1 s after the throw; the sword itself reports to nobody (no hero)
    EXPECT_TRUE(HeldShown());
    Press();
    EXPECT_EQ(w->FlyingSwordNumNow, 1);
    EXPECT_EQ(w->ammoNow(), 9);
}

TEST_F(SwordTest, OutOfAmmunitionTheHeldSwordStaysHidden) {
    LightSwordController* w = Bound(Sword(), 1, 0);
    Press();
    ASSERT_TRUE(w->isNoAmmo());
    w->ShowSword(w->lightSwordProjectiles[0].Get());
    EXPECT_EQ(w->FlyingSwordNumNow, 0);
    Hold(0, 1.5);
    EXPECT_FALSE(HeldShown());
}

// The count is cleared at every black screen and whenever the sword is equipped again; a sword
// thrown before that is ignored when it comes back.
TEST_F(SwordTest, ASwordBackAfterAResetIsIgnored) {
    for (const std::string reset : {"black screen", "equip again"}) {
        LightSwordController* w = Bound(Sword());
        Press();
        LightSwordProjectile* old = w->lightSwordProjectiles[0].Get();
        if (reset == "black screen")
            w->DoSthBlackReady();
        else
            w->WeaponInitialize(w->weaponDataNow, 0);
        EXPECT_EQ(w->FlyingSwordNumNow, 0) << reset;
        EXPECT_TRUE(HeldShown()) << reset;
        w->ShowSword(old);
        EXPECT_EQ(w->FlyingSwordNumNow, 0) << reset;
        Hold(0, 0.125);
        Press();
        EXPECT_EQ(w->FlyingSwordNumNow, 1) << reset;
        w->ShowSword(old == w->lightSwordProjectiles[0].Get() ? nullptr : old);
        EXPECT_EQ(w->FlyingSwordNumNow, 1) << reset;
        world->DestroyImmediate(w->gameObject());
    }
}

// Red when the whole SpecValue4 beats a draw from [0, 100); a red sword takes the step-2 template
// and SpecValue5 as its bonus.
TEST_F(SwordTest, RedSwordsTakeTheStepTwoTemplateAndTheirBonus) {
    struct Case {
        float specValue4, specValue5;
        const char* name;
        float redAdd;
    };
    for (const Case& c : {Case{100, 50, "LightSword_Fly_Red", 50}, Case{100, 0, "LightSword_Fly_Red", 0},
                          Case{0, 50, "LightSword_Fly", 0}}) {
        WeaponData g = Sword();
        g.m_SpecValue3 = 2;
        g.m_SpecValue4 = c.specValue4;
        g.m_SpecValue5 = c.specValue5;
        LightSwordController* w = Bound(g);
        Throw(3);
        ASSERT_EQ(w->lightSwordProjectiles.size(), 3u) << c.specValue4 << " " << c.specValue5;
        for (const auto& s : w->lightSwordProjectiles) {
            EXPECT_EQ(s->gameObject()->name(), c.name) << c.specValue4 << " " << c.specValue5;
            EXPECT_EQ(s->RedDamageAdd, c.redAdd) << c.specValue4 << " " << c.specValue5;
        }
        world->DestroyImmediate(w->gameObject());
    }
}

// The shipped sword flies out and back by its clip and, at the clip's end, tells the hero's sword.
TEST_F(SwordTest, TheShippedFlightReturnsTheSwordToTheHeroWeapon) {
    LightSwordController* w = Bound(Sword());
    w->transform()->setPosition({1, 1, 2});
    HeroController* hero = world->CreateObject("Hero")->AddComponent<HeroController>();
    hero->setEnabled(false);  // only its current weapon is read
    hero->weaponController = w;
    Press();
    LightSwordProjectile* sword = w->lightSwordProjectiles[0].Get();
    MovePosition* mover = sword->gameObject()->GetComponentInChildren<MovePosition>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->BasePos, glm::vec3(1, 1, 2));
    Hold(0, 0.5);
    EXPECT_GT(mover->transform()->position().z, 8.0f);  // well out towards the lane
    EXPECT_EQ(w->FlyingSwordNumNow, 1);
    Hold(0, 1.0);
    EXPECT_FALSE(sword->gameObject()->activeSelf());  // back in the pool
    EXPECT_EQ(w->FlyingSwordNumNow, 0);
    EXPECT_TRUE(w->lightSwordProjectiles.empty());
    EXPECT_TRUE(HeldShown());
}

// A sword that ends while the hero holds another weapon, or is removed at a map switch, tells
// nobody; the count stays until the next reset.
TEST_F(SwordTest, ASwordEndingUnheardLeavesTheCountToTheNextReset) {
    for (const std::string end : {"other weapon", "map switch"}) {
        LightSwordController* w = Bound(Sword());
        HeroController* hero = world->CreateObject("Hero")->AddComponent<HeroController>();
        hero->setEnabled(false);
        hero->weaponController = w;
        Press();
        LightSwordProjectile* sword = w->lightSwordProjectiles[0].Get();
        if (end == "other weapon") {
            hero->weaponController = MakeWeapon<WeaponController>("OtherGun");
            Hold(0, 1.5);
        } else {
            ChangeStageAnimation::MapSwitchFlag = true;
            Hold(0, 0.125);
            ChangeStageAnimation::MapSwitchFlag = false;
        }
        EXPECT_FALSE(sword->gameObject()->activeSelf()) << end;
        EXPECT_EQ(w->FlyingSwordNumNow, 1) << end;
        w->DoSthBlackReady();
        EXPECT_EQ(w->FlyingSwordNumNow, 0) << end;
        world->DestroyImmediate(hero->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

// Without a sword template nothing is thrown and nothing is counted out, so the weapon keeps
// throwing once the template is back; a template without the sword is said once.
TEST_F(SwordTest, AMissingSwordIsNotCountedOut) {
    struct Case {
        const char* path;
        int logged;
    };
    for (const Case& c :
         {Case{"WeaponPrefab/Projectile/NoSuchSword", 0}, Case{"WeaponPrefab/Projectile/Bullet_Rifle", 1}}) {
        ShotLog::ResetStatics();
        WeaponData g = Sword();
        g.m_ChargeStep1_Bullet = c.path;
        LightSwordController* w = Bound(g);
        std::vector<std::string> errors;
        SettingLogTestAccess::SetListener([&](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
        Throw(2);
        EXPECT_EQ(w->FlyingSwordNumNow, 0) << c.path;
        EXPECT_TRUE(w->lightSwordProjectiles.empty()) << c.path;
        EXPECT_TRUE(HeldShown()) << c.path;
        EXPECT_EQ(int(errors.size()), c.logged) << c.path;
        SettingLogTestAccess::SetListener(nullptr);
        world->DestroyImmediate(w->gameObject());
    }
}

}  // namespace
