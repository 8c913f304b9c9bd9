#pragma once
// The loading screen: a bar and a percent text that ease towards the progress of the current
// start-up stage. Each ChangeProgress starts from where the previous target was and eases
// towards the new one at m_speed; EndProgress fills the bar.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "platform/ui/sprite.h"

namespace platform {
class Image;
class Slider;
class Text;
}  // namespace platform

namespace skrivo {

class LoadingScreenController final : public platform::Component {
public:
    static void Describe(platform::FieldList<LoadingScreenController>& fields);

    // Shows the screen at 0% and starts easing towards a first target of 1.
    void Initialize();
    void DeInitialize();
    void ChangeProgress(float percent);
    // "100%" and a full bar.
    void EndProgress();

    // The value the bar and the text show now (0..1).
    float DisplayedValue() const { return m_percentValue; }
    float Target() const { return m_progress; }

    platform::Ref<platform::Slider> m_progressBar;
    bool m_usePercents = true;
    platform::Ref<platform::Text> m_percent;
    float m_speed = 0.5f;
    platform::Ref<platform::Image> m_gameIcon;
    // Sprites among the loaded interface resources; the Android one is shown.
    platform::AssetRef m_androidIcon;
    platform::AssetRef m_iosIcon;

    // Looks the icons up among the interface resources.
    void Inject(platform::Container& container) override;

private:
    platform::Routine UpdateProgress();
    void Display(float value);

    platform::Sprite m_androidSprite;
    platform::RoutineHandle m_updateRoutine;
    float m_percentValue = 0;
    float m_oldValue = 0;
    float m_progress = 1;
};

}  // namespace skrivo
