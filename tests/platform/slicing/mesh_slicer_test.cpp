/*
 * Checks that cutting a triangle mesh with a plane gives two solid parts. The tests build a closed
 * mesh, slice it, and pass the result to ExpectPartsOf, which asks that both parts be watertight,
 * add up to the original volume and stay on their own side of the plane. Further tests cover the
 * slot, normals and texture coordinates of the cut faces, cross-sections with several loops or
 * holes, rejected input, and the path through render meshes and object space.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <tuple>

#include "mesh_builders.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/slicing/mesh_slicer.h"
#include "platform/slicing/mesh_slicing.h"

using namespace platform;
using namespace slicing_test;

namespace {

using Key = std::tuple<float, float, float>;
// Adding 0.0f turns -0.0 into +0.0. Beyond that the match is exact, with no tolerance, so
// triangles meeting at a cut edge must carry identical coordinates there or the edge counts as
// open.
Key K(Vec3 p) {
    return {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
}

// Closed and consistently wound: welding by position, every directed edge appears exactly
// once and its reverse exactly once, and no triangle collapses to a line.
::testing::AssertionResult IsClosed(const SliceGeometry& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (const auto& list : m.subMeshes) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            Vec3 p[3] = {m.positions[list[i]], m.positions[list[i + 1]], m.positions[list[i + 2]]};
            // The cross product's length is twice the triangle's area, so this catches slivers
            // whose corners coincide or lie on one line.
            if (Vec3::Cross(p[1] - p[0], p[2] - p[0]).Length() <= 1e-12f) {
                return ::testing::AssertionFailure() << "degenerate triangle " << i / 3;
            }
            // Neighbours with the same winding run along their shared edge in opposite directions:
            // one adds b to c, the other c to b. A flipped triangle would give one direction a
            // count of 2 and the other 0.
            for (int e = 0; e < 3; ++e) ++edges[{K(p[e]), K(p[(e + 1) % 3])}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        int back = reverse == edges.end() ? 0 : reverse->second;
        if (count != 1 || back != 1) {
            auto [x, y, z] = edge.first;
            return ::testing::AssertionFailure() << "edge from (" << x << ", " << y << ", " << z << ") used "
                                                 << count << " times forward and " << back << " times back";
        }
    }
    return ::testing::AssertionSuccess();
}

// Sums unsigned triangle areas, so winding plays no part. The slot must exist; an empty one gives
// 0.
float CapArea(const SliceGeometry& m, size_t slot) {
    float area = 0;
    const auto& list = m.subMeshes[slot];
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        Vec3 a = m.positions[list[i]], b = m.positions[list[i + 1]], c = m.positions[list[i + 2]];
        area += 0.5f * Vec3::Cross(b - a, c - a).Length();
    }
    return area;
}

void ExpectPartsOf(const SliceGeometry& whole, const SliceParts& parts, const Plane& plane) {
    EXPECT_TRUE(IsClosed(parts.lower));
    EXPECT_TRUE(IsClosed(parts.upper));
    float lower = SignedVolume(parts.lower), upper = SignedVolume(parts.upper), total = SignedVolume(whole);
    // A part without triangles has no edges and passes IsClosed, so the volume test is what rules
    // it out. It also fails a part that is wound inside out.
    EXPECT_GT(lower, 0.0f);
    EXPECT_GT(upper, 0.0f);
    // The tolerance grows with the mesh but not below 1e-4: a volume of 8 allows 8e-4.
    EXPECT_NEAR(lower + upper, total, 1e-4f * std::max(1.0f, total));
    // Lower is the side with negative plane distance. Vertices on the cut belong to both parts,
    // hence the small allowance either way.
    for (Vec3 p : parts.lower.positions) EXPECT_LE(plane.GetDistanceToPoint(p), 1e-4f);
    for (Vec3 p : parts.upper.positions) EXPECT_GE(plane.GetDistanceToPoint(p), -1e-4f);
}

}  // namespace

TEST(MeshSlicer, CubeSplitsIntoTwoClosedPartsWhoseVolumesAddUp) {
    SliceGeometry cube = MakeBox({0, 0, 0}, {1, 1, 1});
    ASSERT_NEAR(SignedVolume(cube), 1.0f, 1e-5f);
    const Plane planes[] = {
        Plane::FromNormalAndPoint({0, 1, 0}, {0, 0.25f, 0}),         // level cut: 0.75 / 0.25
        Plane::FromNormalAndPoint({1, 2, 0.5f}, {0.1f, 0, 0.05f}),   // oblique, quad cross-section
        Plane::FromNormalAndPoint({1, 1, 1}, {0.2f, 0.1f, 0.1f}),    // hexagonal cross-section
        Plane::FromNormalAndPoint({1, 0, -1}, {0, 0, 0}),            // through four corners
        Plane::FromNormalAndPoint({0, 0, 1}, {0, 0, 0.5f - 1e-7f}),  // a hair inside a face
    };
    for (const Plane& plane : planes) {
        SCOPED_TRACE(::testing::Message() << "plane " << plane.normal.x << " " << plane.normal.y << " "
                                          << plane.normal.z << " " << plane.distance);
        auto parts = SliceByPlane(cube, plane);
        // The address picks out the last plane, which works only while the loop variable is a
        // reference into the array.
        if (&plane == &planes[4]) {
            EXPECT_FALSE(parts.has_value());  // closer than the tolerance: the plane only touches
            continue;
        }
        ASSERT_TRUE(parts.has_value());
        ExpectPartsOf(cube, *parts, plane);
    }
    auto level = SliceByPlane(cube, planes[0]);
    EXPECT_NEAR(SignedVolume(level->lower), 0.75f, 1e-5f);
    EXPECT_NEAR(SignedVolume(level->upper), 0.25f, 1e-5f);
}

TEST(MeshSlicer, CutFacesGoToTheirOwnSlotWithPlanarUvsAndFlatNormals) {
    // The split box fills slots 0 and 1, so the cut faces land in a new slot 2.
    SliceGeometry box = MakeBox({0, 0, 0}, {2, 1, 1}, /*split=*/true);
    ASSERT_EQ(box.subMeshes.size(), 2u);
    Plane plane = Plane::FromNormalAndPoint({1, 0, 0}, {0.3f, 0, 0});
    SliceOptions options;
    options.capUvScale = 2.0f;
    auto parts = SliceByPlane(box, plane, options);
    ASSERT_TRUE(parts.has_value());
    for (const SliceGeometry* part : {&parts->lower, &parts->upper}) {
        ASSERT_EQ(part->subMeshes.size(), 3u);
        EXPECT_FALSE(part->subMeshes[0].empty());
        EXPECT_FALSE(part->subMeshes[1].empty());
        // The box is 1 by 1 across X, so each cap has area 1 whatever the UV scale.
        EXPECT_NEAR(CapArea(*part, 2), 1.0f, 1e-5f);
        // The lower part keeps x below 0.3, so its cap looks towards +X and the upper one's
        // towards -X.
        Vec3 outward = part == &parts->lower ? Vec3{1, 0, 0} : Vec3{-1, 0, 0};
        for (uint32_t i : part->subMeshes[2]) {
            Vec3 p = part->positions[i];
            EXPECT_NEAR(p.x, 0.3f, 1e-6f);
            EXPECT_EQ(part->normals[i], outward);
            // The plane basis for +X runs along Z and Y; mapping is in plane units.
            EXPECT_NEAR(std::fabs(part->uv[0][i].x), std::fabs(p.z) * 2.0f, 1e-5f);
            EXPECT_NEAR(std::fabs(part->uv[0][i].y), std::fabs(p.y) * 2.0f, 1e-5f);
        }
    }
    // Side faces cut in half keep interpolated texture coordinates along the cut.
    bool foundMidUv = false;
    // On the +Z face u runs from 0 at x = -1 to 1 at x = 1, so the cut at 0.3 must give (0.3 + 1)
    // / 2 = 0.65.
    for (size_t i = 0; i < parts->lower.positions.size(); ++i) {
        if (std::fabs(parts->lower.positions[i].x - 0.3f) < 1e-6f &&
            std::fabs(parts->lower.uv[0][i].x - 0.65f) < 1e-5f) {
            foundMidUv = true;
        }
    }
    EXPECT_TRUE(foundMidUv);
}

