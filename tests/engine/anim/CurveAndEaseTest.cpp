/*
 * Checks the two sources of animated values: curves, read from their JSON key lists or built in
 * code and then evaluated at a time, and easing functions evaluated at a fraction from 0 to 1.
 * Both use tables of input and expected output, with a small tolerance where the arithmetic
 * rounds. Malformed key lists must be refused with exactly one error that names the field.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"
#include "engine/resource/TypeRegistry.h"

namespace {

using engine::AnimationCurve;
using engine::Ease;

// Read is called without a namespace and found through its engine arguments. A refused text is
// reported together with its JSON, and the curve is returned all the same, so the caller's own
// check still runs.
engine::AnimationCurve ReadCurve(const char* json) {
    engine::FieldContext ctx;
    AnimationCurve curve;
    EXPECT_TRUE(Read(nlohmann::json::parse(json), curve, ctx, "curve")) << json;
    return curve;
}

// The key list is kept as text, so each case goes through the reader as well as through Evaluate.
struct CurveCase {
    const char* name;
    const char* keys;
    float at;
    float expected;
};
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

// Keys may come in any order, and outside their range the nearest key's value holds: [[0, 0],
// [0.5, 1], [1, 0.25]] read at 4 gives 0.25. A single key therefore makes a constant.
TEST_P(CurveTest, EvaluatesTheTemplateForm) {
    EXPECT_NEAR(ReadCurve(GetParam().keys).Evaluate(GetParam().at), GetParam().expected, 1e-5);
}

// Straight keys follow their segments; [t, v, in, out] keys are cubic between neighbours:
// smoothstep at 0.25 is 3(1/16) - 2(1/64) = 0.15625, the hump with slopes 1 and -1 peaks at 1/4.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveTest,
    ::testing::Values(CurveCase{"StraightRise", "[[0, 0], [0.5, 1], [1, 0]]", 0.25f, 0.5f},
                      CurveCase{"StraightPeak", "[[0, 0], [0.5, 1], [1, 0]]", 0.5f, 1.f},
                      CurveCase{"StraightFall", "[[0, 0], [0.5, 1], [1, 0]]", 0.75f, 0.5f},
                      CurveCase{"HoldsBeforeFirstKey", "[[0.2, 3], [1, 5]]", 0.f, 3.f},
                      CurveCase{"HoldsAfterLastKey", "[[0, 0], [0.5, 1], [1, 0.25]]", 4.f, 0.25f},
                      CurveCase{"KeysInAnyOrder", "[[1, 1], [0, 0]]", 0.5f, 0.5f},
                      CurveCase{"SingleKeyIsConstant", "[[0.3, 7]]", 0.9f, 7.f},
                      CurveCase{"FlatTangentsEaseIn", "[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.25f, 0.15625f},
                      CurveCase{"FlatTangentsMiddle", "[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.5f, 0.5f},
                      CurveCase{"TangentHump", "[[0, 0, 0, 1], [1, 0, -1, 0]]", 0.5f, 0.25f}));

TEST(CurveReadTest, RefusesMalformedKeys) {
    // In turn: no keys at all, a key without a value, a value that is not a number, a key of three
    // numbers where only two or four are valid, and an object in place of the list.
    for (const char* bad : {"[]", "[[0]]", "[[0, \"a\"]]", "[[0, 1, 2]]", "{\"keys\": []}"}) {
        // A new context for every text, so that the count of one error belongs to that text alone.
        engine::FieldContext ctx;
        ctx.file = "fixture";
        AnimationCurve curve;
        EXPECT_FALSE(Read(nlohmann::json::parse(bad), curve, ctx, "recoil")) << bad;
        ASSERT_EQ(ctx.errors.size(), 1u) << bad;
        EXPECT_NE(ctx.errors[0].find("recoil"), std::string::npos) << ctx.errors[0];
    }
}

TEST(CurveReadTest, LinearMatchesTheStraightTemplateForm) {
    // Halfway to neither key: a quarter of the way from 2 to 4 is 2 + 0.25 * 2 = 2.5.
    const AnimationCurve code = AnimationCurve::Linear({{0.f, 2.f}, {1.f, 4.f}});
    EXPECT_FLOAT_EQ(code.Evaluate(0.25f), 2.5f);
    // A curve without keys can be evaluated and gives 0, although the reader refuses an empty
    // list.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

// The OutBounce cases place one point in each of its four arcs, since each arc has its own offset
// and lift.
struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;
};
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// For OutBounce at 0.5 the second arc applies: 0.5 - 1.5/2.75 is about -0.04545, its square times
// 7.5625 is 0.015625, and the lift of 0.75 makes 0.765625.
TEST_P(EaseTest, MatchesTheEasingTables) {
    EXPECT_NEAR(engine::EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-5);
}

// InSine = 1 - cos(t pi/2); OutBounce = 7.5625 t^2 on [0, 1/2.75), then arcs offset by 1.5, 2.25
// and 2.625 over 2.75 lifted by 0.75, 0.9375 and 0.984375.
INSTANTIATE_TEST_SUITE_P(Points, EaseTest,
                         ::testing::Values(EaseCase{"LinearMiddle", Ease::Linear, 0.3f, 0.3f},
                                           EaseCase{"InSineStart", Ease::InSine, 0, 0},
                                           EaseCase{"InSineHalf", Ease::InSine, 0.5f, 0.29289322f},
                                           EaseCase{"InSineEnd", Ease::InSine, 1, 1},
                                           EaseCase{"InQuadHalf", Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{"InQuadLate", Ease::InQuad, 0.9f, 0.81f},
                                           EaseCase{"OutBounceFirstArc", Ease::OutBounce, 0.2f, 0.3025f},
                                           EaseCase{"OutBounceSecondArc", Ease::OutBounce, 0.5f, 0.765625f},
                                           EaseCase{"OutBounceThirdArc", Ease::OutBounce, 0.8f, 0.94f},
                                           EaseCase{"OutBounceLastArc", Ease::OutBounce, 0.95f, 0.98453125f},
                                           EaseCase{"OutBounceEnd", Ease::OutBounce, 1, 1}));

}  // namespace
