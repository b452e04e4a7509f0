// A dying enemy's flame-explosion buffs: one shipped flame burst per buff of the group, only while a
// deck set holds the flamethrower, at the enemy's aim point, worth its share of the enemy's own
// maximum hit points to every target of its radius.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ExplosiveFixture.h"
#include "TempFolder.h"
#include "combat/AttClass.h"
#include "data/DataTables.h"
#include "data/EnemyBuffData.h"
#include "enemies/EnemyBuff.h"
#include "projectiles/Explosive_Flame.h"
#include "projectiles/Flame_Square.h"

namespace {
using explosivetest::ExplosiveFixture;

// The flamethrower's deck set: 25 % of the dying enemy's maximum hit points in a radius of 3.5.
class FlameExplosionFixture : public ExplosiveFixture {
protected:
    void SetUp() override {
        ExplosiveFixture::SetUp();
        flameRow.m_ID = 27;
        flameRow.m_ShootSfx = flameRow.m_FlySfx = "null";
        flameRow.m_HitNoAmorSfx = flameRow.m_HitHeavyAmorSfx = "null";
        otherRow.m_ID = 10;
        flameSet->weaponData = &flameRow;
        otherSet->weaponData = &otherRow;
        for (auto* s : {flameSet.get(), otherSet.get()})
            for (const WeaponAttMeta& m : weaponatt::Table()) s->WeaponAttDictionary[m.key] = 0;
        flameSet->WeaponAttDictionary[WeaponAtt::SpecValue3] = 25;
        flameSet->WeaponAttDictionary[WeaponAtt::SpecValue4] = 3.5;
        flameSet->WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
        AttClass::weaponAttInfos = {otherSet, nullptr, flameSet};
    }
    std::vector<Explosive_Flame*> Bursts() {
        std::vector<Explosive_Flame*> live;
        for (Explosive_Flame* b : world.FindObjectsOfType<Explosive_Flame>())
            if (b->gameObject()->activeInHierarchy()) live.push_back(b);
        return live;
    }
    EnemyController* Dying(double hpMax) {
        EnemyController* e = Enemy({2, 0, 10});
        e->Hp_Max = hpMax;
        return e;
    }

    WeaponData flameRow, otherRow;
    std::shared_ptr<WeaponAttInfo> flameSet = std::make_shared<WeaponAttInfo>();
    std::shared_ptr<WeaponAttInfo> otherSet = std::make_shared<WeaponAttInfo>();
};

// The burst stands at the aim point (2, 1, 10), unturned, armed with fuze 0 and no gravity, owned
// by the hero with the flamethrower's set, radius 3.5, and worth 2000 x 25 / 100 = 500; it is
// announced by "Impact_MidBomb" at 0.8.
TEST_F(FlameExplosionFixture, ABuffOfTheGroupBurstsAtTheAimPoint) {
    EnemyController* e = Dying(2000);
    Flame_Square::TryToExplosion(100401, e);
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    const Explosive_Flame* b = bursts[0];
    EXPECT_EQ(b->transform()->position(), glm::vec3(2, 1, 10));
    EXPECT_GT(std::abs(glm::dot(b->transform()->rotation(), glm::quat(1, 0, 0, 0))), 0.99999f);
    EXPECT_FLOAT_EQ(b->radiusOfBlast, 3.5f);
    EXPECT_EQ(b->fuzeTime, 0);
    EXPECT_TRUE(b->isFuzeActive);
    EXPECT_EQ(b->ownerType, OwnerType::Hero);
    EXPECT_EQ(b->WeaponAttInfoNow, flameSet);
    EXPECT_DOUBLE_EQ(b->SelfAttck, 500);
    ASSERT_TRUE(b->rb);
    EXPECT_FALSE(b->rb->useGravity);
    EXPECT_EQ(b->rb->velocity(), glm::vec3(0.0f));
    int played = 0;
    for (const auto& r : GlobalTestAccess::SoundRequests())
        if (r.operation == "PlaySFX" && r.name == "Impact_MidBomb") {
            ++played;
            EXPECT_FLOAT_EQ(r.volume, 0.8f);
            EXPECT_TRUE(r.isBattleSfx);
            EXPECT_FALSE(r.loop);
        }
    EXPECT_EQ(played, 1);
}

// The share is taken in single precision: 33.3f is 33.299999237060546875, so 1000 hit points give
// 332.99999237060546875. An enemy without an aim point bursts at its own position.
TEST_F(FlameExplosionFixture, TheShareIsSinglePrecisionAndNoAimPointMeansTheEnemysPlace) {
    flameSet->WeaponAttDictionary[WeaponAtt::SpecValue3] = 33.3;
    EnemyController* e = Dying(1000);
    e->AimPoint = nullptr;
    Flame_Square::TryToExplosion(100403, e);
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0]->SelfAttck, 332.99999237060546875);
    EXPECT_EQ(bursts[0]->transform()->position(), glm::vec3(2, 0, 10));
}

