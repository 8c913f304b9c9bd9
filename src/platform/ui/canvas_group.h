#pragma once
// Groups that change a whole part of the interface at once: CanvasGroup fades it (alpha
// multiplies down the tree), makes its controls non-interactive, or lets the pointer pass
// through it; RectMask2D clips everything below it to its rectangle.

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

template <typename T>
class FieldList;
class RectTransform;

class CanvasGroup : public Component {
public:
    static void Describe(FieldList<CanvasGroup>& fields);

    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    // Starts afresh instead of combining with the groups above.
    bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // Whether the groups from `object` upwards let its controls be used.
    static bool AllowsInteraction(const GameObject& object);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<RectTransform> m_element;
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

// Clips the drawing and the pointer hits of everything below it (itself included) to its
// rectangle's screen bounds.
class RectMask2D : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<RectTransform> m_element;
};

}  // namespace platform
