/*
 * Feeds the include checker small made-up sources and compares what it reports with the exact text
 * of the layer rules. Most cases go through one parameterised test, which passes a path and a
 * two-line text straight to CheckFile, so the named files need not exist. The tree test instead
 * writes a few files into a temporary folder and lets CheckTree find them. Both share the rule
 * texts held as constants, so rewording a rule in the checker means changing the matching constant
 * here.
 */
#include "LayerRules.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"

namespace {

// One include and the verdict expected for it. The members point at string literals, so a case
// owns nothing and can be copied freely.
struct IncludeCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // characters GoogleTest accepts in a name.
    const char* name;
    // Only the text of the path counts. Folder and extension both decide: the same detail include
    // passes from engine/physics/Collider.cpp and is refused from engine/physics/Collider.h.
    const char* file;
    // The directive as written in a source, without its line break; the test adds that.
    const char* line;
    const char* reason;  // empty: allowed
};

// Empty on purpose: it only binds the parameter type to the suite name used by the test and its
// instantiation.
class LayerRulesTest : public ::testing::TestWithParam<IncludeCase> {};

// Runs once per case, expecting either no finding or exactly one with the right line and reason.
TEST_P(LayerRulesTest, JudgesOneInclude) {
    const IncludeCase& c = GetParam();
    const auto found = layercheck::CheckFile(c.file, std::string("#pragma once\n") + c.line + "\n");
    if (std::string(c.reason).empty()) {
        // The message is built only when the expectation fails, and then the list holds at least
        // one finding, so front() has something to return.
        EXPECT_TRUE(found.empty()) << layercheck::Describe(found.front());
    } else {
        // An assertion rather than an expectation: it ends the test before an empty list is
        // indexed below.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].line, 2);
        EXPECT_EQ(found[0].reason, c.reason);
    }
}

// Holds however the path is spelled: "combat/Tech.h" behind a src/ prefix, angle brackets and
// spaces around the hash all end in this reason.
constexpr const char* kData = "src/data/ includes no other game folder";
// Applies to headers and sources of the folder alike; data/ is the one other game folder its cases
// may include.
constexpr const char* kProfile = "src/profile/ may include only data/; call upward through a hook it owns";
// Quoted and bracketed spellings both count, while glm stays allowed to game code.
constexpr const char* kPlatform = "game code reaches SDL, OpenGL, Bullet and curl only through the engine";
constexpr const char* kEngine = "engine/ never includes game code";
// Takes the place of the physics rule when a public header inside engine/physics/ includes its own
// detail header.
constexpr const char* kPublicDetail = "a public header includes no detail/ header";
// Given to engine folders outside physics, such as engine/render/, and to game code.
constexpr const char* kPhysicsDetail = "engine/physics/detail/ is private to engine/physics/";
// Sources such as engine/net/Http.cpp may include these libraries, and so may headers under
// detail/ or engine/render/gl/.
constexpr const char* kPublicPlatform =
    "a public engine header pulls in no SDL, OpenGL, Bullet or curl header";

