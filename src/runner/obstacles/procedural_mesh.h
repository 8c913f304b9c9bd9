#pragma once
// Gives the MeshFilter beside it a shape built in code, described by data: a revolved profile
// (cups, pots), a bent tube (handles), a rounded box (books, staplers, erasers) or one stage
// of the growing cactus. The mesh is made when the object wakes, before anything draws it.

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace skrivo {

enum class ProceduralShape { Lathe, Torus, RoundedBox, CactusStage };
std::span<const std::pair<std::string_view, ProceduralShape>> EnumEntries(ProceduralShape);

class ProceduralMesh : public platform::Component {
public:
    static void Describe(platform::FieldList<ProceduralMesh>& fields);

protected:
    void Awake() override;

private:
    ProceduralShape m_shape = ProceduralShape::RoundedBox;
    std::vector<platform::Vec2> m_profile;          // Lathe: (radius, height) points
    platform::Vec3 m_size = platform::Vec3::One();  // RoundedBox
    float m_radius = 0.1f;                          // RoundedBox: edge radius; Torus: bend radius
    float m_tubeRadius = 0.05f;                     // Torus
    float m_arcDegrees = 360.0f;                    // Torus
    int m_segments = 24;
    int m_stage = 0;  // CactusStage
};

}  // namespace skrivo
