/*
 * Keeps a renderer's material slots and property blocks, and finds the mesh and world matrix to
 * draw. Materials named by a template are loaded on injection. They stay shared until a caller
 * asks for the renderer's own, and then they are copied in place. Property block setters only
 * store data and mark it stale; the next EffectiveBlock call merges it into snapshots. Both kinds
 * of renderer fill a RenderMesh: one reads the filter on its own object, the other its own mesh,
 * blended when a weight is not zero.
 */
#include "platform/render/renderer.h"

#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/render/render_resources.h"
#include "platform/scene/game_object.h"
#include "platform/templates/fields.h"

namespace platform {

void Renderer::Describe(FieldList<Renderer>& fields) {
    fields.Add("m_sortingOrder", &Renderer::m_sortingOrder);
    fields.Add("m_materials", &Renderer::m_materialAssets);
}

// Builds the whole slot list first and installs it through SetSharedMaterials, so the slots start
// out as shared, not owned.
void Renderer::Inject(Container& container) {
    // With no assets described, materials already assigned by code are kept rather than replaced
    // by an empty list.
    if (m_materialAssets.empty()) return;
    const std::string user = Format("{0} on '{1}'", TypeName(DynamicType(*this)), GetGameObject()->GetName());
    auto resources = container.TryResolve<RenderResources>();
    // Missing resources do not stop the loop below: it still runs and gives each slot an "Error"
    // material, so the slot count matches the assets.
    if (!resources) Log::Error("{0}: the scene has no render resources to take its materials from", user);
    std::vector<std::shared_ptr<Material>> materials;
    for (const AssetRef& ref : m_materialAssets) {
        std::shared_ptr<Material> material = resources ? resources->GetMaterial(ref, user) : nullptr;
        materials.push_back(material ? std::move(material) : std::make_shared<Material>("Error"));
    }
    SetSharedMaterials(std::move(materials));
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_ownsMaterial.push_back(false);
    } else {
        m_materials[0] = std::move(material);
        // Clearing the flag makes the next GetMaterial copy the new material instead of editing
        // the one the caller passed in.
        m_ownsMaterial[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    // One flag per slot, the same length as m_materials; the copying getters index both with the
    // same number.
    m_ownsMaterial.assign(m_materials.size(), false);
    m_effectiveDirty = true;
}

// Copies on first use: slot 0 is replaced by a duplicate and flagged, so a second call returns the
// same object. A null slot stays null and unflagged. After the copy, GetSharedMaterial returns the
// duplicate as well.
std::shared_ptr<Material> Renderer::GetMaterial() {
    if (m_materials.empty()) return nullptr;
    if (!m_ownsMaterial[0] && m_materials[0]) {
        m_materials[0] = std::make_shared<Material>(*m_materials[0]);
        m_ownsMaterial[0] = true;
    }
    return m_materials[0];
}

// Slots already copied, for instance slot 0 by GetMaterial, are kept, so earlier edits survive.
// The returned list is a copy, but its pointers are the renderer's own materials.
std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (size_t i = 0; i < m_materials.size(); ++i)
        if (!m_ownsMaterial[i] && m_materials[i]) {
            m_materials[i] = std::make_shared<Material>(*m_materials[i]);
            m_ownsMaterial[i] = true;
        }
    return m_materials;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = m_hasBlock ? m_block : MaterialPropertyBlock{};
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int slot) const {
    auto i = static_cast<size_t>(slot);
    out =
        slot >= 0 && i < m_slotBlocks.size() && m_hasSlotBlock[i] ? m_slotBlocks[i] : MaterialPropertyBlock{};
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    m_block = block;
    // Setting an empty block amounts to removing it: the flag goes false and readers treat the
    // renderer as having none.
    m_hasBlock = !block.IsEmpty();
    m_effectiveDirty = true;
}

// The slot is not compared with the material count; the arrays grow to fit. Setting slot 2 first
// makes three entries, with 0 and 1 flagged as having no block.
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
    if (slot < 0) {
        Log::Error("Renderer on '{0}': material slot {1} does not exist.", GetGameObject()->GetName(), slot);
        return;
    }
    auto i = static_cast<size_t>(slot);
    if (m_slotBlocks.size() <= i) {
        m_slotBlocks.resize(i + 1);
        m_hasSlotBlock.resize(i + 1, false);
    }
    m_slotBlocks[i] = block;
    m_hasSlotBlock[i] = !block.IsEmpty();
    m_effectiveDirty = true;
}

bool Renderer::HasPropertyBlock() const {
    if (m_hasBlock) return true;
    for (bool has : m_hasSlotBlock)
        if (has) return true;
    return false;
}

