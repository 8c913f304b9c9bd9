#pragma once
// Gives one instance of a vertex-animated mesh its own phase: the third component of every
// entry of the mesh's texture-coordinate channel 3, which the world shaders' vertex wave reads,
// so a row of identical plants or balloons does not sway in step.
//
// Lifecycle: Awake takes `offset`, or a random phase from 0 to 1000 when it is 0 or less, and
// writes it into this object's own copy of the mesh.

#include <cstdint>

#include "platform/scene/component.h"

namespace platform {
class MeshFilter;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class VertexAnimationShifter : public platform::Component {
public:
    static constexpr int PhaseChannel = 3;
    static constexpr float MaxRandomOffset = 1000.0f;

    static void Describe(platform::FieldList<VertexAnimationShifter>& fields);

    void SetOffset(int32_t value);
    int32_t Offset() const { return offset; }

protected:
    void Awake() override;

private:
    platform::MeshFilter* filter = nullptr;
    int32_t offset = 0;
};

}  // namespace skrivo
