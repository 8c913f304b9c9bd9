/*
 * Generates ready-made meshes from a few dimensions. A shape function fills a local Builder with
 * vertices, hands it faces together with a rough outward direction, and Finish moves the streams
 * into a shared Mesh. Sphere and Capsule only describe rings and leave the surface to Revolve,
 * while Pencil also adds vertex colours, a second sub-mesh and a blend shape. FromShape picks a
 * function from an enumerator and a size, and EnumEntries pairs the enumerators with their names.
 */
#include "platform/render/mesh_builders.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::MeshBuilder {

namespace {

// Collects vertex streams while a shape is built. Faces are given with the normal they
// must face; the winding is fixed here once instead of in every builder.
struct Builder {
    // The four vertex streams run in parallel: Vertex appends one entry to each, and its return
    // value indexes them all.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> uv;
    std::vector<Color> colors;
    // One index list per sub-mesh, so the subMesh argument must be 0 or 1.
    std::vector<uint32_t> triangles[2];
    // Colours are collected in any case, but Finish stores them only when this is set.
    bool withColors = false;

    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 t, Color c = Color::White()) {
        positions.push_back(p);
        normals.push_back(n);
        uv.emplace_back(t.x, t.y, 0.0f, 0.0f);
        colors.push_back(c);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    // Adds the triangle so that its front looks along `outward`; degenerate ones are dropped.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward, int subMesh = 0) {
        // The cross product is twice the triangle's area long, so the squared limit 1e-14 drops
        // areas below about 5e-8. This lets builders pass quads that collapse at a pole or a
        // zero-width strip.
        Vec3 n = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (n.SqrLength() < 1e-14f) return;
        // Swapping two corners reverses the winding and so the cross product. Only the sign
        // counts, so `outward` needs neither unit length nor an exact direction.
        if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
        auto& list = triangles[subMesh];
        list.insert(list.end(), {a, b, c});
    }

    // p0..p3 go round the quad's edge in either direction.
    void Quad(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3, Vec3 outward, int subMesh = 0) {
        // The two halves share the p0-p2 diagonal and are tested separately, so a quad with two
        // coinciding neighbours still yields its one real triangle.
        Triangle(p0, p1, p2, outward, subMesh);
        Triangle(p0, p2, p3, outward, subMesh);
    }

    // Moves the streams out, so the builder is spent afterwards. Positions, normals and channel 0
    // have equal lengths because Vertex filled them together; an empty triangle list still creates
    // its sub-mesh.
    std::shared_ptr<Mesh> Finish(std::string name, int subMeshes = 1) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(0, std::move(uv));
        if (withColors) mesh->SetColors(std::move(colors));
        for (int s = 0; s < subMeshes; ++s) mesh->SetTriangles(std::move(triangles[s]), s);
        return mesh;
    }
};

// Angle 0 lies on +x and 90 degrees on +z. Besides positions it also turns a normal given as
// (radial, height) parts round the y axis.
Vec3 RingPoint(float angleRad, float radius, float y) {
    return {std::cos(angleRad) * radius, y, std::sin(angleRad) * radius};
}

}  // namespace

// Every face has four vertices of its own, 24 in all, because a corner shared between faces could
// hold only one normal and the edges would look rounded.
std::shared_ptr<Mesh> Box(Vec3 size) {
    Builder b;
    Vec3 half = size * 0.5f;
    struct Face {
        Vec3 normal, u, v;
    };
    // u and v are the directions in which the texture coordinates grow across the face.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // For size (2,4,6), half is (1,2,3); the +x face then has c = (1,0,0), u = (0,0,3), v =
        // (0,2,0), and its first corner is (1,-2,-3).
        Vec3 c = Vec3::Scale(f.normal, half);
        Vec3 u = Vec3::Scale(f.u, half), v = Vec3::Scale(f.v, half);
        uint32_t i0 = b.Vertex(c - u - v, f.normal, {0, 0});
        uint32_t i1 = b.Vertex(c + u - v, f.normal, {1, 0});
        uint32_t i2 = b.Vertex(c + u + v, f.normal, {1, 1});
        uint32_t i3 = b.Vertex(c - u + v, f.normal, {0, 1});
        b.Quad(i0, i1, i2, i3, f.normal);
    }
    return b.Finish("Box");
}

