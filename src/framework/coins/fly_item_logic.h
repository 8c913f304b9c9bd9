#pragma once
// How items fly into a counter: configured on the panel's object, asked by the panel to run
// a flight. `step` runs with each landed share of the amount, `done` once the flight is over.

#include <functional>

#include "framework/coins/fly_item_data.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class FlyItemLogic : public platform::Component {
public:
    using StepCallback = std::function<void(double share)>;
    using DoneCallback = std::function<void()>;

    static void Describe(platform::FieldList<FlyItemLogic>& fields);

    virtual void StartFlyItem(const FlyItemData& data, StepCallback step, DoneCallback done) = 0;
    // Ends every running flight at once; their remaining steps and ends do not run.
    virtual void Stop() {}

protected:
    float m_flyTime = 1.1f;  // seconds
    platform::Ease m_animType = platform::Ease::OutSine;
};

}  // namespace skrivo
