#include "colouring/pencils_gun_aim.h"

#include <algorithm>

#include "colouring/aim_mark_mesh.h"
#include "colouring/primary_pointer.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace skrivo {

namespace {

constexpr float PlaneLift = 0.15f;
// How far above the board the mark is drawn: above the picture's parts (which lie a few
// hundredths over the board) and close enough to show where a shot lands from any view.
constexpr float MarkAboveBoard = 0.1f;
// The paper left between the mark's ring and the board's edge.
constexpr float MarkEdgeMargin = 0.1f;

}  // namespace

void PencilsGunAim::Describe(platform::FieldList<PencilsGunAim>& fields) {
    fields.Add("m_aimRadius", &PencilsGunAim::m_aimRadius);
    fields.Add("m_sensitivity", &PencilsGunAim::m_sensitivity);
    fields.Add("m_markRadius", &PencilsGunAim::m_markRadius);
    fields.Add("m_markColor", &PencilsGunAim::m_markColor);
}

void PencilsGunAim::Initialize(platform::Renderer& board) {
    const platform::Transform& t = board.GetTransform();
    const auto* filter = board.GetComponent<platform::MeshFilter>();
    const platform::Bounds local = filter != nullptr && filter->GetSharedMesh()
                                       ? filter->GetSharedMesh()->GetBounds()
                                       : platform::Bounds{};
    const platform::Vec3 scale = t.GetLossyScale();
    // The board's drawn face looks along its -forward (towards the player): the plane lies
    // just in front of it, and the rectangle is measured along the board's own axes.
    const platform::Vec3 front = t.Forward() * -1.0f;
    m_center = t.TransformPoint(local.center);
    m_right = t.Right();
    m_up = t.Up();
    m_minBounds = {-local.extents.x * scale.x, -local.extents.y * scale.y};
    m_maxBounds = {local.extents.x * scale.x, local.extents.y * scale.y};
    m_plane = platform::Plane::FromNormalAndPoint(front, m_center + front * PlaneLift);
    GetTransform().SetRotation(t.GetRotation());
    GetTransform().SetPosition(Clamp(m_center));
    if (!m_hasMark) BuildMark();
}

void PencilsGunAim::BuildMark() {
    m_hasMark = true;
    auto* filter = GetComponent<platform::MeshFilter>();
    if (filter == nullptr) return;
    // The marker's position stays on the aiming plane (what the shots read); its mesh sits
    // down on the paper, along the marker's forward, which is the board's.
    const float scale = std::max(GetTransform().GetLossyScale().z, 1e-4f);
    filter->SetSharedMesh(BuildAimMarkMesh(m_markRadius, m_markColor, (PlaneLift - MarkAboveBoard) / scale));
    // The mesh carries its colours; the material only lends its shader.
    if (auto* renderer = GetComponent<platform::Renderer>()) {
        platform::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        block.SetColor("_Color", platform::Color::White());
        renderer->SetPropertyBlock(block);
    }
}

platform::Vec3 PencilsGunAim::Clamp(platform::Vec3 point) const {
    const platform::Vec3 offset = point - m_center;
    const auto inset = [this](float value, float low, float high) {
        low += m_markRadius + MarkEdgeMargin;
        high -= m_markRadius + MarkEdgeMargin;
        // A board narrower than the mark keeps it at the middle.
        return low <= high ? std::clamp(value, low, high) : (low + high) * 0.5f;
    };
    const float x = inset(platform::Vec3::Dot(offset, m_right), m_minBounds.x, m_maxBounds.x);
    const float y = inset(platform::Vec3::Dot(offset, m_up), m_minBounds.y, m_maxBounds.y);
    const platform::Vec3 inside = m_center + m_right * x + m_up * y;
    return inside - m_plane.normal * m_plane.GetDistanceToPoint(inside);
}

void PencilsGunAim::IsActive(bool value) {
    const PrimaryPointer pointer = PrimaryPointer::Read(GetWorld().GetInput());
    if (value && pointer.held) m_prevMousePosition = {pointer.position.x, pointer.position.y, 0};
    GetGameObject()->SetActive(value);
}

void PencilsGunAim::SetPositionByRay(const platform::Ray& ray) {
    float enter = 0;
    if (m_plane.Raycast(ray, enter)) GetTransform().SetPosition(Clamp(ray.GetPoint(enter)));
}

platform::Vec3 PencilsGunAim::AimPosition() const {
    return GetTransform().GetPosition();
}

void PencilsGunAim::Update() {
    const PrimaryPointer pointer = PrimaryPointer::Read(GetWorld().GetInput());
    if (!pointer.held) return;
    const platform::Vec3 now{pointer.position.x, pointer.position.y, 0};
    if (pointer.down) {
        m_prevMousePosition = now;
        return;
    }
    const platform::Vec3 d = (now - m_prevMousePosition) * m_sensitivity;
    // Screen right and up as they lie on the plane, so the marker follows the finger.
    platform::Vec3 right = m_right, up = m_up;
    if (platform::Camera* camera = platform::Camera::Main(GetWorld())) {
        const platform::Vec3 n = m_plane.normal;
        right = camera->GetTransform().Right() - n * platform::Vec3::Dot(camera->GetTransform().Right(), n);
        up = camera->GetTransform().Up() - n * platform::Vec3::Dot(camera->GetTransform().Up(), n);
        if (platform::Vec3::Dot(up, up) < 1e-6f)
            up = camera->GetTransform().Forward() -
                 n * platform::Vec3::Dot(camera->GetTransform().Forward(), n);
        right = right.Normalized();
        up = up.Normalized();
    }
    GetTransform().SetPosition(Clamp(AimPosition() + right * d.x + up * d.y));
    m_prevMousePosition = now;
}

}  // namespace skrivo
