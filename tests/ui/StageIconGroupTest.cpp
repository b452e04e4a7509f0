// The idle map's markers: what each shows per kind of map, the wait for the battle's idle map and
// the staggered advance after an idle-map win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRecorders.h"
#include "HudTestSupport.h"
#include "data/Global.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/StageIconGroup.h"

namespace {

constexpr float kFrame = 1.0f / 32;  // a binary fraction: the routine's waits end on exact frames

class StageIconGroupTest : public hudtest::HudFixture {
protected:
    // The group as the scene holds it, inactive until Activate. The markers' animators have no
    // transitions, so a trigger stays set until the test reads and clears it.
    void Build() {
        groupObj = world->CreateObject("StageIconGroup");
        groupObj->SetActive(false);
        group = groupObj->AddComponent<StageIconGroup>();
        for (int j = 0; j < 3; ++j) {
            engine::Object* marker = world->CreateObject("Marker" + std::to_string(j), groupObj);
            group->animators[size_t(j)] = marker->AddComponent<engine::Animator>();
            group->texts[size_t(j)] = world->CreateObject("Text", marker)->AddComponent<engine::Text>();
            engine::Object* icon = world->CreateObject("Icon", marker);
            group->Icons[size_t(j)] = icon->AddComponent<engine::Image>();
            icon->SetActive(false);
        }
        group->ButonBg = world->CreateObject("ButonBg", groupObj)->AddComponent<engine::Image>();
        group->LineObj1 = world->CreateObject("LineObj1", groupObj);
        group->LineObj2 = world->CreateObject("LineObj2", groupObj);
        group->IconSprites = {"Boss", "Chest"};
        group->ButtonBGs = {"Short", "Ready"};
        group->ArrowSprite = "Arrow";
    }
    // Shown, and one frame for the markers' animators to start.
    void Activate() {
        groupObj->SetActive(true);
        world->Step(kFrame);
    }

    // What a player sees on marker j: "hidden", its number, or "icon:" and its picture.
    std::string Seen(int j) const {
        if (!group->animators[size_t(j)]->GetBool("IsShow")) return "hidden";
        const engine::Text* text = group->texts[size_t(j)].Get();
        const engine::Image* icon = group->Icons[size_t(j)].Get();
        std::string seen;
        if (text->gameObject()->activeSelf()) seen += text->text;
        if (icon->gameObject()->activeSelf()) seen += "icon:" + icon->sprite;
        return seen;
    }
    std::string Content(int j) const {
        const engine::Text* text = group->texts[size_t(j)].Get();
        const engine::Image* icon = group->Icons[size_t(j)].Get();
        return text->gameObject()->activeSelf() ? text->text : "icon:" + icon->sprite;
    }
    // Which markers had "Refresh" triggered since the last call, as "012"-style digits.
    std::string TakeRefreshes() {
        std::string fired;
        for (int j = 0; j < 3; ++j) {
            engine::Animator* a = group->animators[size_t(j)].Get();
            if (a->GetBool("Refresh")) fired += char('0' + j);
            a->ResetTrigger("Refresh");
        }
        return fired;
    }
    static int DrUpdates() {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX" && r.name == "DrUpdate") {
                EXPECT_FALSE(r.isBattleSfx);
                ++n;
            }
        return n;
    }

    engine::Object* groupObj = nullptr;
    StageIconGroup* group = nullptr;
};

struct MarkerCase {
    const char* name;
    int map;                       // the profile's idle map
    std::vector<int> buttonTypes;  // idle maps 1, 2, ... and their m_ButtonType
    int kills;                     // of a need of 30
    int bossMap;                   // m_MapID of the running idle map
    const char* previous;
    const char* current;
    const char* next;
    bool line1, line2;
    const char* background;
};

class MarkerStates : public StageIconGroupTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerStates, ShowWhatTheMapsAre) {
    const MarkerCase& c = GetParam();
    for (size_t i = 0; i < c.buttonTypes.size(); ++i)
        IdleRow(int(i) + 1, 30, int(i) + 1 == c.map ? c.bossMap : 1, c.buttonTypes[i]);
    RunIdleMap(c.map, c.kills);
    DataTables::TablesReadFinish = true;
    Build();
    groupObj->SetActive(true);
    EXPECT_TRUE(group->InitFlag);  // everything is there: drawn at once
    EXPECT_EQ(group->texts[1]->text, std::to_string(c.map));
    world->Step(kFrame);

    EXPECT_EQ(StageIconGroup::Active, group);
    EXPECT_EQ(Seen(0), c.previous);
    EXPECT_EQ(Seen(1), c.current);
    EXPECT_EQ(Seen(2), c.next);
    EXPECT_EQ(group->LineObj1->activeSelf(), c.line1);
    EXPECT_EQ(group->LineObj2->activeSelf(), c.line2);
    EXPECT_EQ(group->ButonBg->sprite, c.background);
    // A hidden previous marker does not pop; the other two always do.
    EXPECT_EQ(TakeRefreshes(), std::string(c.map == 1 ? "12" : "012"));
}

