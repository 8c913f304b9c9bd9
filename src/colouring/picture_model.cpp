/*
 * Shows one picture of a gallery frame either covered or uncovered. Initialize picks the starting
 * state from the two unlock flags, and UnlockPicture later moves a covered frame to the uncovered
 * state, at once or through the Uncover routine when there is a cover animator. Both ways go
 * through ApplyPicture, which relies on the item stored by Initialize, so Initialize has to come
 * first.
 */
#include "colouring/picture_model.h"

#include "platform/animation/animator.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/render_resources.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/templates/fields.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/level_items/level_items.h"

namespace skrivo {

void PictureModelSettings::Describe(platform::FieldList<PictureModelSettings>& fields) {
    fields.Add("Id", &PictureModelSettings::Id);
    fields.Add("Tiling", &PictureModelSettings::Tiling);
    fields.Add("Offset", &PictureModelSettings::Offset);
}

void PictureModel::Describe(platform::FieldList<PictureModel>& fields) {
    fields.Add("m_settings", &PictureModel::m_settings);
    fields.Add("m_renderer", &PictureModel::m_renderer);
    fields.Add("m_highlight", &PictureModel::m_highlight);
    fields.Add("m_materialIndex", &PictureModel::m_materialIndex);
    fields.Add("m_pictureRoot", &PictureModel::m_pictureRoot);
    fields.Add("m_closeRoot", &PictureModel::m_closeRoot);
    fields.Add("m_uiPoint", &PictureModel::m_uiPoint);
    fields.Add("m_coverAnimator", &PictureModel::m_coverAnimator);
    fields.Add("m_uncoverTime", &PictureModel::m_uncoverTime);
}

void PictureModel::Inject(platform::Container& container) {
    // May give null; ApplyPicture then skips the texture and still sets the tiling.
    m_resources = container.TryResolve<platform::RenderResources>();
}

void PictureModel::Initialize(const ColoringItem& item, bool isUnlock, bool isManualUnlock) {
    m_coloringConfig = item;
    // A picture that is unlocked but waits for a manual unlock starts covered, with its highlight
    // on. With isUnlock true and isManualUnlock false it starts uncovered.
    const bool uncovered = isUnlock && !isManualUnlock;
    if (m_pictureRoot != nullptr) m_pictureRoot->SetActive(uncovered);
    if (m_closeRoot != nullptr) m_closeRoot->SetActive(!uncovered);
    if (m_highlight != nullptr) m_highlight->Set(isManualUnlock);
    if (uncovered) ApplyPicture();
}

void PictureModel::ApplyPicture() {
    if (!m_coloringConfig || m_renderer == nullptr) return;
    const PictureModelSettings* settings = nullptr;
    for (const PictureModelSettings& entry : m_settings) {
        if (entry.Id == m_coloringConfig->Id) {
            settings = &entry;
            break;
        }
    }
    if (settings == nullptr) {
        // The frame does not know how to lay this picture out: shown unscaled.
        platform::Log::Error("PictureModel '{0}' has no settings for picture {1}", GetGameObject()->GetName(),
                             m_coloringConfig->Id);
    }
    const PictureModelSettings fallback;
    const PictureModelSettings& use = settings != nullptr ? *settings : fallback;
    platform::MaterialPropertyBlock block;
    // The current block is read first so that other properties already set on this material slot
    // survive the write below.
    m_renderer->GetPropertyBlock(block, m_materialIndex);
    if (m_resources != nullptr && m_coloringConfig->Texture.IsSet())
        block.SetTexture("_MainTex", m_resources->GetTexture(m_coloringConfig->Texture, "PictureModel"));
    // Tiling goes in the first two components and offset in the last two: tiling (2, 1) with
    // offset (0.5, 0) gives (2, 1, 0.5, 0).
    block.SetVector("_MainTex_ST", {use.Tiling.x, use.Tiling.y, use.Offset.x, use.Offset.y});
    m_renderer->SetPropertyBlock(block, m_materialIndex);
}

void PictureModel::UnlockPicture() {
    if (m_highlight != nullptr) m_highlight->Set(false);
    if (m_coverAnimator == nullptr) {
        if (m_pictureRoot != nullptr) m_pictureRoot->SetActive(true);
        if (m_closeRoot != nullptr) m_closeRoot->SetActive(false);
        ApplyPicture();
        return;
    }
    // Stays true from here until the routine has hidden the cover; the path without an animator
    // finishes within the call and does not set it.
    m_isUnlocking = true;
    StartRoutine(Uncover());
}

// The texture is applied before the picture root is shown, so the picture does not appear with its
// earlier material. The trigger follows a frame later, and both roots stay active for
// m_uncoverTime before the cover is hidden; a shorter time hides it sooner, whatever the animation
// has reached.
platform::Routine PictureModel::Uncover() {
    co_await platform::NextFrame();
    ApplyPicture();
    if (m_pictureRoot != nullptr) m_pictureRoot->SetActive(true);
    co_await platform::NextFrame();
    if (m_coverAnimator != nullptr) m_coverAnimator->SetTrigger(kUnlockTrigger);
    co_await platform::WaitForSeconds(m_uncoverTime);
    if (m_closeRoot != nullptr) m_closeRoot->SetActive(false);
    m_isUnlocking = false;
}

}  // namespace skrivo
