// The reward popups: the card reveal, the chest dialog with its ad and free window, and the
// map-clear gift, on the shipped popup templates with tables written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../profile/ProfileOpsTestSupport.h"
#include "GameRecorders.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "data/ChestData.h"
#include "data/DataTables.h"
#include "data/GiftCodeData.h"
#include "data/Global.h"
#include "data/ItemData.h"
#include "data/LanguageData.h"
#include "data/LootRandomData.h"
#include "engine/core/Time.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "screens/ChestButton.h"
#include "screens/ClearGiftUI.h"
#include "screens/GetChestItem.h"
#include "screens/LootCardRoot.h"
#include "screens/OpenChest.h"
#include "screens/SettingUI.h"
#include "services/AdsManager.h"
#include "ui/ErrorMsg.h"
#include "ui/UIManager.h"

namespace {

using LootType = LootManager::LootType;
using Card = LootManager::CardInfo;
using OpenType = GetChestItem::OpenType;

// Chests A (51) and B (52): each base table gives diamonds, each bonus table red diamonds, so
// the balances tell which rows were granted. Loot 5006 is the sixth map-clear gift.
constexpr int A = 51, B = 52;

// Builds the UI manager with the popup, the chest dialog and the gift window, each starting
// hidden, over tables that hold just the rows written here. A test drives real clicks and frames,
// then reads the save's balances, the shown cards and the recorded sound requests. Because the
// language table has so few rows, a text without one appears as its number: the expected titles
// "91018" and "132052" are such ids.
class RewardPopupTest : public profiletest::ProfileOpsTest {
protected:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        // The resource roots are process-wide, so the old ones are kept for TearDown before the
        // shipped content replaces them; the screens below are instantiated from that content.
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        LootManager::ResetStatics();
        LootGrantSeam::ResetStatics();
        // emplace drops whatever the table held before, so rows from an earlier test or from the
        // base fixture cannot leak into the lookups.
        DataTables::LootRandomTable.emplace();
        DataTables::ChestTable.emplace();
        DataTables::GiftCodeTable.emplace();
        DataTables::ItemTable.emplace();
        DataTables::LanguagesTable.emplace();
        // Loot group first, then loot type and amount. The four amounts differ so that sums can be
        // told apart: a balance of 20 diamonds and 2 red ones means chest B with its bonus, 10 and
        // 0 means chest A without.
        Loot(4051, {{int(LootType::Diamond), 10, 10000}});
        Loot(4151, {{int(LootType::DiamondRed), 1, 10000}});
        Loot(4052, {{int(LootType::Diamond), 20, 10000}});
        Loot(4152, {{int(LootType::DiamondRed), 2, 10000}});
        Chest(A, 132051, 4051, 4151);
        Chest(B, 132052, 4052, 4152);
        Text(91189, "Clear gift, tier &1");
        Text(91190, "You cleared stage &1, claim your gift!");
        Text(91289, "After an ad, open chests free for &1 min");
        Text(91290, "Free opening: &1 left");
        save().Diamond = 0;
        save().DiamondRed = 0;

