// The main scene as the game builds it: its DataManager object owns the profile, so a chest card
// reaches the profile without any test wiring.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../profile/ProfileTestSupport.h"
#include "BootScenes.h"
#include "data/DataTables.h"
#include "data/HeroData.h"
#include "data/LootRandomData.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/ModelHooks.h"

namespace {

class MainSceneGrantTest : public profiletest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        LootGrantSeam::ResetStatics();
        LootManager::ResetStatics();
    }
    void TearDown() override {
        world_.reset();
        LootGrantSeam::ResetStatics();
        LootManager::ResetStatics();
        ShippedContentTest::TearDown();
    }
    std::unique_ptr<engine::World> world_ =
        std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
};

TEST_F(MainSceneGrantTest, AChestHeroCardRaisesTheCardCount) {
    InstallModelHooks();  // as the front ends do before the first scene
    boot::RegisterScenes();
    ASSERT_TRUE(world_->scenes().LoadScene(boot::kMainScene));
    for (int frame = 0; frame < 200 && !PlayerDataSave::Active; ++frame) world_->Step(1.0 / 60);
    ASSERT_NE(PlayerDataSave::Active, nullptr) << "the main scene never loaded the profile";
    ASSERT_NE(DataManager::Active, nullptr);

    // A new profile holds hero 1 with one card; the chest gives it a second.
    const int hero = 1;
    ASSERT_NE(DataManager::GetHeroInfo(hero), nullptr);
    ASSERT_EQ(DataManager::GetHeroInfo(hero)->CardNum, 1);
    const int chest = 999999;
    ASSERT_EQ(DataTables::GetLootRandomData(chest), nullptr);
    auto table = std::make_shared<LootRandomData>();
    table->m_Id = chest;
    table->lootElements = {{int(LootManager::LootType::HeroCard), hero, 10000}};
    (*DataTables::LootRandomTable)[chest] = table;

    const auto cards = LootManager::GetChestRandomItems(chest, true, 3, 0);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(DataManager::GetHeroInfo(hero)->CardNum, 2);
    EXPECT_TRUE(LootGrantSeam::NewHeroID.empty());  // only a first card is revealed
    EXPECT_EQ(ReadProfile("GameDataNew.sav").HeroInfos.Find(hero)->CardNum, 2);  // saved

    world_.reset();  // the scene's objects go with the world
    EXPECT_EQ(DataManager::Active, nullptr);
}

}  // namespace
