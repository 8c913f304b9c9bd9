/*
 * Fits the number of active children of a list element to a count, using the first child as the
 * template. SetupCellsCount adds the copies it lacks through AddChild, then switches cells on or
 * off; GetActiveCells afterwards gives the visible ones. Both start from GetAllChildList, so
 * children without a RectTransform are ignored throughout.
 */
#include "ui/layout_cells_ext.h"

#include <cstdio>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "ui/object_cloner.h"

namespace skrivo {

std::vector<platform::RectTransform*> LayoutCellsExt::GetAllChildList(
    const platform::RectTransform& element) {
    std::vector<platform::RectTransform*> children;
    const platform::Transform& transform = element.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (auto* rect = transform.GetChild(i)->GetGameObject()->GetComponent<platform::RectTransform>()) {
            children.push_back(rect);
        }
    }
    return children;
}

std::vector<platform::RectTransform*> LayoutCellsExt::GetActiveCells(const platform::RectTransform& element) {
    std::vector<platform::RectTransform*> cells;
    for (platform::RectTransform* child : GetAllChildList(element)) {
        // The index counts active cells only: with the second of three children inactive, the
        // others become cell_000 and cell_001. A template that SetupCellsCount has deactivated is
        // left out here too.
        if (!child->GetGameObject()->IsActiveSelf()) continue;
        char name[16];
        std::snprintf(name, sizeof name, "cell_%03d", static_cast<int>(cells.size()));
        child->GetGameObject()->SetName(name);
        cells.push_back(child);
    }
    return cells;
}

void LayoutCellsExt::SetupCellsCount(platform::RectTransform& element, int count,
                                     const ObjectCloner& cloner) {
    std::vector<platform::RectTransform*> children = GetAllChildList(element);
    if (children.empty()) return;
    platform::GameObject* templateObject = children.front()->GetGameObject();
    // The list includes the template, hence the minus one: with 3 children and a count of 4, two
    // copies are added, which gives the template and cells 1 to 4.
    while (static_cast<int>(children.size()) - 1 < count) {
        platform::GameObject* added = AddChild(element, *templateObject, cloner);
        auto* rect = added != nullptr ? added->GetComponent<platform::RectTransform>() : nullptr;
        // AddChild may return a copy it has already destroyed, so a null check is not enough.
        // Without the break the list would not grow and the loop would not end.
        if (rect == nullptr || added->IsDestroyed()) break;
        children.push_back(rect);
    }
    for (size_t i = 1; i < children.size(); ++i) {
        // Surplus cells are deactivated, not destroyed, so a later, larger count uses them again.
        children[i]->GetGameObject()->SetActive(static_cast<int>(i) <= count);
    }
    if (templateObject->IsActiveSelf()) templateObject->SetActive(false);
}

platform::GameObject* LayoutCellsExt::AddChild(platform::RectTransform& element,
                                               const platform::GameObject& templateObject,
                                               const ObjectCloner& cloner) {
    platform::GameObject* copy = cloner.Clone(templateObject, &element.GetTransform());
    if (copy == nullptr) return nullptr;
    if (copy->GetComponent<platform::RectTransform>() == nullptr) {
        element.GetWorld().Destroy(copy);
        return copy;
    }
    const platform::Transform& source = templateObject.GetTransform();
    copy->GetTransform().SetLocalPosition(source.GetLocalPosition());
    copy->GetTransform().SetLocalScale(source.GetLocalScale());
    copy->GetTransform().SetLocalEulerAngles(source.GetLocalEulerAngles());
    // Clone copies the active flag, and the template is inactive after the first SetupCellsCount,
    // so the copy has to be switched on.
    copy->SetActive(true);
    return copy;
}

}  // namespace skrivo
