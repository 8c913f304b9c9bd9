/*
 * Each button is judged at one point, the rounded centre of its screen rectangle. It is kept when
 * that point is on the screen and the topmost object the interface raycast finds there belongs to
 * the button's hierarchy.
 */
#include "platform/ui/reachable_buttons.h"

#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

std::vector<ReachableButton> ReachableButtons(World& world) {
    UiSystem& ui = UiSystem::Of(world);
    const Vec2 screen = world.GetInput().ScreenSize();
    std::vector<ReachableButton> reachable;
    for (Button* button : world.FindObjectsOfType<Button>()) {
        if (!button->GetGameObject()->IsActiveInHierarchy() || !button->IsInteractable()) continue;
        auto* rect = button->GetGameObject()->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const Rect area = rect->GetScreenRect();
        const Vec2 centre{std::round(area.x + area.width * 0.5f), std::round(area.y + area.height * 0.5f)};
        // The upper bounds are exclusive: on a screen 1080 wide, a centre at x 1079 passes and one
        // at 1080 does not.
        if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) continue;
        GameObject* top = ui.RaycastTop(centre);
        // The topmost hit may be a label or icon inside the button, so it is matched by ancestry,
        // not by equality.
        if (top == nullptr || !top->GetTransform().IsChildOf(button->GetGameObject()->GetTransform())) continue;
        reachable.push_back({button, centre});
    }
    return reachable;
}

}  // namespace platform
