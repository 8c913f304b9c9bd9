#pragma once
// The timeline behind a Sequence handle.

#include <functional>
#include <vector>

#include "platform/tween/tween_base.h"

namespace platform::detail {

class SequenceTween final : public TweenBase {
public:
    SequenceTween() { m_ease = Ease::Linear; }

    struct Item {
        double start = 0.0;
        TweenBase* tween = nullptr;  // owned by the engine's slots, freed with the sequence
        std::function<void()> callback;
    };

    void AddTween(double start, TweenBase& tween);
    void AddCallback(double start, std::function<void()> callback);
    void AddInterval(double seconds);
    double End() const { return m_end; }
    double LastStart() const { return m_lastStart; }
    const std::vector<Item>& Items() const { return m_items; }
    void CollectChildren(std::vector<TweenBase*>& out) const override;

protected:
    void Render(double progress) override;
    bool RendersLoopEnds() const override { return true; }
    void RestartLoop() override;

private:
    void Extend(double end);
    void Forward(double from, double to);
    void Backward(double from, double to);

    std::vector<Item> m_items;
    double m_end = 0.0;
    double m_lastStart = 0.0;
    double m_position = -1.0;  // timeline position last rendered, -1 before the start
};

}  // namespace platform::detail
