/*
 * Chains sequences through their kill callbacks: Append hooks each one, and OnSequenceEnded
 * removes it and starts the next.
 */
#include "meta_room/tutorial/tutorial_commands_queue.h"

#include <algorithm>

namespace skrivo {

TutorialCommandsQueue::TutorialCommandsQueue() : m_state(std::make_shared<State>()) {}

TutorialCommandsQueue::~TutorialCommandsQueue() {
    // The sequences end without us: their callbacks find no queue.
    auto queue = std::move(m_state->tweensQueue);
    m_state.reset();
    for (platform::Sequence& sequence : queue) sequence.Kill();
}

void TutorialCommandsQueue::Append(platform::Sequence sequence) {
    sequence.Pause();
    // Weak, so a callback that outlives the queue neither keeps the state alive nor touches a
    // destroyed one.
    const std::weak_ptr<State> weak = m_state;
    const platform::TweenHandle handle = sequence;
    sequence.OnKill([weak, handle] {
        if (auto state = weak.lock()) OnSequenceEnded(*state, handle);
    });
    m_state->tweensQueue.push_back(sequence);
    if (m_state->tweensQueue.size() == 1) sequence.Play();
}

void TutorialCommandsQueue::OnSequenceEnded(State& state, const platform::TweenHandle& ended) {
    auto& queue = state.tweensQueue;
    // Read before the erase, which changes the front: with A, B, C queued, killing B leaves A
    // playing, while killing A starts B.
    const bool wasPlaying = !queue.empty() && queue.front() == ended;
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&ended](const platform::Sequence& queued) { return queued == ended; }),
                queue.end());
    if (wasPlaying && !queue.empty()) queue.front().Play();
}

}  // namespace skrivo
