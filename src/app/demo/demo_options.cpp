/*
 * Builds the console page from pairs of functions that read and write the live scene, so the page
 * stores no settings of its own. The controller is looked up again at each use, and once it has
 * gone the reads give 0 and the writes are dropped. A subscription to the controller's event keeps
 * the displayed look current and ends with this object.
 */
#include "app/demo/demo_options.h"

#include <algorithm>
#include <string>

#include "app/demo/demo_controller.h"
#include "app/demo/demo_pencil.h"
#include "platform/scene/world.h"

namespace skrivo {

namespace {

// Past these the scene is a blur or a still; the console offers the useful range only.
constexpr float LongestTimeScale = 4.0f;
constexpr float FastestPencil = 20.0f;

}  // namespace

DemoOptions::DemoOptions(platform::World& world, DemoController& controller)
    : m_world(world), m_controller(&controller) {
    // The labels are collected once, in index order, so a choice's position in the list is the
    // index that ShowLook takes.
    std::vector<std::string> looks;
    for (int i = 0; i < controller.LookCount(); ++i) looks.push_back(controller.LookLabel(i));
    AddEnum(DemoOptionsCategory, "Look", std::move(looks),
            [this] {
                DemoController* c = m_controller.Get();
                return c != nullptr ? c->CurrentLook() : 0;
            },
            [this](int look) {
                if (DemoController* c = m_controller.Get()) c->ShowLook(look);
            });
    AddButton(DemoOptionsCategory, "NextLook", [this] {
        if (DemoController* c = m_controller.Get()) c->NextLook();
    });
    AddFloat(DemoOptionsCategory, "TimeScale", [this] { return m_world.GetTime().TimeScale(); },
             [this](float scale) { m_world.GetTime().SetTimeScale(std::clamp(scale, 0.0f, LongestTimeScale)); });
    AddFloat(DemoOptionsCategory, "PencilSpeed", [this] { return PencilSpeed(); },
             [this](float speed) { SetPencilSpeed(speed); });
    // The player's button changes the look too; the console shows the new one.
    controller.LookShown += platform::Delegate<void(int)>::Bind(this, &DemoOptions::OnLookShown);
}

// The delegate points at this object, so it must not stay in the event of a controller that lives
// longer.
DemoOptions::~DemoOptions() {
    if (DemoController* c = m_controller.Get())
        c->LookShown -= platform::Delegate<void(int)>::Bind(this, &DemoOptions::OnLookShown);
}

// The index is not needed: the getter of "Look" reads CurrentLook(), which is updated before the
// event is raised.
void DemoOptions::OnLookShown(int) {
    RaisePropertyChanged("Look");
}

// The first living pencil speaks for all of them, since SetPencilSpeed gives each the same speed.
float DemoOptions::PencilSpeed() const {
    DemoController* c = m_controller.Get();
    if (c == nullptr) return 0.0f;
    auto pencils = c->Pencils();
    return pencils.empty() ? 0.0f : pencils.front()->GetSpeed();
}

void DemoOptions::SetPencilSpeed(float speed) {
    DemoController* c = m_controller.Get();
    if (c == nullptr) return;
    for (DemoPencil* pencil : c->Pencils()) pencil->SetSpeed(std::clamp(speed, 0.0f, FastestPencil));
}

}  // namespace skrivo
