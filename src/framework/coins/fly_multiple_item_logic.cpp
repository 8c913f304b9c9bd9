/*
 * Splits an amount into shares and builds one timeline per share, all inserted at time zero of a
 * single parent sequence. A timeline bursts its icon outwards, waits a delay that grows from icon
 * to icon, moves to the target and then reports its share; the parent's completion reports the
 * end. The parent is targeted at this component, which is how Stop and IsFlying find running
 * flights without a field that holds them.
 */
#include "framework/coins/fly_multiple_item_logic.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/coins/coin_pool.h"
#include "framework/utilities/global_random.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"

namespace skrivo {

void FlyItemLogic::Describe(platform::FieldList<FlyItemLogic>& fields) {
    fields.Add("m_flyTime", &FlyItemLogic::m_flyTime);
    fields.Add("m_animType", &FlyItemLogic::m_animType);
}

void FlyMultipleItemLogic::Describe(platform::FieldList<FlyMultipleItemLogic>& fields) {
    fields.Inherit<FlyItemLogic>();
    fields.Add("m_maxItemsCount", &FlyMultipleItemLogic::m_maxItemsCount);
    fields.Add("m_explosionRadius", &FlyMultipleItemLogic::m_explosionRadius);
    fields.Add("m_minFlyInterval", &FlyMultipleItemLogic::m_minFlyInterval);
    fields.Add("m_maxFlyInterval", &FlyMultipleItemLogic::m_maxFlyInterval);
    fields.Add("m_waitTime", &FlyMultipleItemLogic::m_waitTime);
}

// An amount of 10 with at most 3 icons gives shares of 3.33, 3.33 and 3.34: the last takes the
// 0.01 that rounding left over. An amount of 0.5 truncates to 0, is clamped to 1 and travels as a
// single share.
std::vector<double> FlyMultipleItemLogic::Shares(double amount) const {
    // A configured maximum below one counts as one, which also keeps the bounds of the clamp in
    // order.
    const int32_t most = std::max<int32_t>(m_maxItemsCount, 1);
    const double whole = std::isfinite(amount) ? std::trunc(amount) : 1.0;
    const int32_t n = static_cast<int32_t>(std::clamp(whole, 1.0, static_cast<double>(most)));
    // std::round rounds halves away from zero.
    const double share = std::round(amount / n * 100.0) / 100.0;
    std::vector<double> shares(static_cast<size_t>(n), share);
    shares.back() = share + (amount - share * n);
    return shares;
}

void FlyMultipleItemLogic::StartFlyItem(const FlyItemData& data, StepCallback step, DoneCallback done) {
    platform::TweenEngine& tweens = platform::TweenSystem::Of(GetWorld());
    const std::vector<double> shares = Shares(data.ItemsCount);
    auto stepCallback = std::make_shared<StepCallback>(std::move(step));
    platform::Sequence flight = tweens.NewSequence();
    float runningSum = 0.0f;
    for (size_t i = 0; i < shares.size(); ++i) {
        platform::GameObject* icon = data.Pool != nullptr ? data.Pool->Get() : nullptr;
        // A pool that has run dry still lands the share, only unseen.
        const float angle = GlobalRandom::Range(0.0f, 6.2831853f);
        // A random height and angle pick a point on a unit sphere, and dropping z leaves a
        // direction of length 0 to 1, so icons scatter at different distances. For z = 0.6 the
        // length is 0.8, or 160 units of a 200 radius.
        const float z = GlobalRandom::Range(-1.0f, 1.0f);
        const float planar = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const platform::Vec2 direction{planar * std::cos(angle), planar * std::sin(angle)};
        // The delays add up: with the default intervals the first icon waits 0.05 to 0.08 seconds
        // and the second 0.10 to 0.16, so they leave one after another.
        runningSum += GlobalRandom::Range(m_minFlyInterval, m_maxFlyInterval);
        const double share = shares[i];

        platform::Sequence timeline = tweens.NewSequence();
        timeline.AppendInterval(0.03f);
        if (icon != nullptr) {
            platform::Transform& transform = icon->GetTransform();
            // Must come before the anchored position is read below, because the burst is measured
            // from the start point.
            transform.SetPosition(data.StartPosition);
            auto* rect = icon->GetComponent<platform::RectTransform>();
            if (rect != nullptr) {
                const platform::Vec2 from = rect->GetAnchoredPosition();
                const platform::Vec2 burst{from.x + direction.x * m_explosionRadius.x,
                                           from.y + direction.y * m_explosionRadius.y};
                timeline.Append(tweens
                                    .To([rect] { return rect->GetAnchoredPosition(); },
                                        [rect](platform::Vec2 v) { rect->SetAnchoredPosition(v); }, burst,
                                        m_waitTime)
                                    .SetEase(platform::Ease::OutCirc)
                                    .SetLink(rect));
            } else {
                timeline.AppendInterval(m_waitTime);
            }
            timeline.AppendInterval(runningSum);
            // The icon keeps its own z, so it moves only in the plane of the interface.
            const platform::Vec3 target{data.TargetPosition.x, data.TargetPosition.y,
                                        transform.GetPosition().z};
            timeline.Append(platform::DoMove(transform, target, m_flyTime).SetEase(m_animType));
            CoinPool* pool = data.Pool;
            // Tied to the end of the timeline's life rather than to a step in it, so the return
            // does not depend on the icon arriving.
            timeline.OnKill([pool, icon] { pool->Return(icon); });
        } else {
            // Lasts as long as the burst, delay and move of a visible icon, so an unseen share
            // lands at its usual turn.
            timeline.AppendInterval(m_waitTime + runningSum + m_flyTime);
        }
        timeline.AppendCallback([stepCallback, share] {
            if (*stepCallback) (*stepCallback)(share);
        });
        flight.Insert(0.0f, timeline);
    }
    flight.SetTarget(this).SetLink(this).OnComplete([done = std::move(done)] {
        if (done) done();
    });
}

void FlyMultipleItemLogic::Stop() {
    if (GetGameObject() != nullptr) {
        platform::TweenSystem::Of(GetWorld()).KillTweensOf(this);
    }
}

bool FlyMultipleItemLogic::IsFlying() const {
    return platform::TweenSystem::Of(GetWorld()).IsTweening(this);
}

}  // namespace skrivo
