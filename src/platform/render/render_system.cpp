/*
 * Builds the draw lists of a frame and passes them to the attached backend. OnDraw calls
 * BuildFrame, which gathers lights, renderers, cameras and interface sources from the World;
 * CollectCamera culls and sorts the commands of one camera, and MergeDynamic folds neighbouring
 * ones into pooled meshes that BuildMerged fills. The pool is shared by the cameras of a frame and
 * carried into the next, where a signature map tells which meshes can be kept. BuildFrame resets
 * this bookkeeping at its start and swaps the maps at its end, so MergeDynamic has to run between
 * the two.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/matrix_util.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw_source.h"

namespace platform {

namespace {

// Queues below this are sorted to group equal state, the rest from far to near.
constexpr int kFirstTransparentQueue = 2500;

// The six planes of a view (inside: Dot(n, p) + d >= 0), from its view-projection matrix.
struct Frustum {
    Vec4 planes[6];

    explicit Frustum(const Mat4& vp) {
        // Matrices are indexed column first, so a row is gathered across the four columns.
        auto row = [&](int r) { return Vec4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
        Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
        // A visible point has -w <= x <= w in clip space, which gives w + x >= 0 and w - x >= 0; y
        // and z work alike. The planes are not normalised, which is fine because Excludes tests
        // only a sign.
        planes[0] = w + x;
        planes[1] = w - x;
        planes[2] = w + y;
        planes[3] = w - y;
        planes[4] = w + z;
        planes[5] = w - z;
    }

    // True when the box, placed by `model`, certainly lies outside.
    bool Excludes(const Mat4& model, const Bounds& local) const {
        Vec3 c = model.MultiplyPoint3x4(local.center);
        const Vec3& e = local.extents;
        // Half-extents of the world-aligned box around the placed one; absolute values make each
        // local axis add its full reach. Extents (2, 1, 1) turned 90 degrees about z become (1, 2,
        // 1).
        Vec3 ext{
            std::fabs(model.m[0][0]) * e.x + std::fabs(model.m[1][0]) * e.y + std::fabs(model.m[2][0]) * e.z,
            std::fabs(model.m[0][1]) * e.x + std::fabs(model.m[1][1]) * e.y + std::fabs(model.m[2][1]) * e.z,
            std::fabs(model.m[0][2]) * e.x + std::fabs(model.m[1][2]) * e.y + std::fabs(model.m[2][2]) * e.z};
        for (const Vec4& p : planes) {
            float distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
            float reach = std::fabs(p.x) * ext.x + std::fabs(p.y) * ext.y + std::fabs(p.z) * ext.z;
            // Even the corner furthest towards the inside lies behind this plane. Distance -3 with
            // reach 2 gives -1 and excludes the box; reach 4 gives 1 and keeps it. A box outside
            // the view but not wholly behind one plane is kept, which costs a draw but loses
            // nothing visible.
            if (distance + reach < 0.0f) return true;
        }
        return false;
    }
};

// Identifies the geometry of a merged run: equal runs from one frame to the next reuse
// their mesh (and its GPU copy).
uint64_t RunSignature(const std::vector<DrawCommand>& commands, size_t begin, size_t end) {
    // Material and property values are left out because they do not alter the merged vertices: a
    // run that merely changes colour keeps its mesh. The mixing depends on order, as the merged
    // layout does.
    uint64_t h = 0x9E3779B97F4A7C15ULL;
    auto mix = [&h](uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDULL;
    };
    for (size_t k = begin; k < end; ++k) {
        const DrawCommand& c = commands[k];
        mix(c.mesh->Id());
        mix(c.mesh->Version());
        mix((static_cast<uint64_t>(c.indexStart) << 32) | c.indexCount);
        uint32_t words[16];
        // The matrix is hashed by its bits, so the slightest movement of a member gives a new
        // signature and a rebuild.
        std::memcpy(words, c.model.Data(), sizeof(words));
        for (int w = 0; w < 16; w += 2) mix((static_cast<uint64_t>(words[w]) << 32) | words[w + 1]);
    }
    return h;
}

// A missing block differs from a present one, even if that one is empty.
bool SameValues(const std::shared_ptr<const ShaderProperties>& a,
                const std::shared_ptr<const ShaderProperties>& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

// Materials are compared by identity, so two with equal values stay apart. The overrides are
// compared by value and not by overridesHash, so a hash collision cannot merge commands that look
// different.
bool Mergeable(const DrawCommand& a, const DrawCommand& b) {
    return a.mergeable && b.mergeable && a.material == b.material && a.queue == b.queue &&
           a.state == b.state && a.shader == b.shader && SameValues(a.overrides, b.overrides);
}

}  // namespace

RenderSystem& RenderSystem::Of(World& world) {
    if (RenderSystem* existing = world.GetSystem<RenderSystem>()) return *existing;
    return world.AddSystem(std::make_unique<RenderSystem>(), kSystemOrder);
}

void RenderSystem::OnDraw(World& world) {
    if (!m_backend) return;
    BuildFrame(world, world.GetInput().ScreenSize());
    m_backend->Render(m_frame);
}

const RenderFrame& RenderSystem::BuildFrame(World& world, Vec2 targetSize) {
    m_stats = {};
    // Cleared once per frame and not per camera, so two cameras cannot claim the same pool mesh
    // and overwrite each other's geometry.
    m_poolTaken.assign(m_pool.size(), false);
    m_poolBySignatureNext.clear();
    RenderFrame& f = m_frame;
    f.targetSize = {std::max(1.0f, targetSize.x), std::max(1.0f, targetSize.y)};
    f.time = world.GetTime().GameTime();
    f.environment = m_environment;
    f.globals = m_globals;
    f.passes.clear();
    f.frameMeshes.clear();

    f.light = {};
    for (Light* light : world.FindObjectsOfType<Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        // The strongest active light wins and a tie keeps the one found first: of intensities 1,
        // 3, 3 the second is used. Testing enabled first lets a lone light of intensity 0 be
        // taken.
        if (f.light.enabled && light->GetIntensity() <= f.light.intensity) continue;
        f.light = {true, light->Direction(), light->GetColor(), light->GetIntensity()};
    }

    std::vector<Renderer*> renderers;
    // Statically batched renderers are drawn from m_staticBatches in CollectCamera; listing them
    // here too would draw them twice.
    for (Renderer* r : world.FindObjectsOfType<Renderer>())
        if (r->IsEnabled() && !r->IsStaticallyBatched()) renderers.push_back(r);

    std::vector<Camera*> cameras;
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->IsEnabled()) cameras.push_back(c);
    // A stable sort keeps cameras of equal depth in the order the World returned them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->GetDepth() < b->GetDepth(); });
    for (Camera* camera : cameras) {
        CameraPass pass;
        pass.view = camera->GetView(f.targetSize);
        pass.clear = camera->GetClearFlags();
        pass.clearColor = camera->GetBackgroundColor();
        pass.depth = camera->GetDepth();
        pass.cullingMask = camera->GetCullingMask();
        CollectCamera(world, pass, renderers);
        f.passes.push_back(std::move(pass));
    }
    // A batch goes once all its renderers are gone; disabled ones still hold it, as they may be
    // shown again. Passes built above share ownership of the mesh, so the frame stays valid.
    std::erase_if(m_staticBatches, [](const StaticBatch& b) {
        return std::none_of(b.members.begin(), b.members.end(),
                            [](const auto& m) { return m.renderer.Get() != nullptr; });
    });

    UiDrawList ui;
    std::vector<UiDrawSource*> sources;
    for (UiDrawSource* s : world.FindObjectsOfType<UiDrawSource>())
        if (s->IsEnabled()) sources.push_back(s);
    std::stable_sort(sources.begin(), sources.end(),
                     [](UiDrawSource* a, UiDrawSource* b) { return a->UiSortOrder() < b->UiSortOrder(); });
    for (UiDrawSource* s : sources) s->CollectUi(ui, f.targetSize);
    m_stats.uiQuads = static_cast<int>(ui.QuadCount());
    f.ui = ui.Build();

    for (size_t i = 0; i < m_pool.size(); ++i)
        if (m_poolTaken[i]) f.frameMeshes.push_back(m_pool[i]);
    // Swapped after the last camera, so that every lookup in this frame is made against the
    // previous frame's runs.
    m_poolBySignature.swap(m_poolBySignatureNext);
    m_stats.drawCalls = f.DrawCallCount();
    return f;
}

void RenderSystem::CollectCamera(World&, CameraPass& pass, const std::vector<Renderer*>& renderers) {
    const CameraView& view = pass.view;
    const Frustum frustum(view.ViewProjection());
    std::vector<DrawCommand>& out = pass.commands;
    for (Renderer* r : renderers) {
        GameObject* object = r->GetGameObject();
        // Layer 3 tests bit 8 of the mask.
        if (!(pass.cullingMask & (1u << object->GetLayer()))) continue;
        RenderMesh rm;
        if (!r->GetRenderMesh(view, rm) || !rm.mesh || rm.mesh->VertexCount() == 0) continue;
        const auto& materials = r->GetSharedMaterials();
        // Screen-space shaders (the vignette) place their vertices themselves: never culled.
        bool screenSpace = std::any_of(materials.begin(), materials.end(),
                                       [](const auto& m) { return m && m->GetShader().screenSpace; });
        if (!screenSpace && frustum.Excludes(rm.model, rm.mesh->GetBounds())) {
            ++m_stats.culled;
            continue;
        }
        Vec3 centre = rm.model.MultiplyPoint3x4(rm.mesh->GetBounds().center);
        float distance = Vec3::Distance(centre, view.position);
        int subMeshes = rm.mesh->SubMeshCount();
        if (subMeshes == 0) continue;
        // Mirrored objects keep their own draw: merged meshes are drawn unmirrored.
        bool small = rm.mesh->VertexCount() <= kDynamicBatchVertices && LinearDeterminant(rm.model) > 0;
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            const std::shared_ptr<Material>& material = materials[slot];
            if (!material) continue;
            // More materials than sub-meshes: the extra ones draw the last sub-mesh again.
            const SubMesh& sub = rm.mesh->GetSubMesh(std::min(static_cast<int>(slot), subMeshes - 1));
            if (sub.indexCount == 0) continue;
            DrawCommand c;
            c.mesh = rm.mesh;
            c.indexStart = sub.indexStart;
            c.indexCount = sub.indexCount;
            c.material = material;
            c.shader = &material->GetShader();
            c.state = ShaderLibrary::StateFor(*c.shader, material->Properties());
            c.overrides = r->EffectiveBlock(static_cast<int>(slot));
            c.overridesHash = c.overrides ? c.overrides->Hash() : 0;
            c.model = rm.model;
            c.queue = material->GetRenderQueue();
            c.sortingOrder = r->GetSortingOrder();
            c.distance = distance;
            c.mergeable = small;
            out.push_back(std::move(c));
            // Counts material slots per camera: a renderer with two materials seen by two cameras
            // adds 4.
            ++m_stats.renderers;
        }
    }
    for (StaticBatch& batch : m_staticBatches) {
        if (!batch.material || !(pass.cullingMask & (1u << batch.layer))) continue;
        // The batch mesh is already in world space, hence the identity matrix. The batch is tested
        // as a whole, not member by member.
        if (frustum.Excludes(Mat4::Identity(), batch.bounds)) {
            ++m_stats.culled;
            continue;
        }
        DrawCommand base;
        base.mesh = batch.mesh;
        base.material = batch.material;
        base.shader = &batch.material->GetShader();
        base.state = ShaderLibrary::StateFor(*base.shader, batch.material->Properties());
        base.queue = batch.material->GetRenderQueue();
        base.distance = Vec3::Distance(batch.bounds.center, view.position);
        // Runs of visible members, which sit next to each other in the index list.
        bool open = false;
        for (const StaticBatch::Member& m : batch.members) {
            Renderer* r = m.renderer.Get();
            bool visible = r && r->IsActiveAndEnabled();
            if (!visible) {
                open = false;
                continue;
            }
            ++m_stats.renderers;
            // The open flag is set only after this batch has pushed a command, so out.back()
            // exists and belongs to it. Members at 0, 36 and 72 with 36 indices each become one
            // command of 108; hiding the middle one leaves two commands of 36.
            if (open && out.back().indexStart + out.back().indexCount == m.indexStart) {
                out.back().indexCount += m.indexCount;
                continue;
            }
            DrawCommand c = base;
            c.indexStart = m.indexStart;
            c.indexCount = m.indexCount;
            out.push_back(std::move(c));
            open = true;
        }
    }
    // Opaque commands are grouped by shader, material and overrides to put mergeable ones side by
    // side, then run near to far so that depth testing can reject hidden pixels. Pointer order has
    // no meaning beyond grouping. Transparent ones blend over what is behind them, so the far ones
    // come first.
    std::stable_sort(out.begin(), out.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue < kFirstTransparentQueue) {
            if (a.shader != b.shader) return a.shader < b.shader;
            if (a.material != b.material) return a.material < b.material;
            if (a.overridesHash != b.overridesHash) return a.overridesHash < b.overridesHash;
            return a.distance < b.distance;
        }
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    // Has to follow the sort, since only neighbours are merged and the merged list keeps their
    // order.
    if (m_dynamicBatching) MergeDynamic(out);
}

void RenderSystem::MergeDynamic(std::vector<DrawCommand>& commands) {
    struct Run {
        size_t begin, end;
        uint64_t signature;
        size_t pool;
        bool reused;
    };
    std::vector<Run> runs;
    // Each run is compared with its first command and ends at the first mismatch: A A B A A A
    // gives runs [0, 2) and [3, 6). A single command is left as it is.
    for (size_t i = 0; i < commands.size();) {
        size_t end = i + 1;
        while (end < commands.size() && Mergeable(commands[i], commands[end])) ++end;
        if (end - i > 1) runs.push_back({i, end, RunSignature(commands, i, end), 0, false});
        i = end;
    }
    // Runs identical to one of the last frame keep its mesh; the others take free ones.
    for (Run& run : runs) {
        auto it = m_poolBySignature.find(run.signature);
        // Of two runs with the same signature in one frame, the second finds the mesh taken and
        // gets another below.
        if (it != m_poolBySignature.end() && !m_poolTaken[it->second]) {
            run.pool = it->second;
            run.reused = true;
            m_poolTaken[run.pool] = true;
        }
    }
    // Handing out free meshes waits until all reuse is settled; otherwise a new run could
    // overwrite a mesh that a later run was about to keep.
    size_t nextFree = 0;
    for (Run& run : runs) {
        if (run.reused) continue;
        while (nextFree < m_pool.size() && m_poolTaken[nextFree]) ++nextFree;
        if (nextFree == m_pool.size()) {
            // Both vectors grow together, because m_poolTaken is indexed by pool slot.
            m_pool.push_back(std::make_shared<Mesh>("Batch"));
            m_poolTaken.push_back(false);
        }
        run.pool = nextFree;
        m_poolTaken[nextFree] = true;
    }
    for (const Run& run : runs) m_poolBySignatureNext[run.signature] = run.pool;

    std::vector<DrawCommand> merged;
    merged.reserve(commands.size());
    size_t next = 0;
    for (const Run& run : runs) {
        for (; next < run.begin; ++next) merged.push_back(std::move(commands[next]));
        const size_t i = run.begin, end = run.end;
        std::shared_ptr<Mesh> mesh = m_pool[run.pool];
        m_stats.mergedCommands += static_cast<int>(end - i);
        uint32_t count = 0;
        for (size_t k = i; k < end; ++k) count += commands[k].indexCount;
        // Has to come before commands[i] is moved from, as BuildMerged reads its mesh and matrix.
        // A reused mesh already holds this geometry.
        if (!run.reused) BuildMerged(commands, i, end, *mesh);
        // The first command lends the run its material, overrides, state and sorting values. The
        // vertices are in world space by now, so the model becomes the identity.
        DrawCommand c = std::move(commands[i]);
        c.mesh = mesh;
        c.indexStart = 0;
        c.indexCount = count;
        c.model = Mat4::Identity();
        c.mergeable = false;
        merged.push_back(std::move(c));
        next = end;
    }
    for (; next < commands.size(); ++next) merged.push_back(std::move(commands[next]));
    commands = std::move(merged);
}

void RenderSystem::BuildMerged(const std::vector<DrawCommand>& commands, size_t i, size_t end, Mesh& mesh) {
    // One world-space mesh for the run. Streams that only some members have are filled
    // with what a missing stream reads as.
    bool normals = false, colors = false, uv[Mesh::kUvChannels] = {};
    size_t vertices = 0, indices = 0;
    for (size_t k = i; k < end; ++k) {
        const Mesh& m = *commands[k].mesh;
        normals = normals || !m.Normals().empty();
        colors = colors || !m.Colors().empty();
        for (int c = 0; c < Mesh::kUvChannels; ++c) uv[c] = uv[c] || !m.Uv(c).empty();
        // All vertices of a mesh are copied even when the command draws one sub-mesh, so its
        // indices need just one offset. A mesh drawn through two slots is therefore copied twice.
        vertices += m.VertexCount();
        indices += commands[k].indexCount;
    }
    std::vector<Vec3> pos(vertices), nrm(normals ? vertices : 0);
    std::vector<Color> col(colors ? vertices : 0);
    std::vector<Vec4> tex[Mesh::kUvChannels];
    for (int c = 0; c < Mesh::kUvChannels; ++c)
        if (uv[c]) tex[c].resize(vertices);
    std::vector<uint32_t> idx(indices);
    size_t v0 = 0, i0 = 0;
    for (size_t k = i; k < end; ++k) {
        const DrawCommand& c = commands[k];
        const Mesh& m = *c.mesh;
        const size_t n = m.VertexCount();
        const Mat4& t = c.model;
        const Vec3* src = m.Positions().data();
        Vec3* dst = pos.data() + v0;
        for (size_t v = 0; v < n; ++v) {
            const Vec3 p = src[v];
            dst[v] = {t.m[0][0] * p.x + t.m[1][0] * p.y + t.m[2][0] * p.z + t.m[3][0],
                      t.m[0][1] * p.x + t.m[1][1] * p.y + t.m[2][1] * p.z + t.m[3][1],
                      t.m[0][2] * p.x + t.m[1][2] * p.y + t.m[2][2] * p.z + t.m[3][2]};
        }
        if (normals) {
            Vec3* out = nrm.data() + v0;
            if (m.Normals().size() == n) {
                // Normals need the inverse transpose to stay perpendicular under uneven scale: a
                // scale of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0) before normalising.
                const Mat4 nm = t.Inverse().Transposed();
                const Vec3* in = m.Normals().data();
                for (size_t v = 0; v < n; ++v) {
                    const Vec3 q = in[v];
                    Vec3 r{nm.m[0][0] * q.x + nm.m[1][0] * q.y + nm.m[2][0] * q.z,
                           nm.m[0][1] * q.x + nm.m[1][1] * q.y + nm.m[2][1] * q.z,
                           nm.m[0][2] * q.x + nm.m[1][2] * q.y + nm.m[2][2] * q.z};
                    float len2 = r.SqrLength();
                    // A zero normal is kept as zero, which avoids a division by zero.
                    out[v] = len2 > 0.0f ? r * (1.0f / std::sqrt(len2)) : r;
                }
            } else {
                std::fill(out, out + n, Vec3{0, 0, -1});
            }
        }
        if (colors) {
            if (m.Colors().size() == n)
                std::copy(m.Colors().begin(), m.Colors().end(),
                          col.begin() + static_cast<std::ptrdiff_t>(v0));
            else
                std::fill(col.begin() + static_cast<std::ptrdiff_t>(v0),
                          col.begin() + static_cast<std::ptrdiff_t>(v0 + n), Color::White());
        }
        for (int ch = 0; ch < Mesh::kUvChannels; ++ch) {
            if (!uv[ch]) continue;
            const auto& in = m.Uv(ch);
            auto at = tex[ch].begin() + static_cast<std::ptrdiff_t>(v0);
            if (in.size() == n)
                std::copy(in.begin(), in.end(), at);
            else
                std::fill(at, at + static_cast<std::ptrdiff_t>(n), Vec4{});
        }
        const uint32_t* source = m.Indices().data() + c.indexStart;
        auto base = static_cast<uint32_t>(v0);
        // Indices are shifted past the vertices already written: after a first mesh of 24
        // vertices, index 0 of the second becomes 24.
        for (uint32_t q = 0; q < c.indexCount; ++q) idx[i0 + q] = base + source[q];
        v0 += n;
        i0 += c.indexCount;
    }
    // The pool mesh may hold an earlier run, and streams absent from this one are not set below,
    // so old colours or normals would otherwise linger.
    mesh.Clear();
    mesh.SetPositions(std::move(pos));
    if (normals) mesh.SetNormals(std::move(nrm));
    if (colors) mesh.SetColors(std::move(col));
    for (int ch = 0; ch < Mesh::kUvChannels; ++ch)
        if (uv[ch]) mesh.SetUv(ch, std::move(tex[ch]));
    mesh.SetTriangles(std::move(idx), 0);
}

}  // namespace platform
