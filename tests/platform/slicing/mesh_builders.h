#pragma once
// Small closed meshes for the slicing tests, wound so that their signed volume is positive.

#include <cmath>

#include "platform/slicing/mesh_slicer.h"

namespace slicing_test {

using platform::SliceGeometry;
using platform::Vec2;
using platform::Vec3;

// Adds a quad with its own four vertices (hard edges, as exported models have them), wound
// to face `outward`.
inline void AddQuad(SliceGeometry& m, size_t subMesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    Vec3 n = Vec3::Cross(b - a, c - a);
    if (Vec3::Dot(n, outward) < 0) std::swap(b, d);
    n = Vec3::Cross(b - a, c - a).Normalized();
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (Vec3 p : {a, b, c, d}) m.positions.push_back(p);
    for (int i = 0; i < 4; ++i) m.normals.push_back(n);
    for (Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) m.uv[0].push_back({uv.x, uv.y, 0, 0});
    if (m.subMeshes.size() <= subMesh) m.subMeshes.resize(subMesh + 1);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.subMeshes[subMesh].push_back(base + i);
}

// Axis-aligned box; with `split` the side faces go to sub-mesh 1 and top and bottom to 0.
inline SliceGeometry MakeBox(Vec3 center, Vec3 size, bool split = false) {
    SliceGeometry m;
    Vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return center + Vec3{x * h.x, y * h.y, z * h.z}; };
    size_t side = split ? 1 : 0;
    AddQuad(m, 0, p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), Vec3::Up());
    AddQuad(m, 0, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), Vec3::Down());
    AddQuad(m, side, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), Vec3::Right());
    AddQuad(m, side, p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), Vec3::Left());
    AddQuad(m, side, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), Vec3::Forward());
    AddQuad(m, side, p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), Vec3::Back());
    return m;
}

// A square picture frame lying flat: outer square of side `outer`, a square hole of side
// `inner`, `height` thick, centred on the origin.
inline SliceGeometry MakeFrame(float outer, float inner, float height) {
    SliceGeometry m;
    float o = outer * 0.5f, i = inner * 0.5f, h = height * 0.5f;
    Vec3 outerRing[4] = {{-o, 0, -o}, {o, 0, -o}, {o, 0, o}, {-o, 0, o}};
    Vec3 innerRing[4] = {{-i, 0, -i}, {i, 0, -i}, {i, 0, i}, {-i, 0, i}};
    Vec3 up{0, h, 0};
    for (int k = 0; k < 4; ++k) {
        int n = (k + 1) % 4;
        AddQuad(m, 0, outerRing[k] + up, outerRing[n] + up, innerRing[n] + up, innerRing[k] + up, Vec3::Up());
        AddQuad(m, 0, outerRing[k] - up, outerRing[n] - up, innerRing[n] - up, innerRing[k] - up,
                Vec3::Down());
        Vec3 mid = (outerRing[k] + outerRing[n]) * 0.5f;
        AddQuad(m, 0, outerRing[k] - up, outerRing[n] - up, outerRing[n] + up, outerRing[k] + up, mid);
        AddQuad(m, 0, innerRing[k] - up, innerRing[n] - up, innerRing[n] + up, innerRing[k] + up, -mid);
    }
    return m;
}

// A sphere with shared vertices, single pole vertices and fans at the poles.
inline SliceGeometry MakeSphere(float radius, int rings, int sectors) {
    SliceGeometry m;
    m.subMeshes.resize(1);
    auto& tris = m.subMeshes[0];
    m.positions.push_back({0, radius, 0});
    for (int r = 1; r < rings; ++r) {
        float phi = platform::kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < sectors; ++s) {
            float theta = 2.0f * platform::kPi * static_cast<float>(s) / static_cast<float>(sectors);
            m.positions.push_back({radius * std::sin(phi) * std::cos(theta), radius * std::cos(phi),
                                   radius * std::sin(phi) * std::sin(theta)});
        }
    }
    m.positions.push_back({0, -radius, 0});
    const uint32_t bottom = static_cast<uint32_t>(m.positions.size() - 1);
    auto ring = [&](int r, int s) { return static_cast<uint32_t>(1 + (r - 1) * sectors + (s % sectors)); };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        Vec3 n = Vec3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        Vec3 centre = (m.positions[a] + m.positions[b] + m.positions[c]) / 3.0f;
        if (Vec3::Dot(n, centre) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    };
    for (int s = 0; s < sectors; ++s) {
        tri(0, ring(1, s), ring(1, s + 1));
        tri(bottom, ring(rings - 1, s), ring(rings - 1, s + 1));
        for (int r = 1; r + 1 < rings; ++r) {
            tri(ring(r, s), ring(r + 1, s), ring(r + 1, s + 1));
            tri(ring(r, s), ring(r + 1, s + 1), ring(r, s + 1));
        }
    }
    for (Vec3 p : m.positions) m.normals.push_back(p.Normalized());
    return m;
}

}  // namespace slicing_test