        engine::Object* screens = world->CreateObject("Screens");
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        ui->GetChestItemUIObj = Screen("UI/UIPrefab/Popup/GetChestItemUI", screens);
        ui->ChestOpenUIObj = Screen("UI/UIPrefab/Popup/ChestOpenUI", screens);
        ui->ClearGiftUIObj = Screen("UI/UIPrefab/Popup/ClearGiftUI", screens);
        // A bare object stands for the new weapon window, since the tests look at nothing but
        // whether it is active.
        ui->GetNewWeaponUIObj = world->CreateObject("GetNewWeaponUI", screens);
        ui->GetNewWeaponUIObj->SetActive(false);
        popup = ui->GetChestItemUIObj->GetComponent<GetChestItem>();
        dialog = ui->ChestOpenUIObj->GetComponent<OpenChest>();
        // The component pointers are used unchecked by the tests, so a template without its
        // component has to stop the set-up here.
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(dialog, nullptr);
        world->CreateObject("ChestButton")->AddComponent<ChestButton>();
        ASSERT_NE(ChestButton::Active, nullptr);
        // Comes last so that the sound counts in the tests start from zero, whatever the set-up
        // requested.
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed while the roots and the static
        // state they may use still stand; the base fixture is torn down last, in reverse of SetUp.
        world.reset();
        engine::Resources::SetRoots(savedRoots_);
        LootGrantSeam::ResetStatics();
        LootManager::ResetStatics();
        ProfileOpsTest::TearDown();
    }
    // Instantiates a template and hides it, so that a later active state proves that the code
    // under test opened it. A missing template fails the test with its path and gives null.
    engine::Object* Screen(const char* path, engine::Object* parent) {
        engine::Object* o = engine::Instantiate(path, parent);
        EXPECT_NE(o, nullptr) << path;
        if (o) o->SetActive(false);
        return o;
    }
    // Writes one loot group under its id; a second call with the same id replaces the row.
    static void Loot(int id, std::vector<LootElement> elements) {
        auto t = std::make_shared<LootRandomData>();
        t->m_Id = id;
        t->lootElements = std::move(elements);
        (*DataTables::LootRandomTable)[id] = t;
    }
    static void Chest(int id, int name, int base, int bonus) {
        auto c = std::make_shared<ChestData>();
        c->m_Id = id;
        c->m_Name = name;
        c->m_Icon = "UI/Icon/Chest/Chest_" + std::to_string(id);
        c->m_BaseLootGroupID = base;
        c->m_AdditionnalLootGroupID = bonus;
        (*DataTables::ChestTable)[id] = c;
    }
    static void Text(int id, const std::string& text) {
        auto t = std::make_shared<LanguageData>();
        t->m_ID = id;
        t->m_zhHans = text;
        (*DataTables::LanguagesTable)[id] = t;
    }
    // The save keeps the idle map less a fixed offset, so tests can name maps by their full
    // number, such as 601.
    static void SetIdleMap(int id) { save().IdleMapID = id - PlayerDataSave::IdleIDFix; }
    // Runs whole frames, rounded to the nearest count: 0.25 s gives 256 steps. The default step is
    // a power of two and so exact in binary, which keeps rounding errors from adding up over many
    // frames.
    void Frames(float seconds, float dt = 1.0f / 1024) {
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) world->Step(dt);
    }
    // Steps until the reveal is over (at most 5 s).
    void RevealAll() {
        // The loop ends early once the flag is set. The assertion after it leaves just this helper
        // when it fails; the calling test goes on.
        for (int i = 0; i < 500 && !popup->OverFlag; ++i) world->Step(0.01);
        ASSERT_TRUE(popup->OverFlag);
    }
    // Gives the x positions in dealing order, hidden cards included, so the layout can be checked
    // before the reveal has begun.
    static std::vector<float> RowX(const std::vector<engine::Handle<LootCardRoot>>& row) {
        std::vector<float> xs;
        for (const auto& card : row)
            xs.push_back(card->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x);
        return xs;
    }
    // Counts the cards switched on themselves, whatever the state of their parents; during the
    // reveal this is the number of cards turned up so far.
    static int Shown(const std::vector<engine::Handle<LootCardRoot>>& row) {
        return int(std::count_if(row.begin(), row.end(),
                                 [](const auto& c) { return c->gameObject()->activeSelf(); }));
    }
    static int Sounds(const std::string& name) {
        const auto& all = GlobalTestAccess::SoundRequests();
        return int(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.name == name; }));
    }
    void OpenPopup(const std::vector<Card>& base, const std::vector<Card>& bonus,
                   OpenType type = OpenType::Normal) {
        // The window is activated before Init deals the cards, the order used throughout these
        // tests. It may be called again on an open popup, which then starts over with the new
        // rows.
        ui->OpenGetChestItemUIObj(true);
        popup->Init(base, bonus, 0, type, 0);
    }
    std::string TitleOf(const char* child) const {
        return ui->ClearGiftUIObj->FindChild(child)->GetComponent<engine::Text>()->text;
    }

    // Set in SetUp and gone with the world in TearDown, so they must not be used after the world
    // is reset.
    UIManager* ui = nullptr;
    GetChestItem* popup = nullptr;
    OpenChest* dialog = nullptr;

private:
    // The roots as they were before SetUp, put back for the tests that follow in the same process.
    std::vector<std::filesystem::path> savedRoots_;
};

const std::vector<Card> Three = {{LootType::Gold, 5}, {LootType::Diamond, 3}, {LootType::Spirit, 2}};
const std::vector<Card> Two = {{LootType::DiamondRed, 1}, {LootType::Book1, 4}};

// 0.3 s wait, three cards of 0.15 s, the 0.3 s caption, two cards of 0.15 s, 0.15 s, the OK
// button and 0.1 s: 1.6 s of real time, also while the game's time stands still.
TEST_F(RewardPopupTest, ThreeAndTwoCardsAreRevealedInOnePointSixRealSecondsWhilePaused) {
    // With a time scale of 0 the game's own time stands still, so a reveal that waited on it would
    // not show a single card.
    engine::Time::setTimeScale(0);
    OpenPopup(Three, Two);
    ASSERT_EQ(popup->BaseLootList.size(), 3u);
    ASSERT_EQ(popup->BonusLootList.size(), 2u);
    // Cards stand 247 apart in a row of three and 258 apart in a row of two, both centred on x =
    // 0.
    EXPECT_EQ(RowX(popup->BaseLootList), (std::vector<float>{-247, 0, 247}));
    EXPECT_EQ(RowX(popup->BonusLootList), (std::vector<float>{-129, 129}));
    EXPECT_EQ(
        popup->BaseLootList[1]->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().y,
        -238);
    EXPECT_EQ(popup->BaseLootList[0]->cardInfo, Three[0]);
    // Each wait ends on the first frame past it; frames of 1/1024 s keep that within a few ms.
    const struct {
        // The sample times lie about 0.05 s to either side of the steps. Base cards turn up at
        // 0.3, 0.45 and 0.6 s; the third wait ends at 0.75 s and the caption at 1.05 s, where the
        // first bonus card follows, then the second at 1.2 s. The OK button comes at 1.5 s and the
        // end at 1.6 s.
        float at;  // seconds since the popup opened
        int base, bonus;
        bool ok, over;
    } timeline[] = {
        {0.25f, 0, 0, false, false}, {0.35f, 1, 0, false, false}, {0.55f, 2, 0, false, false},
        {0.65f, 3, 0, false, false}, {1.0f, 3, 0, false, false},  {1.1f, 3, 1, false, false},
        {1.25f, 3, 2, false, false}, {1.45f, 3, 2, false, false}, {1.55f, 3, 2, true, false},
        {1.65f, 3, 2, true, true},
    };
    float now = 0;
    for (const auto& step : timeline) {
        // The times in the table are absolute, so just the difference to the previous row is
        // stepped.
        Frames(step.at - now);
        now = step.at;
        EXPECT_EQ(Shown(popup->BaseLootList), step.base) << now;
        EXPECT_EQ(Shown(popup->BonusLootList), step.bonus) << now;
        EXPECT_EQ(ui->GetChestItemUIObj->FindChild("ButtonGroup0/OKButton")->activeSelf(), step.ok) << now;
        EXPECT_EQ(popup->OverFlag, step.over) << now;
        if (!step.over) {
            popup->Close();  // does nothing while the reveal runs
            EXPECT_TRUE(ui->GetChestItemUIObj->activeSelf()) << now;
        }
    }
    // One sound for each card of both rows, 3 + 2.
    EXPECT_EQ(Sounds("ShowChestItem"), 5);
    EXPECT_EQ(Sounds("GetChestItemUIOpen"), 1);

    popup->Close();
    EXPECT_FALSE(ui->GetChestItemUIObj->activeSelf());
    // Closing also empties both rows, so the next opening starts without leftover cards.
    EXPECT_TRUE(popup->BaseLootList.empty());
    EXPECT_TRUE(popup->BonusLootList.empty());
    EXPECT_EQ(Sounds("UIClose"), 1);
}

