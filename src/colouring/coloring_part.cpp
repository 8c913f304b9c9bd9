/*
 * Tracks the mask parts of one mesh in two parallel arrays: m_reservedParts holds 1 for a part
 * that is taken, and m_unlockParts holds a part's own index once coloured, or -1. The mask lookups
 * turn a texture coordinate into a mask-part index, ReservePart claims it and its neighbours, and
 * UnlockPart records the colouring and sends the array to the material. Inject loads the textures,
 * which Problem and Initialize then rely on.
 */
#include "colouring/coloring_part.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/render_resources.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/templates/fields.h"

namespace skrivo {

void ColoringPart::Describe(platform::FieldList<ColoringPart>& fields) {
    fields.Add("m_color", &ColoringPart::m_color);
    fields.Add("m_main", &ColoringPart::m_main);
    fields.Add("m_mask", &ColoringPart::m_mask);
    fields.Add("m_maskParts", &ColoringPart::m_maskParts);
    fields.Add("m_pointsPositions", &ColoringPart::m_pointsPositions);
}

// Does not report failures: an unset reference or absent resources leave the texture null, and
// Problem turns that into a message later.
void ColoringPart::Inject(platform::Container& container) {
    auto resources = container.TryResolve<platform::RenderResources>();
    if (!resources) return;
    const std::string user = platform::Format("ColoringPart on '{0}'", GetGameObject()->GetName());
    if (m_main.IsSet()) m_mainTexture = resources->GetTexture(m_main, user);
    if (m_mask.IsSet()) m_maskTexture = resources->GetTexture(m_mask, user);
}

// The order matters: both textures are tested for null before their sizes are read. The first
// fault found is returned, so others may remain behind it.
std::string ColoringPart::Problem() const {
    if (!m_mainTexture) return "its artwork (_MainTex) is missing";
    if (!m_maskTexture) return "its mask (_MaskTex) is missing";
    if (m_mainTexture->Width() != m_maskTexture->Width() ||
        m_mainTexture->Height() != m_maskTexture->Height())
        return platform::Format("its mask is {0}x{1} but its artwork {2}x{3}", m_maskTexture->Width(),
                                m_maskTexture->Height(), m_mainTexture->Width(), m_mainTexture->Height());
    if (m_maskParts < 1 || m_maskParts > kMaximumMaskParts)
        return platform::Format("it has {0} mask parts (1 to {1} are possible)", m_maskParts,
                                kMaximumMaskParts);
    if (static_cast<int32_t>(m_pointsPositions.size()) != m_maskParts)
        return platform::Format("it has {0} points for {1} mask parts", m_pointsPositions.size(),
                                m_maskParts);
    for (platform::Transform* point : m_pointsPositions)
        if (point == nullptr) return "one of its points is missing";
    return {};
}

void ColoringPart::OnDestroy() {
    for (const auto& texture : {m_mainTexture, m_maskTexture})
        if (texture) texture->ReleaseDecodedPixels();
}

// An unlocked part also counts as reserved: saved {0, -1, 2} gives reservations {1, 0, 1}. Saved
// entries beyond m_maskParts are ignored and absent ones stay locked. The arrays are filled before
// the renderer test, so reservations work without a renderer.
void ColoringPart::Initialize(const GameData::ColoringPartProgress* progress, platform::Vec3 channelMask) {
    m_meshRenderer = GetComponent<platform::MeshRenderer>();
    const size_t count = static_cast<size_t>(std::max(m_maskParts, 0));
    m_reservedParts.assign(count, 0);
    m_unlockParts.assign(count, -1);
    for (size_t k = 0; k < count; ++k) {
        if (progress != nullptr && k < progress->UnlockParts.size())
            m_unlockParts[k] = progress->UnlockParts[k];
        m_reservedParts[k] = m_unlockParts[k] != -1 ? 1 : 0;
    }
    if (m_meshRenderer == nullptr) return;
    auto material = m_meshRenderer->GetMaterial();
    if (!material) return;
    material->SetTexture("_MainTex", m_mainTexture);
    material->SetTexture("_MaskTex", m_maskTexture);
    material->SetInt("_PartCount", m_maskParts);
    material->SetVector("_ChannelMask", {channelMask.x, channelMask.y, channelMask.z, 0.0f});
    material->SetFloatArray("_UnlockParts", GetFloatArray(m_unlockParts));
}

// With 5 free parts, index 2 and count 3, it returns {2, 1, 3}: 1 and 3 are equally near and the
// lower is taken first. The result is shorter than `count` when free parts run out, and `index` is
// returned even if it was already reserved or out of range.
std::vector<int32_t> ColoringPart::ReservePart(int32_t index, int32_t count) {
    std::vector<int32_t> result{index};
    if (count == 0) return result;
    if (index >= 0 && index < static_cast<int32_t>(m_reservedParts.size()))
        m_reservedParts[static_cast<size_t>(index)] = 1;
    --count;
    while (count > 0) {
        const int32_t near = GetNearIndex(index);
        if (near == -1) break;
        m_reservedParts[static_cast<size_t>(near)] = 1;
        result.push_back(near);
        --count;
    }
    return result;
}

int32_t ColoringPart::GetNearIndex(int32_t index) const {
    int32_t best = -1;
    int32_t bestDistance = static_cast<int32_t>(m_reservedParts.size());
    for (int32_t k = 0; k < static_cast<int32_t>(m_reservedParts.size()); ++k) {
        if (k == index || m_reservedParts[static_cast<size_t>(k)] == 1) continue;
        const int32_t distance = std::abs(index - k);
        // The strict comparison with an ascending scan is what gives ties to the lower index; `<=`
        // would give them to the higher.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = k;
        }
    }
    return best;
}