TEST(MeshSlicer, ShardsCutAgainShareTheCutFaceSlot) {
    SliceGeometry box = MakeBox({0, 0, 0}, {1, 1, 0.1f});
    auto first = SliceByPlane(box, Plane::FromNormalAndPoint({1, 0.3f, 0}, {0, 0, 0}));
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->lower.subMeshes.size(), 2u);
    SliceOptions again;
    // Slot 1 already holds the first cut's faces. Naming it here adds the new caps to it, so the
    // count stays at 2 instead of growing with each cut.
    again.capSubMesh = 1;
    auto second =
        SliceByPlane(first->lower, Plane::FromNormalAndPoint({-0.2f, 1, 0}, {-0.2f, 0.1f, 0}), again);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->lower.subMeshes.size(), 2u);
    EXPECT_EQ(second->upper.subMeshes.size(), 2u);
    ExpectPartsOf(first->lower, *second, Plane::FromNormalAndPoint({-0.2f, 1, 0}, {-0.2f, 0.1f, 0}));
}

TEST(MeshSlicer, CrossSectionsWithSeveralLoopsAndHoles) {
    SliceGeometry frame = MakeFrame(3.0f, 1.0f, 1.0f);
    // The footprint is 3 * 3 less the 1 * 1 hole, times a height of 1.
    ASSERT_NEAR(SignedVolume(frame), 8.0f, 1e-4f);

    // Level cut: one square ring with a square hole.
    Plane level = Plane::FromNormalAndPoint({0, 1, 0}, {0, 0.2f, 0});
    auto ring = SliceByPlane(frame, level);
    ASSERT_TRUE(ring.has_value());
    ExpectPartsOf(frame, *ring, level);
    // The frame reaches from y = -0.5 to 0.5, so a cut at 0.2 leaves 0.7 of its height below.
    EXPECT_NEAR(SignedVolume(ring->lower), 8.0f * 0.7f, 1e-4f);

    // Upright cut through both sides of the frame: two separate rectangles.
    Plane upright = Plane::FromNormalAndPoint({1, 0, 0.1f}, {0.05f, 0, 0});
    auto halves = SliceByPlane(frame, upright);
    ASSERT_TRUE(halves.has_value());
    ExpectPartsOf(frame, *halves, upright);

    // Two boxes in one mesh cut by one plane give two loops as well.
    SliceGeometry pair = MakeBox({-2, 0, 0}, {1, 1, 1});
    SliceGeometry other = MakeBox({2, 0, 0}, {1, 2, 1});
    // Taken before the append: the second box's indices start at 0 and must be shifted past the
    // first box's 24 vertices.
    uint32_t base = static_cast<uint32_t>(pair.positions.size());
    pair.positions.insert(pair.positions.end(), other.positions.begin(), other.positions.end());
    pair.normals.insert(pair.normals.end(), other.normals.begin(), other.normals.end());
    pair.uv[0].insert(pair.uv[0].end(), other.uv[0].begin(), other.uv[0].end());
    for (uint32_t i : other.subMeshes[0]) pair.subMeshes[0].push_back(base + i);
    auto both = SliceByPlane(pair, level);
    ASSERT_TRUE(both.has_value());
    ExpectPartsOf(pair, *both, level);
    EXPECT_NEAR(CapArea(both->lower, 1), 1.0f + 1.0f, 1e-5f);
    EXPECT_NEAR(CapArea(ring->upper, 1), 9.0f - 1.0f, 1e-4f);
}