TEST_F(RewardPopupTest, RowsOfOneOrFourCardsStandAtXZero) {
    const std::vector<Card> four(4, Card{LootType::Gold, 1});
    OpenPopup(four, {{LootType::Diamond, 1}});
    EXPECT_EQ(RowX(popup->BaseLootList), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(RowX(popup->BonusLootList), (std::vector<float>{0}));
    // Without bonus cards there is no caption: 0.3 + 4 x 0.15 + 0.15 + 0.1 = 1.15 s.
    OpenPopup(four, {});
    // 1.1 s falls just short of the end at 1.15 s, and the next 0.1 s leads past it.
    Frames(1.1f);
    EXPECT_FALSE(popup->OverFlag);
    Frames(0.1f);
    EXPECT_TRUE(popup->OverFlag);
}

TEST_F(RewardPopupTest, ShopChestsOfferToOpenAgainForAKeyOrDiamonds) {
    auto key = std::make_shared<ItemData>();
    key->m_Id = Global::GoldKeyItemID;
    key->m_Icon = "UI/Icon/Loot/Item/GoldKey";
    (*DataTables::ItemTable)[key->m_Id] = key;
    // Two gold keys and no silver one are held, so the cases below see both prices: ShopChest2
    // asks for 1 key, while ShopChest1 falls back to 100 diamonds.
    DataManager::ChangeItemNum(Global::GoldKeyItemID, 2, false);
    engine::Object* root = ui->GetChestItemUIObj.Get();
    const auto costText = [&] {
        return root->FindChild("ButtonGroup1/OpenAgainButton/CostText")->GetComponent<engine::Text>()->text;
    };
    const auto costIcon = [&] {
        return root->FindChild("ButtonGroup1/OpenAgainButton/CostIcon")
            ->GetComponent<engine::Image>()
            ->sprite;
    };
    // A case with openAgain false expects the plain button group and leaves the cost unchecked, so
    // its text and icon stay empty.
    const struct {
        OpenType type;
        bool openAgain;
        std::string text, icon;
    } cases[] = {
        {OpenType::Normal, false, "", ""},
        {OpenType::TeamCard, false, "", ""},
        {OpenType::OfflineChest, false, "", ""},
        {OpenType::ShopChest1, true, "100", GetChestItem::DiamondIcon},  // no silver key held
        {OpenType::ShopChest2, true, "1", "UI/Icon/Loot/Item/GoldKey"},
        {OpenType::ShopEquip1, true, "180", GetChestItem::DiamondIcon},
        {OpenType::ShopEquip2, true, "400", GetChestItem::DiamondIcon},
    };
    for (const auto& c : cases) {
        // The popup is not closed between cases, so Init itself has to switch the button groups
        // back and refresh the price.
        OpenPopup(Three, {}, c.type);
        EXPECT_EQ(root->FindChild("ButtonGroup0")->activeSelf(), !c.openAgain) << int(c.type);
        EXPECT_EQ(root->FindChild("ButtonGroup1")->activeSelf(), c.openAgain) << int(c.type);
        if (c.openAgain) {
            EXPECT_EQ(costText(), c.text) << int(c.type);
            EXPECT_EQ(costIcon(), c.icon) << int(c.type);
        }
        EXPECT_EQ(ui->GetChestItemUIObj->FindChild("Title")->GetComponent<engine::Text>()->text, "91018");
    }
    // The shop cannot sell a chest yet: its refusal closes the popup once the reveal is over.
    popup->ClickOpenAgain();
    // The reveal of the last case has not run yet, so this first click must have no effect; the
    // single Click sound counted below shows that it is silent as well.
    EXPECT_TRUE(ui->GetChestItemUIObj->activeSelf());
    RevealAll();
    popup->ClickOpenAgain();
    EXPECT_FALSE(ui->GetChestItemUIObj->activeSelf());
    EXPECT_EQ(Sounds("Click"), 1);
}

TEST_F(RewardPopupTest, NewWeaponsWaitingAreAnnouncedWhenTheCardsAreDealt) {
    // Filled by hand in place of a real grant: the popup reads the waiting weapons from here.
    LootGrantSeam::NewWeaponID = {16};
    OpenPopup({{LootType::WeaponCard, 16}}, {});
    // A single card turns up at 0.3 s and its wait ends at 0.45 s, so at 0.5 s the card is visible
    // but the reveal, and with it the announcement, is still to finish.
    Frames(0.5f);
    EXPECT_FALSE(ui->GetNewWeaponUIObj->activeSelf());
    RevealAll();
    EXPECT_TRUE(ui->GetNewWeaponUIObj->activeSelf());
    popup->Close();
    EXPECT_FALSE(ui->GetNewWeaponUIObj->activeSelf());
}

// The chest dialog for the newest chest, opened from the chest button.
class ChestDialogTest : public RewardPopupTest {
protected:
    // Adds the chests in the given order. The newest is the last, so after {A, B} the dialog is
    // for B at index 1.
    void Collect(std::vector<int> chests) {
        for (int id : chests) DataManager::GetNewChest(id, false);
    }
    // The open click, then the dialog's animation until its two events have run.
    void Open(int mode) {
        // Without these frames a click soon after an earlier one would be dropped and the test
        // would see an unopened chest. Mode 0 opens directly, mode 1 through the ad or the free
        // window with the bonus row.
        Frames(1.1f);  // clear of the click guard
        dialog->ClickOpenChest(mode);
        Frames(1.0f);
    }
    const std::vector<int>& List() { return DataManager::GetChestList(); }
};

TEST_F(ChestDialogTest, TheChestButtonPreparesTheDialogForTheNewestChest) {
    ChestButton::Active->ChestButtonClick();
    EXPECT_FALSE(ui->ChestOpenUIObj->activeSelf());  // no chest: nothing happens
    Collect({A, B});
    ChestButton::Active->ChestButtonClick();
    ASSERT_TRUE(ui->ChestOpenUIObj->activeSelf());
    EXPECT_EQ(OpenChest::Active, dialog);
    EXPECT_EQ(dialog->NowChestID, B);
    // The dialog remembers both the id and the place in the list; B is second in {A, B}.
    EXPECT_EQ(dialog->NowChestIndex, 1);
    EXPECT_EQ(ui->ChestOpenUIObj->FindChild("ChestName")->GetComponent<engine::Text>()->text, "132052");
    EXPECT_EQ(ui->ChestOpenUIObj->FindChild("ChestIcon")->GetComponent<engine::Image>()->sprite,
              "UI/Icon/Chest/Chest_52");
    EXPECT_EQ(ui->ChestOpenUIObj->FindChild("Tips/Text")->GetComponent<engine::Text>()->text,
              "After an ad, open chests free for 5 min");
    // The button was clicked twice, but the click without a chest makes no sound.
    EXPECT_EQ(Sounds("Click"), 1);
    EXPECT_EQ(Sounds("UIPop"), 1);
}

TEST_F(ChestDialogTest, ADirectOpenGrantsTheBaseRowOnlyAndClosingShowsTheNextChest) {
    Collect({A, B});
    // The window is open on purpose: even so, mode 0 must not add the bonus row or count as an ad
    // opening.
    DataManager::DropChestOpenTime_Ad(Now() - 10);  // inside the free window: no difference here
    ChestButton::Active->ChestButtonClick();
    Open(0);
    // B's base row gives 20; a bonus row would have left 2 red diamonds.
    EXPECT_EQ(save().Diamond, 20);
    EXPECT_EQ(save().DiamondRed, 0);
    EXPECT_EQ(save().TADBTimes, 0);
    EXPECT_EQ(List(), (std::vector<int>{A}));
    EXPECT_FALSE(ui->ChestOpenUIObj->activeSelf());  // hidden at the animation's end
    ASSERT_TRUE(ui->GetChestItemUIObj->activeSelf());
    EXPECT_EQ(popup->nowOpenType, OpenType::OfflineChest);
    EXPECT_EQ(ui->GetChestItemUIObj->FindChild("Title")->GetComponent<engine::Text>()->text, "132052");
    EXPECT_TRUE(popup->BonusLootList.empty());
    EXPECT_EQ(Sounds("BoxPop"), 1);
    EXPECT_TRUE(Saved());
    const auto& reports = AchievmentTestAccess::Reports();
    // Exactly one report of exactly one opening, so a chest counted twice or in a lump would fail.
    EXPECT_EQ(
        std::count_if(reports.begin(), reports.end(),
                      [](const auto& r) { return r.type == Achievment::Type::OpenChestTimes && r.Num == 1; }),
        1);

    RevealAll();
    popup->Close();
    EXPECT_FALSE(ui->GetChestItemUIObj->activeSelf());
    ASSERT_TRUE(ui->ChestOpenUIObj->activeSelf());
    EXPECT_EQ(dialog->NowChestID, A);
    EXPECT_EQ(save().Diamond, 20);  // nothing more granted
}

// [A, B]: B opened with the chest ad. Closing its popup while the ad's free window runs opens A
// at once with its bonus row; from 300 s after the ad the dialog for A comes instead.
TEST_F(ChestDialogTest, TheFreeWindowOpensTheNextChestAtOnceWithItsBonusRow) {
    const struct {
        // Seconds let pass between the reveal and the closing click. The window is 300 s long and
        // its end is outside: 298 still opens the next chest, 300 does not.
        int secondsBeforeClose;
        bool autoOpens;
    } cases[] = {{0, true}, {298, true}, {300, false}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsBeforeClose);
        // The cases share one fixture, so list, balances, counter and ad time are put back before
        // each of them.
        save().ChestIDs.clear();
        save().Diamond = 0;
        save().DiamondRed = 0;
        save().TADBTimes = 0;
        DataManager::DropChestOpenTime_Ad(0);
        Collect({A, B});
        ChestButton::Active->ChestButtonClick();
        Open(1);
        const int64_t adTime = DataManager::DropChestOpenTime_Ad();
        // Holds although Open has run about two seconds of frames: frames do not move this clock,
        // device.Pass does.
        EXPECT_EQ(adTime, Now()) << "the watched ad starts the window";
        EXPECT_EQ(save().Diamond, 20);
        EXPECT_EQ(save().DiamondRed, 2);
        EXPECT_EQ(save().TADBTimes, 1);
        EXPECT_EQ(List(), (std::vector<int>{A}));
        ASSERT_EQ(popup->BonusLootList.size(), 1u);
        RevealAll();
        // Moves the clock the window is measured by, without running frames.
        device.Pass(c.secondsBeforeClose);
        popup->Close();
        if (c.autoOpens) {
            EXPECT_TRUE(ui->GetChestItemUIObj->activeSelf());
            EXPECT_TRUE(popup->AutoGetFlag);
            // B's 20 and A's 10 diamonds, and 2 + 1 red ones: both chests were paid with their
            // bonus rows.
            EXPECT_EQ(save().Diamond, 30);
            EXPECT_EQ(save().DiamondRed, 3);
            EXPECT_EQ(save().TADBTimes, 2);
            EXPECT_TRUE(List().empty());
            EXPECT_EQ(popup->BonusLootList.size(), 1u);
            // The ad time must stay as it was, or each automatic opening would prolong the window.
            EXPECT_EQ(DataManager::DropChestOpenTime_Ad(), adTime) << "no new ad was watched";
            RevealAll();
            popup->Close();  // the list is empty: the popup closes
            EXPECT_FALSE(ui->GetChestItemUIObj->activeSelf());
            EXPECT_FALSE(popup->AutoGetFlag);
            EXPECT_FALSE(ui->ChestOpenUIObj->activeSelf());
        } else {
            EXPECT_FALSE(ui->GetChestItemUIObj->activeSelf());
            EXPECT_TRUE(ui->ChestOpenUIObj->activeSelf());
            EXPECT_EQ(dialog->NowChestID, A);
            EXPECT_EQ(save().Diamond, 20);
            EXPECT_EQ(List(), (std::vector<int>{A}));
            // The dialog for A is left open on this path; hiding it gives the next case a closed
            // screen to start from.
            ui->ChestOpenUIObj->SetActive(false);
        }
    }
}

