/*
 * Builds the primitive shapes as plain vertex and index data and checks their geometry without
 * opening a window. A case names a shape, a detail level and the bounds it must have; the fixture
 * builds that mesh anew for each test, and three parameterised tests look at its size, its normals
 * and its winding. The same tests run over the full builds and the coarser ones, so a cheaper mesh
 * can stand in for the full one without changing size or turning inside out. A last test compares
 * the index counts of the detail levels.
 */
#include "engine/render/gl/MeshData.h"

#include <gtest/gtest.h>

#include <optional>

using engine::MeshData;
using engine::PrimitiveMesh;

namespace {

// One shape at one detail, with what its mesh must satisfy. The trailing members have defaults, so
// the full builds leave them out.
struct MeshCase {
    const char* name;
    PrimitiveMesh mesh;
    // Opposite corners of the bounding box, in the mesh's own units: the capsule is 1 wide and 2
    // high, the plane 10 by 10 and without height.
    glm::vec3 min, max;
    std::optional<glm::vec3> flatNormal;  // flat shapes: every normal; solids point away from the centre
    engine::MeshDetail detail = engine::MeshDetail::Full;
    // cos of the largest angle between a face and its corners' normals: 12 slices and 6 stacks
    // leave 30-degree steps, a corner up to a whole step off its triangle's tilt.
    float faceAgreement = 0.95f;
};
void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name;
}

// gtest sets the parameter before it constructs the fixture, so the member below can already use
// GetParam() in its initialiser.
class MeshDataTest : public ::testing::TestWithParam<MeshCase> {
protected:
    MeshData data = MeshData::Build(GetParam().mesh, GetParam().detail);
};

TEST_P(MeshDataTest, HasTheStandardSize) {
    ASSERT_FALSE(data.vertices.empty());
    // Both start far outside any expected bound and on the wrong side, so the first vertex
    // replaces them. With no vertices they would keep these values, hence the ASSERT before.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], GetParam().min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], GetParam().max[axis], 1e-5f) << "axis " << axis;
    }
}

// The plane and the quad need a stated normal because they lie in a plane through the origin: the
// plane's vertices have y = 0, so the dot product with (0, 1, 0) is 0 and tells nothing about the
// side.
TEST_P(MeshDataTest, NormalsAreUnitAndFaceOutward) {
    for (size_t i = 0; i < data.vertices.size(); ++i) {
        const auto& v = data.vertices[i];
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-5f) << "vertex " << i;
        if (GetParam().flatNormal) {
            EXPECT_NEAR(glm::distance(v.normal, *GetParam().flatNormal), 0.f, 1e-5f) << "vertex " << i;
        } else {
            // The solids are centred on the origin, so a vertex position is also a direction
            // outward. The box corner (0.5, 0.5, 0.5) with normal (1, 0, 0) gives 0.5; a normal
            // turned inward gives -0.5.
            EXPECT_GT(glm::dot(v.normal, v.position), 0.f) << "vertex " << i;
        }
    }
}

// Counter-clockwise seen from outside, and the stored normals belong to the face they sit on.
TEST_P(MeshDataTest, TrianglesWindOutwardAlongTheirNormals) {
    ASSERT_FALSE(data.indices.empty());
    ASSERT_EQ(data.indices.size() % 3, 0u);
    // These checks stop the test before the loop below uses the indices, which would otherwise
    // read outside the vertex array.
    for (uint32_t index : data.indices) ASSERT_LT(index, data.vertices.size());
    for (size_t t = 0; t < data.indices.size(); t += 3) {
        const auto& a = data.vertices[data.indices[t]];
        const auto& b = data.vertices[data.indices[t + 1]];
        const auto& c = data.vertices[data.indices[t + 2]];
        // The order of the corners sets the sign: swapping b and c turns this vector round, and
        // the dot products below become negative.
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        // The length is twice the triangle's area. A triangle with two corners on one point has
        // none, and normalising a zero vector would give NaN, which fails any comparison.
        if (glm::length(cross) < 1e-7f) continue;  // collapsed at a pole
        const glm::vec3 face = glm::normalize(cross);
        // For unit vectors the dot product is the cosine of the angle between them: 0.95 allows
        // about 18 degrees and the 0.85 of the low round shapes about 32, just over their
        // 30-degree step.
        for (const auto* v : {&a, &b, &c})
            EXPECT_GT(glm::dot(face, v->normal), GetParam().faceAgreement) << "triangle " << t / 3;
    }
}