TEST(MeshSlicer, RandomPlanesThroughASphereKeepBothPartsClosed) {
    SliceGeometry sphere = MakeSphere(1.0f, 12, 16);
    // Tests the input first, so that a later failure points at the slicer and not at the sphere.
    ASSERT_TRUE(IsClosed(sphere));
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 50; ++i) {
        Vec3 normal{unit(rng), unit(rng), unit(rng)};
        // A very short random vector gives a poorly defined direction.
        if (normal.Length() < 0.1f) continue;
        // The point can lie up to 0.6 * sqrt(3), about 1.04, from the centre, so a plane may miss
        // the unit sphere.
        Plane plane = Plane::FromNormalAndPoint(normal, Vec3{unit(rng), unit(rng), unit(rng)} * 0.6f);
        SCOPED_TRACE(i);
        auto parts = SliceByPlane(sphere, plane);
        if (!parts) continue;  // missed the sphere entirely
        ExpectPartsOf(sphere, *parts, plane);
    }
}

TEST(MeshSlicer, MissesAndBadInput) {
    SliceGeometry cube = MakeBox({0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(SliceByPlane(cube, Plane::FromNormalAndPoint({0, 1, 0}, {0, 3, 0})).has_value());
    // A plane lying on a face only touches the cube.
    EXPECT_FALSE(SliceByPlane(cube, Plane::FromNormalAndPoint({0, 1, 0}, {0, 0.5f, 0})).has_value());
    EXPECT_FALSE(SliceByPlane(SliceGeometry{}, Plane{}).has_value());

    LogCapture log;
    SliceGeometry broken = cube;
    // Three indices go in so that the list still holds whole triangles and only the range of 999
    // is at fault.
    broken.subMeshes[0].push_back(999);
    broken.subMeshes[0].push_back(0);
    broken.subMeshes[0].push_back(1);
    EXPECT_FALSE(SliceByPlane(broken, Plane{}).has_value());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "refers to vertex 999"));

    SliceGeometry uneven = cube;
    uneven.uv[0].pop_back();
    EXPECT_FALSE(SliceByPlane(uneven, Plane{}).has_value());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "attribute arrays"));

    EXPECT_FALSE(SliceByPlane(cube, Plane{{0, 0, 0}, 0}).has_value());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "no normal"));

    // An open box (no lid) is still cut; the open cross-section is reported and left uncapped.
    SliceGeometry open = cube;
    // The first six indices are the top face, the first quad MakeBox adds. The upright plane at x
    // = 0 then crosses the gap, which leaves its outline open.
    open.subMeshes[0].erase(open.subMeshes[0].begin(), open.subMeshes[0].begin() + 6);
    log.Clear();
    auto parts = SliceByPlane(open, Plane::FromNormalAndPoint({1, 0, 0}, {0, 0, 0}));
    ASSERT_TRUE(parts.has_value());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "not closed along the cut"));
    // The cap slot is still created, just empty, so slot numbers stay the same for capped and
    // uncapped parts.
    EXPECT_TRUE(parts->lower.subMeshes[1].empty());
}