// A grid in the y = 0 plane, centred on the origin, with the texture spread once over the whole of
// it. Fewer than one segment is treated as one.
std::shared_ptr<Mesh> Plane(float width, float depth, int segments) {
    segments = std::max(1, segments);
    Builder b;
    const Vec3 up{0, 1, 0};
    for (int z = 0; z <= segments; ++z)
        for (int x = 0; x <= segments; ++x) {
            float u = static_cast<float>(x) / segments, v = static_cast<float>(z) / segments;
            b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, up, {u, v});
        }
    // Vertices were added row by row along x, segments + 1 to a row: with 2 segments, at(1, 2) is
    // 2 * 3 + 1 = 7.
    auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (segments + 1) + x); };
    for (int z = 0; z < segments; ++z)
        for (int x = 0; x < segments; ++x) b.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1), up);
    return b.Finish("Plane");
}

// Stands in the z = 0 plane, centred on the origin, and faces -z.
std::shared_ptr<Mesh> Quad(float width, float height) {
    Builder b;
    const Vec3 n{0, 0, -1};
    float hw = width * 0.5f, hh = height * 0.5f;
    uint32_t i0 = b.Vertex({-hw, -hh, 0}, n, {0, 0});
    uint32_t i1 = b.Vertex({hw, -hh, 0}, n, {1, 0});
    uint32_t i2 = b.Vertex({hw, hh, 0}, n, {1, 1});
    uint32_t i3 = b.Vertex({-hw, hh, 0}, n, {0, 1});
    b.Quad(i0, i1, i2, i3, n);
    return b.Finish("Quad");
}

// Centred on the origin along y. With 4 segments the side has 10 vertices and each cap 5: the caps
// repeat the rim because their normals point along the axis while the side's point outwards.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    float hh = height * 0.5f;
    // The last step repeats the first column with t = 1; without it the final strip would run the
    // texture backwards from near 1 to 0.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments, a = t * 2.0f * kPi;
        Vec3 n = RingPoint(a, 1.0f, 0.0f);
        b.Vertex(RingPoint(a, radius, -hh), n, {t, 0});
        b.Vertex(RingPoint(a, radius, hh), n, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate bottom, top, so column i starts at 2 * i and the next column two
        // further on.
        uint32_t lo0 = static_cast<uint32_t>(2 * i), hi0 = lo0 + 1, lo1 = lo0 + 2, hi1 = lo0 + 3;
        // The direction through the middle of the strip, which serves as its outward side.
        float a = (i + 0.5f) / segments * 2.0f * kPi;
        b.Quad(lo0, lo1, hi1, hi0, RingPoint(a, 1.0f, 0.0f));
    }
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n{0, side, 0};
        uint32_t centre = b.Vertex({0, side * hh, 0}, n, {0.5f, 0.5f});
        // Read after the centre is added, so it is the index of the first rim vertex.
        uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (int i = 0; i < segments; ++i) {
            float a = static_cast<float>(i) / segments * 2.0f * kPi;
            b.Vertex(RingPoint(a, radius, side * hh), n,
                     {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        // The rim has no seam column, so the modulo joins the last vertex to the first.
        for (int i = 0; i < segments; ++i)
            b.Triangle(centre, first + static_cast<uint32_t>(i),
                       first + static_cast<uint32_t>((i + 1) % segments), n);
    }
    return b.Finish("Cylinder");
}

namespace {

// Rings of a sphere-like surface from the bottom to the top; each ring is a circle at a
// height with a radius, and its normals point away from `centreY`.
struct Ring {
    // centreY is separate from y so that the two ends of a capsule can each be rounded about their
    // own centre; v is the ring's texture coordinate.
    float y, radius, centreY, v;
};

// Lays segments + 1 vertices on each ring, the last repeating the first for the texture seam, then
// joins neighbouring rings with quads. A pole is a ring of almost no radius: its vertices coincide
// but keep different u values.
void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
    uint32_t columns = static_cast<uint32_t>(segments + 1);
    for (const Ring& r : rings)
        for (int i = 0; i <= segments; ++i) {
            float t = static_cast<float>(i) / segments, a = t * 2.0f * kPi;
            Vec3 p = RingPoint(a, r.radius, r.y);
            Vec3 n = (p - Vec3{0, r.centreY, 0}).Normalized();
            b.Vertex(p, n, {t, r.v});
        }
    for (uint32_t k = 0; k + 1 < rings.size(); ++k)
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // a lies on ring k and c directly above it. With 8 segments a ring has 9 columns, so k
            // = 1, i = 2 gives a = 11 and c = 20.
            uint32_t a = k * columns + i, c = (k + 1) * columns + i;
            Vec3 mid = (b.positions[a] + b.positions[a + 1] + b.positions[c] + b.positions[c + 1]) * 0.25f;
            // Measured from the average of the two ring centres. Between a capsule's halves, the
            // centres -offset and +offset average to 0, so the direction is horizontal as the
            // straight wall needs.
            Vec3 outward = mid - Vec3{0, (rings[k].centreY + rings[k + 1].centreY) * 0.5f, 0};
            b.Quad(a, a + 1, c + 1, c, outward);
        }
}

}  // namespace

