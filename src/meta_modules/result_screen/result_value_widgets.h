#pragma once
// The two number widgets of the result: the leaderboard place and the target parameter.
//
// LeaderboardPositionWidget: the player's place on the leaderboard ("1st!" with a crown, "2nd",
// "3rd", "4th"; nothing past the formats given).

#include <memory>
#include <string>
#include <vector>

#include "meta_modules/result_screen/i_result_widget.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace skrivo {

class ResultScreenConfig;

class LeaderboardPositionWidgetData : public UIPanelData {
public:
    int Position = 0;
};

class LeaderboardPositionWidget : public UiAnimatedWidget<LeaderboardPositionWidgetData>,
                                  public IResultWidget {
public:
    static void Describe(platform::FieldList<LeaderboardPositionWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    using UiAnimatedWidget::ShowWidget;
    void ShowWidget(std::shared_ptr<LeaderboardPositionWidgetData> data, bool showInstance) override;

    // The text for `position` with these formats: empty below 1 and past the formats.
    static std::string PositionText(const std::vector<std::string>& ordinalNumbers, int position);

private:
    platform::GameObject* m_crownImage = nullptr;
    platform::Text* m_positionText = nullptr;
    std::vector<std::string> m_ordinalNumbers{"{0}st!", "{0}nd", "{0}rd", "{0}th"};
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
};

class TargetParameterWidgetData : public UIPanelData {
public:
    float TargetParameterValue = 0;
};

// The level's target parameter as a number ("1.50 CpS"). Without its flag it ends its queue.
class TargetParameterWidget : public UiAnimatedWidget<TargetParameterWidgetData>, public IResultWidget {
public:
    static void Describe(platform::FieldList<TargetParameterWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    using UiAnimatedWidget::ShowWidget;
    void ShowWidget(std::shared_ptr<TargetParameterWidgetData> data, bool showInstance) override;

private:
    platform::Text* m_targetParameterValueText = nullptr;
    std::string m_targetParameterValueFormat = "{0:0.00} CpS";
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
};

}  // namespace skrivo
