#pragma once
// The hand graphic of every gesture, as set in the template: only the current gesture's hand
// is switched on.
//
//   "tutorialHandsContainer": {"m_hands": {"keyData": ["Tap", "Infinity"],
//                                          "valueData": [{"ref": "tap_hand"}, {"ref": "infinity_hand"}]}}

#include "meta_room/tutorial/tutorial_hand_type.h"
#include "platform/templates/fields.h"
#include "ui/serialized_dictionary.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace skrivo {

class TutorialHandsContainer {
public:
    static void Describe(platform::FieldList<TutorialHandsContainer>& fields) {
        fields.Add("m_hands", &TutorialHandsContainer::m_hands);
    }
    // Call once the fields are set.
    void OnAfterDeserialize() { m_hands.OnAfterDeserialize(); }

    // Switches the hand of `type` to `on` and every other hand off.
    void Show(TutorialHandType type, bool on);
    // The hand of `type`, or nullptr when the template has none.
    platform::GameObject* Hand(TutorialHandType type) const;

private:
    SerializedDictionary<TutorialHandType, platform::GameObject*> m_hands;
};

}  // namespace skrivo
