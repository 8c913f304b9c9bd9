/*
 * Declares the result widget that writes the played level's number into an optional text.
 */
#pragma once
// The number of the level just played ("Level 4").

#include <memory>
#include <string>

#include "meta_modules/result_screen/i_result_widget.h"
#include "ui/ui_animated_widget.h"

namespace platform {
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

private:
    // May stay null; the widget is then shown without a number being written.
    platform::Text* m_levelText = nullptr;
    std::string m_levelTextFormat = "Level {0}";
    // Set by Inject and used unchecked in SetupWidget, so injection must come first.
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
};

}  // namespace skrivo
