// The main menu's chest button: its badge over the profile's chest list, and the click that opens
// the newest chest's dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "ProcessReset.h"
#include "data/ChestData.h"
#include "data/DataTables.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/PlayerDataSave.h"
#include "screens/ChestButton.h"
#include "ui/UIManager.h"

namespace {

// Stands for the chest dialog: it takes the chest the button hands over.
class ChestDialogProbe : public engine::Behaviour {
public:
    // Keeps every id in call order, so a test sees both how often Init ran and with what.
    std::vector<int> inits;
    void Init(int id) { inits.push_back(id); }
};

}  // namespace

// Registers Init as a message, so a caller can reach it without knowing the probe's type.
REGISTER_MESSAGES(ChestDialogProbe, MESSAGE(Init));

namespace {

// Builds a button with its icon, badge and count text in a world of its own, over a fresh save and
// three chest rows.
class ChestButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        DataTables::ChestTable.emplace();
        for (int id : {1, 2, 3}) {
            auto row = std::make_shared<ChestData>();
            row->m_Id = id;
            // The path ends in the id, so the sprite shown tells which chest was picked.
            row->m_Icon = "UI/Icon/Chest/Chest_" + std::to_string(id);
            (*DataTables::ChestTable)[id] = row;
        }
        engine::Object* obj = world->CreateObject("ChestButton");
        // The object stays inactive while its components and references are put in place, so the
        // button does not start half wired. Each test activates it when ready.
        obj->SetActive(false);
        animator = obj->AddComponent<engine::Animator>();
        button = obj->AddComponent<ChestButton>();
        button->ChestIcon = world->CreateObject("ChestIcon", obj)->AddComponent<engine::Image>();
        engine::Object* badge = world->CreateObject("Numbg", obj);
        button->Numbg = badge;
        button->ChestNum = world->CreateObject("ChestNum", badge)->AddComponent<engine::Text>();
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        // The world goes first, so its objects are torn down while the process-wide state still
        // stands.
        world.reset();
        testsupport::ResetProcessState();
    }
    static void Chests(std::vector<int> ids) { PlayerDataSave::Save->ChestIDs = std::move(ids); }
    // Reads the trigger and clears it, so each call reports only on what happened since the last
    // one. Without the reset a single pop would show up in the later steps too.
    bool Popped() {
        const bool popped = animator->GetBool("Refresh");
        animator->ResetTrigger("Refresh");
        return popped;
    }
    // A hidden badge is reported as such whatever its text holds, so a leftover number cannot pass
    // for a shown one.
    std::string Badge() const { return button->Numbg->activeSelf() ? button->ChestNum->text : "(hidden)"; }

    std::unique_ptr<engine::World> world;
    engine::Animator* animator = nullptr;
    ChestButton* button = nullptr;
};

// The steps share one button, so each row depends on the count and icon left by the row before it.
// A pop needs a changed count with neither side zero: 3 to 8 pops and so does 10 to 2, but 0 to 1
// does not. Counts up to 8 appear as digits, 9 and above as "Max".
TEST_F(ChestButtonTest, BadgeCountsUpToMax) {
    button->gameObject()->SetActive(true);
    struct Step {
        std::vector<int> chests;
        std::string badge;
        bool popped;
        std::string icon;
    } steps[] = {
        // The first count after start sets the icon without the pop.
        {{1, 2, 3}, "3", false, "UI/Icon/Chest/Chest_3"},
        {{1, 2, 3}, "3", false, "UI/Icon/Chest/Chest_3"},  // unchanged: no pop
        {{1, 2, 3, 1, 1, 1, 1, 2}, "8", true, "UI/Icon/Chest/Chest_2"},
        {{1, 2, 3, 1, 1, 1, 1, 2, 1}, "Max", true, "UI/Icon/Chest/Chest_1"},
        {{1, 2, 3, 1, 1, 1, 1, 2, 1, 3}, "Max", true, "UI/Icon/Chest/Chest_3"},
        {{1, 7}, "2", true, "UI/Icon/Chest/Chest_3"},  // chest 7 has no row: the icon stays
        {{}, "(hidden)", false, "UI/Icon/Chest/Chest_3"},
        {{2}, "1", false, "UI/Icon/Chest/Chest_2"},  // from 0 again: no pop
    };
    for (const Step& s : steps) {
        Chests(s.chests);
        button->Refresh();
        EXPECT_EQ(Badge(), s.badge) << s.chests.size();
        EXPECT_EQ(Popped(), s.popped) << s.chests.size();
        EXPECT_EQ(button->ChestIcon->sprite, s.icon) << s.chests.size();
        EXPECT_EQ(animator->GetBool("IsHide"), s.chests.empty()) << s.chests.size();
        // The count itself is not capped: with ten chests the badge says "Max" and ChestCount is
        // 10.
        EXPECT_EQ(button->ChestCount, int(s.chests.size()));
    }
}

TEST_F(ChestButtonTest, AClickOpensTheNewestChestsDialog) {
    engine::Object* screens = world->CreateObject("UIManager");
    UIManager* ui = screens->AddComponent<UIManager>();
    ui->ChestOpenUIObj = world->CreateObject("ChestOpenUIObj");
    ui->ChestOpenUIObj->SetActive(false);
    auto* dialog = ui->ChestOpenUIObj->AddComponent<ChestDialogProbe>();
    button->gameObject()->SetActive(true);

    // With no chests a click neither opens the dialog nor makes a sound.
    Chests({});
    button->ChestButtonClick();
    EXPECT_FALSE(ui->ChestOpenUIObj->activeSelf());
    EXPECT_TRUE(GlobalTestAccess::SoundRequests().empty());

    Chests({3, 1, 2});
    button->ChestButtonClick();
    EXPECT_TRUE(ui->ChestOpenUIObj->activeSelf());
    // The newest chest is the last in the list, not the one with the highest id: 3, 1, 2 gives 2.
    // The single entry also proves that Init ran once.
    EXPECT_EQ(dialog->inits, std::vector<int>{2});
    std::vector<std::string> sounds;
    for (const auto& r : GlobalTestAccess::SoundRequests()) sounds.push_back(r.name);
    // The whole list is compared, so the order counts and an extra sound fails the test.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Click", "UIPop"}));
}

}  // namespace