TEST_F(ChestDialogTest, InsideTheWindowTheAdButtonPaysAtOnceAndTheTipsCountDown) {
    Collect({A, B});
    // 100 s of the 300 are used, which leaves 200 s, shown as 03:20.
    DataManager::DropChestOpenTime_Ad(Now() - 100);
    ChestButton::Active->ChestButtonClick();
    EXPECT_EQ(ui->ChestOpenUIObj->FindChild("Tips/Text")->GetComponent<engine::Text>()->text,
              "Free opening: 03:20 left");
    // A refresh passes, yet the text stays the same, because the time left comes from the device's
    // clock and not from the frames.
    Frames(1.05f);  // the tips refresh once a second
    EXPECT_EQ(ui->ChestOpenUIObj->FindChild("Tips/Text")->GetComponent<engine::Text>()->text,
              "Free opening: 03:20 left");
    // 180 s are left now, but the text follows with the next refresh, hence the second of frames
    // after it.
    device.Pass(20);
    Frames(1.0f);
    EXPECT_EQ(ui->ChestOpenUIObj->FindChild("Tips/Text")->GetComponent<engine::Text>()->text,
              "Free opening: 03:00 left");
    const int64_t adTime = DataManager::DropChestOpenTime_Ad();
    Open(1);
    EXPECT_EQ(DataManager::DropChestOpenTime_Ad(), adTime);  // paid without an ad
    // The bonus of B was paid, so the free opening is worth as much as one with an ad.
    EXPECT_EQ(save().DiamondRed, 2);
    EXPECT_EQ(ui->ChestOpenUIObj->FindChild("Tips/Name")->GetComponent<engine::Text>()->text, "91288");
}