bool ColoringPart::IsReserved(int32_t id) const {
    return id >= 0 && id < static_cast<int32_t>(m_reservedParts.size()) &&
           m_reservedParts[static_cast<size_t>(id)] == 1;
}

int32_t ColoringPart::FirstFreeIndex() const {
    for (size_t k = 0; k < m_reservedParts.size(); ++k)
        if (m_reservedParts[k] == 0) return static_cast<int32_t>(k);
    return -1;
}

// Leaves m_reservedParts untouched, so the part should have been reserved before; otherwise it
// would still be offered as free. Unlocking the same part twice changes nothing.
void ColoringPart::UnlockPart(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(m_unlockParts.size())) {
        platform::Log::Error("ColoringPart '{0}': there is no mask part {1}", GetGameObject()->GetName(),
                             index);
        return;
    }
    m_unlockParts[static_cast<size_t>(index)] = index;
    PushUnlockState();
}

void ColoringPart::PushUnlockState() {
    if (m_meshRenderer == nullptr) return;
    if (auto material = m_meshRenderer->GetMaterial())
        material->SetFloatArray("_UnlockParts", GetFloatArray(m_unlockParts));
}

std::vector<float> ColoringPart::GetFloatArray(const std::vector<int32_t>& values) {
    std::vector<float> out;
    out.reserve(values.size());
    for (int32_t v : values) out.push_back(static_cast<float>(v));
    return out;
}

// Values are spread evenly from 0 to 1 over the parts. With 5 parts the step is 0.25: 0.7 scales
// to 2.8 and gives 3, 0.625 scales to 2.5 and gives 2, and 1 gives 4, the last. The early return
// avoids dividing by zero when there is one part. The result is not clamped.
int32_t ColoringPart::IndexOfValue(float value) const {
    if (m_maskParts <= 1) return 0;
    const float scaled = value / (1.0f / static_cast<float>(m_maskParts - 1));
    const float whole = std::trunc(scaled);
    const float fraction = scaled - whole;
    return static_cast<int32_t>(whole) + (2.0f * fraction > 1.0f ? 1 : 0);
}

// The channel mask weighs the pixel's colours into one value: {1, 0, 0} reads red alone. Weights
// that add up to more than 1 can give an index past the last part.
int32_t ColoringPart::MaskIndexAt(platform::Vec2 uv, platform::Vec3 channelMask) const {
    if (!m_maskTexture) return -1;
    const platform::Color c =
        m_maskTexture->GetPixel(static_cast<int>(uv.x * static_cast<float>(m_maskTexture->Width())),
                                static_cast<int>(uv.y * static_cast<float>(m_maskTexture->Height())));
    return IndexOfValue(channelMask.x * c.r + channelMask.y * c.g + channelMask.z * c.b);
}

int32_t ColoringPart::GreyMaskIndexAt(platform::Vec2 uv) const {
    if (!m_maskTexture) return -1;
    const platform::Color c =
        m_maskTexture->GetPixel(static_cast<int>(uv.x * static_cast<float>(m_maskTexture->Width())),
                                static_cast<int>(uv.y * static_cast<float>(m_maskTexture->Height())));
    return IndexOfValue((c.r + c.g + c.b) / 3.0f);
}

}  // namespace skrivo
