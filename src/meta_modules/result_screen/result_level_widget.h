#pragma once
// The number of the level just played ("Level 4"), in the player's language when its format is
// a text key the texts have (the template uses "level", as the HUD does).

#include <memory>
#include <string>

#include "meta_modules/result_screen/i_result_widget.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class ILocalization;
class Text;
}  // namespace platform

namespace skrivo {

class ResultScreenConfig;

class ResultLevelWidget : public UIAnimatedWidget, public IResultWidget {
public:
    static void Describe(platform::FieldList<ResultLevelWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    const platform::Text* LevelText() const { return m_levelText; }

private:
    platform::Text* m_levelText = nullptr;
    std::string m_levelTextFormat = "Level {0}";
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
    std::shared_ptr<platform::ILocalization> m_localization;
};

}  // namespace skrivo
