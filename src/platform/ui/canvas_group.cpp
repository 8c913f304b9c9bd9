/*
 * Ties groups and masks to their element for as long as they live, and decides whether controls
 * may be used by walking up from an object.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void CanvasGroup::Awake() { m_element.Reset(RectTransform::Join(*this)); }
void CanvasGroup::OnDestroy() { RectTransform::Leave(*this, m_element); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr;) {
        bool stop = false;
        const auto* element = o->GetComponent<RectTransform>();
        if (element == nullptr) break;  // groups act within the interface's tree
        for (CanvasGroup* g : element->Parts().groups) {
            if (!g->IsEnabled()) continue;
            // One refusing group settles it, whatever the others on this element say; `stop` is
            // acted on only after they have all been checked, and then hides just the ancestors.
            if (!g->m_interactable) return false;
            stop = stop || g->m_ignoreParentGroups;
        }
        if (stop) return true;
        const Transform* parent = o->GetTransform().GetParent();
        o = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return true;
}

void RectMask2D::Awake() { m_element.Reset(RectTransform::Join(*this)); }
void RectMask2D::OnDestroy() { RectTransform::Leave(*this, m_element); }

}  // namespace platform