// At least 3 columns and 2 bands are used, since fewer would enclose no volume.
std::shared_ptr<Mesh> Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    longitudeSegments = std::max(3, longitudeSegments);
    latitudeSegments = std::max(2, latitudeSegments);
    std::vector<Ring> rings;
    for (int k = 0; k <= latitudeSegments; ++k) {
        float t = static_cast<float>(k) / latitudeSegments;
        // Latitude from -90 to 90 degrees. With 4 bands, k = 1 gives -45 degrees: height -0.707
        // and ring radius 0.707 times the radius.
        float a = (t - 0.5f) * kPi;
        rings.push_back({std::sin(a) * radius, std::cos(a) * radius, 0.0f, t});
    }
    Builder b;
    Revolve(b, rings, longitudeSegments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // The height includes both round ends, so it cannot be less than the diameter. At that limit
    // offset is 0 and the shape is a sphere.
    height = std::max(height, 2.0f * radius);
    float offset = height * 0.5f - radius;
    std::vector<Ring> rings;
    // The lower half runs from the pole at -90 degrees up to its equator, the next loop from the
    // upper equator to the top pole. The two equator rings bound the straight wall; when they
    // coincide its triangles are dropped. v follows height, so it goes from 0 to 1 over the whole
    // capsule.
    for (int k = 0; k <= capRings; ++k) {
        float a = (static_cast<float>(k) / capRings - 1.0f) * kPi * 0.5f;
        float y = -offset + std::sin(a) * radius;
        rings.push_back({y, std::cos(a) * radius, -offset, (y + height * 0.5f) / height});
    }
    for (int k = 0; k <= capRings; ++k) {
        float a = static_cast<float>(k) / capRings * kPi * 0.5f;
        float y = offset + std::sin(a) * radius;
        rings.push_back({y, std::cos(a) * radius, offset, (y + height * 0.5f) / height});
    }
    Builder b;
    Revolve(b, rings, segments);
    return b.Finish("Capsule");
}

