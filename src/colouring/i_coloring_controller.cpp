/*
 * Exposes the shared controller fields to templates and starts the picture's parts from saved
 * progress, matched to them by index.
 */
#include "colouring/i_coloring_controller.h"

#include "colouring/coloring_part.h"
#include "platform/templates/fields.h"

namespace skrivo {

void IColoringController::Describe(platform::FieldList<IColoringController>& fields) {
    fields.Add("m_channelMask", &IColoringController::m_channelMask);
    fields.Add("m_parts", &IColoringController::m_parts);
}

void IColoringController::InitializeInternal(const GameData::ColoringProgress* progress) {
    const platform::Vec3 channel = ToVector(m_channelMask);
    for (size_t i = 0; i < m_parts.size(); ++i) {
        // A part beyond the saved entries gets null, as in a fresh picture; an empty slot in
        // m_parts still uses up its index.
        const GameData::ColoringPartProgress* entry =
            progress != nullptr && i < progress->Parts.size() ? &progress->Parts[i] : nullptr;
        if (m_parts[i] != nullptr) m_parts[i]->Initialize(entry, channel);
    }
}

}  // namespace skrivo
