// The egg body on its shipped template: no damage while the stage changes, a burst into pieces
// that catch no shots at death, and the fade that takes it away.
#include <gtest/gtest.h>

#include <vector>

#include "../battle/BattleTestSupport.h"
#include "GameRecorders.h"
#include "enemies/EggController.h"
#include "enemies/MeshShatter.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/WeaponController.h"

namespace {

using battletest::BattleFixture;
using DT = WeaponController::DamageType;

class EggTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Level(2, 100, 5);
        IdleMap(100, 100);
        Enemy(1081).m_Prefab = "EnemyPrefab/Alien_Egg";
        egg = dynamic_cast<EggController*>(battletest::Spawn(1081, 2, 1, 12));
        ASSERT_TRUE(egg);
        UIManagerTestAccess::Shown(ui).clear();
    }
    std::vector<UIManager::Text>& texts() { return UIManagerTestAccess::Shown(ui); }
    std::vector<engine::Object*> Pieces() const {
        std::vector<engine::Object*> out;
        for (int i = 0; i < egg->transform()->childCount(); ++i)
            if (engine::Object* o = egg->transform()->GetChild(i)->gameObject();
                o->name().ends_with("_Fragment"))
                out.push_back(o);
        return out;
    }

    EggController* egg = nullptr;
};

TEST_F(EggTest, IgnoresHitsWhileTheStageChanges) {
    battle->NextStageAnimationFlag = true;
    EXPECT_EQ(egg->GetDamage(30, DT::Strike, 0), 0);
    EXPECT_EQ(egg->GetDamage(1e9, DT::Explosion, 1), 0);
    EXPECT_DOUBLE_EQ(egg->Hp, 100);
    EXPECT_TRUE(texts().empty());

    battle->NextStageAnimationFlag = false;
    EXPECT_EQ(egg->GetDamage(30, DT::Strike, 0), 1);
    EXPECT_DOUBLE_EQ(egg->Hp, 70);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_DOUBLE_EQ(texts()[0].Damage, 30);
}

TEST_F(EggTest, BurstsIntoPiecesThatCatchNothingAndFadesAway) {
    // The shell is the shatterable part; the roots are the one body that breaks off.
    ASSERT_EQ(egg->rigidbodys.size(), 1u);
    engine::Rigidbody* roots = egg->rigidbodys[0].Get();
    ASSERT_TRUE(roots);
    EXPECT_EQ(roots->gameObject()->name(), "Roots");
    EXPECT_GE(egg->colliders.size(), 2u);
    engine::Object* shell = egg->gameObject()->GetComponentInChildren<MeshShatter>(true)->gameObject();

    const engine::Handle<engine::Object> body(egg->gameObject());

    EXPECT_EQ(egg->GetDamage(1000, DT::Strike, 0), 2);
    EXPECT_TRUE(BattleManager::enemys.empty());
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_FALSE(roots->isKinematic);
    EXPECT_TRUE(egg->rigidbodys.empty());
    EXPECT_TRUE(egg->newPiecesArray.empty());
    const std::vector<engine::Object*> pieces = Pieces();
    EXPECT_EQ(pieces.size(), 8u);
    for (engine::Object* p : pieces)
        for (engine::Collider* c : p->GetComponents<engine::Collider>()) EXPECT_FALSE(c->enabled());
    for (const auto& c : egg->colliders) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->enabled()) << c->gameObject()->name();
    }
    // A dead egg refuses further hits.
    EXPECT_EQ(egg->GetDamage(10, DT::Strike, 0), -1);

    // 0.1 s, then the two-second fade at double speed; the pieces go with the egg.
    world->Advance(0.9, 45);
    EXPECT_TRUE(body);
    world->Advance(1.0, 45);
    EXPECT_FALSE(body);
}

}  // namespace
