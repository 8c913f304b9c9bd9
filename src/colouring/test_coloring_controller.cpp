/*
 * Turns each pointer press into one coloured mask part. Update reads the pointer and passes a
 * press to Tap, which casts a ray from the camera and chooses a part and mask index; Colour then
 * reserves and unlocks that index and tells the manager. Initialize has to supply the camera
 * first, since Tap does nothing without one.
 */
#include "colouring/test_coloring_controller.h"

#include <limits>

#include "colouring/coloring_part.h"
#include "colouring/i_coloring_manager.h"
#include "colouring/primary_pointer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace skrivo {

void TestColoringController::Describe(platform::FieldList<TestColoringController>& fields) {
    fields.Add("m_channelMask", &TestColoringController::m_channelMask);
    fields.Add("m_parts", &TestColoringController::m_parts);
}

void TestColoringController::Initialize(IColoringManager* manager, platform::Camera* camera,
                                        const GameData::ColoringProgress* progress) {
    m_coloringManager = manager;
    m_camera = camera;
    const platform::Vec3 channel = ToVector(m_channelMask);
    // Progress is matched to parts by position. With three parts and two saved entries, the third
    // part gets null, as all of them do when there is no progress.
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const GameData::ColoringPartProgress* entry =
            progress != nullptr && i < progress->Parts.size() ? &progress->Parts[i] : nullptr;
        m_parts[i]->Initialize(entry, channel);
    }
}

// Clearing the camera is enough to make later taps do nothing; IsActive is left as it was.
void TestColoringController::DeInitialize() {
    m_coloringManager = nullptr;
    m_camera = nullptr;
}

void TestColoringController::Update() {
    if (!IsActive) return;
    const PrimaryPointer pointer = PrimaryPointer::Read(GetWorld().GetInput());
    if (!pointer.down) return;
    m_tapPosition = pointer.position;
    Tap(m_tapPosition);
}

void TestColoringController::Tap(platform::Vec2 screenPosition) {
    if (m_camera == nullptr) return;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(GetWorld(), m_camera->ScreenPointToRay(screenPosition), hit)) return;
    if (auto* part = hit.collider->GetComponent<ColoringPart>()) {
        const int32_t index = part->GreyMaskIndexAt(hit.textureCoord);
        // First choice is the mask part directly under the tap, provided the index is in range and
        // not yet reserved. Failing that, the part is asked for a near index, where -1 means none.
        if (index >= 0 && index < part->MaskParts() && !part->IsReserved(index)) {
            Colour(*part, index);
            return;
        }
        const int32_t near = part->GetNearIndex(index);
        if (near != -1) {
            Colour(*part, near);
            return;
        }
    }
    // The tap hit something but gave no index, so take the part whose transform position is
    // closest to the hit point. Full parts are skipped, equal distances keep the earlier part, and
    // nothing is coloured once every part is full.
    ColoringPart* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (ColoringPart* part : m_parts) {
        if (!part->HasFreePart()) continue;
        const float distance = platform::Vec3::Distance(part->GetTransform().GetPosition(), hit.point);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = part;
        }
    }
    if (nearest != nullptr) Colour(*nearest, nearest->FirstFreeIndex());
}

// Reserving comes before unlocking, so the index is already taken when it is revealed and the
// IsReserved check in Tap turns down a second tap on it.
void TestColoringController::Colour(ColoringPart& part, int32_t index) {
    part.ReservePart(index, 1);
    part.UnlockPart(index);
    if (m_coloringManager != nullptr) m_coloringManager->SaveProgress();
}

}  // namespace skrivo
