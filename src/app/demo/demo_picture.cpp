/*
 * Keeps a picture's list of unlocked parts valid and passes it to the shader through the
 * renderer's property block. Awake corrects the part count, then sends the serialised list through
 * SetUnlockedParts, so lists from a template and from a caller meet the same filter before Apply
 * writes them out.
 */
#include "app/demo/demo_picture.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/templates/fields.h"

namespace skrivo {

void DemoPicture::Describe(platform::FieldList<DemoPicture>& fields) {
    fields.Add("m_partCount", &DemoPicture::m_partCount);
    fields.Add("m_unlockedParts", &DemoPicture::m_unlockedParts);
    fields.Add("m_surface", &DemoPicture::m_surface);
}

bool DemoPicture::IsUnlocked(int part) const {
    // The search needs ascending order, which SetUnlockedParts gives the list.
    return std::binary_search(m_unlockedParts.begin(), m_unlockedParts.end(), part);
}

void DemoPicture::Awake() {
    if (m_partCount < 1 || m_partCount > MaximumParts) {
        platform::Log::Error("Picture '{0}': a picture has 1 to {1} parts, not {2}",
                             GetGameObject()->GetName(), MaximumParts, m_partCount);
        // Must come before the list is filtered, as the filter compares with this count: 40
        // becomes 32 and 0 becomes 1.
        m_partCount = std::clamp(m_partCount, 1, MaximumParts);
    }
    SetUnlockedParts(m_unlockedParts);
}

void DemoPicture::SetUnlockedParts(std::vector<int> parts) {
    std::vector<int> kept;
    for (int part : parts) {
        if (part < 0 || part >= m_partCount) {
            platform::Log::Error("Picture '{0}': there is no part {1} (parts 0 to {2})",
                                 GetGameObject()->GetName(), part, m_partCount - 1);
            continue;
        }
        kept.push_back(part);
    }
    std::sort(kept.begin(), kept.end());
    // std::unique drops only neighbouring repeats, hence the sort first: {3, 1, 3} ends as {1, 3}.
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    m_unlockedParts = std::move(kept);
    Apply();
}

void DemoPicture::Apply() {
    if (m_surface == nullptr) {
        platform::Log::Error("Picture '{0}': no surface to colour", GetGameObject()->GetName());
        return;
    }
    // Locked entries are -1 and unlocked ones their own number, as the shader reads them.
    std::vector<float> unlock(MaximumParts, -1.0f);
    // With parts {1, 3}, entries 1 and 3 hold 1.0 and 3.0 and the rest stay -1.
    for (int part : m_unlockedParts) unlock[static_cast<size_t>(part)] = static_cast<float>(part);
    platform::MeshRenderer* renderer = m_surface;
    platform::MaterialPropertyBlock block;
    // Starting from the current block keeps the properties already set on this renderer.
    renderer->GetPropertyBlock(block);
    block.SetFloatArray("_UnlockParts", std::move(unlock));
    block.SetInt("_PartCount", m_partCount);
    renderer->SetPropertyBlock(block);
}

}  // namespace skrivo
