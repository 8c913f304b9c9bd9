/*
 * Chooses the live virtual camera, updates it and publishes its pose, blending from the previous
 * camera when the choice changes. LateUpdate passes the frame's time step to UpdateRig, which
 * calls ChooseLive, looks up a blend with BlendFor and ends in Output. The last output is kept,
 * because a blend that interrupts another starts from it.
 */
#include "platform/camera_rig/camera_brain.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace platform {

void CameraBrain::AddCamera(VirtualCamera* camera) {
    if (camera == nullptr) return;
    for (const auto& c : m_cameras) {
        if (c.Get() == camera) return;
    }
    m_cameras.emplace_back(camera);
}

void CameraBrain::RemoveCamera(VirtualCamera* camera) {
    // References that no longer lead to a camera are swept out along the way.
    std::erase_if(m_cameras, [camera](const Ref<VirtualCamera>& c) { return c.Get() == camera || !c; });
}

void CameraBrain::SetBlend(std::string from, std::string to, CameraBlendDefinition blend) {
    for (PairBlend& p : m_pairBlends) {
        if (p.from == from && p.to == to) {
            p.blend = blend;
            return;
        }
    }
    m_pairBlends.push_back({std::move(from), std::move(to), blend});
}

float CameraBrain::GetBlendProgress() const {
    // Written as a negated comparison so that a NaN duration also counts as finished.
    if (!m_blending || !(m_blend.duration > 0)) return 1.0f;
    return Clamp01(m_blendElapsed / m_blend.duration);
}

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    for (const auto& ref : m_cameras) {
        VirtualCamera* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        // The strict comparison keeps the earlier camera on a tie: priorities 10, 20, 20 choose
        // the second one added.
        if (best == nullptr || c->GetPriority() > best->GetPriority()) best = c;
    }
    return best;
}

CameraBlendDefinition CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string& a = from != nullptr ? from->GetName() : std::string();
    const std::string& b = to->GetName();
    const PairBlend* fromAny = nullptr;
    const PairBlend* toAny = nullptr;
    // An exact pair returns at once, while wildcard matches are only remembered until the whole
    // list has been searched. Going from A to B, "A" to "*" therefore beats "*" to "B" whichever
    // was added first.
    for (const PairBlend& p : m_pairBlends) {
        if (p.from == a && p.to == b) return p.blend;
        if (p.from == a && p.to == "*" && fromAny == nullptr) fromAny = &p;
        if (p.from == "*" && p.to == b && toAny == nullptr) toAny = &p;
    }
    if (fromAny != nullptr) return fromAny->blend;
    if (toAny != nullptr) return toAny->blend;
    return GetDefaultBlend();
}

void CameraBrain::Output(const CameraPose& pose) {
    // The stored pose and the Transform are set before the sink runs, so a sink that reads either
    // one sees the new frame.
    m_output = pose;
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    if (m_sink) m_sink(pose);
}

void CameraBrain::UpdateRig(float deltaTime) {
    VirtualCamera* live = ChooseLive();
    VirtualCamera* previous = m_live.Get();
    if (live != previous) {
        CameraBlendDefinition blend = BlendFor(previous, live);
        if (previous == nullptr || live == nullptr || blend.IsCut()) {
            m_blending = false;
        } else {
            // Interrupting a blend starts the new one from what was on screen.
            m_fromIsSnapshot = m_blending;
            m_fromSnapshot = m_output;
            m_from.Reset(previous);
            m_blend = blend;
            m_blendElapsed = 0;
            m_blending = true;
        }
        m_live.Reset(live);
        // On a cut the camera drops its damping history and lands on its target at once. In a
        // blend it keeps that history, since the blend itself hides the distance.
        if (live != nullptr && !m_blending) live->ResetState();
    }
    if (live == nullptr) return;

    live->UpdateCameraState(deltaTime);
    CameraPose pose = live->GetPose();
    if (m_blending) {
        m_blendElapsed += deltaTime;
        // The snapshot also stands in when the outgoing camera has gone away in the middle of a
        // blend.
        CameraPose from = m_fromSnapshot;
        if (!m_fromIsSnapshot) {
            if (VirtualCamera* source = m_from.Get()) {
                source->UpdateCameraState(deltaTime);
                from = source->GetPose();
            }
        }
        // Half a second into a 2 second blend t is 0.25, which EaseInOut turns into a weight of
        // 0.15625. Once t reaches 1 the live camera's own pose goes out unmixed.
        float t = GetBlendProgress();
        if (t >= 1.0f)
            m_blending = false;
        else
            pose = BlendPoses(from, pose, EvaluateCameraBlend(m_blend.style, t));
    }
    Output(pose);
}

void CameraBrain::LateUpdate() {
    const Time& time = GetWorld().GetTime();
    UpdateRig(m_unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace platform
