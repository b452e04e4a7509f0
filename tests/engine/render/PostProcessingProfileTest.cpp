/*
 * Reads lists of post-processing profiles from JSON and checks that each entry yields a separate
 * profile with defaults for omitted settings, and that a bad entry makes the read fail with a
 * reason in the context.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/PostProcessing.h"
#include "engine/resource/TypeRegistry.h"

namespace {

using Profiles = std::vector<std::shared_ptr<engine::PostProcessingProfile>>;

// A list of profiles as a template writes it: each entry a new profile of its own.
TEST(PostProcessingProfileRead, EachEntryMakesItsOwnProfile) {
    engine::FieldContext ctx;
    Profiles out;
    const auto j =
        nlohmann::json::parse(R"([ { "name": "Street", "antialiasing": false }, { "name": "Harbour" } ])");
    ASSERT_TRUE(engine::fields::Read(j, out, ctx, "profiles")) << (ctx.errors.empty() ? "" : ctx.errors[0]);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->name, "Street");
    EXPECT_FALSE(out[0]->antialiasing);
    EXPECT_EQ(out[1]->name, "Harbour");
    EXPECT_TRUE(out[1]->antialiasing);  // the default
    // Shared pointers compare by address, so this asks for two objects, not for different
    // contents.
    EXPECT_NE(out[0], out[1]);
    Profiles again;
    ASSERT_TRUE(engine::fields::Read(j, again, ctx, "profiles"));
    // Reading the same JSON again must not hand back the earlier profiles, or an edit to one would
    // show in both.
    EXPECT_NE(again[0], out[0]);
}

TEST(PostProcessingProfileRead, ABadEntryIsRefusedWithItsReason) {
    struct Case {
        const char* json;
        const char* said;
    };
    const Case cases[] = {
        {R"([ "Street" ])", "must list profiles as objects"},
        {R"([ { "name": "Street", "bloom": true } ])", "no setting 'bloom'"},
        {R"([ { "antialiasing": "yes" } ])", "antialiasing"},
        {R"([ { "name": 3 } ])", "name"},
    };
    for (const Case& c : cases) {
        // A new context per case keeps errors[0] the reason for this entry, not one left by an
        // earlier case.
        engine::FieldContext ctx;
        Profiles out;
        EXPECT_FALSE(engine::fields::Read(nlohmann::json::parse(c.json), out, ctx, "profiles")) << c.json;
        ASSERT_FALSE(ctx.errors.empty()) << c.json;
        EXPECT_NE(ctx.errors[0].find(c.said), std::string::npos) << ctx.errors[0];
    }
}

}  // namespace
