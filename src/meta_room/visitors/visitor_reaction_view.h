#pragma once
// One reaction effect over a visitor's head (hearts, stars...): a particle burst that is in
// progress for the effect's start lifetime. Pooled by the VisitorReactionsController.
//
// Lifecycle: created hidden by the reactions controller; Play (while shown) starts the effect
// and marks it in progress until the particles' start lifetime has passed.

#include "platform/scene/component.h"

namespace platform {
class ParticleSystem;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class VisitorReactionView : public platform::Component {
public:
    static void Describe(platform::FieldList<VisitorReactionView>& fields);

    bool ForNewPictureOpened() const { return m_forNewPictureOpened; }
    platform::ParticleSystem* Effect() const { return m_particleSystem; }

    void Play();
    // Stops the effect (and its particles) when it still plays.
    void Stop();

    bool InProgress = false;

private:
    platform::Routine ClearProgressAfter(float seconds);

    bool m_forNewPictureOpened = false;
    platform::ParticleSystem* m_particleSystem = nullptr;
    platform::RoutineHandle m_progress;
};

}  // namespace skrivo
