#pragma once
// Operations on the cells of a list element: the first child is the template (not a cell), the
// cells are children 1 to n. Result widgets and curve layouts use them to show as many rows,
// stars or icons as their data asks for.

#include <vector>

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace skrivo {

class ObjectCloner;

struct LayoutCellsExt {
    // The direct children that are interface elements, in child order.
    static std::vector<platform::RectTransform*> GetAllChildList(const platform::RectTransform& element);
    // Of those, the active ones, each renamed "cell_000", "cell_001", ... by its index among them.
    static std::vector<platform::RectTransform*> GetActiveCells(const platform::RectTransform& element);
    // Makes cells 1 to `count` exist (copies of the first child) and active, deactivates the other
    // cells and the template. Nothing happens without children.
    static void SetupCellsCount(platform::RectTransform& element, int count, const ObjectCloner& cloner);
    // A copy of `templateObject` under the element with the template's local position, scale and
    // rotation, active. A copy that is not an interface element is destroyed and returned.
    static platform::GameObject* AddChild(platform::RectTransform& element,
                                          const platform::GameObject& templateObject,
                                          const ObjectCloner& cloner);
};

}  // namespace skrivo