TEST(MeshSlicing, RenderMeshesAndPlanesInObjectSpace) {
    SliceGeometry box = MakeBox({0, 0, 0}, {2, 2, 0.1f});
    Mesh pane("pane");
    WriteSliceGeometry(box, pane);
    // Set after the geometry is written, as the channel needs one entry per vertex.
    pane.SetUv(2, std::vector<Vec4>(pane.VertexCount(), Vec4{0.5f, 0.5f, 0, 1}));

    // The pane stands scaled by 2 and moved: a world plane x = 3 is x = 0.5 in its own space.
    Mat4 toWorld = Mat4::TRS({2, 0, 0}, Quat::Identity(), {2, 2, 2});
    // The inverse takes world space to object space: (3 - 2) / 2 = 0.5. The positive side must
    // stay towards +X, or lower and upper would swap.
    Plane local = TransformPlane(Plane::FromNormalAndPoint({1, 0, 0}, {3, 0, 0}), toWorld.Inverse());
    EXPECT_NEAR(local.GetDistanceToPoint({0.5f, 7, 1}), 0.0f, 1e-5f);
    EXPECT_GT(local.GetDistanceToPoint({1, 0, 0}), 0.0f);

    auto parts = SliceMesh(pane, local);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->lower->GetName(), "pane (lower)");
    EXPECT_EQ(parts->upper->SubMeshCount(), 2);
    EXPECT_NEAR(parts->upper->GetBounds().Min().x, 0.5f, 1e-5f);
    EXPECT_EQ(parts->lower->Uv(2).size(), parts->lower->VertexCount());  // extra channels carried
    SliceGeometry upper = ToSliceGeometry(*parts->upper);
    EXPECT_TRUE(IsClosed(upper));
    EXPECT_NEAR(SignedVolume(ToSliceGeometry(*parts->lower)) + SignedVolume(upper), SignedVolume(box), 1e-5f);
}
