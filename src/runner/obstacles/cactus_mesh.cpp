/*
 * Builds the mesh of one cactus stage from lathed tubes and spheres. StageParts lists the parts,
 * each with a function that places it and, if it grows, the way it shrinks to a bud.
 * CactusStageMesh merges them, working out a full and a bud position for every vertex. The bud
 * becomes the base mesh and the difference becomes the blend shape, so weight 0 shows buds and
 * full weight the finished stage.
 */
#include "runner/obstacles/cactus_mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"

namespace skrivo {

namespace {

using platform::Quat;
using platform::Vec2;
using platform::Vec3;

constexpr float ColumnRadius = 0.3f;
constexpr float ColumnHeight = 1.25f;
constexpr float ArmRadius = 0.14f;
constexpr int Ribs = 8;
// A fraction of the radius, not a length: the column's 0.3 varies between 0.276 and 0.324.
constexpr float RibDepth = 0.08f;

// A rounded-ended tube along +Y from 0 to `height`.
std::shared_ptr<platform::Mesh> Tube(float radius, float height) {
    // Profile points are (distance from the axis, height). Starting on the axis closes the bottom
    // with a flat disc.
    std::vector<Vec2> profile{{0, 0}, {radius, 0}};
    constexpr int domeSteps = 6;
    // Height where the dome starts. For the column it is 1.25 - 0.3 = 0.95, and the quarter circle
    // then climbs 0.3 to end on the axis at 1.25. A tube shorter than its radius would start its
    // dome at 0 and end higher than asked.
    const float shoulder = std::max(height - radius, 0.0f);
    for (int k = 0; k <= domeSteps; ++k) {
        const float a = 0.5f * platform::kPi * static_cast<float>(k) / domeSteps;
        profile.push_back({radius * std::cos(a), shoulder + radius * std::sin(a)});
    }
    return platform::MeshBuilder::Lathe(profile, 32);
}

// One part of a stage: its mesh placed in the stage, and where it grows from.
struct Part {
    std::shared_ptr<platform::Mesh> mesh;
    std::function<Vec3(Vec3)> place;  // part space to stage space
    int subMesh = 0;
    bool ribbed = false;
    bool grows = false;
    Vec3 budPoint;  // stage space: where a growing part starts
    float budScale = 0.1f;
};

// The column's ribs: the radius swells and sinks `Ribs` times round, normals bent to match.
void Ribbed(Vec3& p, Vec3& n) {
    const float angle = std::atan2(p.z, p.x);
    const float f = 1.0f + RibDepth * std::cos(Ribs * angle);
    // The derivative of f by angle, needed to tilt the normal on the flanks of a rib.
    const float df = -RibDepth * Ribs * std::sin(Ribs * angle);
    const float c = std::cos(angle), s = std::sin(angle);
    // Outward normal of the curve whose radius is f(angle). On a crest or in a trough df is 0 and
    // it points straight out; between them it leans away from the crest.
    const float hx = f * c + df * s, hz = f * s - df * c;
    const float hl = std::sqrt(hx * hx + hz * hz);
    // The horizontal share of the old normal is kept, so the flat bottom and the dome hold their
    // upward or downward slant and only the direction round the axis changes.
    const float radial = std::sqrt(n.x * n.x + n.z * n.z);
    p = {p.x * f, p.y, p.z * f};
    if (hl > 1e-6f) n = Vec3{hx / hl * radial, n.y, hz / hl * radial}.Normalized();
}

std::vector<Part> StageParts(int stage) {
    // Stages add up: stage 0 has 1 part, stage 1 has 3, and stage 2 has 11 (column, four arm
    // tubes, flower centre, five petals).
    std::vector<Part> parts;
    // The column: a bud at first, full from the second stage on.
    Part column{
        Tube(ColumnRadius, ColumnHeight), [](Vec3 p) { return p; }, 0, true, stage == 0, {0, 0, 0}, 0.25f};
    parts.push_back(column);
    if (stage >= 1) {
        // The right arm: out of the column's side, then up.
        const float y = 0.45f;
        // In stage 2 this arm is already full, so its vertices get no growth offset.
        const bool grows = stage == 1;
        const Quat sideways = Quat::Euler(0, 0, -90.0f);
        // Turned to lie along +X, this tube runs from x = 0.12, inside the column, to 0.54. The
        // upright one below stands at x = 0.46, so the two overlap at the elbow. Both share one
        // bud point on the column's side and so emerge from it together.
        parts.push_back({Tube(ArmRadius, 0.42f),
                         [=](Vec3 p) {
                             return sideways * p + Vec3{0.12f, y, 0};
                         },
                         0,
                         false,
                         grows,
                         {ColumnRadius, y, 0},
                         0.05f});
        parts.push_back({Tube(ArmRadius, 0.42f),
                         [=](Vec3 p) {
                             return p + Vec3{0.46f, y, 0};
                         },
                         0,
                         false,
                         grows,
                         {ColumnRadius, y, 0},
                         0.05f});
    }
    if (stage >= 2) {
        // The left arm, higher and shorter, and the flower on top.
        const float y = 0.7f;
        const Quat sideways = Quat::Euler(0, 0, 90.0f);
        parts.push_back({Tube(ArmRadius, 0.38f),
                         [=](Vec3 p) {
                             return sideways * p + Vec3{-0.12f, y, 0};
                         },
                         0,
                         false,
                         true,
                         {-ColumnRadius, y, 0},
                         0.05f});
        parts.push_back({Tube(ArmRadius, 0.3f),
                         [=](Vec3 p) {
                             return p + Vec3{-0.42f, y, 0};
                         },
                         0,
                         false,
                         true,
                         {-ColumnRadius, y, 0},
                         0.05f});
        // Sunk 0.02 below the dome's peak at 1.25, so the flower sits in the column instead of
        // just touching it.
        const Vec3 top{0, ColumnHeight - 0.02f, 0};
        parts.push_back({platform::MeshBuilder::Sphere(0.12f, 16, 10), [=](Vec3 p) { return p + top; }, 1,
                         false, true, top, 0.05f});
        for (int petal = 0; petal < 5; ++petal) {
            // Five petals 72 degrees apart fill the circle. Each is tipped 70 degrees from upright
            // first and then turned to its place round the axis.
            const Quat turn = Quat::Euler(0, petal * 72.0f, 0) * Quat::Euler(0, 0, -70.0f);
            parts.push_back(
                {platform::MeshBuilder::Sphere(0.08f, 12, 8),
                 [=](Vec3 p) {
                     // The offset is added before the turn, so it moves the petal 0.13 outward
                     // along its own tilted axis.
                     return turn * (Vec3::Scale(p, {1.0f, 0.45f, 1.0f}) + Vec3{0, 0.13f, 0}) + top;
                 },
                 1, false, true, top, 0.05f});
        }
    }
    return parts;
}

}  // namespace

std::shared_ptr<platform::Mesh> CactusStageMesh(int stage) {
    stage = std::clamp(stage, 0, CactusStageCount - 1);
    std::vector<Vec3> full, bud, normals;
    std::vector<platform::Vec4> uv;
    std::vector<uint32_t> triangles[2];
    for (const Part& part : StageParts(stage)) {
        // Each part's indices count from 0, so they are shifted by the vertices already merged.
        const auto first = static_cast<uint32_t>(full.size());
        const platform::Mesh& mesh = *part.mesh;
        for (size_t i = 0; i < mesh.VertexCount(); ++i) {
            Vec3 p = mesh.Positions()[i], n = mesh.Normals()[i];
            // Ribs are cut in part space, before placing, because Ribbed measures its angle round
            // the Y axis.
            if (part.ribbed) Ribbed(p, n);
            const Vec3 q = part.place(p);
            // Normals go through the same turn as the positions (the placements only turn,
            // move and, for the petals, flatten a little).
            const Vec3 m = (part.place(p + n * 0.01f) - q).Normalized();
            full.push_back(q);
            normals.push_back(m);
            uv.push_back(mesh.Uv(0)[i]);
            Vec3 b = q;
            if (part.grows) {
                // The column shrinks towards the origin, its height to a quarter (1.25 becomes
                // 0.3125) but its width only to 0.6, so the bud is squat. Other parts shrink
                // evenly towards their bud point: at scale 0.05 a vertex 0.2 away starts 0.01
                // away.
                b = part.ribbed ? Vec3::Scale(q, {0.6f, part.budScale, 0.6f})
                                : part.budPoint + (q - part.budPoint) * part.budScale;
            }
            bud.push_back(b);
        }
        for (uint32_t index : mesh.Indices()) triangles[part.subMesh].push_back(first + index);
    }
    std::vector<Vec3> grow(full.size());
    // Taken before bud is moved into the mesh below. For parts that do not grow the difference is
    // zero.
    for (size_t i = 0; i < full.size(); ++i) grow[i] = full[i] - bud[i];
    auto mesh = std::make_shared<platform::Mesh>("Cactus stage " + std::to_string(stage + 1));
    mesh->SetPositions(std::move(bud));
    // These are the normals of the full form; the bud uses them too.
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(0, std::move(uv));
    mesh->SetTriangles(std::move(triangles[0]), 0);
    // Stages 0 and 1 have no flower and pass an empty list here.
    mesh->SetTriangles(std::move(triangles[1]), 1);
    mesh->AddBlendShape("Grow", std::move(grow));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace skrivo
