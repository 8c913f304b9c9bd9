/*
 * Controls the look of a pencil model through property blocks, one for each material slot of each
 * renderer, so pencils can differ without changing shared materials. CreateBlocks fills the blocks
 * on first need, SetColor and BlendShape edit them, and WriteBlocks passes them to the renderer;
 * an edit has no effect until it is written. Null renderers and trails are skipped throughout.
 */
#include "runner/pencils/pencil_model.h"

#include "platform/core/container.h"
#include "platform/render/render_resources.h"
#include "platform/templates/fields.h"

namespace skrivo {

void PencilModel::Describe(platform::FieldList<PencilModel>& fields) {
    fields.Add("m_trails", &PencilModel::m_trails);
    fields.Add("m_renderers", &PencilModel::m_renderers);
}

void PencilModel::Inject(platform::Container& container) {
    if (auto resources = container.TryResolve<platform::RenderResources>()) {
        m_renderResources = resources.get();
    }
}

void PencilModel::Initialize() {
    CreateBlocks();
    ChangeEmitting(false);
}

void PencilModel::CreateBlocks() {
    // Equal sizes mean the blocks exist already, which makes this cheap to call before each edit
    // and keeps earlier colours and wear.
    if (m_blocks.size() == m_renderers.size()) {
        return;
    }
    m_blocks.assign(m_renderers.size(), {});
    for (size_t r = 0; r < m_renderers.size(); ++r) {
        platform::SkinnedMeshRenderer* renderer = m_renderers[r];
        // A null renderer keeps an empty list, so the index into m_blocks still matches
        // m_renderers.
        if (renderer == nullptr) continue;
        // At least one slot, so a renderer without materials still has a block to carry values.
        const int slots = std::max(renderer->MaterialCount(), 1);
        m_blocks[r].resize(static_cast<size_t>(slots));
        for (int slot = 0; slot < slots; ++slot) {
            // Starts from what the slot already holds, so that writing the block back does not
            // lose its other properties.
            renderer->GetPropertyBlock(m_blocks[r][static_cast<size_t>(slot)], slot);
            m_blocks[r][static_cast<size_t>(slot)].SetFloat("_WorldScale", 1.0f);
        }
        WriteBlocks(r);
    }
}

void PencilModel::WriteBlocks(size_t r) {
    platform::SkinnedMeshRenderer* renderer = m_renderers[r];
    for (size_t slot = 0; slot < m_blocks[r].size(); ++slot) {
        renderer->SetPropertyBlock(m_blocks[r][slot], static_cast<int>(slot));
    }
}

void PencilModel::ChangeEmitting(bool isEmitting) {
    for (platform::TrailRenderer* trail : m_trails) {
        if (trail != nullptr) trail->SetEmitting(isEmitting);
    }
}

void PencilModel::SetColor(const std::vector<PencilMaterial>& materials, platform::Color trailColor) {
    CreateBlocks();
    m_trailColor = trailColor;
    for (size_t r = 0; r < m_renderers.size(); ++r) {
        platform::SkinnedMeshRenderer* renderer = m_renderers[r];
        if (renderer == nullptr) continue;
        bool overrides = false;
        for (const PencilMaterial& m : materials) overrides = overrides || m.OverrideMaterial.IsSet();
        if (overrides && m_renderResources != nullptr) {
            std::vector<std::shared_ptr<platform::Material>> slots = renderer->GetSharedMaterials();
            for (size_t i = 0; i < slots.size() && i < materials.size(); ++i) {
                if (materials[i].OverrideMaterial.IsSet()) {
                    // A material that cannot be obtained leaves the slot with the one it had.
                    if (auto material = m_renderResources->GetMaterial(materials[i].OverrideMaterial,
                                                                       GetGameObject()->GetName())) {
                        slots[i] = std::move(material);
                    }
                }
            }
            renderer->SetSharedMaterials(std::move(slots));
            // The slots may now hold other materials, so their blocks start empty. This also sets
            // _WorldScale back to 1, the unworn value; without overrides the current wear stays.
            m_blocks[r].assign(static_cast<size_t>(std::max(renderer->MaterialCount(), 1)), {});
            for (size_t slot = 0; slot < m_blocks[r].size(); ++slot) {
                m_blocks[r][slot].SetFloat("_WorldScale", 1.0f);
            }
        }
        // Stops at the shorter of the two lists: extra slots keep their values and extra materials
        // are ignored.
        for (size_t slot = 0; slot < m_blocks[r].size() && slot < materials.size(); ++slot) {
            const PencilMaterial& entry = materials[slot];
            platform::MaterialPropertyBlock& block = m_blocks[r][slot];
            // An entry without a texture leaves the block's texture as it was, while the three
            // colours are overwritten each time.
            if (entry.MainTexture.IsSet() && m_renderResources != nullptr) {
                block.SetTexture(
                    "_MainTex", m_renderResources->GetTexture(entry.MainTexture, GetGameObject()->GetName()));
            }
            block.SetColor("_FresnelColor", entry.FresnelColor);
            block.SetColor("_ColorBack", entry.BackColor);
            block.SetColor("_Color", entry.FrontColor);
        }
        WriteBlocks(r);
    }
    for (platform::TrailRenderer* trail : m_trails) {
        if (trail != nullptr) {
            trail->SetStartColor(trailColor);
            trail->SetEndColor(trailColor);
        }
    }
}

// Takes wear from 0 (new) to 1 (used up) and expresses it twice, as a blend shape weight and as a
// shader value. A factor of 0.25 gives weight 25 and _WorldScale 0.75.
void PencilModel::BlendShape(float factor) {
    CreateBlocks();
    for (size_t r = 0; r < m_renderers.size(); ++r) {
        platform::SkinnedMeshRenderer* renderer = m_renderers[r];
        if (renderer == nullptr) continue;
        // Weight 0 can be set just where the mesh has a blend shape; other renderers rely on the
        // shader value alone.
        if (renderer->GetBakedMesh() != nullptr && renderer->GetSharedMesh()->BlendShapeCount() > 0) {
            renderer->SetBlendShapeWeight(0, factor * 100.0f);
        }
        for (platform::MaterialPropertyBlock& block : m_blocks[r]) {
            block.SetFloat("_WorldScale", 1.0f - factor);
        }
        WriteBlocks(r);
    }
}

}  // namespace skrivo
