#pragma once
// Physics layers: 32 named slots, masks over them, and the matrix of layer pairs that may touch.
// The names are the project's fixed layer table; scenes and templates refer to layers by name.

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

inline constexpr int kLayerCount = 32;

// Layers the game and its scenes use by name.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Ground = 3;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Pencil = 6;
inline constexpr int Obstacle = 7;
inline constexpr int PencilCase = 8;
inline constexpr int Picture = 9;
inline constexpr int UI3D = 10;
}  // namespace Layers

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    constexpr bool operator==(const LayerMask&) const = default;
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1u << layer)) != 0;
    }

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of one layer; an index outside 0..31 gives an empty mask.
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }
    // What ray casts see unless told otherwise: everything but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers() { return ~FromLayer(Layers::IgnoreRaycast); }

    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // Unknown names are logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

// Which layer pairs generate contacts and trigger events. Everything touches everything at first.
class LayerCollisionMatrix {
public:
    // Out-of-range layers are logged and change nothing.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool CanCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

private:
    std::bitset<kLayerCount * kLayerCount> m_ignored;
};

}  // namespace platform
