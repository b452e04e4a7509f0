/*
 * Checks the hero showcase against a small deck and hand-made table rows. The fixture fills the
 * weapon and hero tables and the deck first, then a showcase is instantiated and given its ids,
 * and the first world step sets it up from those rows. The tests read the result from the showcase
 * itself and from process-wide state: the active hero, the active action manager and the weapon
 * attribute entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "../weapons/WeaponTestSupport.h"
#include "data/HeroData.h"
#include "engine/resource/Template.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "hero/HeroController_Pic.h"
#include "weapons/WeaponController.h"

using weapontest::WeaponFixture;

namespace {

// Rifle 50 and pistol 51 in the deck with heroes 1 and 2; the showcase is told to show the pistol
// with hero 2, neither of which the deck has in slot 0.
class ShowcaseTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        Rank(1, 0);
        AddWeapon(50, "WeaponPrefab/Gun/Rifle");
        AddWeapon(51, "WeaponPrefab/Gun/Pistol");
        Owned(50, 1);
        Owned(51, 1);
        AddHero(1);
        AddHero(2);
        auto& deck = PlayerDataSave::Save->deckInfos[0];
        deck.Deck_WeaponIds = {50, 51, 0};
        deck.Deck_HeroIds = {1, 2, 0, 0, 0, 0};
    }
    void AddWeapon(int id, const char* prefab) {
        WeaponData w;
        w.m_ID = id;
        w.m_Prefab = prefab;
        w.m_AmmoType = 1;
        w.m_MagzineCapacity = 6;
        w.m_Ammo = 12;
        w.m_SwicthCD = 4;
        w.m_MoveSpeed = 2;
        w.m_Pose = 0;
        Row(w);
    }
    // The prefab name ends in the id, so id 2 gives HeroPrefab/Hero_2, and the mesh object is
    // later expected under the name Hero_2.
    void AddHero(int id) {
        auto h = std::make_shared<HeroData>();
        h->m_Id = id;
        h->m_PrefabName = "HeroPrefab/Hero_" + std::to_string(id);
        (*DataTables::HeroTable)[id] = h;
    }
    // The ids go in between instantiation and the first world step, because that step is what
    // reads them. Returns null when nothing was instantiated, so callers assert on the result
    // before using it.
    HeroController_Pic* Showcase(int weaponId, int heroId) {
        engine::Object* o =
            engine::Instantiate(*world, *engine::Resources::LoadTemplate("HeroPrefab/Hero_Pic"));
        if (!o) return nullptr;
        auto* pic = o->GetComponent<HeroController_Pic>();
        pic->WeaponID = weaponId;
        pic->HeroID = heroId;
        return pic;
    }
};

TEST_F(ShowcaseTest, ShowsItsOwnWeaponAndHeroWithTheSlotsSetAndNeverBecomesTheBattleHero) {
    HeroController_Pic* pic = Showcase(51, 2);
    ASSERT_TRUE(pic);
    world->Step(kFrame);  // its own frame step runs the first set-up
    EXPECT_EQ(HeroController::Active, nullptr);
    EXPECT_EQ(HeroActionManager::Active, pic->heroActionManager.Get());
    ASSERT_TRUE(pic->weaponController);
    EXPECT_EQ(pic->WeaponIndex, 0);
    EXPECT_EQ(pic->weaponController->weaponDataNow->m_ID, 51);
    // Weapon 51 sits in deck slot 1, yet the showcase holds it at index 0 and uses attribute entry
    // 0.
    EXPECT_EQ(pic->weaponController->WeaponAttInfoNow.get(), AttClass::weaponAttInfos[0].get());
    EXPECT_EQ(pic->weaponController->gameObject()->parent(), pic->WeaponRootRight.Get());
    EXPECT_EQ(pic->HeroIndex, 2);
    ASSERT_TRUE(pic->HeroMeshPrefab);
    EXPECT_EQ(pic->HeroMeshPrefab->name(), "Hero_2");
    EXPECT_EQ(pic->heroActionManager->PoseTypeNow, HeroActionManager::PoseType::Front);
}

TEST_F(ShowcaseTest, StandsStillWhileItsFrameStepTicksTheAttributeHolder) {
    HeroController_Pic* pic = Showcase(51, 2);
    ASSERT_TRUE(pic);
    world->Step(kFrame);
    ASSERT_EQ(AttClass::weaponAttInfos.size(), 3u);
    // Entry 1 is not the one the showcase uses, so its countdown from 1 to 0.5 over half a second
    // shows that the whole holder is ticked, not just the weapon on show.
    AttClass::weaponAttInfos[1]->SwitchCD = 1;
    const float x = pic->transform()->localPosition().x;
    world->Advance(0.5, 64);
    EXPECT_EQ(pic->heroActionManager->nowSpeed, 0);
    EXPECT_EQ(pic->heroActionManager->_TableMoveSpeed, 0);
    EXPECT_EQ(pic->transform()->localPosition().x, x);
    EXPECT_FLOAT_EQ(AttClass::weaponAttInfos[1]->SwitchCD, 0.5f);
}

TEST_F(ShowcaseTest, BesideTheBattleHeroTheBattleHeroStaysActive) {
    engine::Object* heroObj =
        engine::Instantiate(*world, *engine::Resources::LoadTemplate("HeroPrefab/Hero"));
    ASSERT_TRUE(heroObj);
    HeroController_Pic* pic = Showcase(51, 2);
    ASSERT_TRUE(pic);
    // Both heroes get their first frame in the same step, so the showcase has its chance to take
    // over the active hero here.
    world->Step(kFrame);
    EXPECT_EQ(HeroController::Active, heroObj->GetComponent<HeroController>());
}

// Neither 77 nor 9 has a row. The weapon index stays at -1, while the hero index still takes the
// requested 9 although no mesh is made.
TEST_F(ShowcaseTest, WithoutItsRowsItKeepsWhatItShows) {
    HeroController_Pic* pic = Showcase(77, 9);
    ASSERT_TRUE(pic);
    world->Step(kFrame);
    EXPECT_FALSE(pic->weaponController);
    EXPECT_EQ(pic->WeaponIndex, -1);
    EXPECT_EQ(pic->HeroIndex, 9);
    EXPECT_FALSE(pic->HeroMeshPrefab);
}

}  // namespace
