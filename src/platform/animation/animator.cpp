/*
 * Advances a state machine by one time step and then writes the clips of its layers to the object.
 * Update picks the time step and calls Evaluate, which runs the machine first and samples clips
 * afterwards, so behaviours act before the pose is written. Clip bindings are built on first use,
 * kept per clip and dropped when the controller or the property registry changes.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/core/container.h"
#include "platform/scene/world.h"

namespace platform {

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller,
                             const StateBehaviourRegistry* registry) {
    m_controller = std::move(controller);
    m_bindings.clear();
    // A behaviour of the running machine may swap the controller: the old machine is still
    // on the stack then and is freed once its Update has returned.
    if (m_evaluating && m_machine) m_retired.push_back(std::move(m_machine));
    // During an evaluation m_machine was emptied above; otherwise this assignment frees the old
    // machine. Parameter values set on the old machine are not carried over.
    m_machine = m_controller ? std::make_unique<StateMachine>(m_controller) : nullptr;
    if (m_machine && registry != nullptr) m_machine->BindBehaviours(*registry);
}

void Animator::Inject(Container& container) {
    if (!m_properties) m_properties = container.TryResolve<AnimationPropertyRegistry>();
}

// Existing bindings point to entries of the old registry, so they are dropped and rebuilt at the
// next sample.
void Animator::SetPropertyRegistry(std::shared_ptr<const AnimationPropertyRegistry> registry) {
    m_properties = std::move(registry);
    m_bindings.clear();
}

// Calls made while there is no machine are dropped, not stored for a later controller; reads then
// give false, 0 or an empty name, and the speed reads 1.
void Animator::SetTrigger(std::string_view name) {
    if (m_machine) m_machine->SetTrigger(name);
}
void Animator::ResetTrigger(std::string_view name) {
    if (m_machine) m_machine->ResetTrigger(name);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (m_machine) m_machine->SetBool(name, value);
}
bool Animator::GetBool(std::string_view name) const {
    return m_machine && m_machine->GetBool(name);
}
void Animator::SetInteger(std::string_view name, int value) {
    if (m_machine) m_machine->SetInteger(name, value);
}
int Animator::GetInteger(std::string_view name) const {
    return m_machine ? m_machine->GetInteger(name) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (m_machine) m_machine->SetFloat(name, value);
}
float Animator::GetFloat(std::string_view name) const {
    return m_machine ? m_machine->GetFloat(name) : 0.0f;
}
void Animator::SetSpeed(float speed) {
    if (m_machine) m_machine->SetSpeed(speed);
}
float Animator::GetSpeed() const {
    return m_machine ? m_machine->GetSpeed() : 1.0f;
}
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (m_machine) m_machine->Play(stateName, layer, normalizedTime);
}
std::string_view Animator::GetCurrentStateName(int layer) const {
    return m_machine ? m_machine->GetCurrentStateName(layer) : std::string_view{};
}
bool Animator::IsInState(int layer, std::string_view stateName) const {
    return m_machine && m_machine->IsInState(layer, stateName);
}
bool Animator::IsInTransition(int layer) const {
    return m_machine && m_machine->IsInTransition(layer);
}

void Animator::Update() {
    const Time& time = GetWorld().GetTime();
    Evaluate(m_timeMode == TimeMode::Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void Animator::Evaluate(float deltaTime) {
    // A behaviour that calls Evaluate during the update gets no nested step.
    if (!m_machine || m_evaluating) return;
    StateMachine* machine = m_machine.get();
    m_evaluating = true;
    machine->Update(deltaTime);
    m_evaluating = false;
    m_retired.clear();
    // After a swap the new machine has not been updated yet, so its pose waits for the next
    // evaluation. The addresses cannot coincide, as the new machine was allocated while the old
    // one was still held.
    if (m_machine.get() == machine) ApplyClips();
}

// The binding shares ownership of its clip, so the address used as key cannot pass to another clip
// while the entry exists.
ClipBinding* Animator::BindingFor(const std::shared_ptr<const AnimationClip>& clip) {
    auto& slot = m_bindings[clip.get()];
    if (!slot) slot = std::make_unique<ClipBinding>(clip, *GetGameObject(), m_properties);
    return slot.get();
}

void Animator::SampleState(const AnimatorState& state, float normalizedTime,
                           std::vector<ClipBinding::Sample>& out) {
    out.clear();
    if (!state.clip) return;
    // A looping state repeats its clip; otherwise the clip holds its last frame.
    float pass = state.loop ? normalizedTime - std::floor(normalizedTime) : Clamp01(normalizedTime);
    float clipTime = state.clip->Length() * pass;
    // Ping-pong also depends on the number of passes, which the fraction has lost, so the full
    // time goes in: 4.5 s for the same values.
    if (state.loop && state.clip->WrapMode() == ClipWrapMode::PingPong)
        clipTime = state.clip->WrapTime(normalizedTime * state.clip->Length());
    BindingFor(state.clip)->SampleAt(clipTime, out);
}

// Layers are written in index order, so a later one overrides an earlier one on the same property.
void Animator::ApplyClips() {
    if (GetGameObject() == nullptr) return;
    for (int layer = 0; layer < m_machine->LayerCount(); ++layer) {
        StateMachine::LayerPose pose = m_machine->GetLayerPose(layer);
        if (pose.current == nullptr) continue;
        // Written before the current state, so its values stay on properties the current clip does
        // not touch. m_previous is then free for the fade below.
        if (pose.left != nullptr) {
            SampleState(*pose.left, pose.leftNormalizedTime, m_previous);
            ClipBinding::Write(m_previous);
        }
        SampleState(*pose.current, pose.currentNormalizedTime, m_current);
        if (pose.previous != nullptr && pose.currentWeight < 1.0f) {
            SampleState(*pose.previous, pose.previousNormalizedTime, m_previous);
            ClipBinding::Blend(m_previous, m_current, pose.currentWeight);
        }
        ClipBinding::Write(m_current);
    }
}

}  // namespace platform
