// Serialised fields and template registration of the rig's components.
#include "platform/camera_rig/camera_brain.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/templates/component_registry.h"

namespace platform {

// The unnamed argument only selects the overload by its type; its value is not used.
std::span<const std::pair<std::string_view, VirtualCamera::OffsetSpace>> EnumEntries(
    VirtualCamera::OffsetSpace) {
    static constexpr std::pair<std::string_view, VirtualCamera::OffsetSpace> kNames[] = {
        {"World", VirtualCamera::OffsetSpace::World},
        {"Target", VirtualCamera::OffsetSpace::Target},
    };
    return kNames;
}

// Lists the settings only. The damping history and the last updated frame are left out, as they
// belong to a running camera. The entries name the members themselves, not the setters, so the
// clamp in SetPositionDamping is no part of them; ComputePose treats a damping of 0 or less as
// rigid.
void VirtualCamera::Describe(FieldList<VirtualCamera>& fields) {
    fields.Add("m_follow", &VirtualCamera::m_follow);
    fields.Add("m_lookAt", &VirtualCamera::m_lookAt);
    fields.Add("m_followOffset", &VirtualCamera::m_followOffset);
    fields.Add("m_offsetSpace", &VirtualCamera::m_offsetSpace);
    fields.Add("m_lookAtOffset", &VirtualCamera::m_lookAtOffset);
    fields.Add("m_fieldOfView", &VirtualCamera::m_fieldOfView);
    fields.Add("m_priority", &VirtualCamera::m_priority);
    fields.Add("m_positionDamping", &VirtualCamera::m_positionDamping);
}

void MixingCamera::Describe(FieldList<MixingCamera>& fields) {
    // Adds nothing of its own: the weights are not among the fields and have to be set by code.
    fields.Inherit<VirtualCamera>();
}

void CameraBrain::Describe(FieldList<CameraBrain>& fields) {
    fields.Add("m_defaultBlendStyle", &CameraBrain::m_defaultBlendStyle);
    fields.Add("m_defaultBlendTime", &CameraBrain::m_defaultBlendTime);
    // The serialised name differs from the member's, so renaming the member must leave this string
    // alone.
    fields.Add("m_unscaledTime", &CameraBrain::m_unscaled);
}

void RegisterCameraRigComponents(ComponentRegistry& registry) {
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<MixingCamera>("MixingCamera");
    registry.Register<CameraBrain>("CameraBrain");
}

}  // namespace platform
