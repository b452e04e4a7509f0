/*
 * Builds object trees from JSON templates inside a fresh world and checks what comes out: field
 * values, references, placement, nesting, and the refusal of bad or overly deep input. TestProbe
 * is the component the templates fill in; its registered fields take the values and its Awake
 * records what was already resolved at that moment. The fixture makes a new world and points the
 * shared resource roots at the test content before each test, so a test that changes the roots
 * does not disturb the next one here. Failure tests expect a null result and a world with no
 * objects left in it. Text and sprite loading through the same roots is covered as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"

namespace {

enum class ProbeKind { Walker = 0, Runner = 1, Flyer = 2 };

class TestProbe : public engine::Behaviour {
public:
    // The defaults differ from what the "Probe" template is expected to set (hp 10 against 250,
    // speed 1 against 1.5, Walker against Flyer), so a field that was silently skipped fails the
    // test.
    int hp = 10;
    float speed = 1;
    glm::vec3 offset{0.f};
    ProbeKind kind = ProbeKind::Walker;
    std::vector<int> lanes;
    engine::Handle<engine::Transform> aim;
    engine::Handle<engine::Object> self;
    std::vector<engine::Handle<engine::Object>> marks;
    engine::TemplateRef bullet;
    bool awokeWithAim = false;
    const std::string& labelText() const { return label; }

protected:
    // Kept in a flag because a test sees the object only after Instantiate has returned, when it
    // can no longer tell whether the reference was set before or after Awake.
    void Awake() override { awokeWithAim = bool(aim); }

private:
    ENGINE_REFLECTABLE(TestProbe);
    std::string label;  // private on purpose: registration can still bind it
};

}  // namespace

// awokeWithAim is left out of the list on purpose: it is a result of Awake, not something a
// template supplies.
REGISTER_COMPONENT(TestProbe, FIELD(hp), FIELD(speed), FIELD(label), FIELD(offset), FIELD(kind), FIELD(lanes),
                   FIELD(aim), FIELD(self), FIELD(marks), FIELD(bullet));

namespace {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Resources::SetRoots({std::string(LD_TEST_CONTENT_DIR) + "/engine/templates",
                                     std::string(LD_TEST_CONTENT_DIR) + "/engine"});
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(TemplateTest, BuildsTheTreeWithFieldValuesAndReferences) {
    engine::Object* o = engine::Instantiate("Probe");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Zombie");
    EXPECT_EQ(o->tag(), "Enemy");
    EXPECT_EQ(o->layer(), 19);
    auto* p = o->GetComponent<TestProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->hp, 250);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->labelText(), "fast");
    EXPECT_EQ(p->offset, glm::vec3(0, 0.5f, -1));
    EXPECT_EQ(p->kind, ProbeKind::Flyer);
    EXPECT_EQ(p->lanes, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(p->bullet.path, "Nested/Bullet");
    EXPECT_EQ(p->self.Get(), o);
    ASSERT_EQ(p->marks.size(), 2u);  // a list of references, in order
    ASSERT_TRUE(p->marks[0] && p->marks[1]);
    EXPECT_EQ(p->marks[0]->name(), "AimPoint");
    EXPECT_EQ(p->marks[1]->name(), "Body");
    ASSERT_TRUE(p->aim);
    EXPECT_EQ(p->aim->gameObject()->name(), "AimPoint");
    EXPECT_TRUE(p->awokeWithAim) << "references resolve before Awake";

    // Yaw 90 turns forward (0,0,1) into +x; the body's scale 2 doubles the aim point's offset.
    const glm::vec3 aimWorld = p->aim->position();
    // The root sits at (1, 2, 3), so x and z stay the root's own and only y gains the doubled
    // offset: 2 + 2.4 = 4.4.
    EXPECT_NEAR(aimWorld.x, 1, 1e-5);
    EXPECT_NEAR(aimWorld.y, 2 + 2.4f, 1e-5);
    EXPECT_NEAR(aimWorld.z, 3, 1e-5);
    const glm::vec3 fwd = o->transform()->forward();
    EXPECT_NEAR(fwd.x, 1, 1e-5);
    EXPECT_NEAR(fwd.z, 0, 1e-5);

    engine::Object* hidden = o->FindChild("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    // The search skips inactive objects unless told otherwise: one probe without the flag, two
    // once inactive children count too.
    EXPECT_EQ(o->GetComponentsInChildren<TestProbe>().size(), 1u);
    EXPECT_EQ(o->GetComponentsInChildren<TestProbe>(true).size(), 2u);
}

TEST_F(TemplateTest, ParentKeepsTheTemplatesLocalPlacement) {
    engine::Object* holder = world->CreateObject("holder");
    holder->transform()->setPosition({10, 0, 0});
    engine::Object* o = engine::Instantiate("Probe", holder);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->parent(), holder);
    EXPECT_EQ(o->transform()->localPosition(), glm::vec3(1, 2, 3));
    // The local x of 1 is added to the holder's 10, giving 11 in the world.
    EXPECT_NEAR(o->transform()->position().x, 11, 1e-5);
}

TEST_F(TemplateTest, NestedTemplateTakesTheEntrysPlacement) {
    engine::Object* o = engine::Instantiate("WithNested");
    ASSERT_NE(o, nullptr);
    engine::Object* loaded = o->FindChild("Loaded");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->transform()->localPosition(), glm::vec3(0, 0, 2));
    ASSERT_NE(loaded->GetComponent<TestProbe>(), nullptr);
    EXPECT_EQ(loaded->GetComponent<TestProbe>()->hp, 1);
}

struct BadCase {
    const char* path;
};
// Keeps test names stable for CTest (the default prints raw bytes).
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.path;
}

class BrokenTemplate : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BrokenTemplate, YieldsNoneAndLeavesNothingBehind) {
    EXPECT_EQ(engine::Instantiate(GetParam().path), nullptr);
    // A null result alone is not enough: objects made before the error was met would still be
    // counted here.
    EXPECT_EQ(world->objectCount(), 0u);
}

// The first root itself ends in "templates", so "../templates/Probe" would lead straight back into
// it; it must be refused for its form, not because the target is absent. The absolute path and the
// backslash are refused likewise.
INSTANTIATE_TEST_SUITE_P(Files, BrokenTemplate,
                         ::testing::Values(BadCase{"UnknownField"}, BadCase{"UnknownType"},
                                           BadCase{"WrongValue"}, BadCase{"MissingChild"},
                                           BadCase{"SelfLoop"}, BadCase{"Broken"}, BadCase{"DoesNotExist"},
                                           BadCase{"../templates/Probe"}, BadCase{"/etc/passwd"},
                                           BadCase{"Nested\\Bullet"}));

// An object with `levels` levels of children below it, built by moves (a JSON copy recurses).
nlohmann::json TreeOfDepth(int levels) {
    nlohmann::json node = {{"name", "Leaf"}};
    for (int i = 0; i < levels; ++i) {
        nlohmann::json parent = {{"name", "Level"}, {"children", nlohmann::json::array()}};
        // The node is moved from here and given a new value on the next line, so each pass wraps
        // the previous tree in one more level.
        parent["children"].push_back(std::move(node));
        node = std::move(parent);
    }
    return node;
}

TEST_F(TemplateTest, DeepTreesStopWithAnErrorInsteadOfTheStack) {
    struct Case {
        int levels;
        bool parses;
    };
    // The limit counts the root: 63 levels below it make 64 nested objects, which still parse, and
    // 64 levels make 65, which do not. 3000 is far beyond the limit.
    for (Case c : {Case{63, true}, Case{64, false}, Case{3000, false}}) {
        std::string error;
        auto t = engine::Template::Parse("Deep", TreeOfDepth(c.levels), error);
        EXPECT_EQ(t != nullptr, c.parses) << c.levels << " levels: " << error;
        if (!c.parses) {
            // Checking the message makes sure the parse failed for its depth and not for some
            // other error in the generated tree.
            EXPECT_NE(error.find("nest deeper than 64"), std::string::npos) << error;
        }
    }
}

TEST_F(TemplateTest, LongChainOfIncludedTemplatesStops) {
    const auto root = std::filesystem::temp_directory_path() / "ld_template_chain";
    // Clears what an interrupted earlier run may have left, since the cleanup at the end would not
    // have been reached.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Chain");
    // T0 includes T1, T1 includes T2 and so on up to T3000, which exists and ends the chain. No
    // path occurs twice, so looking for repeats would not stop this; the length itself has to.
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before they are read.
    for (int i = 0; i < 3000; ++i)
        std::ofstream(root / "Chain" / ("T" + std::to_string(i) + ".json"))
            << nlohmann::json{{"children", {{{"template", "Chain/T" + std::to_string(i + 1)}}}}}.dump();
    std::ofstream(root / "Chain" / "T3000.json") << R"({"name":"End"})";
    engine::Resources::SetRoots({root});
    EXPECT_EQ(engine::Instantiate("Chain/T0"), nullptr);
    EXPECT_EQ(world->objectCount(), 0u);
    std::filesystem::remove_all(root);
}

TEST_F(TemplateTest, TextResourcesAreConfinedToTheRoots) {
    EXPECT_EQ(engine::Resources::LoadText("text/Greeting"), std::optional<std::string>("hello\r\nworld"));
    // The path would lead back to the very file that loaded one line earlier, so only the ".." in
    // it can be the reason for the refusal.
    EXPECT_EQ(engine::Resources::LoadText("text/../text/Greeting"), std::nullopt);
    EXPECT_EQ(engine::Resources::LoadText("text/Missing"), std::nullopt);
}

}  // namespace

namespace {

TEST_F(TemplateTest, SpritesComeFromPngsOrPlaceholderDescriptions) {
    auto blue = engine::Resources::LoadSprite("sprites/Blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->width, 3);
    EXPECT_EQ(blue->height, 3);
    // Pixels are four bytes in the order red, green, blue, alpha; this is the first one, opaque
    // blue.
    EXPECT_EQ(std::vector<uint8_t>(blue->rgba.begin(), blue->rgba.begin() + 4),
              (std::vector<uint8_t>{0, 0, 255, 255}));

    auto red = engine::Resources::LoadSprite("sprites/Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width, 4);
    EXPECT_EQ(red->height, 2);
    EXPECT_EQ(red->rgba.size(), 4u * 2u * 4u);
    EXPECT_EQ(std::vector<uint8_t>(red->rgba.end() - 4, red->rgba.end()),
              (std::vector<uint8_t>{255, 0, 128, 255}));
    // Compares the pointers, not the pixels: a second load must hand out the same sprite.
    EXPECT_EQ(engine::Resources::LoadSprite("sprites/Red"), red) << "cached";

    EXPECT_EQ(engine::Resources::LoadSprite("sprites/Empty"), nullptr);
    EXPECT_EQ(engine::Resources::LoadSprite("sprites/Missing"), nullptr);
}

}  // namespace
