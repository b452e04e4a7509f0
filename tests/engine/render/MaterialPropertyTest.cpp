// Colour and float properties by id: one name, one id, and a property set through either is read
// through the other; a renderer's materials edited in place are that renderer's own.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resource/Template.h"

namespace {

using engine::Material;

TEST(MaterialProperty, NameAndIdAreOneProperty) {
    const int rim = Material::PropertyToID("_RimStrongth");
    const int color = Material::PropertyToID("_Color");
    EXPECT_NE(rim, color);
    EXPECT_EQ(Material::PropertyToID(std::string("_Rim") + "Strongth"), rim);
    EXPECT_EQ(Material::PropertyName(rim), "_RimStrongth");
    EXPECT_EQ(Material::PropertyName(-1), "");

    Material m;
    EXPECT_FALSE(m.HasProperty(rim));
    EXPECT_FLOAT_EQ(m.GetFloat(rim), 0);         // unset float
    EXPECT_EQ(m.GetColor(color), glm::vec4(1));  // unset colour: white
    m.SetFloat(rim, 0.667f);
    m.SetColor("_Color", {0.35f, 0.45f, 0.3f, 0.505f});
    EXPECT_TRUE(m.HasProperty("_RimStrongth"));
    EXPECT_FLOAT_EQ(m.GetFloat("_RimStrongth"), 0.667f);
    EXPECT_EQ(m.GetColor(color), glm::vec4(0.35f, 0.45f, 0.3f, 0.505f));
    // Set again: the one property changes, nothing is added.
    m.SetFloat("_RimStrongth", 0.001f);
    EXPECT_FLOAT_EQ(m.GetFloat(rim), 0.001f);
    EXPECT_EQ(m.floats().size(), 1u);
    EXPECT_EQ(m.colors().size(), 1u);
    // A colour and a float of different names do not mix.
    EXPECT_FALSE(m.HasProperty("_OutLineWidth"));
    EXPECT_EQ(m.GetColor(rim), glm::vec4(1));
}

TEST(MaterialProperty, InPlaceEditsStayWithTheirRenderer) {
    engine::World world(std::make_unique<engine::ManualClock>());
    const nlohmann::json json = nlohmann::json::parse(R"({
        "name": "Zombie",
        "components": [ { "type": "MeshRenderer", "mesh": "capsule",
            "material": { "shader": "Own/ToonLitBaseOutLine", "_Color": [0.4, 0.6, 0.3, 1], "_RimStrongth": 0.001 },
            "extraMaterials": [ { "shader": "Own/ToonLitAlpha", "_Color": [1, 1, 1, 1] } ] } ] })");
    std::string error;
    auto tmpl = engine::Template::Parse("Zombie", json, error);
    ASSERT_TRUE(tmpl) << error;
    auto* hit = engine::Instantiate(world, *tmpl)->GetComponent<engine::MeshRenderer>();
    auto* other = engine::Instantiate(world, *tmpl)->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(hit->materialCount(), 2u);
    EXPECT_EQ(hit->materialAt(2), nullptr);

    const int rim = Material::PropertyToID("_RimStrongth");
    const int color = Material::PropertyToID("_Color");
    hit->materialAt(0)->SetFloat(rim, 0.667f);
    hit->materialAt(1)->SetColor(color, {1, 1, 1, 0.5f});
    // The whole list reads what was set in place.
    const auto list = hit->materials();
    EXPECT_FLOAT_EQ(list[0].GetFloat(rim), 0.667f);
    EXPECT_FLOAT_EQ(list[1].GetColor(color).a, 0.5f);
    EXPECT_FLOAT_EQ(list[0].GetColor(color).a, 1);
    // Each instance has its own materials, as after a whole write: the other one and a new one
    // from the same template keep the template's look.
    EXPECT_FLOAT_EQ(other->material.GetFloat(rim), 0.001f);
    EXPECT_FLOAT_EQ(other->extraMaterials[0].GetColor(color).a, 1);
    auto* fresh = engine::Instantiate(world, *tmpl)->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(fresh->material.GetFloat(rim), 0.001f);
    // A copy taken before an edit keeps what it had.
    Material copy = hit->material;
    hit->materialAt(0)->SetFloat(rim, 0.25f);
    EXPECT_FLOAT_EQ(copy.GetFloat(rim), 0.667f);
}

}  // namespace