// A chest ad the service refuses or cannot load opens nothing and starts no free window; inside
// the window no ad is needed, so the chest opens whatever the service would say.
TEST_F(ChestDialogTest, ARefusedOrFailedChestAdOpensNothing) {
    Collect({A});
    DataManager::DropChestOpenTime_Ad(0);
    ChestButton::Active->ChestButtonClick();
    // Pairs what the ad service answers with the toast the player must see. The chest stays in the
    // list each time, so the same dialog serves both rounds.
    for (auto [outcome, toast] : {std::pair{AdsManager::Outcome::Refuse, AdsManager::kRefusedMsg},
                                  std::pair{AdsManager::Outcome::Fail, AdsManager::kFailedMsg}}) {
        SCOPED_TRACE(toast);
        AdsManager::StandInOutcome = outcome;
        // Toasts pile up across rounds; clearing them lets the check below demand exactly one.
        ErrorMsgTestAccess::ClearShown();
        Open(1);
        EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), (std::vector<int>{toast}));
        EXPECT_EQ(DataManager::DropChestOpenTime_Ad(), 0);
        EXPECT_EQ(List(), (std::vector<int>{A}));
        EXPECT_TRUE(ui->ChestOpenUIObj->activeSelf());
        EXPECT_FALSE(ui->GetChestItemUIObj->activeSelf());
    }
    // The service is still set to fail from the last round, so a chest that opens now proves that
    // no ad was asked for.
    DataManager::DropChestOpenTime_Ad(Now() - 100);
    Open(1);
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(ui->GetChestItemUIObj->activeSelf());
}

