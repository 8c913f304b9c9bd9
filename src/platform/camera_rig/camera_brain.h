#pragma once
// Drives the real camera from the rig: every frame (late, after the game has moved the
// targets) it shows the live virtual camera (the enabled one of highest priority among those
// it was given) and, when the live camera changes, blends from the previous one over a timed
// blend. The result goes to this object's Transform and to the lens output: the render
// camera reads GetOutput() or is handed each pose through SetOutputSink.
// The brain moves its own object: it belongs on the real camera, never above the virtual
// cameras or their targets in the hierarchy.

#include <functional>
#include <string>
#include <vector>

#include "platform/camera_rig/camera_pose.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/scene/component.h"

namespace platform {

class CameraBrain : public Component {
public:
    CameraBrain() = default;

    // Candidates for the live camera; ties of priority go to the one added first.
    void AddCamera(VirtualCamera* camera);
    void RemoveCamera(VirtualCamera* camera);

    void SetDefaultBlend(CameraBlendDefinition blend) {
        m_defaultBlendStyle = blend.style;
        m_defaultBlendTime = blend.duration;
    }
    CameraBlendDefinition GetDefaultBlend() const { return {m_defaultBlendStyle, m_defaultBlendTime}; }
    // A blend for one pair of camera names; "*" stands for any camera. Exact pairs win over
    // wildcards, and "from" wildcards over "to" wildcards.
    void SetBlend(std::string from, std::string to, CameraBlendDefinition blend);

    void SetUnscaledTime(bool unscaled) { m_unscaled = unscaled; }

    VirtualCamera* GetActiveCamera() const { return m_live.Get(); }
    bool IsBlending() const { return m_blending; }
    // 0 to 1 through the current blend (1 when not blending).
    float GetBlendProgress() const;

    const CameraPose& GetOutput() const { return m_output; }
    float GetFieldOfView() const { return m_output.fieldOfView; }
    void SetOutputSink(std::function<void(const CameraPose&)> sink) { m_sink = std::move(sink); }

    // One frame of the rig with the given time step.
    void UpdateRig(float deltaTime);

    // Serialised fields: the default blend ("m_defaultBlendStyle", "m_defaultBlendTime") and
    // "m_unscaledTime". Cameras are added by code.
    static void Describe(FieldList<CameraBrain>& fields);

protected:
    void LateUpdate() override;

private:
    struct PairBlend {
        std::string from, to;
        CameraBlendDefinition blend;
    };
    VirtualCamera* ChooseLive() const;
    CameraBlendDefinition BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;
    void Output(const CameraPose& pose);

    std::vector<Ref<VirtualCamera>> m_cameras;
    std::vector<PairBlend> m_pairBlends;
    CameraBlendStyle m_defaultBlendStyle = CameraBlendStyle::EaseInOut;
    float m_defaultBlendTime = 2.0f;
    Ref<VirtualCamera> m_live;
    // The blend runs from a camera that keeps moving, or from a frozen pose when a blend was
    // interrupted half way.
    Ref<VirtualCamera> m_from;
    CameraPose m_fromSnapshot;
    bool m_fromIsSnapshot = false;
    bool m_blending = false;
    float m_blendElapsed = 0;
    CameraBlendDefinition m_blend;
    CameraPose m_output;
    bool m_unscaled = false;
    std::function<void(const CameraPose&)> m_sink;
};

}  // namespace platform
