// The main menu's tab bar and its unlock driver on widgets built here: opening and closing tabs,
// the unlock announcement and its flying icon, the red points' timing and the deck button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "HudTestSupport.h"
#include "data/LanguageData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/Achievment.h"
#include "ui/ErrorMsg.h"
#include "ui/FlyToMainButtonIcon.h"
#include "ui/MainButton.h"
#include "ui/MainUIButtonControl.h"
#include "ui/UIManager.h"
#include "ui/UnlockFunctionUI.h"

namespace {

// Wires the tab bar, its unlock driver and the popup by hand, then moves the idle map, steps
// frames and reads widgets, recorded sounds and error messages. The driver compares the tabs'
// opening levels with the map: a newly reached tab stays dimmed, the popup announces it, and its
// icon flies to the tab. The landing raises NowIdleID to the current map, and with that the tab
// lights up and shakes. One frame has to pass before the driver answers clicks, so most tests step
// once after RunIdleMap. No animator here has states, so the tests call FlyStart themselves and
// can read the requested triggers.
constexpr float kFrame = 0.05f;
// Team 3, Hero 1, Weapon 1, Talent 5, Battle 8, Shop 2.
const std::vector<int> kOpenLevels = {3, 1, 1, 5, 8, 2};

class MainMenuTabBarTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        DataTables::TablesReadFinish = true;
        // Text() writes through this optional, so it has to hold a table before the first row is
        // added.
        DataTables::LanguagesTable.emplace();
        // &1 is filled with a level, as in "Opens after stage 2".
        Text(1000022, "Opens after stage &1");
        // Tab i takes its popup name from text 90011 + i, so an announcement of tab 3 reads "Tab
        // 3".
        for (int i = 0; i < 6; ++i) Text(90011 + i, "Tab " + std::to_string(i));
        for (int id = 1; id <= 10; ++id) IdleRow(id);
        // Nothing is due unless a test makes it so: the random shop holds a slot, awards are taken.
        PlayerDataSave::Save->shopRandomItemInfos = {PlayerDataSave::ShopRandomItemInfo(1, 1)};
        PlayerDataSave::Save->TeamAwardFlag = {1, 1, 1, 1};

        engine::Object* canvas = world->CreateObject("Canvas");
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        // The starting states are those of a closed menu: groups and popup hidden, the settings
        // and box buttons shown.
        ui->UIGroupObj = Node("UIGroupObj", canvas, false);
        ui->SettingButtonObj = Node("SettingButtonObj", canvas, true);
        ui->BoxButtonObj = Node("BoxButtonObj", canvas, true);
        ui->UnlockFunctionUIObj = Node("UnlockFunctionUIObj", canvas, false);
        popup = ui->UnlockFunctionUIObj->AddComponent<UnlockFunctionUI>();
        popup->IconRoot = Node("IconRoot", ui->UnlockFunctionUIObj.Get(), true);
        popup->Name = Node("Name", ui->UnlockFunctionUIObj.Get(), true)->AddComponent<engine::Text>();
        popupAnimator = ui->UnlockFunctionUIObj->AddComponent<engine::Animator>();

