/*
 * Loads a complete screen from template data and checks that its layout, components, clicks and
 * drawing come out as described there. SetUp points the resources at the test content, creates the
 * screen and binds a counter to each of three buttons. The tests then click by path or by point
 * and read the counters, or change a component and look at the quads in a fresh draw list. Some
 * tests use templates made for them alone, one for pooled damage text and one with a bad enum
 * name.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "UiTest.h"

namespace {

using engine::Button;
using engine::Image;
using engine::Object;
using engine::UiTest;

// The sample battle screen from tests/fixtures/engine/ui, with its buttons bound in code.
class ScreenTemplateTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The base fixture has to be set up before this, and the roots before Instantiate, because
        // "ui/SampleScreen" is looked up below them.
        engine::Resources::SetRoots({std::string(LD_TEST_CONTENT_DIR) + "/engine"});
        screen = engine::Instantiate("ui/SampleScreen");
        ASSERT_NE(screen, nullptr);
        Bind("UIRoot/BattleUI/SkillButton0", skill0);
        Bind("UIRoot/BattleUI/SkillButton1", skill1);
        Bind("UIRoot/Cover", cover);
    }
    void TearDown() override {
        UiFixture::TearDown();
        // The roots are set through a static call and would otherwise stay in place for later
        // tests.
        engine::Resources::SetRoots({});
    }
    // Returns nothing because ASSERT_NE needs a void function. A failure leaves only Bind, but
    // GoogleTest then skips the test body. The listener holds a reference to the counter, so pass
    // a member of the fixture and not a local.
    void Bind(const char* path, int& counter) {
        Object* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Button>()->onClick.AddListener([&counter] { ++counter; });
    }
    // Gives null for a path that does not exist, so the lookup itself never crashes; check the
    // result where the path is in doubt.
    template <class T>
    T* Get(const char* path) {
        Object* o = world->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    Object* screen = nullptr;
    int skill0 = 0, skill1 = 0, cover = 0;
};

TEST_F(ScreenTemplateTest, ReadsTheLayoutAndComponentsFromData) {
    ExpectRectNear(CanvasRect(world->Find("UIRoot/BattleUI/SkillButton0")), {40, 40}, {200, 200});
    ExpectRectNear(CanvasRect(world->Find("UIRoot/BattleUI/SkillButton1")), {280, 40}, {200, 200});
    ExpectRectNear(CanvasRect(world->Find("UIRoot/BattleUI/HpBar")), {100, 1860}, {880, 40});
    // The mask covers its button exactly, which the fill test relies on for its area.
    ExpectRectNear(CanvasRect(world->Find("UIRoot/BattleUI/SkillButton0/CDMask")), {40, 40}, {200, 200});

    Image* mask = Get<Image>("UIRoot/BattleUI/SkillButton0/CDMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->type, Image::Type::Filled);
    EXPECT_EQ(mask->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(mask->fillOrigin, 2);
    EXPECT_FALSE(mask->raycastTarget);
    EXPECT_EQ(Get<engine::Text>("UIRoot/BattleUI/SkillButton0/CDText")->alignment,
              engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(Get<engine::Shadow>("UIRoot/BattleUI/SkillButton0/CDText")->effectDistance,
              glm::vec2(2, -2.5f));
    // Find returns the cover although it is inactive, and the other tests count on that to switch
    // it on.
    EXPECT_FALSE(world->Find("UIRoot/Cover")->activeSelf());
}

TEST_F(ScreenTemplateTest, ClickByPathReachesTheBoundOperation) {
    EXPECT_TRUE(UiTest::Click(*world, "UIRoot/BattleUI/SkillButton0"));
    EXPECT_TRUE(UiTest::Click(*world, "UIRoot/BattleUI/SkillButton1"));
    EXPECT_TRUE(UiTest::Click(*world, "UIRoot/BattleUI/SkillButton1"));
    EXPECT_EQ(skill0, 1);
    EXPECT_EQ(skill1, 2);
    EXPECT_FALSE(UiTest::Click(*world, "UIRoot/BattleUI/NoSuchButton"));
}

TEST_F(ScreenTemplateTest, ClickAtAPointInReferenceUnits) {
    EXPECT_EQ(UiTest::ClickAt(*world, 140, 140), world->Find("UIRoot/BattleUI/SkillButton0"));
    // The buttons cover x 40 to 240 and 280 to 480, so 260 is in the middle of the gap.
    EXPECT_EQ(UiTest::ClickAt(*world, 260, 140), nullptr);   // the gap between the buttons
    EXPECT_EQ(UiTest::ClickAt(*world, 540, 1880), nullptr);  // the bar shows but does not catch
    EXPECT_EQ(skill0, 1);
}

TEST_F(ScreenTemplateTest, ACoverTakesTheClicksOfWhatItCovers) {
    world->Find("UIRoot/Cover")->SetActive(true);
    // Click acts like a pointer at the target's place: with the cover on top the target is not
    // clicked and the result is false, but the cover still receives the click and counts it.
    EXPECT_FALSE(UiTest::Click(*world, "UIRoot/BattleUI/SkillButton0"));
    EXPECT_EQ(skill0, 0);
    EXPECT_EQ(cover, 1);
    world->Find("UIRoot/Cover")->SetActive(false);
    EXPECT_TRUE(UiTest::Click(*world, "UIRoot/BattleUI/SkillButton0"));
    EXPECT_EQ(skill0, 1);
}

TEST_F(ScreenTemplateTest, ANonInteractableScreenSwallowsClicks) {
    Get<engine::CanvasGroup>("UIRoot/BattleUI")->interactable = false;
    UiTest::Click(*world, "UIRoot/BattleUI/SkillButton0");
    EXPECT_EQ(skill0, 0);
    // The blocked click must not fall through to another button either.
    EXPECT_EQ(cover, 0);
    EXPECT_FALSE(UiTest::Click(*world, "UIRoot/Cover")) << "hidden";
}

TEST_F(ScreenTemplateTest, FillAmountsShowInTheDrawList) {
    Image* bar = Get<Image>("UIRoot/BattleUI/HpBar");
    bar->fillAmount = 0.25f;
    auto quads = QuadsOf(Draw(), bar->gameObject());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].position[0].x, 100, 1e-3);
    // The bar starts at x 100 and is 880 wide, so a quarter of it ends at 320.
    EXPECT_NEAR(quads[0].position[2].x, 100 + 880 * 0.25f, 1e-3);

    Image* mask = Get<Image>("UIRoot/BattleUI/SkillButton0/CDMask");
    // As loaded, the mask has nothing to show and adds no quads at all.
    EXPECT_TRUE(QuadsOf(Draw(), mask->gameObject()).empty());
    mask->fillAmount = 0.5f;
    float area = 0;
    for (const auto& q : QuadsOf(Draw(), mask->gameObject())) {
        // Each radial slice is a convex quad: its area by the shoelace formula.
        float twice = 0;
        for (int i = 0; i < 4; ++i)
            twice +=
                q.position[i].x * q.position[(i + 1) % 4].y - q.position[(i + 1) % 4].x * q.position[i].y;
        // The absolute value makes the sum independent of the direction in which the corners run.
        area += std::abs(twice) / 2;
    }
    // Half of the 200 x 200 mask, 20000 square pixels, however many slices it is cut into.
    EXPECT_NEAR(area, 200 * 200 / 2, 0.5f);
}

TEST_F(ScreenTemplateTest, TextChangesShowInTheDrawList) {
    ASSERT_TRUE(engine::Font::Default()->valid()) << "install the Debian package fonts-wqy-microhei";
    engine::Text* cd = Get<engine::Text>("UIRoot/BattleUI/SkillButton0/CDText");
    EXPECT_TRUE(QuadsOf(Draw(), cd->gameObject()).empty());
    cd->text = "3";
    EXPECT_EQ(QuadsOf(Draw(), cd->gameObject()).size(), 2u) << "the shadow, then the digit";
    cd->text = "12";
    // Two digits, each with its shadow.
    EXPECT_EQ(QuadsOf(Draw(), cd->gameObject()).size(), 4u);
}

TEST_F(ScreenTemplateTest, PooledItemKeepsThePlaceCodeGivesIt) {
    Object* hud = world->Find("UIRoot/BattleUI");
    Object* fresh = engine::Instantiate("ui/DamageText", hud);
    ASSERT_NE(fresh, nullptr);
    // The template's own place: centred at (840, 960) with a size of 200 x 60.
    ExpectRectNear(CanvasRect(fresh), {840 - 100, 960 - 30}, {200, 60});

    Object* placed = engine::Instantiate("ui/DamageText", hud);
    placed->transform()->setLocalPosition({0, 0, 0});  // before any layout has run
    // The local position counts from the parent's pivot at (540, 960), so zero replaces the
    // template's offset and the first layout must not bring it back.
    ExpectRectNear(CanvasRect(placed), {540 - 100, 960 - 30}, {200, 60});
    EXPECT_EQ(placed->GetComponent<engine::RectTransform>()->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(ScreenTemplateTest, AnUnknownEnumNameIsALoadError) {
    std::vector<std::string> errors;
    // The listener is handed a view of the message, so the text is copied into a string before it
    // is kept.
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    EXPECT_EQ(engine::Instantiate("ui/BadEnum"), nullptr);
    // Done before the assertions, as a failed one returns at once and would leave a listener that
    // refers to a vector already gone.
    engine::Log::Unsubscribe(id);
    ASSERT_FALSE(errors.empty());
    // The message has to name both the field and the template, so that the author of the data can
    // find the mistake.
    EXPECT_NE(errors[0].find("fillMethod"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("ui/BadEnum"), std::string::npos) << errors[0];
}

}  // namespace
