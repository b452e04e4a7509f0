/*
 * Checks the tool that finds mutable statics and compares them with the table of process-wide
 * state in the architecture document. The first suite gives FindStatics one snippet at a time and
 * expects one owner and name, or nothing. The next test covers the table side, reading names out
 * of a document and matching a static against them. The last joins both halves over a temporary
 * tree, first with a static missing from the table and then with it added.
 */
#include "StaticRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

struct DeclarationCase {
    const char* name;
    // Matters beyond the message: for a static outside any class the file's base name serves as
    // the owner, so ErrorMsg.cpp gives "ErrorMsg::shown".
    const char* file;
    // A whole small source with its line breaks, since some declarations run over two lines.
    const char* text;
    const char* found;  // "Owner::name" of the one mutable static, or empty for none
};

class StaticRulesTest : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(StaticRulesTest, FindsTheMutableStatic) {
    const DeclarationCase& c = GetParam();
    const auto found = staticcheck::FindStatics(c.file, c.text);
    if (std::string(c.found).empty()) {
        EXPECT_TRUE(found.empty()) << staticcheck::Describe(found.front());
    } else {
        // Stops the test before the index below if nothing was found, and fails too when one
        // declaration is reported twice.
        ASSERT_EQ(found.size(), 1u);
        // Owner and name are joined as the table writes them; a nested class gives owner "P::W"
        // and name "Hook", so "P::W::Hook".
        EXPECT_EQ(found[0].owner + "::" + found[0].name, c.found);
    }
}

// The first half must be found, the second half must not. What counts is whether the variable
// itself can change: a const pointee leaves the pointer movable, so DeviceClock::clock is
// reported, while a const vector is not. A namespace-scope variable counts without the word
// static, and its namespace is left out of the owner, hence Font::g_default. Static functions,
// ordinary members, out-of-class member definitions and text inside comments or strings must stay
// silent.
const DeclarationCase kCases[] = {
    DeclarationCase{"InlineStaticMember", "src/ui/A.h",
                    "class A {\npublic:\n    inline static int Count = 0;\n};\n", "A::Count"},
    DeclarationCase{"StaticMemberWithBraces", "src/ui/A.h",
                    "struct A {\n    static std::array<int, 3> Slots{};\n};\n", "A::Slots"},
    DeclarationCase{"NestedClassMember", "src/profile/P.h",
                    "class P {\npublic:\n    struct W {\n        inline static std::function<int(int)> "
                    "Hook;\n    };\n};\n",
                    "P::W::Hook"},
    DeclarationCase{"FunctionPointerMember", "src/profile/S.h",
                    "struct S {\n    inline static double (*Total)(int id) = nullptr;\n};\n", "S::Total"},
    DeclarationCase{
        "TemplateArgumentsOverTwoLines", "src/data/F.h",
        "struct F {\n    inline static std::function<void(const std::string& a,\n        int b)> Play;\n};\n",
        "F::Play"},
    DeclarationCase{"FunctionLocalStatic", "src/ui/ErrorMsg.cpp",
                    "namespace {\nstd::vector<int>& List() {\n    static std::vector<int> shown;\n    return "
                    "shown;\n}\n}\n",
                    "ErrorMsg::shown"},
    DeclarationCase{"NamespaceScopeVariable", "engine/ui/Font.cpp",
                    "namespace engine {\nnamespace {\nstd::shared_ptr<Font> g_default;\n}\n}\n",
                    "Font::g_default"},
    DeclarationCase{"PointerToConstStillMoves", "src/profile/DeviceClock.cpp",
                    "const DeviceClock*& installed() {\n    static const DeviceClock* clock = nullptr;\n    "
                    "return clock;\n}\n",
                    "DeviceClock::clock"},
    DeclarationCase{"ConstexprMember", "src/ui/A.h", "struct A {\n    static constexpr int kSize = 4;\n};\n",
                    ""},
    DeclarationCase{"ConstMember", "src/ui/A.h",
                    "struct A {\n    static inline const std::string Path = \"UI/A\";\n};\n", ""},
    DeclarationCase{"ConstLocal", "src/ui/A.cpp",
                    "int F() {\n    static const std::vector<int> none;\n    return 0;\n}\n", ""},
    DeclarationCase{
        "StaticFunctions", "src/ui/A.h",
        "class A {\n    static void Reset();\n    static std::vector<int> Build(int a,\n        int b);\n    "
        "static bool Ok() { return true; }\n};\n",
        ""},
    DeclarationCase{
        "PlainMembersAndLocals", "src/ui/A.h",
        "class A {\n    int count_ = 0;\n    void F() { int n = 0; std::vector<int> v{1, 2}; }\n};\n", ""},
    DeclarationCase{"MemberDefinitionOutsideItsClass", "engine/physics/Physics.cpp",
                    "namespace engine {\nbool Physics::autoSyncTransforms = true;\n}\n", ""},
    DeclarationCase{
        "CommentsAndStrings", "src/ui/A.cpp",
        "// static int hidden = 0;\n/* static int also; */\nconst char* const kText = \"static int x;\";\n",
        ""},
    DeclarationCase{"EnumAndUsing", "src/ui/A.h",
                    "enum class Kind { A, B };\nusing Map = std::map<int, int>;\nstruct A;\n", ""}};

