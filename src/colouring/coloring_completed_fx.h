#pragma once
// The HUD's celebration when a picture is finished: every count label shows the coins won and
// one of the animator's celebration states, drawn at random, plays.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class Animator;
template <class T>
class FieldList;
class Text;
}  // namespace platform

namespace skrivo {

class ColoringCompletedFx : public platform::Component {
public:
    static void Describe(platform::FieldList<ColoringCompletedFx>& fields);

    // Writes count into every label of m_counts and plays one state of m_animation at random.
    void ShowAnitaion(int32_t count);
    // The celebration ends by itself.
    void HideAnimation() {}

    // The state names of the animator's first layer, in the controller's order.
    const std::vector<std::string>& Names() const { return m_names; }

protected:
    void Awake() override;

private:
    void CollectNames();

    platform::Animator* m_animation = nullptr;
    std::vector<platform::Text*> m_counts;
    std::vector<std::string> m_names;
    std::mt19937 m_random{std::random_device{}()};
};

}  // namespace skrivo