        engine::Object* barObj = Node("MainMenuBar", canvas, true);
        bar = barObj->AddComponent<MainButton>();
        control = barObj->AddComponent<MainUIButtonControl>();
        control->MaimButtonOpenLevelGroup = kOpenLevels;
        bar->ButtonNormal = "Normal";
        bar->ButtonHightLight = "Lit";
        // One index ties a tab together across the opening levels, buttons, images, red points and
        // groups, so these lists have to be filled in the same order.
        for (int i = 0; i < 6; ++i) {
            engine::Object* tab = Node("Tab" + std::to_string(i), barObj, true);
            tab->AddComponent<engine::Image>()->sprite = "Normal";
            tab->AddComponent<engine::CanvasGroup>();
            tab->AddComponent<engine::Animator>();
            control->MaimButtonGroup.emplace_back(tab);
            bar->ButtonImages.emplace_back(tab->GetComponent<engine::Image>());
            control->MaimButtonRedPointGroup.emplace_back(
                Node("RedPoint" + std::to_string(i), barObj, false));
            bar->UIGroups.emplace_back(Node("Group" + std::to_string(i), ui->UIGroupObj.Get(), false));
        }
        bar->BackUpButtonObj = Node("Back", barObj, false);
        bar->GemNumObj = Node("Gem", barObj, false);
        bar->GemRedNumObj = Node("GemRed", barObj, false);
        control->ChangeHeroButton = Node("Deck", barObj, false);
        control->ChangeHeroButtonRedPoint = Node("DeckRedPoint", control->ChangeHeroButton.Get(), false);
        // Messages and sounds are recorded statically, so they are emptied here for the tests that
        // count them or read the first one.
        ErrorMsgTestAccess::ClearShown();
        GlobalTestAccess::ClearSoundRequests();
    }
    static void Text(int id, const std::string& zh) {
        auto row = std::make_shared<LanguageData>();
        row->m_ID = id;
        row->m_zhHans = zh;
        (*DataTables::LanguagesTable)[id] = row;
    }
    engine::Object* Node(const std::string& name, engine::Object* parent, bool active) {
        engine::Object* o = world->CreateObject(name, parent);
        o->AddComponent<engine::RectTransform>();
        o->SetActive(active);
        return o;
    }
    engine::Object* Tab(int i) const { return control->MaimButtonGroup[size_t(i)].Get(); }
    float Alpha(int i) const { return Tab(i)->GetComponent<engine::CanvasGroup>()->alpha; }
    glm::vec4 Colour(int i) const { return Tab(i)->GetComponent<engine::Image>()->color; }
    // No state uses up the trigger, so this stays true once the tab has been asked to shake.
    bool Shook(int i) const { return Tab(i)->GetComponent<engine::Animator>()->GetBool("Shake"); }
    bool RedPoint(int i) const { return control->MaimButtonRedPointGroup[size_t(i)]->activeSelf(); }
    std::vector<std::string> Sounds() const {
        // Keeps the order of the requests: front() is the first effect since the last clear.
        std::vector<std::string> names;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX") names.push_back(r.name);
        return names;
    }
    // The idle map moved on: the lower fade re-arms the opening check.
    void AdvanceIdleMap(int id) {
        // NowIdleID stays at the old map, and the gap between the two is what makes a tab new. The
        // check is carried out on the next frame.
        RunIdleMap(id, 0);
        control->CheckButtonOpen();
    }
    void LandIcon() {
        // ClickBG has to come first: it takes the icon out of the popup, which FlyStart then
        // hides.
        popup->ClickBG();
        popup->FlyStart();
        // 14 frames, 0.7 s, which is enough for the icon to land.
        Frames(int(0.6f / kFrame) + 2, kFrame);
    }

    UIManager* ui = nullptr;
    UnlockFunctionUI* popup = nullptr;
    engine::Animator* popupAnimator = nullptr;
    MainButton* bar = nullptr;
    MainUIButtonControl* control = nullptr;
};

TEST_F(MainMenuTabBarTest, LockedTabsAnswerWithTheLevelBeforeTheirOpening) {
    RunIdleMap(2, 0);
    Frames(1, kFrame);
    bar->ClickMainButton(0);  // Team opens at 3
    // The message names the level before the opening one: 3 - 1 = 2.
    EXPECT_EQ(ErrorMsgTestAccess::Shown().back().text, "Opens after stage 2");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Error"});
    EXPECT_EQ(bar->NowType, MainButton::UIType::None);
    EXPECT_FALSE(ui->UIGroupObj->activeSelf());

    // The bound is inclusive: a tab whose opening level equals the current map is open.
    bar->ClickMainButton(5);  // Shop opens at 2, the current map
    EXPECT_EQ(bar->NowType, MainButton::UIType::Shop);
    // Still the one message from the Team tab, so the Shop click added none.
    EXPECT_EQ(ErrorMsgTestAccess::Shown().size(), 1u);
}