// The solids pass an empty flatNormal and so take the outward check; the plane faces up and the
// quad faces along -z.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshDataTest,
    ::testing::Values(
        MeshCase{"Box", PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
        MeshCase{"Sphere", PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
        MeshCase{"Capsule", PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
        MeshCase{"Cylinder", PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
        MeshCase{"Plane", PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}, glm::vec3(0, 1, 0)},
        MeshCase{"Quad", PrimitiveMesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, glm::vec3(0, 0, -1)}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

// The coarser builds of the round shapes keep the size, the winding and the normals.
INSTANTIATE_TEST_SUITE_P(CoarserBuilds, MeshDataTest,
                         ::testing::Values(MeshCase{"CoarseSphere",
                                                    PrimitiveMesh::Sphere,
                                                    {-0.5f, -0.5f, -0.5f},
                                                    {0.5f, 0.5f, 0.5f},
                                                    {},
                                                    engine::MeshDetail::Coarse},
                                           MeshCase{"LowSphere",
                                                    PrimitiveMesh::Sphere,
                                                    {-0.5f, -0.5f, -0.5f},
                                                    {0.5f, 0.5f, 0.5f},
                                                    {},
                                                    engine::MeshDetail::Low,
                                                    0.85f},
                                           MeshCase{"CoarseCapsule",
                                                    PrimitiveMesh::Capsule,
                                                    {-0.5f, -1, -0.5f},
                                                    {0.5f, 1, 0.5f},
                                                    {},
                                                    engine::MeshDetail::Coarse},
                                           MeshCase{"LowCapsule",
                                                    PrimitiveMesh::Capsule,
                                                    {-0.5f, -1, -0.5f},
                                                    {0.5f, 1, 0.5f},
                                                    {},
                                                    engine::MeshDetail::Low,
                                                    0.85f},
                                           MeshCase{"LowCylinder",
                                                    PrimitiveMesh::Cylinder,
                                                    {-0.5f, -1, -0.5f},
                                                    {0.5f, 1, 0.5f},
                                                    {},
                                                    engine::MeshDetail::Low},
                                           MeshCase{"LowBox",
                                                    PrimitiveMesh::Box,
                                                    {-0.5f, -0.5f, -0.5f},
                                                    {0.5f, 0.5f, 0.5f},
                                                    {},
                                                    engine::MeshDetail::Low}),
                         [](const ::testing::TestParamInfo<MeshCase>& info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // within this list and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A triangle takes three indices, so comparing index counts compares triangle counts. The exact
// figure for the coarse sphere is 16 * 8 * 2 = 256 triangles, or 768 indices, and includes the
// collapsed ones at the poles, which are stored like the others.
TEST(MeshDetailTest, CoarserBuildsHaveFewerTriangles) {
    for (PrimitiveMesh mesh : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
        const size_t full = MeshData::Build(mesh).indices.size();
        const size_t coarse = MeshData::Build(mesh, engine::MeshDetail::Coarse).indices.size();
        const size_t low = MeshData::Build(mesh, engine::MeshDetail::Low).indices.size();
        EXPECT_LT(coarse, full) << int(mesh);
        EXPECT_LT(low, coarse) << int(mesh);
    }
    // 16 slices by 8 stacks, two triangles a band: 256 for the sphere.
    EXPECT_EQ(MeshData::Build(PrimitiveMesh::Sphere, engine::MeshDetail::Coarse).indices.size(), 256u * 3);
}

}  // namespace
