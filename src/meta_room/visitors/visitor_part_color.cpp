/*
 * Paints a mesh in one flat colour on waking by writing that colour to every vertex.
 */
#include "meta_room/visitors/visitor_part_color.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/templates/fields.h"

namespace skrivo {

void VisitorPartColor::Describe(platform::FieldList<VisitorPartColor>& fields) {
    fields.Add("m_color", &VisitorPartColor::m_color);
}

void VisitorPartColor::Awake() {
    auto* filter = GetComponent<platform::MeshFilter>();
    if (filter == nullptr || !filter->GetSharedMesh()) {
        platform::Log::Error("VisitorPartColor on '{0}': there is no mesh to paint", GetGameObject()->GetName());
        return;
    }
    // GetMesh gives this object its own mesh, unlike the shared one tested above, so painting it
    // leaves other users of the shared mesh unchanged.
    const std::shared_ptr<platform::Mesh> mesh = filter->GetMesh();
    mesh->SetColors(std::vector<platform::Color>(mesh->VertexCount(), m_color));
}

}  // namespace skrivo