TEST_F(ChestDialogTest, AChestIconOutsideTheResourcesIsNotLoaded) {
    (*DataTables::ChestTable)[A]->m_Icon = "../../tables/C_Chest";
    Collect({A});
    ChestButton::Active->ChestButtonClick();
    auto* icon = ui->ChestOpenUIObj->FindChild("ChestIcon")->GetComponent<engine::Image>();
    // The icon path climbs out of the resource folder with "..", so no sprite may be loaded for
    // it.
    EXPECT_EQ(icon->loadedSprite(), nullptr);
    EXPECT_TRUE(ui->ChestOpenUIObj->activeSelf());  // the dialog works without its picture
}

TEST_F(ChestDialogTest, WithoutNetworkTimeTheAdIsNeededForEveryChest) {
    DataManager::DropChestOpenTime_Ad(Now() - 10);
    // Shows that the window is open at first, so the later false comes from the lost time and not
    // from an ad too long ago.
    ASSERT_TRUE(OpenChest::InFreeWindow());
    // With both flags down Now() gives 0. The window must count as closed then, although the ad
    // time itself is just 10 s old.
    WebTime::GetNetTimeOver = false;
    DataManager::initFinish = false;
    ASSERT_EQ(OpenChest::Now(), 0);
    EXPECT_FALSE(OpenChest::InFreeWindow());
}

TEST_F(ChestDialogTest, OpenClicksWithinASecondOfTheLastAreIgnored) {
    Collect({A, B});
    ChestButton::Active->ChestButtonClick();
    Frames(1.1f);
    // Two clicks in the same frame and one half a second later: one chest may open. The last click
    // uses mode 1, so if it got through it would show up in the red diamonds and the ad counter
    // too.
    dialog->ClickOpenChest(0);
    dialog->ClickOpenChest(0);
    Frames(0.5f);
    dialog->ClickOpenChest(1);
    Frames(1.0f);
    EXPECT_EQ(Sounds("BoxPop"), 1);
    EXPECT_EQ(List(), (std::vector<int>{A}));
    EXPECT_EQ(save().DiamondRed, 0);
    EXPECT_EQ(save().TADBTimes, 0);
}

TEST_F(ChestDialogTest, AChestThatLeftTheListClosesTheDialogAndIsNotGranted) {
    Collect({A, B});
    ChestButton::Active->ChestButtonClick();
    // The dialog still holds index 1 and id B, while the list has shrunk to {A}.
    DataManager::RemoveChestFromList(1);  // B went elsewhere meanwhile
    Frames(1.1f);
    dialog->ClickOpenChest(0);
    EXPECT_FALSE(ui->ChestOpenUIObj->activeSelf());
    // A refused click must not leave the lock set, since Close does nothing while it is.
    EXPECT_FALSE(dialog->Lock);
    // Long enough for the opening animation's events, had it been started by mistake.
    Frames(1.0f);
    EXPECT_EQ(save().Diamond, 0);
    EXPECT_EQ(List(), (std::vector<int>{A}));
    // The animation's event itself checks the list too: nothing is paid for a chest not there.
    dialog->NowChestIndex = 1;
    // Puts the stale chest back into the dialog and calls the event directly, which passes by the
    // check made at the click.
    dialog->NowChestID = B;
    dialog->OpenAnimation_ShowGetItemUI();
    EXPECT_EQ(save().Diamond, 0);
    EXPECT_EQ(List(), (std::vector<int>{A}));
}