// Turns a profile of (radius, height) points round the y axis. Fewer than two points give a mesh
// without vertices.
std::shared_ptr<Mesh> Lathe(std::span<const Vec2> profile, int segments) {
    segments = std::max(3, segments);
    Builder b;
    const size_t count = profile.size();
    if (count < 2) return b.Finish("Lathe");
    // Each profile segment's normal in the radius/height plane: to the right of its direction.
    std::vector<Vec2> normals(count - 1);
    std::vector<float> lengths(count, 0.0f);
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vec2 d = profile[i + 1] - profile[i];
        const float length = d.Length();
        // A segment going straight up, d = (0,1), gets the normal (1,0), away from the axis, so
        // the order of the points decides which side is the front. Very short segments get a zero
        // normal to avoid dividing by almost nothing.
        normals[i] = length > 1e-6f ? Vec2{d.y, -d.x} / length : Vec2{0, 0};
        // Distance along the profile, so that v is spread by length: segments of 1 and 3 give v =
        // 0, 0.25 and 1.
        lengths[i + 1] = lengths[i] + length;
    }
    const float total = std::max(lengths.back(), 1e-6f);
    // Joints that bend by up to 40 degrees are shaded smooth and sharper ones stay hard edges. The
    // cosine is about 0.766, while a right angle has a dot product of 0.
    const float smoothCos = std::cos(40.0f * kDeg2Rad);
    // The normal segment `i` uses at its end `end` (0 = start, 1 = finish).
    auto endNormal = [&](size_t i, int end) {
        // For the first segment's start, i - 1 wraps round; hasNeighbour is false then, so the
        // value is not used as an index.
        const size_t other = end == 0 ? i - 1 : i + 1;
        const bool hasNeighbour = end == 0 ? i > 0 : i + 1 < normals.size();
        if (hasNeighbour && Vec2::Dot(normals[i], normals[other]) >= smoothCos) {
            const Vec2 sum = normals[i] + normals[other];
            return sum.Length() > 1e-6f ? sum / sum.Length() : normals[i];
        }
        return normals[i];
    };
    const uint32_t columns = static_cast<uint32_t>(segments + 1);
    for (size_t i = 0; i + 1 < count; ++i) {
        // Each segment gets two rings of its own, even where it meets the next, since a hard joint
        // needs two normals at the same point.
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (int end = 0; end < 2; ++end) {
            const Vec2 p = profile[i + static_cast<size_t>(end)];
            const Vec2 n = endNormal(i, end);
            const float v = lengths[i + static_cast<size_t>(end)] / total;
            for (int k = 0; k <= segments; ++k) {
                const float t = static_cast<float>(k) / segments, a = t * 2.0f * kPi;
                b.Vertex(RingPoint(a, p.x, p.y), RingPoint(a, n.x, n.y), {t, v});
            }
        }
        // The winding is judged by the segment's own flat normal, not by the blended ones stored
        // in the vertices.
        const Vec2 n = normals[i];
        for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) {
            const float a = (k + 0.5f) / segments * 2.0f * kPi;
            const uint32_t lo = first + k, hi = first + columns + k;
            b.Quad(lo, lo + 1, hi + 1, hi, RingPoint(a, n.x, n.y));
        }
    }
    return b.Finish("Lathe");
}

