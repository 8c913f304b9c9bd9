#pragma once
// Authoring: bakes the mask of one colouring part. Samples which texels of the part are
// seen from a baking camera (ray casts on the part's mesh collider), splits them into
// `m_partsCount` mask parts by a layout, paints mask part k as the grey k / (parts - 1),
// saves the mask as PNG and gives the ColoringPart one point per mask part ("part_k").
//
// Lifecycle: a component placed beside the part while authoring; CreateMask samples and
// bakes, ChangeMask re-bakes the kept samples, ClearMask paints them white and forgets them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {
template <class T>
class FieldList;
class Camera;
class Renderer;
class Texture2D;
}  // namespace platform

namespace skrivo {

class BakeMaterial : public platform::Component {
public:
    enum class MaskType : int32_t {
        Horizontal = 0,
        Vertical = 1,
        HorizontalBlocks = 2,
        VerticalBlocks = 3,
        Sectors = 4
    };

    struct UV {
        int32_t X = 0;
        int32_t Y = 0;
        bool operator==(const UV&) const = default;
    };

    static void Describe(platform::FieldList<BakeMaterial>& fields);

    // Samples and bakes. False (nothing written) when a sample hits an object without a
    // renderer, material, main texture or mesh collider, or the bake itself fails.
    bool CreateMask();
    // Re-bakes the kept samples with the current type and count; false when they do not fit.
    bool ChangeMask();
    void ClearMask();
    void ClearMemoryOnly();

    void Setup(platform::Camera* camera, std::shared_ptr<platform::Texture2D> mask,
               platform::Renderer* target);
    void SetMaskType(MaskType type) { m_maskType = type; }
    void SetPartsCount(int32_t count) { m_partsCount = count; }
    void SetAccuracy(float pixels) { m_accuracy = pixels; }
    // Where the PNG goes; empty: not saved.
    void SetMaskPath(std::filesystem::path path) { m_maskPath = std::move(path); }
    // Told "Create points {0} / {1}" as each point is made.
    void SetProgress(std::function<void(int32_t, int32_t)> progress) { m_progress = std::move(progress); }

    const std::vector<UV>& Samples() const { return m_uv; }
    // The texels of each mask part of the last bake (kept until the next bake or clear).
    const std::map<int32_t, std::vector<UV>>& LastParts() const { return m_lastParts; }
    const std::shared_ptr<platform::Texture2D>& MaskTexture() const { return m_maskTexture; }

    // The mask part of a texel for the layouts Horizontal..VerticalBlocks, with a and b the
    // texel's place in the samples' bounding box (0..1 each).
    static int32_t PartOf(MaskType type, int32_t parts, float a, float b);

private:
    bool BakeSectors();
    bool SetupPoints();
    void Paint(UV texel, int32_t part);

    platform::Camera* m_cam = nullptr;
    std::shared_ptr<platform::Texture2D> m_maskTexture;
    platform::Renderer* m_meshRenderer = nullptr;
    float m_accuracy = 1.0f;
    MaskType m_maskType = MaskType::Horizontal;
    int32_t m_partsCount = 1;
    std::vector<UV> m_uv;
    std::vector<platform::Vec3> m_vectors;
    int32_t m_globalCounter = 0;
    std::map<int32_t, std::vector<UV>> m_parts;
    // Unassigned texels while sectors grow: sorted Y values by X.
    std::map<int32_t, std::vector<int32_t>> m_dict;

    std::map<int32_t, std::vector<UV>> m_lastParts;
    std::filesystem::path m_maskPath;
    std::function<void(int32_t, int32_t)> m_progress;
};

std::span<const std::pair<std::string_view, BakeMaterial::MaskType>> EnumEntries(BakeMaterial::MaskType);

}  // namespace skrivo
