#pragma once
// How the screens after a level run: which result widgets take part, the lose panel's
// countdown, and the sequence of steps (the result panel, other modules, further panels).
// Loaded from the "Configs/ResultScreenConfig" asset; a remote configuration may override it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace skrivo {

class ResultScreenConfig final : public RemoteConfigOf<ResultScreenConfig> {
public:
    static constexpr const char* kAssetName = "Configs/ResultScreenConfig";

    // Bit flags: the result widgets that take part.
    enum EResultScreenWidget : int32_t {
        title = 1,
        stars = 2,
        accuracyStage = 4,
        moneyProfit = 8,
        leaderboardPosition = 16,
        targetParameter = 32,
        model3d = 64,
        level = 128,
    };

    enum class EResultScreenType : int32_t { undefined = 0, Result = 1, Module = 2, UIPanel = 3 };

    // One step of the sequence.
    struct ResultScreenItem {
        EResultScreenType m_resultType = EResultScreenType::undefined;
        // Module steps: the module's name.
        std::string m_moduleName;
        // UIPanel steps: the panel template's name, one of the framework's panel constants
        // ("GiftsPanel", ...).
        std::string m_uiPanel;
        // The step also runs after a failure.
        bool m_onDefeat = true;
        // Kept with the step; the sequence does not consult it.
        bool m_onWin = true;

        static void Describe(platform::FieldList<ResultScreenItem>& fields);
        std::string ToString() const;
    };

    static void Describe(platform::FieldList<ResultScreenConfig>& fields);

    EResultScreenWidget ResultScreenWidgetMask() const {
        return static_cast<EResultScreenWidget>(m_resultScreenWidgetMask);
    }
    bool HasWidget(EResultScreenWidget widget) const { return (m_resultScreenWidgetMask & widget) != 0; }
    float RetryTimerSeconds() const { return m_retryTimerSeconds; }
    const std::vector<ResultScreenItem>& ResultScreenItems() const { return m_resultScreenItems; }
    bool ShowLosePanelOnLose() const { return m_showLosePanelOnLose; }

    int32_t m_resultScreenWidgetMask = title | moneyProfit | level;
    float m_retryTimerSeconds = 5.0f;
    std::vector<ResultScreenItem> m_resultScreenItems;
    bool m_showLosePanelOnLose = true;
};

std::span<const std::pair<std::string_view, ResultScreenConfig::EResultScreenType>> EnumEntries(
    ResultScreenConfig::EResultScreenType);

}  // namespace skrivo