// No burst for a buff of another group, without a flamethrower in the deck, or without an enemy.
TEST_F(FlameExplosionFixture, OnlyTheGroupAndOnlyWithTheFlamethrowerInTheDeck) {
    struct Case {
        const char* name;
        int buff;
        bool flameInDeck;
        bool enemy;
        size_t bursts;
    };
    for (const Case& c :
         {Case{"group 1004", 100405, true, true, 1}, Case{"group 1001", 100101, true, true, 0},
          Case{"group 10040", 1004001, true, true, 0}, Case{"no flamethrower", 100401, false, true, 0},
          Case{"no enemy", 100401, true, false, 0}}) {
        AttClass::weaponAttInfos = c.flameInDeck
                                       ? std::vector<std::shared_ptr<WeaponAttInfo>>{otherSet, flameSet}
                                       : std::vector<std::shared_ptr<WeaponAttInfo>>{otherSet, nullptr};
        EnemyController* e = Dying(2000);
        Flame_Square::TryToExplosion(c.buff, c.enemy ? e : nullptr);
        EXPECT_EQ(Bursts().size(), c.bursts) << c.name;
        for (Explosive_Flame* b : Bursts()) b->HideProjectile();
        world.DestroyImmediate(e->gameObject());
        BattleManager::enemys.clear();
    }
}

// An enemy dying with two buffs of the group bursts twice, and each burst deals exactly its value
// (2000 x 25 / 100 = 500) to an enemy 2 units away, 1000 in all; without the flamethrower in the deck the
// same death bursts nothing.
TEST_F(FlameExplosionFixture, ADeathWithTwoBurningBuffsBurstsTwice) {
    DataTables::EnemyBuffTable.emplace();
    for (int id : {100401, 100402}) {
        EnemyBuffData d;
        d.m_ID = id;
        d.m_LifeTime = 3;
        d.m_ActiveTime = 0.5f;
        d.m_Overlapping = 1;
        d.m_LoopEffectPath = d.m_ActiveEffectPath = d.m_StartEffectPath = "null";
        (*DataTables::EnemyBuffTable)[id] = std::make_shared<EnemyBuffData>(d);
    }
    for (bool flameInDeck : {true, false}) {
        AttClass::weaponAttInfos = flameInDeck
                                       ? std::vector<std::shared_ptr<WeaponAttInfo>>{otherSet, flameSet}
                                       : std::vector<std::shared_ptr<WeaponAttInfo>>{otherSet};
        EnemyController* e = Dying(2000);
        EnemyController* near = Enemy({2, 0, 12});
        near->Hp = near->Hp_Max = 2000;
        for (int id : {100401, 100402}) {  // two entries of one group, as no single add makes them
            auto buff = std::make_unique<EnemyBuff>();
            buff->Init(id, e);
            e->Buffs.push_back(std::move(buff));
        }
        e->Hp = 0;
        e->RemoveAllBuff(true);
        const auto bursts = Bursts();
        ASSERT_EQ(bursts.size(), flameInDeck ? 2u : 0u);
        for (Explosive_Flame* b : bursts) b->damageContext = &ctx;
        Steps(10);
        EXPECT_DOUBLE_EQ(near->Hp, flameInDeck ? 1000 : 2000);
        for (Explosive_Flame* b : Bursts()) b->HideProjectile();
        world.DestroyImmediate(e->gameObject());
        world.DestroyImmediate(near->gameObject());
        BattleManager::enemys.clear();
    }
}

// A flame explosion template without its flame burst: said once by its path; the deaths burst
// nothing and the battle goes on.
TEST_F(FlameExplosionFixture, AFlameExplosionTemplateWithoutItsBurstIsSaidOnce) {
    TempFolder temp;
    temp.Write("WeaponPrefab/Projectile/flame_Explosive.json",
               R"({"name": "flame_Explosive", "components": [{"type": "Rigidbody"}]})");
    engine::Resources::SetRoots({temp.path(), LD_CONTENT_DIR});
    engine::Resources::ClearCache();
    EnemyController* e = Dying(2000);
    Flame_Square::TryToExplosion(100401, e);
    Flame_Square::TryToExplosion(100402, e);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(Sounds("Impact_MidBomb"), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WeaponPrefab/Projectile/flame_Explosive"), std::string::npos);
}

}  // namespace
