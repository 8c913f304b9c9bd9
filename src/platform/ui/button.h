#pragma once
// A control that reports clicks: a press and a release on it, while it is interactable.
// Handlers are wired in code by removing and then adding them, so wiring twice never
// doubles a handler:
//
//   m_playButton->OnClick -= Delegate<void()>::Bind(this, &HudPanel::OnPlayButtonClick);
//   m_playButton->OnClick += Delegate<void()>::Bind(this, &HudPanel::OnPlayButtonClick);

#include "platform/core/events.h"
#include "platform/ui/selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(FieldList<Button>& fields);

    Event<> OnClick;

    // A click as if tapped (bots, keyboard shortcuts); nothing when not interactable.
    void Press();
    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace platform