INSTANTIATE_TEST_SUITE_P(
    MapKinds, MarkerStates,
    ::testing::Values(
        MarkerCase{"FirstMapHasNoPrevious", 1, {-1, -1, -1}, 0, 1, "hidden", "1", "2", false, true, "Short"},
        MarkerCase{"LastMapHasNoNext", 3, {-1, -1, -1}, 5, 3, "2", "3", "hidden", true, false, "Short"},
        MarkerCase{
            "PicturesByButtonType", 2, {1, -1, 0}, 0, 2, "icon:Chest", "2", "icon:Boss", true, true, "Short"},
        MarkerCase{
            "PictureWithoutASpriteShowsTheNumber", 2, {5, -1, -1}, 0, 2, "1", "2", "3", true, true, "Short"},
        MarkerCase{"KillsMetBeforeABossFight", 2, {-1, -1, -1}, 30, 2, "1", "2", "3", true, true, "Ready"},
        MarkerCase{"KillsMetOnAMapWithoutBossFight",
                   2,
                   {-1, -1, -1},
                   30,
                   0,
                   "1",
                   "icon:Arrow",
                   "3",
                   true,
                   true,
                   "Ready"},
        MarkerCase{
            "KillsShortOnAMapWithoutBossFight", 2, {-1, -1, -1}, 29, 0, "1", "2", "3", true, true, "Short"},
        MarkerCase{
            "KillsBeyondTheNeed", 2, {-1, -1, -1}, 45, -1, "1", "icon:Arrow", "3", true, true, "Ready"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageIconGroupTest, WaitsForTheBattlesIdleMapAndThenDrawsOnce) {
    IdleRow(1);
    IdleRow(2);
    IdleRow(3);
    SetIdleMap(2);
    DataTables::TablesReadFinish = true;
    Build();
    Activate();
    Frames(4, kFrame);  // no battle yet
    EXPECT_FALSE(group->InitFlag);
    EXPECT_EQ(group->texts[1]->text, "");

    BattleManager::Active = &battle;
    Frames(3, kFrame);  // a battle, but its idle map is not built yet
    EXPECT_FALSE(group->InitFlag);

    BattleManager::idleMapDataNow = DataTables::GetIdleMapData(2);
    world->Step(kFrame);
    EXPECT_TRUE(group->InitFlag);
    EXPECT_EQ(Seen(0), "1");
    EXPECT_EQ(Seen(1), "2");
    EXPECT_EQ(Seen(2), "3");
    EXPECT_EQ(TakeRefreshes(), "012");
    Frames(3, kFrame);
    EXPECT_EQ(TakeRefreshes(), "");  // drawn once per activation

    // Shown again, it draws again.
    groupObj->SetActive(false);
    SetIdleMap(3);
    Activate();
    EXPECT_EQ(Seen(1), "3");
    EXPECT_EQ(Seen(2), "hidden");
}

TEST_F(StageIconGroupTest, AnIdleMapWinAdvancesTheMarkersOneAfterTheOther) {
    IdleRow(1);
    IdleRow(2);
    IdleRow(3);
    RunIdleMap(1, 30);
    DataTables::TablesReadFinish = true;
    Build();
    Activate();
    ASSERT_EQ(Seen(0), "hidden");
    TakeRefreshes();
    GlobalTestAccess::ClearSoundRequests();

    SetIdleMap(2);  // what the win does to the profile before the row refreshes
    group->RefreshWhenIdleMapClear();
    Frames(63, kFrame);  // 2 s less a frame
    EXPECT_EQ(TakeRefreshes(), "");
    EXPECT_FALSE(group->LineObj1->activeSelf());
    EXPECT_EQ(DrUpdates(), 0);

    world->Step(kFrame);  // 2 s: the previous marker appears and pops
    EXPECT_TRUE(group->LineObj1->activeSelf());
    EXPECT_TRUE(group->animators[0]->GetBool("IsShow"));
    EXPECT_EQ(TakeRefreshes(), "0");
    EXPECT_EQ(DrUpdates(), 1);
    EXPECT_EQ(Content(0), "");  // its content comes 0.1 s into the pop

    Frames(3, kFrame);
    EXPECT_EQ(TakeRefreshes(), "");
    world->Step(kFrame);  // 2.125 s, the first frame past 2.1 s
    EXPECT_EQ(Content(0), "1");
    EXPECT_EQ(TakeRefreshes(), "1");
    EXPECT_EQ(DrUpdates(), 2);
    EXPECT_EQ(Content(1), "1");

    Frames(4, kFrame);  // 2.25 s
    EXPECT_EQ(Content(1), "2");
    EXPECT_EQ(TakeRefreshes(), "2");
    EXPECT_EQ(DrUpdates(), 3);
    EXPECT_EQ(Content(2), "2");

    Frames(4, kFrame);  // 2.375 s
    EXPECT_EQ(Content(2), "3");
    EXPECT_EQ(TakeRefreshes(), "");
    EXPECT_EQ(DrUpdates(), 3);
}

TEST_F(StageIconGroupTest, TheBossButtonsRedrawShowsTheMetNeed) {
    IdleRow(1);
    IdleRow(2, 30, 0);
    IdleRow(3);
    RunIdleMap(2, 10);
    DataTables::TablesReadFinish = true;
    Build();
    Activate();
    TakeRefreshes();
    BattleManager::KillNum = 30;
    EXPECT_EQ(Seen(1), "2");  // nothing redraws by itself
    group->ButtonCanUse();
    EXPECT_EQ(Seen(1), "icon:Arrow");
    EXPECT_EQ(group->ButonBg->sprite, "Ready");
    EXPECT_EQ(TakeRefreshes(), "1");
}

}  // namespace
