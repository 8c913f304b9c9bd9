/*
 * Holds the editing, derived data and blending behind Mesh. The stream setters replace whole
 * vectors and raise the version, so a cache can compare Id() and Version() to see that its copy is
 * stale. Streams are stored without comparing their lengths; Validate is the separate pass that
 * checks them against the vertex count. Sub-meshes are ranges into one shared index list, and
 * SetTriangles keeps those ranges packed. ApplyBlendShapes bakes a source mesh and a set of
 * weights into a second mesh.
 */
#include "platform/render/mesh.h"

#include <atomic>

#include "platform/core/format.h"
#include "platform/core/log.h"

namespace platform {

namespace {
// Atomic, so meshes made on different threads still get distinct ids. Counting starts at 1, so 0
// is not handed out.
std::atomic<uint64_t> g_nextMeshId{1};
// Uv returns a reference, so an invalid channel needs an empty vector that outlives the call.
const std::vector<Vec4> kNoUv;
}  // namespace

Mesh::Mesh() : m_id(g_nextMeshId++) {}
Mesh::Mesh(std::string name) : m_name(std::move(name)), m_id(g_nextMeshId++) {}

// A copy takes a new id and starts at version 1 through the member's default. Declaring this
// constructor also suppresses the implicit move, so moving a Mesh copies its streams.
Mesh::Mesh(const Mesh& other)
    : m_name(other.m_name),
      m_id(g_nextMeshId++),
      m_positions(other.m_positions),
      m_normals(other.m_normals),
      m_colors(other.m_colors),
      m_indices(other.m_indices),
      m_subMeshes(other.m_subMeshes),
      m_blendShapes(other.m_blendShapes),
      m_bounds(other.m_bounds) {
    for (int i = 0; i < kUvChannels; ++i) m_uv[i] = other.m_uv[i];
}

// Keeps this mesh's own id and raises its version, so a cache keyed by the id sees a change, not a
// new mesh. Self-assignment leaves the version alone.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    m_name = other.m_name;
    m_positions = other.m_positions;
    m_normals = other.m_normals;
    m_colors = other.m_colors;
    for (int i = 0; i < kUvChannels; ++i) m_uv[i] = other.m_uv[i];
    m_indices = other.m_indices;
    m_subMeshes = other.m_subMeshes;
    m_blendShapes = other.m_blendShapes;
    m_bounds = other.m_bounds;
    MarkChanged();
    return *this;
}

const std::vector<Vec4>& Mesh::Uv(int channel) const {
    if (channel < 0 || channel >= kUvChannels) return kNoUv;
    return m_uv[channel];
}

// The bounds are rebuilt because they depend on the positions alone; normals and the other streams
// keep their old contents and length.
void Mesh::SetPositions(std::vector<Vec3> positions) {
    m_positions = std::move(positions);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    m_normals = std::move(normals);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    MarkChanged();
}

void Mesh::SetUv(int channel, std::vector<Vec4> uv) {
    if (channel < 0 || channel >= kUvChannels) {
        Log::Error("Mesh '{0}': texture coordinate channel {1} does not exist.", m_name, channel);
        return;
    }
    m_uv[channel] = std::move(uv);
    MarkChanged();
}

void Mesh::SetUv(int channel, const std::vector<Vec2>& uv) {
    std::vector<Vec4> wide;
    wide.reserve(uv.size());
    for (Vec2 v : uv) wide.emplace_back(v.x, v.y, 0.0f, 0.0f);
    SetUv(channel, std::move(wide));
}

// Splices the new list in where the old range was. With ranges {0,6} and {6,3}, giving sub-mesh 0
// three indices makes delta -3, and sub-mesh 1 becomes {3,3}. Index values and whole triangles are
// not checked here but in Validate.
void Mesh::SetTriangles(std::vector<uint32_t> triangles, int subMesh) {
    if (subMesh < 0) {
        Log::Error("Mesh '{0}': sub-mesh {1} does not exist.", m_name, subMesh);
        return;
    }
    size_t index = static_cast<size_t>(subMesh);
    if (m_subMeshes.size() <= index) {
        // New sub-meshes start as empty ranges at the end of the list, which keeps the ranges in
        // order and back to back.
        uint32_t end = static_cast<uint32_t>(m_indices.size());
        m_subMeshes.resize(index + 1, SubMesh{end, 0});
    }
    SubMesh& target = m_subMeshes[index];
    auto first = m_indices.begin() + target.indexStart;
    m_indices.erase(first, first + target.indexCount);
    // The position is worked out again from begin() because erase has invalidated `first`.
    m_indices.insert(m_indices.begin() + target.indexStart, triangles.begin(), triangles.end());
    // Signed, because a shorter list moves the later starts down.
    int64_t delta = static_cast<int64_t>(triangles.size()) - static_cast<int64_t>(target.indexCount);
    target.indexCount = static_cast<uint32_t>(triangles.size());
    for (size_t i = index + 1; i < m_subMeshes.size(); ++i)
        m_subMeshes[i].indexStart = static_cast<uint32_t>(m_subMeshes[i].indexStart + delta);
    MarkChanged();
}