TEST_F(MainMenuTabBarTest, OpeningSwitchingAndClosingTabs) {
    RunIdleMap(2, 0);
    Frames(1, kFrame);
    GlobalTestAccess::ClearSoundRequests();
    bar->ClickMainButton(1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UIOpen"});
    EXPECT_TRUE(ui->UIGroupObj->activeSelf());
    EXPECT_FALSE(ui->SettingButtonObj->activeSelf());
    EXPECT_FALSE(ui->BoxButtonObj->activeSelf());
    EXPECT_TRUE(bar->BackUpButtonObj->activeSelf());
    EXPECT_TRUE(bar->GemNumObj->activeSelf());
    EXPECT_TRUE(bar->GemRedNumObj->activeSelf());
    EXPECT_TRUE(bar->UIGroups[1]->activeSelf());
    EXPECT_EQ(bar->ButtonImages[1]->sprite, "Lit");

    // The open tab again: the sound and nothing else.
    GlobalTestAccess::ClearSoundRequests();
    bar->ClickMainButton(1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UIOpen"});
    EXPECT_TRUE(bar->UIGroups[1]->activeSelf());
    EXPECT_EQ(bar->ButtonImages[1]->sprite, "Lit");

    // Switching needs no close in between: the old tab gives up its picture and group as the new
    // one takes them.
    bar->ClickMainButton(2);
    EXPECT_EQ(bar->ButtonImages[1]->sprite, "Normal");
    EXPECT_FALSE(bar->UIGroups[1]->activeSelf());
    EXPECT_TRUE(bar->UIGroups[2]->activeSelf());
    EXPECT_EQ(bar->ButtonImages[2]->sprite, "Lit");
    EXPECT_EQ(bar->NowType, MainButton::UIType::Weapon);

    GlobalTestAccess::ClearSoundRequests();
    bar->ClickBackUpButton();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UIClose"});
    EXPECT_FALSE(ui->UIGroupObj->activeSelf());
    EXPECT_TRUE(ui->SettingButtonObj->activeSelf());
    EXPECT_TRUE(ui->BoxButtonObj->activeSelf());
    EXPECT_FALSE(bar->BackUpButtonObj->activeSelf());
    EXPECT_FALSE(bar->GemNumObj->activeSelf());
    EXPECT_FALSE(bar->UIGroups[2]->activeSelf());
    EXPECT_EQ(bar->ButtonImages[2]->sprite, "Normal");
    EXPECT_EQ(bar->NowType, MainButton::UIType::None);
}

TEST_F(MainMenuTabBarTest, ATabClickBeforeTheDriverExistsDoesNothing) {
    RunIdleMap(2, 0);  // no frame yet: the driver has not started
    // Hero opens at level 1, so the map is no obstacle; the click is dropped without a sound or a
    // message.
    bar->ClickMainButton(1);
    EXPECT_EQ(bar->NowType, MainButton::UIType::None);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MainMenuTabBarTest, ANewlyOpenedTabIsAnnouncedUntilItsIconLands) {
    RunIdleMap(2, 0);
    Frames(1, kFrame);
    // The first frame takes over the current map, so tabs that are already open are not announced.
    EXPECT_EQ(control->NowIdleID, 2);
    // Levels 1, 1 and 2 are reached on map 2; the others open at 3, 5 and 8.
    for (int i : {1, 2, 5}) EXPECT_EQ(Alpha(i), 1.f) << i;
    for (int i : {0, 3, 4}) {
        EXPECT_FLOAT_EQ(Alpha(i), MainUIButtonControl::kLockedAlpha) << i;
        EXPECT_EQ(Colour(i), glm::vec4(0.5f, 0.5f, 0.5f, 1)) << i;
    }
    // Gives the team tab a reason for a red point, so that its absence before the landing comes
    // from the wait.
    PlayerDataSave::Save->TeamExpNow = 25;  // the team tab has an award waiting
    PlayerDataSave::Save->TeamAwardFlag = {0, 0, 0, 0};

    AdvanceIdleMap(3);
    GlobalTestAccess::ClearSoundRequests();
    Frames(1, kFrame);
    // Map 3 reaches the opening level, yet the tab stays dimmed because NowIdleID is still 2.
    EXPECT_FLOAT_EQ(Alpha(0), MainUIButtonControl::kLockedAlpha);
    EXPECT_EQ(popup->Name->text, "Tab 0");
    // The popup has its name on the first frame but opens about a second later.
    EXPECT_FALSE(ui->UnlockFunctionUIObj->activeSelf());
    Frames(int(1.0f / kFrame) + 1, kFrame);
    EXPECT_TRUE(ui->UnlockFunctionUIObj->activeSelf());
    EXPECT_EQ(Sounds().front(), "GetChestItemUIOpen");
    // Shown as open only once the icon lands: its red point waits meanwhile.
    control->CheckGroupButtonRedPoint(0);
    EXPECT_FALSE(RedPoint(0));

    // Another opening check before the landing announces the tab again.
    control->CheckButtonOpen();
    // NowIdleID has not moved, so the same tab counts as new once more and stays dimmed.
    Frames(1, kFrame);
    EXPECT_EQ(control->NowIdleID, 2);
    EXPECT_FLOAT_EQ(Alpha(0), MainUIButtonControl::kLockedAlpha);

    GlobalTestAccess::ClearSoundRequests();
    popup->ClickBG();
    EXPECT_TRUE(popupAnimator->GetBool("Hide"));
    engine::Object* icon = popup->IconObj.Get();
    ASSERT_NE(icon, nullptr);
    // The icon is now a sibling of the popup, so hiding the popup does not hide the icon.
    EXPECT_EQ(icon->parent(), ui->UnlockFunctionUIObj->parent());
    EXPECT_EQ(icon->transform()->localScale(), glm::vec3(3.f));
    popup->FlyStart();
    EXPECT_FALSE(ui->UnlockFunctionUIObj->activeSelf());
    // It changes parent again for the flight and ends up beside the tabs.
    EXPECT_EQ(icon->parent(), Tab(0)->parent());
    // 10 frames, 0.5 s, are still too few; the four after them bring it to 0.7 s.
    Frames(int(0.5f / kFrame), kFrame);
    EXPECT_FLOAT_EQ(Alpha(0), MainUIButtonControl::kLockedAlpha);  // still flying
    Frames(4, kFrame);
    EXPECT_FALSE(popup->IconObj);  // landed and gone
    EXPECT_EQ(control->NowIdleID, 3);
    EXPECT_EQ(Alpha(0), 1.f);
    EXPECT_EQ(Colour(0), glm::vec4(1));
    EXPECT_TRUE(Shook(0));
    EXPECT_FALSE(Shook(1));  // already open: no shake
    const auto sounds = Sounds();
    EXPECT_EQ(sounds.front(), "UIClose");
    // Only its presence is checked, as other effects may lie between the closing sound and this
    // one.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "StudyCutTime"), sounds.end());
    control->CheckGroupButtonRedPoint(0);
    // The same call that left the point hidden before the landing shows it now.
    EXPECT_TRUE(RedPoint(0));
}

TEST_F(MainMenuTabBarTest, TwoTabsOpeningAtOnceBothDimAndBothShakeOnLanding) {
    RunIdleMap(2, 0);
    Frames(1, kFrame);
    // Map 2 to 5 passes two opening levels in one check.
    AdvanceIdleMap(5);  // Team (3) and Talent (5)
    GlobalTestAccess::ClearSoundRequests();
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(Alpha(0), MainUIButtonControl::kLockedAlpha);
    EXPECT_FLOAT_EQ(Alpha(3), MainUIButtonControl::kLockedAlpha);
    // Both tabs share one popup, so the later name replaces the earlier one, and a single icon is
    // left under IconRoot.
    EXPECT_EQ(popup->Name->text, "Tab 3");  // initialised last
    EXPECT_EQ(popup->IconRoot->children().size(), 1u);
    Frames(int(1.0f / kFrame) + 1, kFrame);
    const auto sounds = Sounds();
    // Each of the two announcements plays its own sound, although they open the same popup.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "GetChestItemUIOpen"), 2);
    // One landing serves both: NowIdleID goes to the current map, which covers levels 3 and 5
    // alike.
    LandIcon();
    EXPECT_TRUE(Shook(0));
    EXPECT_TRUE(Shook(3));
    EXPECT_EQ(Alpha(0), 1.f);
    EXPECT_EQ(Alpha(3), 1.f);
    EXPECT_FLOAT_EQ(Alpha(4), MainUIButtonControl::kLockedAlpha);  // Battle opens at 8
}

TEST_F(MainMenuTabBarTest, AfterARestartEarlierUnlocksAreNotAnnounced) {
    RunIdleMap(6, 0);  // NowIdleID starts from the current map
    // 1.5 s is longer than the delay of about a second before a popup opens, so a wrong
    // announcement would have shown up.
    Frames(int(1.5f / kFrame), kFrame);
    EXPECT_FALSE(ui->UnlockFunctionUIObj->activeSelf());
    for (int i : {0, 1, 2, 3, 5}) EXPECT_EQ(Alpha(i), 1.f) << i;
    EXPECT_FLOAT_EQ(Alpha(4), MainUIButtonControl::kLockedAlpha);
}

TEST_F(MainMenuTabBarTest, EveryTabsRedPointIsRefreshedWithinSixChecks) {
    // Map 8 is the highest opening level, so no tab is locked and a missing point means that
    // nothing is due.
    RunIdleMap(8, 0);
    PlayerDataSave::Save->TeamExpNow = 50;  // Team
    PlayerDataSave::Save->TeamAwardFlag = {0, 0, 0, 0};
    PlayerDataSave::Save->shopRandomItemInfos.clear();  // Shop
    // Tabs are looked at in turn, so the run has to be long enough for a whole round over the six.
    Frames(int(1.3f / kFrame), kFrame);
    EXPECT_TRUE(RedPoint(0));
    EXPECT_TRUE(RedPoint(5));
    for (int i : {1, 2, 3, 4}) EXPECT_FALSE(RedPoint(i)) << i;

    // Nothing is kept: a taken award hides it at the next round.
    PlayerDataSave::Save->TeamAwardFlag = {1, 1, 1, 1};
    PlayerDataSave::Save->TeamExpNow = 0;
    Frames(int(1.3f / kFrame), kFrame);
    EXPECT_FALSE(RedPoint(0));
}

TEST_F(MainMenuTabBarTest, TheDeckButtonHidesWithOneHeroAndOneWeaponAndKeepsItsRedPoint) {
    RunIdleMap(2, 0);
    PlayerDataSave::Save->deckInfos = {PlayerDataSave::DeckInfo{}};  // hero 1, weapon 1
    PlayerDataSave::Save->DeckIndex = 0;
    auto& records = PlayerDataSave::Save->Records;
    // Two heroes against one weapon: a single choice beyond the deck's own pair is enough to show
    // the button.
    records[int(Achievment::Type::UnlockHeroNum)] = 2;
    records[int(Achievment::Type::UnlockWeaponNum)] = 1;
    Frames(int(1.2f / kFrame), kFrame);
    EXPECT_TRUE(control->ChangeHeroButton->activeSelf());
    EXPECT_TRUE(control->ChangeHeroButtonRedPoint->activeSelf());  // a second hero for the deck

    // One of each leaves nothing to swap, so the button goes.
    records[int(Achievment::Type::UnlockHeroNum)] = 1;
    Frames(int(1.2f / kFrame), kFrame);
    EXPECT_FALSE(control->ChangeHeroButton->activeSelf());
    // activeSelf reads the point's own flag, which stays set under the hidden button;
    // activeInHierarchy would be false here.
    EXPECT_TRUE(control->ChangeHeroButtonRedPoint->activeSelf());
}

}  // namespace
