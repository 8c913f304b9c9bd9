/*
 * Measures generated meshes instead of comparing vertex lists: Inspect derives closedness, signed
 * volume and normal agreement from the triangles, and the tests compare the volume with formulas.
 * Vertices pass through Weld first, because a mesh may repeat a position with different normals
 * and edges can then be matched only by place. Inspect needs whole triangles and a normal for each
 * vertex. The other tests cover winding, pencil wear and the bookkeeping of Mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/mesh_builders.h"

namespace platform {
namespace {

using Key = std::tuple<long, long, long>;

// Rounds to a grid of 1/10000, so 0.5 and 0.50001 both give 5000 and count as one point.
Key Weld(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

struct Closure {
    bool closed = true;        // every edge has exactly one partner running the other way
    double volume = 0;         // positive when the faces look outwards
    bool normalsAgree = true;  // each vertex normal leans the way its face looks
};

// The flags start true and are only ever cleared, so a mesh without triangles keeps both and is
// told apart by its volume of 0.
Closure Inspect(const Mesh& mesh) {
    std::map<Key, int> ids;
    auto id = [&](uint32_t v) {
        // emplace leaves an existing entry alone and returns it, so a repeated position gets its
        // first id and a new one the next number.
        return ids.emplace(Weld(mesh.Positions()[v]), static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    Closure out;
    const auto& idx = mesh.Indices();
    const auto& pos = mesh.Positions();
    const auto& nrm = mesh.Normals();
    for (size_t i = 0; i < idx.size(); i += 3) {
        uint32_t t[3] = {idx[i], idx[i + 1], idx[i + 2]};
        int w[3] = {id(t[0]), id(t[1]), id(t[2])};
        // Edges keep their direction: corners 0, 1, 2 add 0-1, 1-2 and 2-0, and the neighbour
        // across the first must add 1-0.
        for (int k = 0; k < 3; ++k) ++edges[{w[k], w[(k + 1) % 3]}];
        Vec3 a = pos[t[0]], b = pos[t[1]], c = pos[t[2]];
        // Signed volume of the tetrahedron from the origin to this triangle; the parts outside a
        // closed shape cancel. Corners (1,0,0), (0,1,0) and (0,0,1) give 1/6.
        out.volume += Vec3::Dot(a, Vec3::Cross(b, c)) / 6.0;
        Vec3 face = Vec3::Cross(b - a, c - a);
        // A triangle of exactly zero area has a zero face vector, so it clears the flag too.
        for (uint32_t v : t)
            if (Vec3::Dot(face, nrm[v]) <= 0) out.normalsAgree = false;
    }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) out.closed = false;
    }
    return out;
}

struct ShapeCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    double expectedVolume;
    double tolerance;  // relative; faceted shapes fall short of the round ones
};

TEST(MeshBuilders, VolumesAreClosedWithOutwardNormals) {
    const double pi = 3.14159265358979;
    // Area of a regular hexagon with corner radius 0.08. The pencil is 0.78 of prism plus a third
    // of the 0.22 cone.
    const double hex = 3.0 * std::sqrt(3.0) / 2.0 * 0.08 * 0.08;
    // A cup: up the outside, over the rim, down the inside to the floor.
    const Vec2 cupProfile[] = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0.4f, 1}, {0.4f, 0.1f}, {0, 0.1f}};
    // The inner box grown by the radius: faces, edge quarter-cylinders and corner eighths.
    const double r = 0.25, ix = 0.5, iy = 1.5, iz = 2.5;
    // The inner box, six slabs, four quarter-cylinders along each axis and eight corners: 1.875 +
    // 2.875 + 0.884 + 0.065 = 5.699, a little under the sharp box's 6.
    const double roundedBoxVolume = ix * iy * iz + 2 * r * (ix * iy + iy * iz + iz * ix) +
                                    pi * r * r * (ix + iy + iz) + 4.0 / 3.0 * pi * r * r * r;
    // A 48-sided ring has about 0.3% less area than its circle, well within the 1% allowed. The
    // capsule's height of 3 includes both caps, leaving 2 for the cylinder. The cup's profile
    // starts and ends on the axis, which closes the lathed surface.
    const ShapeCase cases[] = {
        {"box", MeshBuilder::Box({1, 2, 3}), 6.0, 1e-4},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 48), pi * 0.25 * 2.0, 0.01},
        {"sphere", MeshBuilder::Sphere(0.5f, 48, 32), 4.0 / 3.0 * pi * 0.125, 0.02},
        {"capsule", MeshBuilder::Capsule(0.5f, 3.0f, 48, 12), pi * 0.25 * 2.0 + 4.0 / 3.0 * pi * 0.125, 0.02},
        {"pencil", MeshBuilder::Pencil(), hex * (1.0 - 0.22) + hex * 0.22 / 3.0, 1e-3},
        {"hollow lathe", MeshBuilder::Lathe(cupProfile, 48), pi * (0.25 * 1.0 - 0.16 * 0.9), 0.01},
        {"torus", MeshBuilder::Torus(0.5f, 0.1f, 360.0f, 48, 24), 2.0 * pi * pi * 0.5 * 0.01, 0.02},
        {"rounded box", MeshBuilder::RoundedBox({1, 2, 3}, 0.25f, 8), roundedBoxVolume, 0.01},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(c.mesh->Validate(&error)) << error;
        Closure result = Inspect(*c.mesh);
        EXPECT_TRUE(result.closed);
        EXPECT_TRUE(result.normalsAgree);
        EXPECT_NEAR(result.volume, c.expectedVolume, c.expectedVolume * c.tolerance);
    }
}

TEST(MeshBuilders, FlatShapesFaceTheDocumentedWay) {
    auto plane = MeshBuilder::Plane(2, 4, 3);
    auto quad = MeshBuilder::Quad(1, 1);
    EXPECT_EQ(plane->VertexCount(), 16u);
    // Three segments a side give 4 * 4 vertices and 9 cells of two triangles each.
    EXPECT_EQ(plane->Indices().size(), 3u * 3u * 6u);
    for (auto [mesh, facing] : {std::pair{plane, Vec3::Up()}, std::pair{quad, Vec3::Back()}}) {
        const auto& p = mesh->Positions();
        const auto& i = mesh->Indices();
        for (size_t t = 0; t < i.size(); t += 3) {
            Vec3 n = Vec3::Cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]);
            EXPECT_GT(Vec3::Dot(n, facing), 0.0f);
        }
    }
    EXPECT_FLOAT_EQ(plane->GetBounds().extents.x, 1.0f);
    EXPECT_FLOAT_EQ(plane->GetBounds().extents.z, 2.0f);
}

TEST(MeshBuilders, PencilWearShortensFromTheTip) {
    PencilMeshOptions options;
    auto pencil = MeshBuilder::Pencil(options);
    ASSERT_EQ(pencil->SubMeshCount(), 2);
    ASSERT_EQ(pencil->BlendShapeCount(), 1);
    EXPECT_EQ(pencil->GetBlendShapeIndex("Wear"), 0);
    EXPECT_FLOAT_EQ(pencil->GetBounds().Min().y, 0.0f);
    EXPECT_FLOAT_EQ(pencil->GetBounds().Max().y, options.length);

    const float body = options.length - options.coneLength;
    for (float weight : {0.0f, 50.0f, 100.0f}) {
        SCOPED_TRACE(weight);
        Mesh worn;
        float weights[] = {weight};
        Mesh::ApplyBlendShapes(*pencil, weights, worn);
        float tipY = worn.GetBounds().Min().y;
        // Weights run from 0 to 100: at 50 the tip has risen by half of body * wearFraction.
        EXPECT_NEAR(tipY, body * options.wearFraction * weight / 100.0f, 1e-5f);
        EXPECT_FLOAT_EQ(worn.GetBounds().Max().y, options.length);  // the back end stays
        // The sharpened cone keeps its shape: it only moves.
        Closure c = Inspect(worn);
        // Vertices that share a position must move alike, or the welded edges would part here.
        EXPECT_TRUE(c.closed);
    }
}

TEST(Mesh, SubMeshesKeepTheirOwnTriangles) {
    Mesh mesh("m");
    mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2}, 1);  // sub-mesh 0 comes into being empty
    mesh.SetTriangles({1, 3, 2, 0, 1, 2}, 0);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<uint32_t>{1, 3, 2, 0, 1, 2}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<uint32_t>{0, 1, 2}));
    mesh.SetTriangles({}, 0);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<uint32_t>{0, 1, 2}));
    // Emptying sub-mesh 0 takes its six indices off the front of the shared list, so sub-mesh 1
    // has to move up to 0 without changing its triangles.
    EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 0u);
    EXPECT_TRUE(mesh.Validate());
}

TEST(Mesh, ValidateNamesTheFault) {
    Mesh mesh("bad");
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 3});
    std::string error;
    EXPECT_FALSE(mesh.Validate(&error));
    EXPECT_NE(error.find("index 3"), std::string::npos);
    mesh.SetTriangles({0, 1, 2});
    mesh.SetNormals({{0, 0, 1}});
    EXPECT_FALSE(mesh.Validate(&error));
    EXPECT_NE(error.find("normals"), std::string::npos);
}

TEST(Mesh, ChangesAreVersionedAndCopiesAreNewMeshes) {
    auto box = MeshBuilder::Box();
    uint64_t v = box->Version();
    box->SetUv(3, std::vector<Vec4>(box->VertexCount(), Vec4{0, 0, 7, 0}));
    EXPECT_GT(box->Version(), v);
    EXPECT_FLOAT_EQ(box->Uv(3)[5].z, 7.0f);
    Mesh copy = *box;
    EXPECT_NE(copy.Id(), box->Id());
    EXPECT_EQ(copy.Uv(3).size(), box->VertexCount());
    EXPECT_TRUE(box->Uv(9).empty());
}

}  // namespace
}  // namespace platform
