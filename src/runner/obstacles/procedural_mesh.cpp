/*
 * Builds a mesh once, in Awake, from the shape and sizes given as fields, and hands it to the
 * object's mesh filter. The fields must therefore be filled before Awake runs, and changing them
 * afterwards rebuilds nothing. Each shape reads only some of the fields, and a missing filter or
 * too short a profile is logged and leaves the object without a new mesh.
 */
#include "runner/obstacles/procedural_mesh.h"

#include <array>

#include "platform/render/mesh_builders.h"
#include "platform/render/renderer.h"
#include "runner/obstacles/cactus_mesh.h"
#include "runner/obstacles/obstacle_setup.h"

namespace skrivo {

// The strings are the spellings of the shapes in data; the array is static, so the returned span
// stays valid after the call.
std::span<const std::pair<std::string_view, ProceduralShape>> EnumEntries(ProceduralShape) {
    static constexpr std::array<std::pair<std::string_view, ProceduralShape>, 4> entries{{
        {"Lathe", ProceduralShape::Lathe},
        {"Torus", ProceduralShape::Torus},
        {"RoundedBox", ProceduralShape::RoundedBox},
        {"CactusStage", ProceduralShape::CactusStage},
    }};
    return entries;
}

void ProceduralMesh::Describe(platform::FieldList<ProceduralMesh>& fields) {
    fields.Add("m_shape", &ProceduralMesh::m_shape);
    fields.Add("m_profile", &ProceduralMesh::m_profile);
    fields.Add("m_size", &ProceduralMesh::m_size);
    fields.Add("m_radius", &ProceduralMesh::m_radius);
    fields.Add("m_tubeRadius", &ProceduralMesh::m_tubeRadius);
    fields.Add("m_arcDegrees", &ProceduralMesh::m_arcDegrees);
    fields.Add("m_segments", &ProceduralMesh::m_segments);
    fields.Add("m_stage", &ProceduralMesh::m_stage);
}

void ProceduralMesh::Awake() {
    auto* filter = GetComponent<platform::MeshFilter>();
    if (filter == nullptr) {
        ReportMissingField(*this, "ProceduralMesh", "MeshFilter");
        return;
    }
    std::shared_ptr<platform::Mesh> mesh;
    switch (m_shape) {
        case ProceduralShape::Lathe:
            // A profile needs two points to make even one strip of surface when it is turned.
            if (m_profile.size() < 2) {
                ReportMissingField(*this, "ProceduralMesh", "m_profile");
                return;
            }
            mesh = platform::MeshBuilder::Lathe(m_profile, m_segments);
            break;
        case ProceduralShape::Torus:
            // The second count is half the first, rounded down: 24 segments give 24 and 12.
            mesh = platform::MeshBuilder::Torus(m_radius, m_tubeRadius, m_arcDegrees, m_segments,
                                                m_segments / 2);
            break;
        case ProceduralShape::RoundedBox:
            // Integer division would give 0 below 6 segments, so at least 1 is passed; 24 segments
            // give 4.
            mesh = platform::MeshBuilder::RoundedBox(m_size, m_radius, std::max(1, m_segments / 6));
            break;
        case ProceduralShape::CactusStage:
            mesh = CactusStageMesh(m_stage);
            break;
    }
    // A skinned renderer beside it (the cactus's stages) weighs this mesh's blend shapes.
    if (auto* skinned = GetComponent<platform::SkinnedMeshRenderer>()) skinned->SetSharedMesh(mesh);
    // The pointer is moved away here, so this has to stay after the skinned renderer has been
    // given the same mesh.
    filter->SetSharedMesh(std::move(mesh));
}

}  // namespace skrivo
