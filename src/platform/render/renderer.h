#pragma once
// Components that put geometry on screen. A Renderer holds the materials of its slots
// (slot i draws sub-mesh i) and optional property blocks; MeshRenderer draws the mesh of
// the MeshFilter beside it, SkinnedMeshRenderer its own mesh with blend shapes applied.
//
// GetSharedMaterial() is the material as assigned (possibly shared by many renderers);
// GetMaterial() makes this renderer's own copy on first use and returns it, so changes
// stay on this renderer.

#include <memory>
#include <vector>

#include "platform/render/camera_math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"

namespace platform {

// The geometry a renderer draws for one camera.
struct RenderMesh {
    std::shared_ptr<const Mesh> mesh;
    Mat4 model;
};

template <typename T>
class FieldList;

class Renderer : public Component {
public:
    // "m_sortingOrder", and "m_materials": material assets by key, one a slot, taken from
    // the scene's RenderResources when the renderer is injected. A material that cannot be
    // had still gets its slot (an "Error" material), so the other slots keep theirs.
    static void Describe(FieldList<Renderer>& fields);
    void Inject(Container& container) override;

    // Slot materials.
    std::shared_ptr<Material> GetSharedMaterial() const;
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_materials; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    int MaterialCount() const { return static_cast<int>(m_materials.size()); }
    // This renderer's own instance of slot 0 (or of every slot), made on first use.
    std::shared_ptr<Material> GetMaterial();
    std::vector<std::shared_ptr<Material>> GetMaterials();

    // Property blocks: one for the whole renderer and one per slot. A slot's block wins over
    // the renderer's for the properties it sets. Reading copies the stored block into `out`
    // (empty when none was set); writing replaces it.
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void GetPropertyBlock(MaterialPropertyBlock& out, int slot) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int slot);
    bool HasPropertyBlock() const;
    // The block in effect for a slot, merged; null when there is none.
    std::shared_ptr<const ShaderProperties> EffectiveBlock(int slot) const;

    // Transparent renderers of one queue draw in ascending order, then back to front.
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Static renderers may be merged into one mesh per material (see StaticBatching) and
    // must not move afterwards.
    bool IsStatic() const { return m_static; }
    void SetStatic(bool isStatic) { m_static = isStatic; }
    bool IsStaticallyBatched() const { return m_batched; }

    // The mesh and placement to draw for this camera; false when there is nothing to draw.
    virtual bool GetRenderMesh(const CameraView& view, RenderMesh& out) = 0;

private:
    friend class StaticBatching;

    std::vector<AssetRef> m_materialAssets;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_ownsMaterial;
    MaterialPropertyBlock m_block;
    bool m_hasBlock = false;
    std::vector<MaterialPropertyBlock> m_slotBlocks;
    std::vector<bool> m_hasSlotBlock;
    mutable std::vector<std::shared_ptr<const ShaderProperties>> m_effective;  // per slot, rebuilt on change
    mutable std::shared_ptr<const ShaderProperties> m_effectiveShared;
    mutable bool m_effectiveDirty = true;
    int m_sortingOrder = 0;
    bool m_static = false;
    bool m_batched = false;
};

// The mesh a MeshRenderer beside it draws: one set by code, or one of the builders' shapes
// that a template describes ("m_shape", "m_size", "m_segments"; see MeshBuilder::FromShape),
// built on first use.
class MeshFilter : public Component {
public:
    static void Describe(FieldList<MeshFilter>& fields);

    const std::shared_ptr<Mesh>& GetSharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh), m_ownsMesh = false; }
    // This filter's own copy of the mesh, made on first use (edits stay on this object).
    std::shared_ptr<Mesh> GetMesh();

private:
    mutable std::shared_ptr<Mesh> m_mesh;
    bool m_ownsMesh = false;
    MeshShape m_shape = MeshShape::None;
    Vec3 m_size = Vec3::One();
    int m_segments = 0;
};

class MeshRenderer : public Renderer {
public:
    static void Describe(FieldList<MeshRenderer>& fields);
    bool GetRenderMesh(const CameraView& view, RenderMesh& out) override;

private:
    Ref<MeshFilter> m_filter;
};

// A renderer with its own mesh whose blend shapes are weighted (0..100 each). The blended
// mesh is rebuilt only when a weight or the mesh changes. Without a mesh of its own it takes
// a copy of the MeshFilter's beside it (how templates give it one).
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(FieldList<SkinnedMeshRenderer>& fields);
    const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // Out-of-range indices are ignored with a logged error.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    // The mesh as drawn now (blend shapes applied).
    std::shared_ptr<const Mesh> GetBakedMesh();

    bool GetRenderMesh(const CameraView& view, RenderMesh& out) override;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::vector<float> m_weights;
    std::shared_ptr<Mesh> m_baked;
    uint64_t m_bakedSource = 0;
    uint64_t m_bakedSourceVersion = 0;
    bool m_weightsChanged = true;
};

}  // namespace platform
