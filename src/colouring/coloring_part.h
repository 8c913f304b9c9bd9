#pragma once
// One colourable mesh of a picture: its artwork shows through a mask that splits it into
// `MaskParts` mask parts, each revealed when a pencil colours it. A mask part is first
// reserved (a pencil is on its way) and later unlocked (coloured); it never goes back.
//
// Lifecycle: created with the picture; Initialize once (before any reservation) with the
// saved progress of this part or none; then ReservePart / UnlockPart as pencils arrive.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"
#include "runner/game_data/color_type.h"
#include "runner/game_data/game_data.h"

namespace platform {
template <class T>
class FieldList;
class MeshRenderer;
class Texture2D;
}  // namespace platform

namespace skrivo {

class ColoringPart : public platform::Component {
public:
    // The shader keeps at most this many unlocked entries.
    static constexpr int kMaximumMaskParts = 32;

    static void Describe(platform::FieldList<ColoringPart>& fields);
    void Inject(platform::Container& container) override;
    // A picture that leaves lets its artwork's and mask's decoded pixels go (the files stay
    // with the loaded textures): the memory of a long run holds the picture in play only.
    void OnDestroy() override;

    // Sets up the arrays from `progress` (none: every mask part locked) and the material.
    void Initialize(const GameData::ColoringPartProgress* progress, platform::Vec3 channelMask);
    // Reserves up to `count` mask parts around `index`, nearest first; returns the indices a
    // pencil sent at `index` will colour, `index` first. With count 0 nothing is reserved.
    std::vector<int32_t> ReservePart(int32_t index, int32_t count);
    // The free mask part nearest to `index` (other than it, ties to the lower), or -1.
    int32_t GetNearIndex(int32_t index) const;
    bool IsReserved(int32_t id) const;
    // The first free mask part, or -1.
    int32_t FirstFreeIndex() const;
    bool HasFreePart() const { return FirstFreeIndex() >= 0; }
    void UnlockPart(int32_t index);
    static std::vector<float> GetFloatArray(const std::vector<int32_t>& values);

    // The mask part under a texture coordinate by the channel rule (halves round down); -1
    // without a mask.
    int32_t MaskIndexAt(platform::Vec2 uv, platform::Vec3 channelMask) const;
    // The same from a grey mask: the mean of red, green and blue.
    int32_t GreyMaskIndexAt(platform::Vec2 uv) const;
    // The mask-part number of a channel value (0..1).
    int32_t IndexOfValue(float value) const;

    const std::vector<platform::Transform*>& PointsPositions() const { return m_pointsPositions; }
    platform::MeshRenderer* MeshRenderer() const { return m_meshRenderer; }
    const std::vector<int32_t>& ReservedParts() const { return m_reservedParts; }
    const std::vector<int32_t>& UnlockParts() const { return m_unlockParts; }
    int32_t MaskParts() const { return m_maskParts; }
    skrivo::ColorType ColorType() const { return m_color; }
    const std::shared_ptr<platform::Texture2D>& Mask() const { return m_maskTexture; }
    const std::shared_ptr<platform::Texture2D>& Main() const { return m_mainTexture; }
    const platform::AssetRef& MaskKey() const { return m_mask; }
    const platform::AssetRef& MainKey() const { return m_main; }

    // What is wrong with this part's data (missing artwork or mask, sizes that differ,
    // points that do not match MaskParts), or empty.
    std::string Problem() const;

    // Authoring (mask baking): a new mask-part count and the new points.
    void SetMaskParts(int32_t count) { m_maskParts = count; }
    void SetPointsPositions(std::vector<platform::Transform*> points) {
        m_pointsPositions = std::move(points);
    }
    void SetMask(std::shared_ptr<platform::Texture2D> mask) { m_maskTexture = std::move(mask); }

private:
    void PushUnlockState();

    skrivo::ColorType m_color = skrivo::ColorType::Red;
    platform::AssetRef m_main;
    platform::AssetRef m_mask;
    int32_t m_maskParts = 5;
    std::vector<platform::Transform*> m_pointsPositions;
    platform::MeshRenderer* m_meshRenderer = nullptr;
    std::vector<int32_t> m_reservedParts;
    std::vector<int32_t> m_unlockParts;

    std::shared_ptr<platform::Texture2D> m_mainTexture;
    std::shared_ptr<platform::Texture2D> m_maskTexture;
};

}  // namespace skrivo
