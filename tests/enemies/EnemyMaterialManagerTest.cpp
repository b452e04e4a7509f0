#include <gtest/gtest.h>

#include <vector>

#include "../battle/BattleTestSupport.h"
#include "battle/ChangeStageAnimation.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMaterialManager.h"

namespace {

using battletest::BattleFixture;
using battletest::Spawn;
using MS = EnemyMaterialManager::Material_State;
using DT = WeaponController::DamageType;

class EnemyLooks : public BattleFixture {
protected:
    EnemyController* Zombie() {
        Level(1, 1000, 4);
        Enemy(1001);
        IdleMap(100, 100);
        return Spawn(1001, 1);
    }
    // The first actor material of the body, as its renderer holds it now.
    static engine::Material First(EnemyMaterialManager* m) { return m->RendererList[0]->materials()[0]; }
};

TEST_F(EnemyLooks, FadeInLeavesOutlineMaterialsAndFadesTransparentOnes) {
    EnemyController* e = Zombie();
    EnemyMaterialManager* m = e->enemyMaterialManager.Get();
    ASSERT_FALSE(m->RendererList.empty());
    EXPECT_EQ(m->m_curState, MS::ToonBorn);
    world->Advance(0.25, 20);  // the template's opaque outline materials wait for the swap
    EXPECT_EQ(First(m).shader, EnemyMaterialManager::OutLineShader);
    EXPECT_FLOAT_EQ(First(m).GetColor("_Color").a, 1);
    world->Advance(0.3, 20);
    EXPECT_EQ(m->m_curState, MS::ToonLitBase);
    // Set up again (a reused body): transparent, from almost invisible to opaque in 0.5 s.
    m->ClearManager();
    EXPECT_EQ(m->m_curState, MS::ToonBorn);
    EXPECT_EQ(First(m).shader, EnemyMaterialManager::AlphaShader);
    EXPECT_FALSE(m->RendererList[0]->castShadows);
    world->Advance(0.25, 20);  // 0.01 + 0.99 x 0.5
    EXPECT_NEAR(First(m).GetColor("_Color").a, 0.505f, 1e-3);
    world->Advance(0.3, 20);
    EXPECT_EQ(m->m_curState, MS::ToonLitBase);
    EXPECT_EQ(First(m).shader, EnemyMaterialManager::OutLineShader);
    EXPECT_FLOAT_EQ(First(m).GetColor("_Color").a, 1);
    EXPECT_TRUE(m->RendererList[0]->castShadows);
}

TEST_F(EnemyLooks, HitFlashesOnlyWhileLitAndRestarts) {
    EnemyController* e = Zombie();
    EnemyMaterialManager* m = e->enemyMaterialManager.Get();
    e->GetDamage(1, DT::Strike, 0);  // during the fade-in: no flash
    EXPECT_FLOAT_EQ(m->BeAttackTime, 0);
    world->Advance(0.6, 20);
    e->GetDamage(1, DT::Strike, 0);
    EXPECT_FLOAT_EQ(m->BeAttackTime, 0.15f);
    world->Step(0.05);  // 1 + (0.001 - 1) x 0.05 / 0.15
    EXPECT_NEAR(First(m).GetFloat("_RimStrongth"), 0.667f, 1e-3);
    e->GetDamage(1, DT::Strike, 0);
    EXPECT_FLOAT_EQ(m->BeAttackTime, 0.15f);
    world->Advance(0.2, 20);
    EXPECT_NEAR(First(m).GetFloat("_RimStrongth"), 0.001f, 1e-5);
}

// Every actor material of the body, as the renderers hold them, and the manager's kept copies.
std::vector<engine::Material> Actors(EnemyMaterialManager* m) {
    std::vector<engine::Material> out;
    for (size_t i = 0; i < m->RendererList.size(); ++i)
        out.push_back(m->RendererList[i]->materials().at(size_t(m->MaterialPosList[i])));
    return out;
}

TEST_F(EnemyLooks, FlashAndFadeReachEveryActorMaterialOfThisBodyOnly) {
    EnemyController* hit = Zombie();
    EnemyController* other = Spawn(1001, 1, 3, 18);
    EnemyMaterialManager* m = hit->enemyMaterialManager.Get();
    EnemyMaterialManager* o = other->enemyMaterialManager.Get();
    ASSERT_EQ(m->RendererList.size(), 3u);  // body, head and legs
    world->Advance(0.6, 20);
    hit->GetDamage(1, DT::Strike, 0);
    world->Step(0.05);  // 1 + (0.001 - 1) x 0.05 / 0.15
    for (const engine::Material& mat : Actors(m)) EXPECT_NEAR(mat.GetFloat("_RimStrongth"), 0.667f, 1e-3);
    for (const engine::Material& kept : m->MaterialList)
        EXPECT_NEAR(kept.GetFloat("_RimStrongth"), 0.667f, 1e-3);
    for (const engine::Material& mat : Actors(o)) EXPECT_FLOAT_EQ(mat.GetFloat("_RimStrongth"), 0.001f);

    // The swap to the transparent shader carries the flash's value over from the kept copies.
    m->ClearManager();
    for (const engine::Material& mat : Actors(m)) {
        EXPECT_EQ(mat.shader, EnemyMaterialManager::AlphaShader);
        EXPECT_NEAR(mat.GetFloat("_RimStrongth"), 0.667f, 1e-3);
    }
    world->Advance(0.25, 20);  // fading in again: 0.01 + 0.99 x 0.5
    for (const engine::Material& mat : Actors(m)) EXPECT_NEAR(mat.GetColor("_Color").a, 0.505f, 1e-3);
    for (const engine::Material& kept : m->MaterialList) EXPECT_NEAR(kept.GetColor("_Color").a, 0.505f, 1e-3);
    for (const engine::Material& mat : Actors(o)) EXPECT_FLOAT_EQ(mat.GetColor("_Color").a, 1);
}

TEST_F(EnemyLooks, DieFadeOutShortensOnlyAFadeAlreadyTransparent) {
    EnemyController* e = Zombie();
    EnemyMaterialManager* m = e->enemyMaterialManager.Get();
    world->Advance(0.6, 20);
    m->DieFadeOut(1, 2);
    EXPECT_EQ(m->m_curState, MS::ToonLitAlpha);
    EXPECT_FLOAT_EQ(m->FadeOutTime, 2);
    EXPECT_FLOAT_EQ(m->FadeOutSpeed, 2);
    m->DieFadeOut(1, 2);
    EXPECT_FLOAT_EQ(m->FadeOutTime, 1);
}

TEST_F(EnemyLooks, DeadBodyStaysVisibleThenFadesAndIsDestroyed) {
    EnemyController* e = Zombie();
    engine::Handle<EnemyController> h = e;
    world->Advance(0.6, 20);
    e->MakeEnemyDie();
    EnemyMaterialManager* m = e->enemyMaterialManager.Get();
    world->Advance(0.1 + 0.9, 20);  // the delay, then 0.9 s of the visible second
    ASSERT_TRUE(h);
    EXPECT_EQ(m->m_curState, MS::ToonLitAlpha);
    EXPECT_FLOAT_EQ(First(m).GetColor("_Color").a, 1);
    world->Advance(0.6, 20);  // about halfway through the fading second (a frame or two late)
    ASSERT_TRUE(h);
    EXPECT_NEAR(First(m).GetColor("_Color").a, 0.505f, 0.1f);
    world->Advance(0.5, 20);
    ASSERT_TRUE(h);
    world->Advance(0.2, 20);  // 2.1 s after death, give or take the frames the routine waits
    EXPECT_FALSE(h);
}

TEST_F(EnemyLooks, MapSwitchHurriesTheFadeOut) {
    EnemyController* e = Zombie();
    engine::Handle<EnemyController> h = e;
    e->MakeEnemyDie();
    world->Advance(0.15, 20);
    ChangeStageAnimation::MapSwitchFlag = true;
    world->Advance(0.1, 20);
    EXPECT_FALSE(h);
    ChangeStageAnimation::MapSwitchFlag = false;
}

}  // namespace