// The ring lies in the xy plane round the z axis. A partial arc leaves the tube open at both ends,
// as no caps are added.
std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, float arcDegrees, int segments,
                            int tubeSegments) {
    segments = std::max(3, segments);
    tubeSegments = std::max(3, tubeSegments);
    const float arc = std::clamp(arcDegrees, 1.0f, 360.0f) * kDeg2Rad;
    Builder b;
    const uint32_t columns = static_cast<uint32_t>(tubeSegments + 1);
    for (int i = 0; i <= segments; ++i) {
        // Centres the arc on +x: 180 degrees runs theta from -90 to 90.
        const float s = static_cast<float>(i) / segments, theta = (s - 0.5f) * arc;
        const Vec3 radial{std::cos(theta), std::sin(theta), 0};
        for (int k = 0; k <= tubeSegments; ++k) {
            const float t = static_cast<float>(k) / tubeSegments, phi = t * 2.0f * kPi;
            // phi goes round the tube: 0 points away from the ring's centre, 90 degrees along +z.
            const Vec3 n = radial * std::cos(phi) + Vec3{0, 0, std::sin(phi)};
            b.Vertex(radial * radius + n * tubeRadius, n, {s, t});
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        for (uint32_t k = 0; k < static_cast<uint32_t>(tubeSegments); ++k) {
            const uint32_t a = i * columns + k, c = (i + 1) * columns + k;
            // The sum is not normalised because only its direction matters to Quad.
            const Vec3 outward = b.normals[a] + b.normals[a + 1] + b.normals[c] + b.normals[c + 1];
            b.Quad(a, a + 1, c + 1, c, outward);
        }
    return b.Finish("Torus");
}

// Builds six subdivided faces and pulls each point onto a surface `radius` away from a smaller
// inner box. Adjoining faces meet at matching points and normals along the edges, so the shading
// runs smoothly across them.
std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int segments) {
    segments = std::max(1, segments);
    const Vec3 half = size * 0.5f;
    // A radius above the smallest half size would turn the inner box inside out.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3::One() * radius;
    // Face-plane coordinates along one axis: the rounded band, the flat middle, the band.
    auto stations = [&](float h, float in) {
        // Gives 2 * (segments + 1) values in rising order. For h = 1, in = 0.5 and 2 segments they
        // are -1, -0.854, -0.5, 0.5, 0.854 and 1. With radius 0 the bands have no width and their
        // triangles are dropped.
        std::vector<float> out;
        for (int j = segments; j >= 1; --j)
            out.push_back(-in - (h - in) * std::sin(0.5f * kPi * j / segments));
        out.push_back(-in);
        out.push_back(in);
        for (int j = 1; j <= segments; ++j)
            out.push_back(in + (h - in) * std::sin(0.5f * kPi * j / segments));
        return out;
    };
    struct Face {
        Vec3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    // The absolute value makes the axis's sign irrelevant: (-1,0,0) and (1,0,0) both read the x
    // size.
    auto along = [](Vec3 axis, Vec3 v) { return std::abs(Vec3::Dot(axis, v)); };
    Builder b;
    for (const Face& f : faces) {
        const std::vector<float> us = stations(along(f.u, half), along(f.u, inner));
        const std::vector<float> vs = stations(along(f.v, half), along(f.v, inner));
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        const float hn = along(f.normal, half);
        for (float v : vs)
            for (float u : us) {
                const Vec3 p = f.normal * hn + f.u * u + f.v * v;
                // q is the point of the inner box nearest to p. With half sizes 1 and radius 0.5,
                // p = (1,1,0) gives q = (0.5,0.5,0), n = (0.707,0.707,0) and the vertex
                // (0.854,0.854,0).
                const Vec3 q = Vec3::Max(Vec3::Min(p, inner), inner * -1.0f);
                const Vec3 d = p - q;
                // With radius 0, p and q coincide and give no direction, so the face normal is
                // used and the box stays sharp.
                const Vec3 n = d.Length() > 1e-6f ? d.Normalized() : f.normal;
                b.Vertex(q + n * radius, n,
                         {u / std::max(size.x, 1e-6f) + 0.5f, v / std::max(size.y, 1e-6f) + 0.5f});
            }
        const uint32_t row = static_cast<uint32_t>(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (uint32_t i = 0; i + 1 < row; ++i) {
                const uint32_t a = first + j * row + i, c = a + row;
                b.Quad(a, a + 1, c + 1, c, b.normals[a] + b.normals[a + 1] + b.normals[c] + b.normals[c + 1]);
            }
    }
    return b.Finish("RoundedBox");
}

// A six-sided body along y with its point at the origin and its far end at y = length. Body and
// end cap go to sub-mesh 0, the cone with its lead to sub-mesh 1.
std::shared_ptr<Mesh> Pencil(const PencilMeshOptions& o) {
    constexpr int kSides = 6;
    const float cone = std::clamp(o.coneLength, 0.01f, o.length * 0.9f);
    // Capped at 95% of the cone so that a band of wood remains between lead and body.
    const float lead = std::clamp(o.leadLength, 0.0f, cone * 0.95f);
    const float body = o.length - cone;
    const Color paint = Color::White();
    // Wood vertices carry alpha 0 whatever alpha woodColor has; the lead uses the paint colour.
    const Color wood{o.woodColor.r, o.woodColor.g, o.woodColor.b, 0.0f};
    Builder b;
    b.withColors = true;
    std::vector<bool> wears;  // per vertex: does the wear move it?
    // Vertices must be added through this lambda, not b.Vertex, or `wears` would no longer line up
    // with the positions.
    auto vertex = [&](Vec3 p, Vec3 n, Vec2 t, Color c, bool moves) {
        wears.push_back(moves);
        return b.Vertex(p, n, t, c);
    };
    // Corners sit at 30, 90, 150 degrees and so on, so side k, between corners k and k + 1, faces
    // 60 * k + 60 degrees.
    auto corner = [&](int k, float radius, float y) {
        return RingPoint((k * 60.0f + 30.0f) * kDeg2Rad, radius, y);
    };

    for (int k = 0; k < kSides; ++k) {
        Vec3 n = RingPoint((k * 60.0f + 60.0f) * kDeg2Rad, 1.0f, 0.0f);
        float u0 = static_cast<float>(k) / kSides, u1 = static_cast<float>(k + 1) / kSides;
        // The edge next to the cone is marked as moving and the far edge as fixed, so wear changes
        // the body's length and nothing else about it.
        uint32_t a = vertex(corner(k, o.radius, cone), n, {u0, 0}, paint, true);
        uint32_t c = vertex(corner(k + 1, o.radius, cone), n, {u1, 0}, paint, true);
        uint32_t d = vertex(corner(k + 1, o.radius, o.length), n, {u1, 1}, paint, false);
        uint32_t e = vertex(corner(k, o.radius, o.length), n, {u0, 1}, paint, false);
        b.Quad(a, c, d, e, n, 0);
    }
    const Vec3 up{0, 1, 0};
    uint32_t capCentre = vertex({0, o.length, 0}, up, {0.5f, 1}, paint, false);
    uint32_t capFirst = static_cast<uint32_t>(b.positions.size());
    for (int k = 0; k < kSides; ++k) vertex(corner(k, o.radius, o.length), up, {0.5f, 1}, paint, false);
    for (uint32_t k = 0; k < kSides; ++k)
        b.Triangle(capCentre, capFirst + k, capFirst + (k + 1) % kSides, up, 0);

    // The cone: bare wood from the body down to the lead, then the lead to the point.
    const float leadRadius = o.radius * lead / cone;
    // The body's v runs from 0 at the cone to 1 at the far end, and the cone continues below 0 at
    // the same scale: body 4 and cone 1 put the point at -0.25.
    const float vBelow = -cone / std::max(body, 1e-3f);
    for (int k = 0; k < kSides; ++k) {
        Vec3 top0 = corner(k, o.radius, cone), top1 = corner(k + 1, o.radius, cone);
        Vec3 mid0 = corner(k, leadRadius, lead), mid1 = corner(k + 1, leadRadius, lead);
        Vec3 tip{0, 0, 0};
        // The lead's corners lie in the plane through the top edge and the tip, so one normal
        // serves both wood and lead. Its sign depends on the corner order and is corrected below.
        Vec3 n = Vec3::Cross(top1 - top0, tip - top0).Normalized();
        Vec3 outward = RingPoint((k * 60.0f + 60.0f) * kDeg2Rad, 1.0f, -0.5f);
        if (Vec3::Dot(n, outward) < 0) n = -n;
        float u0 = static_cast<float>(k) / kSides, u1 = static_cast<float>(k + 1) / kSides;
        float vLead = vBelow * (cone - lead) / cone;
        uint32_t a = vertex(top0, n, {u0, 0}, wood, true);
        uint32_t c = vertex(top1, n, {u1, 0}, wood, true);
        if (lead > 0.0f) {
            uint32_t d = vertex(mid1, n, {u1, vLead}, wood, true);
            uint32_t e = vertex(mid0, n, {u0, vLead}, wood, true);
            b.Quad(a, c, d, e, n, 1);
            // The corners are added a second time because wood and lead need different colours at
            // the same place.
            uint32_t la = vertex(mid0, n, {u0, vLead}, paint, true);
            uint32_t lc = vertex(mid1, n, {u1, vLead}, paint, true);
            uint32_t lt = vertex(tip, n, {(u0 + u1) * 0.5f, vBelow}, paint, true);
            b.Triangle(la, lc, lt, n, 1);
        } else {
            uint32_t t = vertex(tip, n, {(u0 + u1) * 0.5f, vBelow}, wood, true);
            b.Triangle(a, c, t, n, 1);
        }
    }

    std::vector<Vec3> wear(b.positions.size());
    // Both modes shorten the body by the same amount at full weight. With body 4 and fraction 0.5,
    // either the far end drops by 2 while the tip stays, or the cone rises by 2 while the far end
    // stays. The shift runs along the axis, so the normals stay right and no normal deltas are
    // passed.
    const Vec3 shift{0, body * std::clamp(o.wearFraction, 0.0f, 1.0f), 0};
    for (size_t i = 0; i < wear.size(); ++i) {
        if (o.wearKeepsTip) {
            if (!wears[i]) wear[i] = -shift;
        } else if (wears[i]) {
            wear[i] = shift;
        }
    }
    // The shape is added after Finish because AddBlendShape compares its size with the mesh's
    // vertex count.
    auto mesh = b.Finish("Pencil", 2);
    mesh->AddBlendShape("Wear", std::move(wear));
    return mesh;
}

// Round shapes take size.x as the diameter and size.y as the height; a plane takes x and z. Zero
// or negative segments mean 24 round a shape but 1 for a plane, and Box, Quad and the pencils
// ignore the count.
std::shared_ptr<Mesh> FromShape(MeshShape shape, Vec3 size, int segments) {
    const int around = segments > 0 ? std::max(segments, 3) : 24;
    switch (shape) {
        case MeshShape::None:
            return nullptr;
        case MeshShape::Box:
            return Box(size);
        case MeshShape::Plane:
            return Plane(size.x, size.z, std::max(segments, 1));
        case MeshShape::Quad:
            return Quad(size.x, size.y);
        case MeshShape::Cylinder:
            return Cylinder(size.x * 0.5f, size.y, around);
        case MeshShape::Sphere:
            return Sphere(size.x * 0.5f, around);
        case MeshShape::Capsule:
            return Capsule(size.x * 0.5f, size.y, around);
        case MeshShape::Pencil:
        case MeshShape::DrawingPencil: {
            const PencilMeshOptions defaults;
            PencilMeshOptions options;
            options.radius = size.x * 0.5f;
            options.length = size.y;
            // Cone and lead keep their default share of the length, so a longer pencil gets a
            // proportionally longer point, independent of its thickness.
            options.coneLength = defaults.coneLength / defaults.length * size.y;
            options.leadLength = defaults.leadLength / defaults.length * size.y;
            options.wearKeepsTip = shape == MeshShape::DrawingPencil;
            return Pencil(options);
        }
    }
    // Reached only by a value that matches none of the cases.
    return nullptr;
}

}  // namespace platform::MeshBuilder

namespace platform {

// The unnamed parameter only selects this overload by its type. The array is static because the
// returned span points into it. A new enumerator needs an entry and a larger count here, and a
// case in FromShape.
std::span<const std::pair<std::string_view, MeshShape>> EnumEntries(MeshShape) {
    static constexpr std::array<std::pair<std::string_view, MeshShape>, 9> entries{{
        {"None", MeshShape::None},
        {"Box", MeshShape::Box},
        {"Plane", MeshShape::Plane},
        {"Quad", MeshShape::Quad},
        {"Cylinder", MeshShape::Cylinder},
        {"Sphere", MeshShape::Sphere},
        {"Capsule", MeshShape::Capsule},
        {"Pencil", MeshShape::Pencil},
        {"DrawingPencil", MeshShape::DrawingPencil},
    }};
    return entries;
}

}  // namespace platform
