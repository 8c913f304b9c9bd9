// The HUD's celebration of a finished picture: every count label shows the coins won and one
// of the animator's celebration states plays, drawn at random.
#include "colouring/coloring_completed_fx.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "colouring/colouring_components.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_registration.h"

namespace skrivo {
namespace {

// Creates the effect from a JSON template with an animator and two text labels, calls
// ShowAnitaion, and then reads the label texts and the animator's current state. The controller is
// not part of the template: the first test attaches it after instantiation, and the second leaves
// it out to reach the error path. Three states share two clips, so a result that listed clip names
// instead of state names would show up.
constexpr const char* kCelebrations = R"({
  "clips": [{"name": "pop", "length": 1, "tracks": []}, {"name": "spin", "length": 1, "tracks": []}],
  "layers": [{"defaultState": "confetti", "states": [
    {"name": "confetti", "clip": "pop"}, {"name": "stars", "clip": "spin"}, {"name": "balloons", "clip": "pop"}]}]
})";

// The refs in m_animation and m_counts are resolved by object id, while the tests find the labels
// by name; a renamed object has to be changed in both places.
const char* const Hud = R"({"objects": [
  {"id": "root", "name": "CompletedFx", "components": [
    {"type": "Animator"},
    {"type": "ColoringCompletedFx", "m_animation": {"ref": "root"}, "m_counts": [{"ref": "a"}, {"ref": "b"}]}]},
  {"id": "a", "name": "Count", "parent": "root", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"id": "b", "name": "Shadow", "parent": "root", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
]})";

TEST(ColoringCompletedFx, EveryLabelShowsTheCountAndARandomCelebrationOfTheAnimatorPlays) {
    platform::World world;
    platform::ComponentRegistry registry;
    platform::Container container;
    platform::RegisterAnimationComponents(registry);
    platform::RegisterUiComponents(registry);
    RegisterColouringComponents(registry);
    auto source = platform::Template::Parse(Hud, "completed_fx.json");
    ASSERT_TRUE(source);
    platform::TemplateInstantiator instantiator(registry);
    auto* fx = instantiator.InstantiateAs<ColoringCompletedFx>(*source, world, container);
    ASSERT_NE(fx, nullptr);
    auto* animator = fx->GetComponent<platform::Animator>();
    // The controller arrives after the component was created and no frame is stepped, so the state
    // names expected below cannot have been collected at creation.
    animator->SetController(platform::ParseAnimatorController(kCelebrations, "celebrations.json"));

    std::set<std::string> played;
    // If the three states are equally likely, the chance that 40 draws miss one of them is about 3
    // * (2/3)^40, less than one in a million, so the random draw needs no fixed seed.
    for (int i = 0; i < 40; ++i) {
        fx->ShowAnitaion(120 + i);
        // Zero seconds let no clip time pass before the state is read.
        animator->Evaluate(0.0f);
        played.insert(std::string(animator->GetCurrentStateName()));
    }
    EXPECT_EQ(fx->Names(), (std::vector<std::string>{"confetti", "stars", "balloons"}));
    EXPECT_EQ(played, (std::set<std::string>{"confetti", "stars", "balloons"})) << "each can be drawn";
    // The last round passes 120 + 39 = 159, and both labels must have followed it.
    for (const char* label : {"Count", "Shadow"})
        EXPECT_EQ(fx->GetTransform().Find(label)->GetGameObject()->GetComponent<platform::Text>()->GetText(),
                  "159");
}

TEST(ColoringCompletedFx, WithoutCelebrationsTheCountIsShownAndOneErrorLogged) {
    platform::World world;
    platform::ComponentRegistry registry;
    platform::Container container;
    platform::RegisterAnimationComponents(registry);
    platform::RegisterUiComponents(registry);
    RegisterColouringComponents(registry);
    auto source = platform::Template::Parse(Hud, "completed_fx.json");
    ASSERT_TRUE(source);
    platform::TemplateInstantiator instantiator(registry);
    auto* fx = instantiator.InstantiateAs<ColoringCompletedFx>(*source, world, container);
    ASSERT_NE(fx, nullptr);
    // Capturing starts after the set-up, so the single error counted below comes from ShowAnitaion
    // itself.
    platform::LogCapture log;
    fx->ShowAnitaion(7);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(fx->GetTransform().Find("Count")->GetGameObject()->GetComponent<platform::Text>()->GetText(),
              "7");
}

}  // namespace
}  // namespace skrivo