INSTANTIATE_TEST_SUITE_P(Declarations, StaticRulesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a found static by hand for the lookup. The line is fixed at 1 because these cases vary
// only file, owner and name.
bool Listed(const char* file, const char* owner, const char* name, const std::set<std::string>& listed) {
    return staticcheck::IsListed({file, 1, owner, name}, listed);
}

// The table lists owners' names in backticks of its own section only; `Owner::*` takes them all.
TEST(StaticTableTest, ReadsTheProcessWideStateSection) {
    // The sections before and after hold names in backticks as well, so reading too early or too
    // far would add Early::count or Late::count. Backticked text that is no qualified name is
    // skipped.
    const auto listed = staticcheck::ListedNames(
        "## Layers\n`Early::count`\n## Process-wide state\n| `A::Count`, `B::*` | A | test reset |\n"
        "| `engine::Log::s` and `not a name` |\n## Test support\n`Late::count`\n");
    EXPECT_EQ(listed, (std::set<std::string>{"A::Count", "B::*", "engine::Log::s"}));
    EXPECT_TRUE(Listed("src/a.h", "A", "Count", listed));
    EXPECT_TRUE(Listed("src/b.h", "B", "anything", listed));
    // The table may spell the namespace although the found owner is plain Log.
    EXPECT_TRUE(Listed("engine/core/Log.cpp", "Log", "s", listed));
    // Listing A::Count covers that one name, unlike the star entry for B.
    EXPECT_FALSE(Listed("src/a.h", "A", "Other", listed));
    EXPECT_FALSE(Listed("src/c.h", "Early", "count", listed));
    // Outside a class the file names the owner, also by the part before an underscore.
    EXPECT_TRUE(Listed("src/data/B_Sound.cpp", "B_Sound", "requests", listed));
}

// The check over a tree: the planted unlisted static is named, the listed one passes.
TEST(StaticTreeTest, NamesThePlantedUnlistedStatic) {
    TempFolder root("ld-statics");
    root.Write("docs/ARCHITECTURE.md",
               "# Map\n## Process-wide state\n| `Counter::Listed` | `Counter` | test reset |\n## Next\n");
    root.Write("src/battle/Counter.h",
               "#pragma once\nclass Counter {\npublic:\n    inline static int Listed = 0;\n\n"
               "    inline static int Planted = 0;\n    static constexpr int kMax = 9;\n};\n");
    root.Write("engine/core/Clean.cpp", "namespace engine {\nconstexpr int kLimit = 3;\n}\n");
    // Would be a second finding if text files were read as sources.
    root.Write("src/battle/notes.txt", "static int NotASource = 0;\n");

    const auto missing = staticcheck::CheckTree(root.path());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(
        staticcheck::Describe(missing[0]),
        "src/battle/Counter.h:6: `Counter::Planted` is a mutable static missing from the Process-wide state "
        "table");

    // Only the document changes between the two checks, so the finding must vanish because of the
    // new entry. This section also has no heading after it and has to be read to the end of the
    // file.
    root.Write("docs/ARCHITECTURE.md",
               "## Process-wide state\n| `Counter::Listed`, `Counter::Planted` | `Counter` | test reset |\n");
    EXPECT_TRUE(staticcheck::CheckTree(root.path()).empty());
}

}  // namespace