// Allowed and refused includes stand side by side, so a rule that grows too wide fails as surely
// as one that misses. A folder without a layer is reported whether it includes or is included, and
// that reason is spelled out in the case because it contains the folder's name. The closing lambda
// turns the case name into the test name, giving for example
// Folders/LayerRulesTest.JudgesOneInclude/DataReadsItself.
INSTANTIATE_TEST_SUITE_P(
    Folders, LayerRulesTest,
    ::testing::Values(
        IncludeCase{"DataReadsItself", "src/data/Global.cpp", "#include \"data/Global.h\"", ""},
        IncludeCase{"DataReadsTheEngine", "src/data/Global.cpp", "#include \"engine/core/Random.h\"", ""},
        IncludeCase{"DataBareNameIsItsOwnFolder", "src/data/IOHelper.cpp", "#include \"IOHelperKeys.h\"", ""},
        IncludeCase{"DataClimbsToProfile", "src/data/Global.cpp", "#include \"profile/DeviceClock.h\"",
                    kData},
        IncludeCase{"DataClimbsToScreens", "src/data/Global.cpp", "  #  include \"screens/SettingUI.h\"",
                    kData},
        IncludeCase{"DataClimbsThroughSrcPrefix", "src/data/Global.cpp", "#include \"src/combat/Tech.h\"",
                    kData},
        IncludeCase{"ProfileReadsTheModel", "src/profile/LootManager.cpp", "#include \"data/DataTables.h\"",
                    ""},
        IncludeCase{"ProfileClimbsToBattle", "src/profile/LootManager.cpp",
                    "#include \"battle/BattleManager.h\"", kProfile},
        IncludeCase{"ProfileHeaderClimbsToCombat", "src/profile/DataManager.h", "#include \"combat/Tech.h\"",
                    kProfile},
        IncludeCase{"CombatReadsScreensAndModel", "src/combat/AttClass.cpp", "#include \"screens/BagUI.h\"",
                    ""},
        IncludeCase{"ScreensReadProfile", "src/screens/BagUI.cpp", "#include \"profile/DataManager.h\"", ""},
        IncludeCase{"UnknownGameFolder", "src/tutorial/Guide.cpp", "#include \"data/Global.h\"",
                    "src/tutorial/ has no place in the layers"},
        IncludeCase{"UnknownFolderIncluded", "src/battle/X.cpp", "#include \"tutorial/Guide.h\"",
                    "src/tutorial/ has no place in the layers"},
        IncludeCase{"CommentedIncludeIgnored", "src/data/Global.cpp", "// #include \"profile/DeviceClock.h\"",
                    ""},
        IncludeCase{"GameTakesSdl", "src/ui/ErrorMsg.cpp", "#include <SDL2/SDL.h>", kPlatform},
        IncludeCase{"GameTakesGl", "src/battle/X.cpp", "#include <GL/gl.h>", kPlatform},
        IncludeCase{"GameTakesBullet", "src/enemies/X.cpp", "#include <btBulletDynamicsCommon.h>", kPlatform},
        IncludeCase{"GameTakesCurl", "src/services/X.cpp", "#include <curl/curl.h>", kPlatform},
        IncludeCase{"GameTakesGlm", "src/battle/X.cpp", "#include <glm/glm.hpp>", ""},
        IncludeCase{"GameTakesQuotedSdl", "src/ui/ErrorMsg.cpp", "#include \"SDL.h\"", kPlatform},
        IncludeCase{"GameTakesQuotedBullet", "src/enemies/X.cpp", "#include \"btBulletDynamicsCommon.h\"",
                    kPlatform},
        IncludeCase{"ProfileClimbsInBrackets", "src/profile/LootManager.cpp",
                    "#include <battle/BattleManager.h>", kProfile},
        IncludeCase{"DataClimbsInBracketsThroughSrc", "src/data/Global.cpp", "#include <src/ui/UIManager.h>",
                    kData},
        IncludeCase{"EngineTakesGameFolderInBrackets", "engine/core/World.cpp",
                    "#include <battle/BattleManager.h>", kEngine},
        IncludeCase{"EngineHeaderTakesQuotedSdl", "engine/platform/Application.h", "#include \"SDL.h\"",
                    kPublicPlatform},
        IncludeCase{"HeroReadsEnemiesAndAudio", "src/hero/HeroController.cpp",
                    "#include \"audio/SoundManager.h\"", ""},
        IncludeCase{"AudioReadsUi", "src/audio/SoundFront.cpp", "#include \"ui/UIManager.h\"", ""},
        IncludeCase{"ProfileClimbsToHero", "src/profile/DataManager.cpp",
                    "#include \"hero/HeroController.h\"", kProfile},
        IncludeCase{"ProfileClimbsToAudio", "src/profile/DataManager.cpp", "#include \"audio/SoundFront.h\"",
                    kProfile},
        IncludeCase{"EngineTakesGameFolder", "engine/core/World.cpp", "#include \"combat/AttClass.h\"",
                    kEngine},
        IncludeCase{"EngineTakesSrcPath", "engine/core/World.h", "#include \"src/data/Global.h\"", kEngine},
        IncludeCase{"EngineSourceTakesOwnDetail", "engine/physics/Collider.cpp",
                    "#include \"engine/physics/detail/PhysicsInternal.h\"", ""},
        IncludeCase{"EngineDetailTakesBullet", "engine/physics/detail/PhysicsInternal.h",
                    "#include <btBulletDynamicsCommon.h>", ""},
        IncludeCase{"EnginePublicHeaderTakesDetail", "engine/physics/Collider.h",
                    "#include \"engine/physics/detail/PhysicsInternal.h\"", kPublicDetail},
        IncludeCase{"OtherEngineFolderTakesDetail", "engine/render/Camera.cpp",
                    "#include \"engine/physics/detail/PhysicsInternal.h\"", kPhysicsDetail},
        IncludeCase{"GameTakesEngineDetail", "src/combat/AttClass.cpp",
                    "#include \"engine/physics/detail/PhysicsInternal.h\"", kPhysicsDetail},
        IncludeCase{"EnginePublicHeaderTakesBullet", "engine/physics/Physics.h",
                    "#include <btBulletDynamicsCommon.h>", kPublicPlatform},
        IncludeCase{"EngineBackendHeaderTakesGl", "engine/render/gl/GLShader.h", "#include <GL/gl.h>", ""},
        IncludeCase{"EngineSourceTakesCurl", "engine/net/Http.cpp", "#include <curl/curl.h>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The check over a tree: a planted climbing include is found and named, clean files are not.
TEST(LayerTreeTest, NamesThePlantedClimbingInclude) {
    TempFolder root("ld-layers");
    root.Write("src/data/Global.cpp", "#include \"data/Global.h\"\n#include \"engine/core/Log.h\"\n");
    root.Write(
        "src/profile/LootManager.cpp",
        "#include \"profile/LootManager.h\"\n\n#include \"combat/AttClass.h\"\n#include \"data/Global.h\"\n");
    // The allowed direction: battle code reads the profile layer below it.
    root.Write("src/battle/BattleManager.cpp", "#include \"profile/DataManager.h\"\n");
    root.Write("engine/core/World.h", "#pragma once\n#include <vector>\n");
    // The same text in a .cpp of this folder would break the profile rule, so a second finding
    // here would mean the extension was ignored.
    root.Write("src/profile/notes.txt", "#include \"battle/BattleManager.h\"\n");  // not a source

    const auto found = layercheck::CheckTree(root.path());
    // Exactly one finding also shows that the other files passed, and it guards the index below.
    ASSERT_EQ(found.size(), 1u);
    // Fixes the whole printed form: path relative to the checked root, line, included name, then
    // the rule.
    EXPECT_EQ(layercheck::Describe(found[0]),
              "src/profile/LootManager.cpp:3: includes \"combat/AttClass.h\": " + std::string(kProfile));
}

}  // namespace
