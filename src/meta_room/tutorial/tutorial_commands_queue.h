#pragma once
// Plays the tutorial hint's commands one after another: each command is an animation
// sequence; a sequence appended while another plays waits, paused, until that one has ended,
// so no command cuts into the animation of the one before. A sequence that is killed before
// its turn (or while playing) leaves the queue; the next one plays.

#include <deque>
#include <memory>

#include "platform/tween/tween.h"

namespace skrivo {

class TutorialCommandsQueue {
public:
    TutorialCommandsQueue();
    ~TutorialCommandsQueue();
    TutorialCommandsQueue(const TutorialCommandsQueue&) = delete;
    TutorialCommandsQueue& operator=(const TutorialCommandsQueue&) = delete;

    // Pauses the sequence and queues it; plays it at once when the queue was empty.
    void Append(platform::Sequence sequence);
    // True while a queued sequence has not ended.
    bool IsPlaying() const { return !m_state->tweensQueue.empty(); }
    size_t Count() const { return m_state->tweensQueue.size(); }

private:
    struct State {
        std::deque<platform::Sequence> tweensQueue;
    };
    static void OnSequenceEnded(State& state, const platform::TweenHandle& ended);

    // Shared with the sequences' end callbacks, which may outlive the queue.
    std::shared_ptr<State> m_state;
};

}  // namespace skrivo