TEST_F(ChestDialogTest, AChestWithoutARowHidesTheDialogAndTheCloseButtonWaitsForTheAnimation) {
    ui->OpenChestOpenUIObj(true);
    // No chest row has the id 999, so Init hides the dialog that was opened just before.
    dialog->Init(999);
    EXPECT_FALSE(ui->ChestOpenUIObj->activeSelf());

    Collect({A});
    ChestButton::Active->ChestButtonClick();
    Frames(1.1f);
    dialog->ClickOpenChest(0);
    // The lock is taken at the click and released after the animation's events have run, which the
    // check after the frames shows.
    EXPECT_TRUE(dialog->Lock);
    dialog->Close();
    EXPECT_TRUE(ui->ChestOpenUIObj->activeSelf());  // locked while the chest opens
    Frames(1.0f);
    EXPECT_FALSE(dialog->Lock);
    EXPECT_EQ(save().Diamond, 10);
}

// The map-clear gift: milestone m is offered above idle map m x 100 while fewer than 18 are claimed.
class ClearGiftTest : public RewardPopupTest {
protected:
    void SetUp() override {
        RewardPopupTest::SetUp();
        // Milestone m gets a code, the stage limit m x 100 and its own loot group of 100 x m
        // diamonds, so the balance names the gift: 600 means milestone 6.
        for (int m = 1; m <= 18; ++m) {
            auto g = std::make_shared<GiftCodeData>();
            g->m_Id = m;
            g->m_Name = ClearGiftUI::MilestoneCode(m);
            g->m_CanUse = 1;
            g->m_LevelLimit = m * 100;
            g->m_RandomID1 = 5000 + m;
            (*DataTables::GiftCodeTable)[m] = g;
            // Typed codes are looked up in this dictionary and not in the table, so the row goes
            // into both.
            GiftCodeData::GiftCodeDictionary[g->m_Name] = g;
            Loot(5000 + m, {{int(LootType::Diamond), 100 * m, 10000}});
        }
    }
    void TearDown() override {
        // The dictionary is static and outlives the fixture, so its rows would otherwise be found
        // by later tests.
        GiftCodeData::GiftCodeDictionary.clear();
        RewardPopupTest::TearDown();
    }
    // Sets the claimed count and the map, then runs the check with the window hidden. ClearLevel
    // starts at -1, so a check that returns early can be told from one that ran and found nothing,
    // which leaves 0.
    void Offer(int claimed, int idleMap) {
        save().TopLevelGift = claimed;
        SetIdleMap(idleMap);
        ui->ClearGiftUIObj->SetActive(false);
        ClearGiftUI::ClearLevel = -1;
        ClearGiftUI::CheckClearGiftUI();
    }
    ClearGiftUI* Gift() { return ui->ClearGiftUIObj->GetComponent<ClearGiftUI>(); }
    // Gives the id of the latest toast, or -1 when none was shown.
    static int LastToast() {
        const std::vector<int> ids = ErrorMsgTestAccess::ShownIds();
        return ids.empty() ? -1 : ids.back();
    }
};

TEST_F(ClearGiftTest, TheNextMilestoneIsOfferedOncePassed) {
    EXPECT_EQ(ClearGiftUI::MilestoneCode(6), std::string(ClearGiftUI::CodePrefix()) + "600");
    const struct {
        // The next milestone is claimed + 1, and the map must lie above its limit: with 5 claimed,
        // 600 is not enough and 601 is. At 580 with 2 claimed the offer is 3, not 5, so gifts are
        // offered one after the other.
        int claimed, idleMap, level;
        bool shown;
    } cases[] = {
        {5, 580, 0, false}, {5, 600, 0, false},   {5, 601, 6, true},     {0, 101, 1, true},
        {2, 580, 3, true},  {17, 1801, 18, true}, {18, 1801, -1, false},  // no check after 18 claims
    };
    for (const auto& c : cases) {
        Offer(c.claimed, c.idleMap);
        EXPECT_EQ(ClearGiftUI::ClearLevel, c.level) << c.claimed << " at " << c.idleMap;
        EXPECT_EQ(ui->ClearGiftUIObj->activeSelf(), c.shown) << c.claimed << " at " << c.idleMap;
    }
    Offer(5, 601);
    EXPECT_EQ(TitleOf("Panel/Title"), "Clear gift, tier 6");
    EXPECT_EQ(TitleOf("Panel/Desc"), "You cleared stage 600, claim your gift!");
}

TEST_F(ClearGiftTest, AClaimRedeemsTheMilestoneCodeOnce) {
    Offer(5, 601);
    Gift()->Click();
    EXPECT_EQ(DataManager::ClearTopGift(), 6);
    EXPECT_FALSE(ui->ClearGiftUIObj->activeSelf());
    // The sixth gift pays 100 x 6.
    EXPECT_EQ(save().Diamond, 600);
    // The save records the id of the code's row, not the typed text.
    EXPECT_EQ(save().GiftCodeBeUsed, (std::vector<int>{6}));
    EXPECT_TRUE(ui->GetChestItemUIObj->activeSelf());  // the gift's cards are dealt
    EXPECT_EQ(popup->BaseLootList.size(), 1u);
    EXPECT_TRUE(Saved());
    Offer(6, 601);
    EXPECT_FALSE(ui->ClearGiftUIObj->activeSelf());  // milestone 7 waits for map 701
}

