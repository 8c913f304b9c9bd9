#pragma once
// The pencils' payout on a won level: the carried pencils disappear and the level's coins fly
// from m_coinsTag to the counter, paid into the User at once (no multiplier offer). Shows the
// next-level button on a win and the restart button on a failure; both only close the result
// panel. It ends its queue.

#include <memory>

#include "meta_modules/result_screen/i_result_widget.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class Button;
class GameObject;
class SignalBus;
}  // namespace platform

namespace skrivo {

class UIManager;
class User;

class PencilsResultWidget : public UIAnimatedWidget, public IResultWidget {
public:
    static void Describe(platform::FieldList<PencilsResultWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    void HideWidget(bool showInstance) override;

    void OnNextLevel();
    void OnRestartLevel();

private:
    platform::Routine PencilsPayout();
    // Once per result.
    void Payout();
    void HideResultPanel();

    platform::Button* m_nextLevelButton = nullptr;
    platform::Button* m_restartLevelButton = nullptr;
    float m_delayBeforePencilsDisappear = 0.5f;
    platform::GameObject* m_coinsTag = nullptr;
    platform::Vec2 m_coinsPosition{0.0f, 0.0f};

    std::shared_ptr<UIManager> m_uiManager;
    platform::Ref<UIManager> m_uiManagerAlive;
    std::shared_ptr<User> m_user;
    std::shared_ptr<platform::SignalBus> m_signalBus;
    std::shared_ptr<ResultPanelData> m_resultPanelData;
    platform::RoutineHandle m_payout;
    bool m_paid = true;
};

}  // namespace skrivo
