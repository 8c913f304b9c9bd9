/*
 * Writes one phase number into the z component of every entry in a mesh's texture-coordinate
 * channel. Awake chooses the number and hands it to SetOffset, which can be called again later to
 * change the phase.
 */
#include "rendering/vertex_animation_shifter.h"

#include "framework/utilities/global_random.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/templates/fields.h"

namespace skrivo {

void VertexAnimationShifter::Describe(platform::FieldList<VertexAnimationShifter>& fields) {
    fields.Add("filter", &VertexAnimationShifter::filter);
    fields.Add("offset", &VertexAnimationShifter::offset);
}

void VertexAnimationShifter::Awake() {
    const int32_t phase =
        offset > 0 ? offset : static_cast<int32_t>(GlobalRandom::Value() * MaxRandomOffset);
    SetOffset(phase);
}

void VertexAnimationShifter::SetOffset(int32_t value) {
    // Stored before the mesh is checked, so Offset() reports the requested value even when there
    // was nothing to write it to.
    offset = value;
    if (filter == nullptr) filter = GetComponent<platform::MeshFilter>();
    if (filter == nullptr || !filter->GetSharedMesh()) {
        platform::Log::Error("VertexAnimationShifter on '{0}': there is no mesh to shift",
                             GetGameObject()->GetName());
        return;
    }
    // GetMesh, not GetSharedMesh: the write must land in this object's own copy, or objects
    // sharing the mesh would all take the same phase.
    const std::shared_ptr<platform::Mesh> mesh = filter->GetMesh();
    std::vector<platform::Vec4> phases = mesh->Uv(PhaseChannel);
    // A mesh made without the channel gets one entry per vertex.
    phases.resize(mesh->VertexCount());
    for (platform::Vec4& entry : phases) entry.z = static_cast<float>(value);
    mesh->SetUv(PhaseChannel, std::move(phases));
}

}  // namespace skrivo
