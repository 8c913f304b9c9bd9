#pragma once
// A pair of object sets shown in turn: IsActive true shows m_activeGameobjects and hides
// m_inactiveGameobjects, false the other way round (a lit and an unlit star, say).

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace platform {
class Animator;
class GameObject;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class ViewElement : public platform::Component {
public:
    static void Describe(platform::FieldList<ViewElement>& fields);

    // Whether the first of m_activeGameobjects is active; false when there is none.
    bool IsActive() const;
    void SetIsActive(bool active);

protected:
    std::vector<platform::GameObject*> m_activeGameobjects;
    std::vector<platform::GameObject*> m_inactiveGameobjects;
};

// One star of the stars widget: lights up through its animator ("show" after a delay, or
// "showForce" at once) and goes out with "hideForce". Without an animator it shows the lit or
// unlit objects of its ViewElement (which it also does with one).
class UIStarElement : public ViewElement {
public:
    static constexpr const char* ShowTrigger = "show";
    static constexpr const char* HideForceTrigger = "hideForce";
    static constexpr const char* ShowForceTrigger = "showForce";

    static void Describe(platform::FieldList<UIStarElement>& fields);

    void Show(float delay);
    void ShowForce();
    void HideForce();
    // Lit, or about to be (a show is pending).
    bool IsLit() const { return m_lit; }

private:
    platform::Routine ShowAfter(float delay);
    void SetTrigger(const char* trigger, bool lit);

    platform::Animator* m_starAnimator = nullptr;
    platform::RoutineHandle m_showRoutine;
    bool m_lit = false;
};

}  // namespace skrivo
