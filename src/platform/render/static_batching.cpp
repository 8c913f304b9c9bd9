/*
 * Gathers static mesh renderers by material and layer, then bakes each group into a single mesh
 * and hands it to the render system as a batch. The first pass chooses renderers and records a
 * part for each filled slot. The second transforms the parts to world space and joins their
 * vertices and indices. Each batch also records which index range belongs to which renderer.
 * Renderers taken in are flagged, so a later call skips them.
 */
#include "platform/render/static_batching.h"

#include <map>
#include <tuple>

#include "platform/render/matrix_util.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace platform {

int StaticBatching::Combine(GameObject& root) {
    struct Part {
        MeshRenderer* renderer;
        const Mesh* mesh;
        Mat4 model;
        int subMesh;
    };
    using Key = std::tuple<Material*, int>;
    std::map<Key, std::vector<Part>> groups;
    std::map<Key, std::shared_ptr<Material>> materials;
    // The maps sort by material address, which can differ between runs; this list keeps the order
    // in which groups were first met, and batches are made in that order.
    std::vector<Key> order;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        // Besides static renderers only, this skips those already merged, whose geometry would
        // otherwise be added twice.
        if (!r->IsStatic() || r->m_batched || r->HasPropertyBlock()) continue;
        MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->GetSharedMesh()) continue;
        const Mesh& mesh = *filter->GetSharedMesh();
        int subMeshes = mesh.SubMeshCount();
        if (subMeshes == 0 || r->GetSharedMaterials().empty()) continue;
        const Mat4& model = r->GetTransform().LocalToWorldMatrix();
        const auto& slots = r->GetSharedMaterials();
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            if (!slots[slot]) continue;
            Key key{slots[slot].get(), r->GetGameObject()->GetLayer()};
            if (!groups.count(key)) order.push_back(key);
            materials[key] = slots[slot];
            // Slots past the last sub-mesh reuse it: with two sub-meshes and three materials,
            // slots 0, 1 and 2 draw sub-meshes 0, 1 and 1. The matrix is stored by value, which
            // fixes the placement at this moment.
            groups[key].push_back({r, &mesh, model, std::min(static_cast<int>(slot), subMeshes - 1)});
        }
        r->m_batched = true;
    }

    RenderSystem& system = RenderSystem::Of(root.GetWorld());
    int made = 0;
    for (const Key& key : order) {
        const std::vector<Part>& parts = groups[key];
        // An attribute is kept for the whole batch if at least one part has it; parts without it
        // are padded below.
        bool normals = false, colors = false, uv[Mesh::kUvChannels] = {};
        for (const Part& p : parts) {
            normals = normals || !p.mesh->Normals().empty();
            colors = colors || !p.mesh->Colors().empty();
            for (int c = 0; c < Mesh::kUvChannels; ++c) uv[c] = uv[c] || !p.mesh->Uv(c).empty();
        }
        std::vector<Vec3> pos, nrm;
        std::vector<Color> col;
        std::vector<Vec4> tex[Mesh::kUvChannels];
        std::vector<uint32_t> idx;
        StaticBatch batch;
        batch.material = materials[key];
        batch.layer = std::get<1>(key);
        for (const Part& p : parts) {
            const Mesh& m = *p.mesh;
            size_t n = m.VertexCount();
            // Must be read before this part's positions are appended. If the earlier parts added
            // 24 vertices, base is 24 and the part's index 3 becomes 27.
            auto base = static_cast<uint32_t>(pos.size());
            // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2,
            // 1, 1), the normal (1, 1, 0) turns into (0.5, 1, 0) before it is normalized.
            Mat4 normalMatrix = p.model.Inverse().Transposed();
            for (const Vec3& v : m.Positions()) pos.push_back(p.model.MultiplyPoint3x4(v));
            if (normals) {
                if (m.Normals().size() == n)
                    for (const Vec3& v : m.Normals())
                        nrm.push_back(normalMatrix.MultiplyVector(v).Normalized());
                else
                    nrm.insert(nrm.end(), n, Vec3{0, 0, -1});
            }
            if (colors) {
                if (m.Colors().size() == n)
                    col.insert(col.end(), m.Colors().begin(), m.Colors().end());
                else
                    col.insert(col.end(), n, Color::White());
            }
            for (int c = 0; c < Mesh::kUvChannels; ++c) {
                if (!uv[c]) continue;
                if (m.Uv(c).size() == n)
                    tex[c].insert(tex[c].end(), m.Uv(c).begin(), m.Uv(c).end());
                else
                    tex[c].insert(tex[c].end(), n, Vec4{});
            }
            const SubMesh& sub = m.GetSubMesh(p.subMesh);
            StaticBatch::Member member;
            member.renderer = Ref<Renderer>(p.renderer);
            // Taken before the part's indices are appended, so it marks where this renderer's
            // range begins in the merged index list.
            member.indexStart = static_cast<uint32_t>(idx.size());
            member.indexCount = sub.indexCount;
            // A scale of (-1, 1, 1) has determinant -1 and counts as mirrored; two negative axes
            // cancel out and the winding stays as it was.
            bool mirrored = LinearDeterminant(p.model) < 0;
            // Adding 2 to t, rather than taking 2 from the unsigned count, keeps an empty sub-mesh
            // from wrapping round to a huge limit.
            for (uint32_t t = 0; t + 2 < sub.indexCount; t += 3) {
                const auto& source = m.Indices();
                uint32_t a = source[sub.indexStart + t], b = source[sub.indexStart + t + 1],
                         c = source[sub.indexStart + t + 2];
                // Baked into world space, a mirrored object's triangles turn round: turn them back.
                if (mirrored) std::swap(b, c);
                idx.insert(idx.end(), {base + a, base + b, base + c});
            }
            batch.members.push_back(std::move(member));
        }
        auto mesh = std::make_shared<Mesh>("StaticBatch");
        mesh->SetPositions(std::move(pos));
        if (normals) mesh->SetNormals(std::move(nrm));
        if (colors) mesh->SetColors(std::move(col));
        for (int c = 0; c < Mesh::kUvChannels; ++c)
            if (uv[c]) mesh->SetUv(c, std::move(tex[c]));
        mesh->SetTriangles(std::move(idx), 0);
        // The bounds have to be read before the next line moves the mesh pointer away.
        batch.bounds = mesh->GetBounds();
        batch.mesh = std::move(mesh);
        system.StaticBatches().push_back(std::move(batch));
        ++made;
    }
    return made;
}

}  // namespace platform
