#pragma once
// The demonstration's page of the development console: which look is shown, the pace of the
// whole scene and how fast the pencils run. Settings reach the scene while it is alive and
// do nothing once it has gone.

#include <memory>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/services/option_container.h"

namespace platform {
class World;
}  // namespace platform

namespace skrivo {

class DemoController;

inline constexpr const char* DemoOptionsCategory = "Demo";

class DemoOptions : public platform::OptionContainer {
public:
    // `world` must outlive the options (the console that shows them lives in it).
    DemoOptions(platform::World& world, DemoController& controller);
    ~DemoOptions() override;

private:
    void OnLookShown(int look);
    float PencilSpeed() const;
    void SetPencilSpeed(float speed);

    platform::World& m_world;
    platform::Ref<DemoController> m_controller;
};

}  // namespace skrivo