// Returns a cached snapshot. If only slot 1 has a block, m_effective holds two entries: the shared
// one for slot 0 and a merged one for slot 1. Slot 5 lies past the end and gets the shared one,
// which is null when the renderer has no block.
std::shared_ptr<const ShaderProperties> Renderer::EffectiveBlock(int slot) const {
    if (slot < 0) return nullptr;
    if (m_effectiveDirty) {
        // Snapshots are rebuilt only on change, so frames can share them and batches can
        // compare them by identity.
        m_effective.clear();
        m_effectiveShared = m_hasBlock ? std::make_shared<ShaderProperties>(m_block) : nullptr;
        for (size_t i = 0; i < m_slotBlocks.size(); ++i) {
            if (!m_hasSlotBlock[i]) {
                // Slots without a block hold the same pointer, not equal copies, which is what
                // lets a comparison by identity match them.
                m_effective.push_back(m_effectiveShared);
                continue;
            }
            auto merged = m_hasBlock ? std::make_shared<ShaderProperties>(m_block)
                                     : std::make_shared<ShaderProperties>();
            // The slot's values go in after the renderer's, so they win where both set a name.
            for (const auto& e : m_slotBlocks[i].Entries()) merged->SetValue(e.name, e.value);
            m_effective.push_back(std::move(merged));
        }
        m_effectiveDirty = false;
    }
    auto i = static_cast<size_t>(slot);
    return i < m_effective.size() ? m_effective[i] : m_effectiveShared;
}

void MeshFilter::Describe(FieldList<MeshFilter>& fields) {
    fields.Add("m_shape", &MeshFilter::m_shape);
    fields.Add("m_size", &MeshFilter::m_size);
    fields.Add("m_segments", &MeshFilter::m_segments);
}

const std::shared_ptr<Mesh>& MeshFilter::GetSharedMesh() const {
    // The method is const, so the mesh is a mutable cache. A mesh set by code is not null and
    // therefore takes precedence over the described shape.
    if (!m_mesh && m_shape != MeshShape::None) m_mesh = MeshBuilder::FromShape(m_shape, m_size, m_segments);
    return m_mesh;
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    // Called for its side effect: a described shape must be built before there is anything to
    // copy. Such a mesh does not count as owned, so it is copied too.
    GetSharedMesh();
    if (m_mesh && !m_ownsMesh) {
        m_mesh = std::make_shared<Mesh>(*m_mesh);
        m_ownsMesh = true;
    }
    return m_mesh;
}

void MeshRenderer::Describe(FieldList<MeshRenderer>& fields) {
    fields.Inherit<Renderer>();
}

bool MeshRenderer::GetRenderMesh(const CameraView&, RenderMesh& out) {
    MeshFilter* filter = m_filter.Get();
    // The cached filter is looked up again when it is gone or now sits on another object, so the
    // usual frame skips the component search.
    if (!filter || filter->GetGameObject() != GetGameObject()) {
        filter = GetComponent<MeshFilter>();
        m_filter = Ref<MeshFilter>(filter);
    }
    if (!filter || !filter->GetSharedMesh()) return false;
    out.mesh = filter->GetSharedMesh();
    out.model = GetTransform().LocalToWorldMatrix();
    return true;
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    // A new mesh starts with all weights at zero, one for each of its blend shapes. With no mesh
    // the list is empty and every index is out of range.
    m_weights.assign(m_mesh ? static_cast<size_t>(m_mesh->BlendShapeCount()) : 0, 0.0f);
    m_weightsChanged = true;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || static_cast<size_t>(index) >= m_weights.size()) {
        Log::Error("SkinnedMeshRenderer on '{0}': blend shape {1} does not exist.",
                   GetGameObject()->GetName(), index);
        return;
    }
    // Setting the same weight again must not raise the flag, or each such call would cost a new
    // bake.
    if (m_weights[static_cast<size_t>(index)] == weight) return;
    m_weights[static_cast<size_t>(index)] = weight;
    m_weightsChanged = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_weights.size()) return 0.0f;
    return m_weights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::Describe(FieldList<SkinnedMeshRenderer>& fields) {
    fields.Inherit<Renderer>();
}

// Adopts the filter's mesh when it has none, then blends only if needed. The result is written
// into one reused mesh, so a pointer kept from an earlier call shows the latest bake.
std::shared_ptr<const Mesh> SkinnedMeshRenderer::GetBakedMesh() {
    if (!m_mesh) {
        const MeshFilter* filter = GetComponent<MeshFilter>();
        if (filter == nullptr || !filter->GetSharedMesh()) return nullptr;
        SetSharedMesh(filter->GetSharedMesh());
    }
    bool anyWeight = false;
    for (float w : m_weights) anyWeight = anyWeight || w != 0.0f;
    // The unblended mesh is returned as it is. m_weightsChanged is left alone, so a pending change
    // is still baked once some weight is not zero.
    if (!anyWeight) return m_mesh;
    if (!m_baked) m_baked = std::make_shared<Mesh>(m_mesh->GetName());
    // The id catches a different mesh and the version catches edits to the same one; the flag
    // covers weights alone.
    if (m_weightsChanged || m_bakedSource != m_mesh->Id() || m_bakedSourceVersion != m_mesh->Version()) {
        Mesh::ApplyBlendShapes(*m_mesh, m_weights, *m_baked);
        m_bakedSource = m_mesh->Id();
        m_bakedSourceVersion = m_mesh->Version();
        m_weightsChanged = false;
    }
    return m_baked;
}

bool SkinnedMeshRenderer::GetRenderMesh(const CameraView&, RenderMesh& out) {
    out.mesh = GetBakedMesh();
    if (!out.mesh) return false;
    out.model = GetTransform().LocalToWorldMatrix();
    return true;
}

}  // namespace platform
