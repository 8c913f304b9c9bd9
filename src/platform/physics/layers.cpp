/*
 * Maps layer names to slots through one fixed table, builds masks from that lookup, and keeps the
 * ignored layer pairs in a flat bit set, with range checks ahead of each index taken from a
 * caller.
 */
#include "platform/physics/layers.h"

#include <array>

#include "platform/core/log.h"

namespace platform {

namespace {
constexpr std::array<std::string_view, kLayerCount> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "Ground", "Water", "UI", "Pencil", "Obstacle",
    "PencilCase", "Picture", "UI3D",
};

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots 11 to 31 hold empty names, so without this test an empty name would match slot 11.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (kLayerNames[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return ValidLayer(layer) ? kLayerNames[static_cast<size_t>(layer)] : std::string_view();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("Unknown physics layer \"{0}\" left out of the mask.", name);
            continue;
        }
        mask.value |= 1u << layer;
    }
    return mask;
}

void LayerCollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("IgnoreLayerCollision: layers {0} and {1} must be between 0 and 31.", a, b);
        return;
    }
    // Both orders are stored so that a query needs one lookup: layers 2 and 5 set bits 69 and 162.
    // A layer paired with itself sets the same bit twice.
    m_ignored.set(static_cast<size_t>(a * kLayerCount + b), ignore);
    m_ignored.set(static_cast<size_t>(b * kLayerCount + a), ignore);
}

bool LayerCollisionMatrix::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return m_ignored.test(static_cast<size_t>(a * kLayerCount + b));
}

}  // namespace platform
