/*
 * Combines three mask textures into one and saves it, checking its inputs before it changes a
 * pixel.
 */
#include "colouring/merge_mask_channels.h"

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace skrivo {

bool MergeMaskChannels::Merge(const std::filesystem::path& file) {
    if (!m_r || !m_g || !m_b || !m_result) {
        platform::Log::Error(
            "Can't merge mask channels into '{0}': a source or the result texture is missing", file.string());
        return false;
    }
    const int width = m_result->Width();
    const int height = m_result->Height();
    // The result's size is the reference, since the loop below reads the sources at the result's
    // coordinates without scaling.
    for (const auto* source : {m_r.get(), m_g.get(), m_b.get()}) {
        if (source->Width() != width || source->Height() != height) {
            platform::Log::Error("Can't merge mask channels into '{0}': '{1}' is {2}x{3}, the result {4}x{5}",
                                 file.string(), source->GetName(), source->Width(), source->Height(), width,
                                 height);
            return false;
        }
    }
    // A texel with red 0.2 in m_r, green 0.5 in m_g and blue 0.9 in m_b becomes (0.2, 0.5, 0.9,
    // 1).
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            m_result->SetPixel(
                i, j,
                platform::Color{m_r->GetPixel(i, j).r, m_g->GetPixel(i, j).g, m_b->GetPixel(i, j).b, 1.0f});
        }
    }
    m_result->Apply();
    // When saving fails, the merged pixels stay in m_result even though the method returns false.
    if (!m_result->SavePng(file)) {
        platform::Log::Error("Can't save the merged mask to '{0}'", file.string());
        return false;
    }
    return true;
}

}  // namespace skrivo