// The player typed the milestone's code earlier: it is refused for ever as already used, which
// counts as the claim, so later milestones are not blocked. Other refusals keep the count.
TEST_F(ClearGiftTest, OnlyAnAlreadyUsedMilestoneCodeCountsAsClaimedAmongRefusals) {
    // The code is marked as used while the claimed count is still 5, as if it had been redeemed
    // outside this window.
    save().GiftCodeBeUsed = {6};
    Offer(5, 601);
    Gift()->Click();
    EXPECT_EQ(DataManager::ClearTopGift(), 6);
    EXPECT_EQ(save().Diamond, 0);  // nothing granted twice
    EXPECT_EQ(LastToast(), 1000045);

    (*DataTables::GiftCodeTable)[7]->m_CanUse = 0;  // switched off
    // The gift is offered even though its code is switched off; the refusal comes with the click,
    // and the count stays at 6 so it can be offered again.
    Offer(6, 701);
    Gift()->Click();
    EXPECT_EQ(DataManager::ClearTopGift(), 6);
    EXPECT_FALSE(ui->ClearGiftUIObj->activeSelf());
    EXPECT_EQ(LastToast(), 1000047);

    // The table still has row 7, but the dictionary decides, so the answer changes from 1000047 to
    // the one for an unknown code.
    GiftCodeData::GiftCodeDictionary.erase(ClearGiftUI::MilestoneCode(7));  // no row for the code
    Gift()->Click();
    EXPECT_EQ(DataManager::ClearTopGift(), 6);
    EXPECT_EQ(LastToast(), 1000044);
    Offer(6, 701);
    EXPECT_TRUE(ui->ClearGiftUIObj->activeSelf());  // offered again
    EXPECT_EQ(save().Diamond, 0);
}

TEST_F(ClearGiftTest, TypedCodesAreAnsweredInOrderOfTheirRules) {
    using Answer = SettingUI::GiftCodeAnswer;
    // Gives the stage refusal a text with a place for the number, so that the filled-in limit can
    // be checked.
    Text(1000046, "Reach stage &1 first");
    const struct {
        // The rows run in order on one save: LD100 is accepted in the fourth, which is why the
        // fifth and sixth find it used. Map 11 is refused before the code matters, and at map 150
        // LD200 fails on its limit of 200.
        int idleMap;
        std::string code;
        Answer answer;
        ErrorMsg::Shown toast;  // {0, ""}: none
        int diamonds;           // the balance after the answer
    } cases[] = {
        {11, "LD100", Answer::Refused, {1000052, "1000052"}, 0},
        {150, "LD999", Answer::Refused, {1000044, "1000044"}, 0},
        {150, "LD200", Answer::Refused, {0, "Reach stage 200 first"}, 0},
        {150, "LD100", Answer::Accepted, {0, ""}, 100},
        {150, "LD100", Answer::AlreadyUsed, {1000045, "1000045"}, 100},
        {9999, "LD100", Answer::AlreadyUsed, {1000045, "1000045"}, 100},
    };
    for (const auto& c : cases) {
        SetIdleMap(c.idleMap);
        // Cleared for each row, so an accepted code can be required to show no toast at all.
        ErrorMsgTestAccess::ClearShown();
        EXPECT_EQ(SettingUI::RedeemGiftCode(c.code), c.answer) << c.code << " at " << c.idleMap;
        const auto& shown = ErrorMsgTestAccess::Shown();
        if (c.toast.text.empty())
            EXPECT_TRUE(shown.empty()) << c.code;
        else
            EXPECT_EQ(shown, (std::vector<ErrorMsg::Shown>{c.toast})) << c.code << " at " << c.idleMap;
        EXPECT_EQ(save().Diamond, c.diamonds) << c.code << " at " << c.idleMap;
    }
    // Redeeming LD100 again must not add its id a second time.
    EXPECT_EQ(save().GiftCodeBeUsed, (std::vector<int>{1}));
}

TEST_F(ClearGiftTest, TheGiftIsCheckedAtTheEndOfAnIdleFadeOnly) {
    save().TopLevelGift = 5;
    SetIdleMap(601);
    engine::Object* fadeObj = world->CreateObject("ChangeStageAnimation");
    fadeObj->SetActive(false);  // its own animation does not run: the test calls the event
    auto* fade = fadeObj->AddComponent<ChangeStageAnimation>();
    // Count and map already qualify for milestone 6, so the battle state alone decides between the
    // two calls.
    BattleManager::NowState = BattleManager::State::Boss;
    fade->ChangeAnimationNearlyOver();
    EXPECT_FALSE(ui->ClearGiftUIObj->activeSelf());
    BattleManager::NowState = BattleManager::State::Idle;
    fade->ChangeAnimationNearlyOver();
    EXPECT_TRUE(ui->ClearGiftUIObj->activeSelf());
    EXPECT_EQ(ClearGiftUI::ClearLevel, 6);
}

TEST_F(ClearGiftTest, TheClaimedCountKeepsToItsRange) {
    // The setter accepts 0 to 18, both ends included; a value outside leaves the earlier count of
    // 3 untouched and is not clamped.
    const struct { int written, kept; } cases[] = {{-1, 3}, {19, 3}, {0, 0}, {18, 18}, {7, 7}};
    for (const auto& c : cases) {
        save().TopLevelGift = 3;
        DataManager::ClearTopGift(c.written);
        EXPECT_EQ(DataManager::ClearTopGift(), c.kept) << c.written;
    }
}

}  // namespace
