#pragma once
// Up to m_maxItemsCount icons burst out around the start, then fly one after another to the
// target, each carrying an equal share of the amount (the last one the rounding rest), so
// that the counter rises in steps and ends exactly on the amount.

#include <vector>

#include "framework/coins/fly_item_logic.h"
#include "platform/core/math.h"

namespace skrivo {

class FlyMultipleItemLogic : public FlyItemLogic {
public:
    static void Describe(platform::FieldList<FlyMultipleItemLogic>& fields);

    void StartFlyItem(const FlyItemData& data, StepCallback step, DoneCallback done) override;
    void Stop() override;

    // The number of icons for an amount and what each carries, in flight order.
    std::vector<double> Shares(double amount) const;

    bool IsFlying() const;

protected:
    void OnDestroy() override { Stop(); }

private:
    int32_t m_maxItemsCount = 10;
    platform::Vec2 m_explosionRadius{200.0f, 200.0f};  // interface units
    float m_minFlyInterval = 0.05f;                    // seconds
    float m_maxFlyInterval = 0.08f;
    float m_waitTime = 0.4f;
};

}  // namespace skrivo
