// A template or sprite that is not there: said once by its path at error level, and not looked for
// on disk again until the roots are set anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace {

struct MissCase {
    const char* name;
    bool sprite;
    const char* file;  // what makes the path exist, written after the misses
    const char* said;
};

void PrintTo(const MissCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourceMiss : public ::testing::TestWithParam<MissCase> {
protected:
    void SetUp() override {
        saved_ = engine::Resources::Roots();
        engine::Resources::SetRoots({root.path()});
        engine::Log::SetEchoToStderr(false);
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(id_);
        engine::Log::SetEchoToStderr(true);
        engine::Resources::SetRoots(saved_);
    }
    bool Load(const char* path) const {
        return GetParam().sprite ? engine::Resources::LoadSprite(path) != nullptr
                                 : engine::Resources::LoadTemplate(path) != nullptr;
    }

    TempFolder root{"ld-resource-miss"};
    std::vector<std::string> errors;

private:
    std::vector<std::filesystem::path> saved_;
    int id_ = 0;
};

TEST_P(ResourceMiss, IsSaidOnceAndNotSearchedAgain) {
    EXPECT_FALSE(Load("Effect/Lost"));
    EXPECT_FALSE(Load("Effect/Lost"));
    EXPECT_EQ(errors, std::vector<std::string>{GetParam().said});

    // Found on disk only now: the remembered miss still answers, without a search and without a word.
    root.Write(GetParam().file,
               GetParam().sprite ? R"({"size": [2, 2], "color": [1, 0, 0, 1]})" : R"({"name": "Lost"})");
    EXPECT_FALSE(Load("Effect/Lost"));
    EXPECT_EQ(errors.size(), 1u);

    engine::Resources::SetRoots({root.path()});
    EXPECT_TRUE(Load("Effect/Lost"));
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ResourceMiss,
    ::testing::Values(MissCase{"Template", false, "Effect/Lost.json", "Template 'Effect/Lost' is missing"},
                      MissCase{"Sprite", true, "Effect/Lost.sprite.json", "Sprite 'Effect/Lost' is missing"}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return std::string(info.param.name); });

// A broken template is said once as well.
TEST(ResourceBroken, TemplateIsSaidOnce) {
    TempFolder root{"ld-resource-broken"};
    const auto saved = engine::Resources::Roots();
    engine::Resources::SetRoots({root.path()});
    root.Write("Broken.json", "{ not json");
    std::vector<std::string> errors;
    engine::Log::SetEchoToStderr(false);
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(engine::Resources::LoadTemplate("Broken"), nullptr);
    EXPECT_EQ(engine::Resources::LoadTemplate("Broken"), nullptr);
    engine::Log::Unsubscribe(id);
    engine::Log::SetEchoToStderr(true);
    engine::Resources::SetRoots(saved);
    EXPECT_EQ(errors, std::vector<std::string>{"Broken: not valid JSON"});
}

}  // namespace