std::vector<uint32_t> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return {};
    const SubMesh& s = m_subMeshes[static_cast<size_t>(subMesh)];
    return {m_indices.begin() + s.indexStart, m_indices.begin() + s.indexStart + s.indexCount};
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < m_blendShapes.size(); ++i)
        if (m_blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

// ApplyBlendShapes indexes the deltas by vertex, so a wrong count is refused here. The positions
// must therefore be set before shapes are added.
int Mesh::AddBlendShape(std::string name, std::vector<Vec3> deltaPositions, std::vector<Vec3> deltaNormals) {
    if (deltaPositions.size() != m_positions.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != m_positions.size())) {
        Log::Error("Mesh '{0}': blend shape '{1}' has {2} offsets for {3} vertices; it is ignored.", m_name,
                   name, deltaPositions.size(), m_positions.size());
        return -1;
    }
    m_blendShapes.push_back({std::move(name), std::move(deltaPositions), std::move(deltaNormals)});
    MarkChanged();
    return static_cast<int>(m_blendShapes.size()) - 1;
}

void Mesh::ClearBlendShapes() {
    m_blendShapes.clear();
    MarkChanged();
}

// Stores the midpoint and half the size of the enclosing box: corners (-1,0,0) and (3,2,0) give
// (1,1,0) and (2,1,0). The version is left to the caller.
void Mesh::RecalculateBounds() {
    if (m_positions.empty()) {
        m_bounds = {};
        return;
    }
    Vec3 lo = m_positions[0], hi = m_positions[0];
    for (const Vec3& p : m_positions) {
        lo = Vec3::Min(lo, p);
        hi = Vec3::Max(hi, p);
    }
    m_bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(m_positions.size());
    // The bound stops before an incomplete last triple. Only vertices shared by index are
    // smoothed; duplicates at a seam or hard edge keep separate normals.
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        uint32_t a = m_indices[i], b = m_indices[i + 1], c = m_indices[i + 2];
        if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
        // The cross product is twice as long as the triangle's area, so adding it unnormalised
        // gives larger faces more say.
        Vec3 n = Vec3::Cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.Normalized();
    m_normals = std::move(normals);
    MarkChanged();
}

void Mesh::Clear() {
    m_positions.clear();
    m_normals.clear();
    m_colors.clear();
    for (auto& uv : m_uv) uv.clear();
    m_indices.clear();
    m_subMeshes.clear();
    m_blendShapes.clear();
    m_bounds = {};
    MarkChanged();
}

// Stops at the first problem found. `error` may be null and is not written on success.
bool Mesh::Validate(std::string* error) const {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    size_t n = m_positions.size();
    if (!m_normals.empty() && m_normals.size() != n)
        return fail(Format("{0} normals for {1} vertices", m_normals.size(), n));
    if (!m_colors.empty() && m_colors.size() != n)
        return fail(Format("{0} colours for {1} vertices", m_colors.size(), n));
    for (int c = 0; c < kUvChannels; ++c)
        if (!m_uv[c].empty() && m_uv[c].size() != n)
            return fail(
                Format("{0} texture coordinates in channel {1} for {2} vertices", m_uv[c].size(), c, n));
    for (const SubMesh& s : m_subMeshes) {
        if (s.indexCount % 3 != 0)
            return fail(Format("a sub-mesh has {0} indices, not whole triangles", s.indexCount));
        // Widened before adding, since a 32-bit sum could wrap round and pass the test.
        if (static_cast<size_t>(s.indexStart) + s.indexCount > m_indices.size())
            return fail("a sub-mesh runs past the index list");
    }
    for (uint32_t i : m_indices)
        if (i >= n) return fail(Format("index {0} is out of range for {1} vertices", i, n));
    return true;
}

void Mesh::ApplyBlendShapes(const Mesh& source, std::span<const float> weights, Mesh& out) {
    // `out` loses its blend shapes before the source's are read, so the two must be different
    // objects.
    if (&out == &source) {
        Log::Error("Mesh '{0}': blend shapes cannot be applied in place.", source.m_name);
        return;
    }
    uint64_t id = out.m_id;
    uint64_t version = out.m_version;
    out.m_name = source.m_name;
    out.m_colors = source.m_colors;
    for (int i = 0; i < kUvChannels; ++i) out.m_uv[i] = source.m_uv[i];
    out.m_indices = source.m_indices;
    out.m_subMeshes = source.m_subMeshes;
    out.m_blendShapes.clear();
    std::vector<Vec3> positions = source.m_positions;
    std::vector<Vec3> normals = source.m_normals;
    bool normalsChanged = false;
    // Missing weights count as zero and surplus ones are ignored.
    size_t shapes = std::min(weights.size(), source.m_blendShapes.size());
    for (size_t s = 0; s < shapes; ++s) {
        // A weight of 50 adds half of each offset. Nothing is clamped, so 150 overshoots the
        // shape.
        float w = weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = source.m_blendShapes[s];
        for (size_t v = 0; v < positions.size(); ++v) positions[v] += shape.deltaPositions[v] * w;
        if (!shape.deltaNormals.empty() && normals.size() == positions.size()) {
            for (size_t v = 0; v < normals.size(); ++v) normals[v] += shape.deltaNormals[v] * w;
            normalsChanged = true;
        }
    }
    if (normalsChanged)
        for (Vec3& n : normals) n = n.Normalized();
    out.m_positions = std::move(positions);
    out.m_normals = std::move(normals);
    out.RecalculateBounds();
    // The id stays and one call raises the version by exactly one, so caches refresh their entry
    // for `out`.
    out.m_id = id;
    out.m_version = version + 1;
}

}  // namespace platform
