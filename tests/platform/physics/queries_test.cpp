/*
 * Casts rays at collision shapes and asks them for closest points, comparing the answers with
 * values worked out by hand. Most tests build a PhysicsWorld, give a shape its geometry and pose,
 * and query it without stepping the simulation. They cover the hit point, normal and texture
 * coordinate, the filters for layers, triggers and distance, and the order of hits. Broken mesh
 * data must end as an empty mesh that rays pass through.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "physics_test_util.h"

namespace platform {
namespace {

using test::TexturedQuad;

// A name for failure messages and a function that gives a newly created shape its geometry. A
// plain function pointer is enough because the lambdas in the table capture nothing; one with a
// capture would not convert.
struct ShapeCase {
    const char* name;
    void (*make)(PhysicsShape&);
};

// Each shape spans x in [-1, 1] at the origin, so a ray from x = -5 along +x meets it at 4.
const ShapeCase kShapes[] = {
    {"sphere", [](PhysicsShape& s) { s.SetSphere({}, 1); }},
    {"box", [](PhysicsShape& s) { s.SetBox({}, {2, 2, 2}); }},
    {"capsule", [](PhysicsShape& s) { s.SetCapsule({}, 0.5f, 2, 0); }},
    {"convex mesh",
     [](PhysicsShape& s) {
         MeshData cube;
         // The three low bits of i pick the signs of x, y and z, so i = 5 (binary 101) gives (1,
         // -1, 1). No indices are set: the convex shape has to come from the corner points alone.
         for (int i = 0; i < 8; ++i) cube.positions.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f});
         s.SetMesh(TriangleMesh::Create(cube), true);
     }},
};

TEST(RaycastTest, HitsEachShapeAtItsSurfaceAndMissesFromInside) {
    for (const ShapeCase& c : kShapes) {
        PhysicsWorld world;
        PhysicsShape* shape = world.CreateShape();
        c.make(*shape);
        ShapeHit hit;
        ASSERT_TRUE(world.Raycast({{-5, 0, 0}, {1, 0, 0}}, hit)) << c.name;
        EXPECT_NEAR(hit.distance, 4, 1e-4f) << c.name;
        EXPECT_NEAR(hit.point.x, -1, 1e-4f) << c.name;
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f) << c.name;
        EXPECT_EQ(hit.shape, shape);
        // The surface is 4 away, so a limit of 3.9 stops the ray just short of it.
        EXPECT_FALSE(world.Raycast({{-5, 0, 0}, {1, 0, 0}}, hit, 3.9f)) << c.name << ": beyond max distance";
        EXPECT_FALSE(world.Raycast({{0, 0, 0}, {1, 0, 0}}, hit)) << c.name << ": starts inside";
        EXPECT_FALSE(world.Raycast({{-5, 3, 0}, {1, 0, 0}}, hit)) << c.name << ": passes by";
    }
}

TEST(RaycastTest, FollowsTheShapePoseAndScale) {
    PhysicsWorld world;
    PhysicsShape* box = world.CreateShape();
    box->SetBox({0.5f, 0, 0}, {1, 1, 1});
    box->SetPose({10, 0, 0}, Quat::AngleAxis(90, Vec3::Up()), {2, 2, 2});
    // The centre offset (0.5, 0, 0) is scaled to 1 and turned onto -z: the box spans z in [-2, 0].
    ShapeHit hit;
    ASSERT_TRUE(world.Raycast({{10, 0, 5}, {0, 0, -1}}, hit));
    EXPECT_NEAR(hit.point.z, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.z, 1, 1e-4f);
    // The second ray comes from the other side. Together the two hits pin both the offset and the
    // doubled size, which one face alone could not tell apart.
    ASSERT_TRUE(world.Raycast({{10, 0, -5}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.point.z, -2, 1e-4f);
}

TEST(RaycastTest, TextureCoordinateOfATexturedQuad) {
    PhysicsWorld world;
    PhysicsShape* quad = world.CreateShape();
    quad->SetMesh(TriangleMesh::Create(TexturedQuad(2, 1)), false);
    quad->SetPose({0, 0, 5}, {});
    struct Case {
        float x, y, u, v;
    };
    // The quad is 2 wide and 1 high, so u = x / 2 and v = y: (1.5, 0.9) gives (0.75, 0.9). Its two
    // triangles meet on the diagonal y = x / 2. The first two cases lie on that seam, the next two
    // above it and the last below it, so both triangles and their shared edge are tried.
    for (Case c : {Case{1, 0.5f, 0.5f, 0.5f}, Case{0.5f, 0.25f, 0.25f, 0.25f}, Case{1.5f, 0.9f, 0.75f, 0.9f},
                   Case{0.1f, 0.8f, 0.05f, 0.8f}, Case{1.9f, 0.05f, 0.95f, 0.05f}}) {
        ShapeHit hit;
        ASSERT_TRUE(world.Raycast({{c.x, c.y, 0}, {0, 0, 1}}, hit)) << c.x << "," << c.y;
        EXPECT_NEAR(hit.distance, 5, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.x, c.u, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(hit.textureCoord.y, c.v, 1e-5f) << c.x << "," << c.y;
        EXPECT_GE(hit.triangleIndex, 0);
        EXPECT_NEAR(hit.normal.z, -1, 1e-5f);  // faces the ray
    }
    // From behind: the mesh is hit from both sides.
    ShapeHit back;
    ASSERT_TRUE(world.Raycast({{1, 0.5f, 9}, {0, 0, -1}}, back));
    EXPECT_NEAR(back.textureCoord.x, 0.5f, 1e-5f);
    EXPECT_NEAR(back.normal.z, 1, 1e-5f);
}

TEST(RaycastTest, TextureCoordinateFollowsAScaledTurnedMesh) {
    PhysicsWorld world;
    PhysicsShape* quad = world.CreateShape();
    quad->SetMesh(TriangleMesh::Create(TexturedQuad(1, 1)), false);
    // Turned to face +x and stretched: local x runs along world -z (scaled by 4), y up (by 2).
    quad->SetPose({3, 0, 0}, Quat::AngleAxis(90, Vec3::Up()), {4, 2, 1});
    ShapeHit hit;
    ASSERT_TRUE(world.Raycast({{0, 1.5f, -1}, {1, 0, 0}}, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    // The ray passes z = -1 and y = 1.5. Undoing the scale gives local x = 1 / 4 = 0.25 and local
    // y = 1.5 / 2 = 0.75, which are also the UVs because the unscaled quad is 1 x 1.
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
}

TEST(RaycastTest, LayersTriggersAndOrder) {
    PhysicsWorld world;
    // Puts a thin wall across the ray at the given x, so the walls at 1 to 4 are met in the order
    // of their x and the shape reported tells which filters applied.
    auto wall = [&](float x, int layer, bool trigger) {
        PhysicsShape* s = world.CreateShape();
        s->SetBox({}, {0.2f, 4, 4});
        s->SetPose({x, 0, 0}, {});
        s->SetLayer(layer);
        s->SetTrigger(trigger);
        return s;
    };
    PhysicsShape* trigger = wall(1, Layers::Default, true);
    PhysicsShape* ignored = wall(2, Layers::IgnoreRaycast, false);
    PhysicsShape* pencilCase = wall(3, Layers::PencilCase, false);
    PhysicsShape* plain = wall(4, Layers::Default, false);
    Ray ray{{0, 0, 0}, {1, 0, 0}};
    ShapeHit hit;
    ASSERT_TRUE(world.Raycast(ray, hit));
    EXPECT_EQ(hit.shape, trigger);  // triggers are seen by default
    // The trigger at 1 is skipped and the wall at 2 is outside the default mask, which leaves the
    // one at 3.
    ASSERT_TRUE(world.Raycast(ray, hit, 100, LayerMask::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.shape, pencilCase);  // "Ignore Raycast" is left out
    ASSERT_TRUE(world.Raycast(ray, hit, 100, LayerMask::FromLayer(Layers::PencilCase)));
    EXPECT_EQ(hit.shape, pencilCase);
    // Everything() includes the "Ignore Raycast" layer, so now the wall at 2 is the first solid
    // one.
    ASSERT_TRUE(world.Raycast(ray, hit, 100, LayerMask::Everything(), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.shape, ignored);
    // The world setting decides for calls that pass no trigger argument. An explicit Collide, as
    // in the cast after next, overrides it.
    world.SetQueriesHitTriggers(false);
    ASSERT_TRUE(world.Raycast(ray, hit, 100, LayerMask::Everything()));
    EXPECT_EQ(hit.shape, ignored);
    ASSERT_TRUE(world.Raycast(ray, hit, 100, LayerMask::Everything(), QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.shape, trigger);

    std::vector<ShapeHit> all = world.RaycastAll(ray, 100, LayerMask::Everything(), QueryTriggerInteraction::Collide);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].shape, trigger);
    EXPECT_EQ(all[1].shape, ignored);
    EXPECT_EQ(all[2].shape, pencilCase);
    EXPECT_EQ(all[3].shape, plain);
    // A disabled shape drops out of queries although it still exists in the world.
    plain->SetEnabled(false);
    EXPECT_EQ(world.RaycastAll(ray, 100, LayerMask::Everything(), QueryTriggerInteraction::Collide).size(), 3u);
}

TEST(RaycastTest, NearestTriangleOfALargeMesh) {
    // A folded grid: two parallel sheets; the ray must report the near one whatever the tree order.
    MeshData data;
    // 40 cells a side need 41 x 41 = 1681 vertices per sheet. Sheet 0 lies at z = 3 and sheet 1 at
    // z = 1.
    const int n = 40;
    for (int sheet = 0; sheet < 2; ++sheet) {
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) data.positions.push_back({i * 0.1f, j * 0.1f, sheet == 0 ? 3.0f : 1.0f});
        }
    }
    for (int sheet = 0; sheet < 2; ++sheet) {
        // Sheet 1 starts at vertex 1681, after all the vertices of sheet 0.
        uint32_t base = static_cast<uint32_t>(sheet * (n + 1) * (n + 1));
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                // The cell's first corner; one row further is n + 1 vertices on. With j = 1 and i
                // = 2 in sheet 0, a is 43 and the cell's corners are 43, 44, 85 and 84.
                uint32_t a = base + static_cast<uint32_t>(j * (n + 1) + i);
                data.indices.insert(data.indices.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
            }
        }
    }
    PhysicsWorld world;
    world.CreateShape()->SetMesh(TriangleMesh::Create(data), false);
    ShapeHit hit;
    // The point lies inside a triangle, off the grid lines and diagonals. From z = -1 the sheet
    // written last is the nearer one (distance 2); from z = 10 it is the sheet written first
    // (distance 7). Taking the first triangle found would fail in one of the two.
    ASSERT_TRUE(world.Raycast({{2.03f, 1.57f, -1}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
    ASSERT_TRUE(world.Raycast({{2.03f, 1.57f, 10}, {0, 0, -1}}, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-4f);
}

TEST(TriangleMeshTest, BrokenDataIsLoggedAndGivesAnEmptyMesh) {
    struct Case {
        const char* what;
        MeshData data;
        const char* message;
    };
    std::vector<Case> cases;
    // An intact quad with 4 positions, 4 UVs and 6 indices; the cases below each spoil one thing
    // in a copy of it.
    MeshData ok = test::TexturedQuad(1, 1);
    MeshData badIndex = ok;
    badIndex.indices[4] = 9;
    cases.push_back({"index past the end", badIndex, "index 9 is past the 4 positions"});
    MeshData partial = ok;
    partial.indices.pop_back();
    cases.push_back({"partial triangle", partial, "5 indices"});
    MeshData uvs = ok;
    uvs.uvs.pop_back();
    cases.push_back({"uv count", uvs, "3 texture coordinates for 4 positions"});
    MeshData nan = ok;
    nan.positions[1].x = std::nanf("");
    cases.push_back({"not a number", nan, "not a finite number"});
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the checks.
        LogCapture log;
        auto mesh = TriangleMesh::Create(c.data, "Picture");
        EXPECT_TRUE(mesh->Empty()) << c.what;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.message)) << c.what;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "\"Picture\"")) << c.what;
        PhysicsWorld world;
        // Create still returns a mesh object, which a shape must accept. The ray would go through
        // the middle of the intact quad, so a miss shows that no triangle was kept.
        world.CreateShape()->SetMesh(mesh, false);
        ShapeHit hit;
        EXPECT_FALSE(world.Raycast({{0.5f, 0.5f, -1}, {0, 0, 1}}, hit)) << c.what;
    }
}

TEST(ClosestPointTest, OutsidePointsLandOnTheSurfaceInsidePointsStay) {
    for (const ShapeCase& c : kShapes) {
        PhysicsWorld world;
        PhysicsShape* shape = world.CreateShape();
        c.make(*shape);
        shape->SetPose({0, 10, 0}, {});
        Vec3 q = shape->ClosestPoint({-5, 10, 0});
        EXPECT_NEAR(q.x, -1, 1e-4f) << c.name;
        EXPECT_NEAR(q.y, 10, 1e-4f) << c.name;
        // Only 0.1 off the centre in x and y, which is inside all four shapes. The point must come
        // back exactly, hence the comparison without a tolerance.
        Vec3 inside{0.1f, 10.1f, 0};
        EXPECT_EQ(shape->ClosestPoint(inside), inside) << c.name;
    }
    PhysicsWorld world;
    PhysicsShape* box = world.CreateShape();
    box->SetBox({}, {2, 2, 2});
    box->SetPose({}, Quat::AngleAxis(45, Vec3::Up()));
    Vec3 corner = box->ClosestPoint({5, 0, 0});  // the box turned 45 degrees has its edge at x = sqrt(2)
    EXPECT_NEAR(corner.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(corner.z, 0, 1e-4f);
    PhysicsShape* quad = world.CreateShape();
    quad->SetMesh(TriangleMesh::Create(TexturedQuad(2, 2)), false);
    quad->SetPose({0, 0, 20}, {});
    // The quad covers x and y from 0 to 2 at z = 20, so x stays, y = 3 is cut to 2 and z moves
    // onto the plane.
    Vec3 onQuad = quad->ClosestPoint({1, 3, 18});
    EXPECT_NEAR(onQuad.x, 1, 1e-5f);
    EXPECT_NEAR(onQuad.y, 2, 1e-5f);
    EXPECT_NEAR(onQuad.z, 20, 1e-5f);
}

}  // namespace
}  // namespace platform
