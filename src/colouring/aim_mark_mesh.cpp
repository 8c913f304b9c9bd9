#include "colouring/aim_mark_mesh.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"

namespace skrivo {

namespace {

constexpr int kRingSegments = 48;
// The outline is drawn first and the mark just in front of it.
constexpr float kLayerGap = 0.004f;
// Proportions of the outer radius.
constexpr float kOutlineWidth = 0.07f;
constexpr float kRingInner = 0.72f;
constexpr float kTickInner = 0.22f;
constexpr float kTickHalfWidth = 0.06f;
constexpr float kDotRadius = 0.1f;

// Flat triangles parallel to the XY plane, facing -Z; `z` of a shape is towards -Z.
class MarkBuilder {
public:
    explicit MarkBuilder(float depth) : m_depth(depth) {}

    void Ring(float inner, float outer, platform::Color colour, float z) {
        for (int i = 0; i < kRingSegments; ++i) {
            const float a0 = Angle(i), a1 = Angle(i + 1);
            Quad(Polar(a0, inner), Polar(a0, outer), Polar(a1, outer), Polar(a1, inner), colour, z);
        }
    }

    void Disc(float radius, platform::Color colour, float z) {
        const uint32_t centre = Vertex({0, 0}, colour, z);
        for (int i = 0; i < kRingSegments; ++i) {
            const uint32_t a = Vertex(Polar(Angle(i), radius), colour, z);
            const uint32_t b = Vertex(Polar(Angle(i + 1), radius), colour, z);
            Triangle(centre, a, b);
        }
    }

    // A bar from `from` to `to` (distances from the centre) along the unit direction `dir`.
    void Tick(platform::Vec2 dir, float from, float to, float halfWidth, platform::Color colour, float z) {
        const platform::Vec2 side{-dir.y * halfWidth, dir.x * halfWidth};
        const platform::Vec2 a = dir * from, b = dir * to;
        Quad(a - side, b - side, b + side, a + side, colour, z);
    }

    std::shared_ptr<platform::Mesh> Finish() {
        auto mesh = std::make_shared<platform::Mesh>("AimMark");
        const size_t count = m_positions.size();
        mesh->SetPositions(std::move(m_positions));
        mesh->SetNormals(std::vector<platform::Vec3>(count, platform::Vec3{0, 0, -1}));
        mesh->SetColors(std::move(m_colours));
        mesh->SetUv(0, std::vector<platform::Vec2>(count, platform::Vec2{0.5f, 0.5f}));
        mesh->SetTriangles(std::move(m_triangles));
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    static float Angle(int i) { return 2.0f * platform::kPi * static_cast<float>(i) / kRingSegments; }
    static platform::Vec2 Polar(float angle, float radius) {
        return {std::cos(angle) * radius, std::sin(angle) * radius};
    }

    uint32_t Vertex(platform::Vec2 p, platform::Color colour, float z) {
        m_positions.push_back({p.x, p.y, m_depth - z});
        m_colours.push_back(colour);
        return static_cast<uint32_t>(m_positions.size() - 1);
    }
    // Counter-clockwise in XY seen from +Z is clockwise seen from -Z: the order is flipped so
    // that the front faces -Z.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { m_triangles.insert(m_triangles.end(), {a, c, b}); }
    void Quad(platform::Vec2 a, platform::Vec2 b, platform::Vec2 c, platform::Vec2 d, platform::Color colour,
              float z) {
        const uint32_t i0 = Vertex(a, colour, z), i1 = Vertex(b, colour, z), i2 = Vertex(c, colour, z),
                       i3 = Vertex(d, colour, z);
        Triangle(i0, i1, i2);
        Triangle(i0, i2, i3);
    }

    float m_depth;
    std::vector<platform::Vec3> m_positions;
    std::vector<platform::Color> m_colours;
    std::vector<uint32_t> m_triangles;
};

}  // namespace

std::shared_ptr<platform::Mesh> BuildAimMarkMesh(float radius, platform::Color mark, float depth) {
    const platform::Color outline = platform::Color::White();
    const float w = kOutlineWidth * radius;
    const platform::Vec2 directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    MarkBuilder b(depth);
    // The white outline: each shape of the mark grown by the outline's width.
    b.Ring(kRingInner * radius - w, radius, outline, 0.0f);
    for (platform::Vec2 dir : directions)
        b.Tick(dir, kTickInner * radius - w, kRingInner * radius, kTickHalfWidth * radius + w, outline, 0.0f);
    b.Disc(kDotRadius * radius + w, outline, 0.0f);
    // The mark in its colour.
    b.Ring(kRingInner * radius, radius - w, mark, kLayerGap);
    for (platform::Vec2 dir : directions)
        b.Tick(dir, kTickInner * radius, kRingInner * radius, kTickHalfWidth * radius, mark, kLayerGap);
    b.Disc(kDotRadius * radius, mark, kLayerGap);
    return b.Finish();
}

}  // namespace skrivo
