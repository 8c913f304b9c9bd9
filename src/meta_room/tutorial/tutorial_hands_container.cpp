/*
 * Looks up hand objects by gesture and switches them so that showing one hides the others.
 */
#include "meta_room/tutorial/tutorial_hands_container.h"

#include "platform/scene/game_object.h"

namespace skrivo {

void TutorialHandsContainer::Show(TutorialHandType type, bool on) {
    for (const auto& [handType, hand] : m_hands) {
        // With `on` false the condition fails for every hand, whatever the type.
        if (hand != nullptr) hand->SetActive(on && handType == type);
    }
}

platform::GameObject* TutorialHandsContainer::Hand(TutorialHandType type) const {
    const auto found = m_hands.find(type);
    return found != m_hands.end() ? found->second : nullptr;
}

}  // namespace skrivo
